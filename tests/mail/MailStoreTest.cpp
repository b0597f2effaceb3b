/*
 * Checks how a mailbox store parses its JSON in timed slices, splits the records into inbox and
 * archive, sorts either list and moves records between them. The run loop sits on a manual clock,
 * so timed work advances only when a test moves it. The usual path is to build a store, step the
 * loop until it is parsed, start an action with a recording callback, then compare the list order
 * by id and the recorded pairs. Short actions are complete when their call returns; longer ones
 * need further ticks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mail/factories/DataFactory.h"
#include "mail/main/DemoMails.h"
#include "mail/vo/MessageEntity.h"
#include "mail/vo/MessagesEntity.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "utils/QVUtils.h"

using namespace qv;
using namespace qv::mail;
using qv::platform::ManualClock;
using qv::platform::RunLoop;

namespace {

// The callbacks made here capture the fixture, so a store must not outlive it. The tests keep
// their stores as locals, which are destroyed before the fixture.
struct MailStore : ::testing::Test {
    RunLoop loop{std::make_shared<ManualClock>()};
    int inits = 0;
    // First is true for the storage list, false for the inbox. Second is true when the action ends
    // as a sort and false when a record was moved: sorting the inbox gives {false, true},
    // archiving a message {true, false}.
    std::vector<std::pair<bool, bool>> calls;

    IMessagesEntity::ListCallback record()
    {
        return [this](bool storage, bool sort) { calls.emplace_back(storage, sort); };
    }
    // Gives up after 200 ticks, so a store that never finishes parsing shows as a failed
    // expectation in the test and not as a hang.
    std::unique_ptr<MessagesEntity> parsed(const Json& input, std::string inbox = "by-date-descend",
                                           std::string archive = "by-date-descend")
    {
        auto store = std::make_unique<MessagesEntity>(DataFactory::getInstance(), input, inbox, archive, true);
        store->init([this] { ++inits; });
        for (int i = 0; i < 200 && !store->isParsed(); ++i)
            loop.advance(MessagesEntity::TICK_MS);
        return store;
    }
    // Runs the full 200 ticks and does not stop at the first callback, so a sort that called back
    // twice would leave a second entry in calls.
    void runSorts()
    {
        for (int i = 0; i < 200; ++i)
            loop.advance(MessagesEntity::TICK_MS);
    }
};

Json mails(const std::vector<Json>& list) { return Json{{"mails", list}}; }

std::vector<int> ids(const MessageList& list)
{
    std::vector<int> out;
    for (const auto& m : list)
        out.push_back(m->id());
    return out;
}

TEST_F(MailStore, parsesFourHundredATickAfterOnePeriodThenSorts)
{
    // At 400 records a tick, 500 messages need two ticks: 400 in the first, the remaining 100 in
    // the second.
    MessagesEntity store(DataFactory::getInstance(), DemoMails::generate(500), "by-date-descend", "by-date-descend",
                         true);
    store.init([this] { ++inits; });
    loop.advance(MessagesEntity::TICK_MS - 1);
    EXPECT_EQ(store.parseTicks(), 0u) << "the first tick comes one period after init";
    loop.advance(1);
    EXPECT_EQ(store.parseTicks(), 1u);
    EXPECT_FALSE(store.isParsed());
    EXPECT_EQ(store.getInbox().size() + store.getArchive().size(), 400u);
    for (int i = 0; i < 100 && !store.isParsed(); ++i)
        loop.advance(MessagesEntity::TICK_MS);
    EXPECT_EQ(store.parseTicks(), 2u);
    EXPECT_EQ(store.getInbox().size() + store.getArchive().size(), 500u);
    EXPECT_EQ(inits, 1);

    // An empty mailbox still waits for its first tick before it counts as parsed and calls back.
    // The counter is shared with the store above, hence 2.
    auto empty = std::make_unique<MessagesEntity>(DataFactory::getInstance(), Json{{"mails", Json::array()}}, "by-date-descend",
                                                  "by-date-descend");
    empty->init([this] { ++inits; });
    loop.advance(MessagesEntity::TICK_MS);
    EXPECT_TRUE(empty->isParsed());
    EXPECT_EQ(inits, 2);
    EXPECT_TRUE(empty->isEmpty() && empty->isEmpty(true));
}

TEST_F(MailStore, damagedInputIsAnEmptyMailbox)
{
    // Four kinds of damage: text that does not parse, an object without mails, mails that is not
    // an array, and a bare number. Each must still reach the parsed state, or a caller waiting for
    // init would wait forever.
    for (const Json& input : {Json("{not json"), Json(Json::object()), Json{{"mails", 3}}, Json(7)}) {
        auto store = parsed(input);
        EXPECT_TRUE(store->isParsed()) << input.dump();
        EXPECT_TRUE(store->isEmpty() && store->isEmpty(true));
    }
    // Here the mailbox arrives as text and the store parses it itself. A record without a status
    // goes to the inbox.
    auto text = parsed(Json(R"({"mails":[{"id":1},{"id":2,"status":"stored"}]})"));
    EXPECT_EQ(ids(text->getInbox()), std::vector<int>{1});
    EXPECT_EQ(ids(text->getArchive()), std::vector<int>{2});
}

TEST_F(MailStore, storedMessagesGoToTheStorageAndUnreadOnesToTheInbox)
{
    auto stored = parsed(DemoMails::generate(30, "stored"));
    EXPECT_TRUE(stored->isEmpty());
    EXPECT_EQ(stored->getArchive().size(), 30u);
    auto unread = parsed(DemoMails::generate(500, "unread"));
    EXPECT_EQ(unread->getInbox().size(), 500u);
    // Generated ids start at 0, so 499 is the last of the 500. The second argument selects the
    // storage's lookup, where an unread message must not be found.
    EXPECT_NE(unread->getMessage(499), nullptr);
    EXPECT_EQ(unread->getMessage(499, true), nullptr);
}

// Each sort header's key in both directions over generated input: the order
// holds and equal values keep their input order.
TEST_F(MailStore, everyKeySortsStablyInItsDirection)
{
    const Json input = DemoMails::generate(500, "unread");
    auto store = parsed(input, "none", "none");
    const std::vector<int> inputOrder = ids(store->getInbox());
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(inputOrder[i], i) << "key none keeps the parse order";
    const char* keys[] = {"by-date-ascend",    "by-date-descend",   "by-sender-ascend", "by-sender-descend",
                          "by-subject-ascend", "by-subject-descend", "by-date",          "by-sender",
                          "by-subject",        "none"};
    // The keys run one after another on the same store, so each sort starts from the order the
    // last one left. The final key, none, falls to the subject comparison below and relies on
    // by-subject having run just before it; keep those two in this order.
    for (const char* key : keys) {
        calls.clear();
        store->sortList(key, false, record());
        runSorts();
        ASSERT_EQ(calls, (std::vector<std::pair<bool, bool>>{{false, true}})) << key;
        EXPECT_EQ(store->getInboxSorting(), key);
        const auto& list = store->getInbox();
        ASSERT_EQ(list.size(), 500u) << key;
        const std::string k = key;
        const bool descend = k.find("descend") != std::string::npos;
        for (size_t i = 1; i < list.size(); ++i) {
            const auto& a = *list[i - 1];
            const auto& b = *list[i];
            int order = 0;
            // rfind with position 0 matches only at the start, so by-date, by-date-ascend and
            // by-date-descend share this branch.
            if (k.rfind("by-date", 0) == 0)
                order = a.dateInt() < b.dateInt() ? -1 : (a.dateInt() > b.dateInt() ? 1 : 0);
            else if (k.rfind("by-sender", 0) == 0)
                order = a.sender().compare(b.sender());
            else
                order = a.subject().compare(b.subject());
            // Turning the sign lets one assertion serve both directions: descending, a newer
            // record ahead of an older one gives 1, turned to -1, and equal values stay 0.
            if (descend)
                order = -order;
            ASSERT_LE(order, 0) << key << " at " << i;
        }
    }
    // Stability checked on a fixture with known ties.
    auto ties = parsed(mails({{{"id", 1}, {"date", "01/02/2019 10:00:00"}, {"sender", "b"}},
                              {{"id", 2}, {"date", "01/01/2019 10:00:00"}, {"sender", "Zed"}},
                              {{"id", 3}, {"date", "01/02/2019 10:00:00"}, {"sender", "a"}},
                              {{"id", 4}, {"date", "01/02/2019 10:00:00"}, {"sender", "a"}}}),
                       "by-date-descend");
    // Messages 1, 3 and 4 share a date and keep their input order; 2 is older and comes last.
    EXPECT_EQ(ids(ties->getInbox()), (std::vector<int>{1, 3, 4, 2}));
    ties->sortList("by-sender", false, record());
    EXPECT_EQ(ids(ties->getInbox()), (std::vector<int>{2, 3, 4, 1})) << "capital Z before small a";
    // Descending is not the ascending list reversed: that would give 1, 4, 3, 2, while the two
    // equal senders must stay as 3, 4.
    ties->sortList("by-sender-descend", false, record());
    EXPECT_EQ(ids(ties->getInbox()), (std::vector<int>{1, 3, 4, 2}));
}

TEST_F(MailStore, aListInPlaceIsSwappedOnlyWhenItsSortCompletes)
{
    auto store = parsed(DemoMails::generate(500, "unread"), "none", "none");
    // The address is kept to show that a finished sort replaces the contents of the same list
    // object, so a reference from getInbox() stays valid across it.
    const auto* before = &store->getInbox();
    const auto firstIds = ids(store->getInbox());
    store->sortList("by-subject-ascend", false, record());
    EXPECT_TRUE(calls.empty()) << "500 records take more than one slice";
    EXPECT_EQ(ids(store->getInbox()), firstIds);
    EXPECT_EQ(store->tag(), "sort-inbox");
    runSorts();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(store->tag(), "");
    EXPECT_EQ(before, &store->getInbox());

    calls.clear();
    store->sortList("by-date-ascend", true, record());
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, true}})) << "an empty list calls back at once";
    EXPECT_EQ(store->getArchiveSorting(), "by-date-ascend");
}

TEST_F(MailStore, archiveAndRestoreMoveTheRecordAndSortItsNewList)
{
    auto store = parsed(mails({{{"id", 1}, {"date", "01/01/2019 10:00:00"}},
                               {{"id", 2}, {"date", "03/01/2019 10:00:00"}},
                               {{"id", 3}, {"date", "02/01/2019 10:00:00"}, {"status", "stored"}}}));
    EXPECT_EQ(ids(store->getInbox()), (std::vector<int>{2, 1}));
    // The index is the record's zero-based place in its list, which the archive call uses to find
    // it. Message 1 is older than 2, so it is second, at 1.
    store->getMessage(1)->setIndex(1);
    store->archiveMessage(1, record());
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(ids(store->getInbox()), std::vector<int>{2});
    EXPECT_EQ(ids(store->getArchive()), (std::vector<int>{3, 1}));
    EXPECT_EQ(store->getMessage(1, true)->status(), "stored");
    EXPECT_EQ(store->getMessage(1), nullptr);

    calls.clear();
    store->restoreMessage(3, record());
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(store->getMessage(3)->status(), "read") << "restored, never unread";
    EXPECT_EQ(ids(store->getInbox()), (std::vector<int>{2, 3}));
}

// An archive whose record is not at the place recorded for it finds it by
// id; one that finds nothing ends like a sort with nothing changed: the
// caller is never left waiting.
TEST_F(MailStore, archiveNeverHangs)
{
    auto store = parsed(mails({{{"id", 5}, {"date", "01/01/2019 10:00:00"}},
                               {{"id", 6}, {"date", "02/01/2019 10:00:00"}}}));
    store->getMessage(5)->setIndex(0); // stale: 5 is second
    store->archiveMessage(5, record());
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(ids(store->getArchive()), std::vector<int>{5});

    calls.clear();
    store->archiveMessage(99, record());
    // A failed move reports the list it would have taken the record from, here the inbox, with the
    // sort flag set. The failed restore below reports the storage the same way.
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_EQ(ids(store->getInbox()), std::vector<int>{6});
    EXPECT_EQ(store->tag(), "");
    calls.clear();
    store->restoreMessage(6, record()); // 6 is in the inbox, not the storage
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(ids(store->getArchive()), std::vector<int>{5});
}

// Messages that share an id (every non-numeric id is 0) stay apart.
TEST_F(MailStore, sharedIdsAreToldApartByPlace)
{
    auto store = parsed(mails({{{"id", "x"}, {"subject", "first"}, {"date", "01/01/2019 10:00:00"}},
                               {{"id", "y"}, {"subject", "second"}, {"date", "02/01/2019 10:00:00"}}}));
    ASSERT_EQ(ids(store->getInbox()), (std::vector<int>{0, 0}));
    EXPECT_EQ(store->getMessage(0)->subject(), "second") << "the lookup holds the one parsed last";
    EXPECT_EQ(store->getMessageAt(0, 1)->subject(), "first");
    auto first = store->getMessageAt(0, 1);
    first->setIndex(1);
    // With id 0 shared by both records, the id alone could mean either one, so the record itself
    // is passed along with its place.
    store->archiveMessage(0, record(), first);
    ASSERT_EQ(store->getArchive().size(), 1u);
    EXPECT_EQ(store->getArchive()[0]->subject(), "first");
    EXPECT_EQ(store->getInbox()[0]->subject(), "second");
    EXPECT_EQ(store->getMessage(0)->subject(), "second");
    EXPECT_EQ(store->getMessage(0, true)->subject(), "first");
    // The storage now holds a single record, so the id is enough to restore it.
    store->restoreMessage(0, record());
    EXPECT_EQ(store->getInbox().size(), 2u);
    EXPECT_TRUE(store->isEmpty(true));
}

} // namespace
