/*
 * Drives the mail model through controller actions and compares the announcements that follow, in
 * order, with the expected ones. The fixture builds the model, the sounds model and the
 * controller, and one listener on both models writes each update as a text key into a shared list.
 * A test usually makes the parts, starts them with data, clears the list, sends its actions and
 * then looks at the keys or the state. Time comes from a manual clock, so work done in ticks moves
 * on only when the loop is advanced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mail/factories/DataFactory.h"
#include "mail/constants/AppStates.h"
#include "mail/controller/MailsController.h"
#include "mail/events/ModelEvent.h"
#include "mail/main/DemoMails.h"
#include "mail/model/MailsModel.h"
#include "mail/model/MailsSoundsModel.h"
#include "mail/vo/ListSelectVO.h"
#include "mail/vo/MessageEntity.h"
#include "mail/vo/MessagesEntity.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

using namespace qv;
using namespace qv::mail;
using qv::platform::ManualClock;
using qv::platform::RunLoop;

namespace {

struct MailModel : ::testing::Test {
    // Declared first, so the loop exists before the models are made and is destroyed after them.
    RunLoop loop{std::make_shared<ManualClock>()};
    std::shared_ptr<MailsModel> model;
    std::shared_ptr<MailsSoundsModel> sounds;
    std::shared_ptr<MailsController> controller;
    std::vector<std::string> keys;

    // May be called several times in one test to begin again with new objects. The keys gathered
    // so far stay, so a test that compares them has to clear them itself.
    void make(Json settings = Json{{"headquarters", true}})
    {
        model = std::make_shared<MailsModel>(MailConfig(settings), DataFactory::getInstance());
        sounds = std::make_shared<MailsSoundsModel>();
        controller = std::make_shared<MailsController>(model, sounds);
        // Reads `model` through the fixture when the event arrives, so after another make() it
        // uses the new model.
        auto note = [this](platform::Event& e) {
            auto& m = static_cast<ModelEvent&>(e);
            std::string key = m.data();
            if (key == "app-state-changed")
                key += ":" + model->getState();
            // The id has to be taken while the event is being sent: once message 1 has been read,
            // the state data is found empty again. The key then reads "mail-read:1".
            if (key == "mail-read" || key == "mail-archive" || key == "mail-archived")
                key += ":" + (model->getStateData() ? std::to_string(*model->getStateData()) : "none");
            keys.push_back(key);
        };
        // Both models write into the same list, which keeps their relative order visible, such as
        // "sound-played" ahead of "overlay-state-changed".
        model->addEventListener(ModelEvent::UPDATED, note);
        sounds->addEventListener(ModelEvent::UPDATED, note);
    }
    // The host's order of a start: data, then the launch.
    void start(const Json& data)
    {
        controller->action("set-data", {data});
        controller->action("first-launch");
        // Parsing goes on in ticks, so the loop moves one tick at a time until the state is
        // reached. The limit of 100 turns a start that never gets there into a failed check and
        // not a hang.
        for (int i = 0; i < 100 && model->getState() != AppStates::INITIALIZED; ++i)
            loop.advance(MessagesEntity::TICK_MS);
        controller->action("app-ready");
    }
    // `storage` is true for a message picked from the archive list and false for one from the
    // inbox.
    void select(int32_t id, int index, bool storage = false)
    {
        controller->action("list-item-select", {std::string("list-item"), ListSelectVO{id, index}, storage});
    }
};

// The default sorting puts the latest date first, so message 2 of February has index 0 and message
// 1 of January has index 1, as the select calls give them. One is unread and the other read, which
// covers both ways of opening a message.
Json two()
{
    return Json{{"mails",
                 {{{"id", 1}, {"date", "01/01/2019 10:00:00"}, {"status", "unread"}},
                  {{"id", 2}, {"date", "02/01/2019 10:00:00"}, {"status", "read"}}}}};
}

// After a start the state is the one the data calls for: never "pending-data"
// over an inbox that is being parsed or is parsed.
TEST_F(MailModel, aStartEndsInTheStateTheDataCallsFor)
{
    make();
    start(two());
    EXPECT_EQ(keys, (std::vector<std::string>{"app-state-changed:initializing", "app-state-changed:initialized",
                                              "app-state-changed:launched", "app-state-changed:inbox"}));
    // A launch that comes late changes nothing.
    keys.clear();
    controller->action("first-launch");
    EXPECT_TRUE(keys.empty());

    make();
    start(Json{{"mails", Json::array()}});
    EXPECT_EQ(model->getState(), AppStates::INBOX_EMPTY);
    make();
    controller->action("first-launch");
    EXPECT_EQ(model->getState(), AppStates::PENDING_DATA) << "launched with no data at all";
    // Being blocked wins over the data: the two messages do not bring up the inbox.
    make(Json{{"blocked", true}});
    start(two());
    EXPECT_EQ(model->getState(), AppStates::BLOCKED);
}

TEST_F(MailModel, readingAnUnreadMessageAnnouncesItOnce)
{
    make();
    start(two());
    keys.clear();
    select(1, 1);
    EXPECT_EQ(keys, (std::vector<std::string>{"sound-played", "overlay-state-changed", "mail-read:1"}));
    EXPECT_EQ(model->getOverlay(), AppStates::MAIL_DETAILS);
    EXPECT_EQ(model->getOverlayData()->id(), 1);
    EXPECT_FALSE(model->getStateData());
    controller->action("close-overlay");
    keys.clear();
    // Message 1 is no longer unread after its first opening, so the overlay comes up again without
    // "mail-read".
    select(1, 1);
    EXPECT_EQ(keys, (std::vector<std::string>{"sound-played", "overlay-state-changed"}));
    keys.clear();
    select(77, 0);
    EXPECT_EQ(keys, (std::vector<std::string>{"sound-played"})) << "an id not in the list opens nothing";
    controller->action("mute", {true});
    keys.clear();
    controller->action("close-overlay");
    // The overlay of message 1 was still open, so closing it gives the first change and opening
    // message 2 the second. Message 2 arrived as read, so "mail-read" is absent, and muting has
    // removed "sound-played".
    select(2, 0);
    EXPECT_EQ(keys, (std::vector<std::string>{"overlay-state-changed", "overlay-state-changed"}));
}

TEST_F(MailModel, archivingTheLastInboxMessageAnnouncesInOrder)
{
    make();
    // An id alone makes a valid message, and it may be negative. As the only message, it leaves
    // the inbox empty once archived.
    start(Json{{"mails", {{{"id", -4}}}}});
    select(-4, 0);
    keys.clear();
    controller->action("archive-message", {int32_t{-4}});
    // The overlay closes before the archive is announced, and "mail-archived" comes last, so
    // whoever listens for it already finds the state at inbox-empty.
    EXPECT_EQ(keys, (std::vector<std::string>{"overlay-state-changed", "mail-archive:-4", "archive-changed",
                                              "app-state-changed:inbox-empty", "mail-archived:-4"}));
    controller->action("go-archived", {true});
    EXPECT_EQ(model->getState(), AppStates::ARCHIVED);
    EXPECT_FALSE(model->isStartPage());
    select(-4, 0, true);
    keys.clear();
    controller->action("restore-message", {int32_t{-4}});
    // Restoring the only archived message stays on the archive page, now empty, until "go-inbox"
    // is sent.
    EXPECT_EQ(model->getState(), AppStates::ARCHIVED_EMPTY);
    EXPECT_EQ(keys.back(), "mail-restored");
    controller->action("go-inbox");
    EXPECT_EQ(model->getState(), AppStates::INBOX);
    EXPECT_TRUE(model->isStartPage());
}

// An archive of a message the store cannot find unlocks its host the way a
// sort does, with no archived announcement.
TEST_F(MailModel, anArchiveThatFindsNothingEndsWithoutClaimingSuccess)
{
    make();
    start(two());
    keys.clear();
    controller->action("archive-message", {int32_t{99}});
    // Id 99 belongs to neither message, yet "mail-archive:99" is sent. That key therefore marks an
    // attempt, and only "mail-archived" tells of a success.
    EXPECT_EQ(keys, (std::vector<std::string>{"mail-archive:99", "inbox-changed", "mail-sorted"}));
}

TEST_F(MailModel, sortingTheEmptyStorageCompletesAtOnce)
{
    make();
    start(two());
    controller->action("go-archived", {true});
    keys.clear();
    controller->action("change-sorting", {std::string("by-sender-ascend")});
    // The sort applies to the list on show, hence "archive-changed" and not "inbox-changed". With
    // nothing to sort, all three keys arrive without the loop being advanced.
    EXPECT_EQ(keys, (std::vector<std::string>{"mail-sorting", "archive-changed", "mail-sorted"}));
    EXPECT_EQ(model->store()->getArchiveSorting(), "by-sender-ascend");
}

TEST_F(MailModel, hideShowAndDispose)
{
    make();
    start(two());
    select(2, 0);
    controller->action("hide");
    EXPECT_EQ(model->getState(), AppStates::HIDDEN);
    EXPECT_EQ(model->getOverlay(), AppStates::NONE);
    controller->action("show");
    EXPECT_EQ(model->getState(), AppStates::HIDDEN);
    EXPECT_TRUE(model->isStartPage());
    // Opens a message again so that "dispose" has an overlay to close, which gives the change
    // announced ahead of "app-disposed".
    select(2, 0);
    keys.clear();
    controller->action("dispose");
    EXPECT_EQ(keys, (std::vector<std::string>{"overlay-state-changed", "app-disposed"}));
    keys.clear();
    // After "dispose" even an action that worked before announces nothing, and an unknown key is
    // ignored without an exception.
    controller->action("go-inbox");
    controller->action("unknown-key");
    EXPECT_TRUE(keys.empty());
}

} // namespace
