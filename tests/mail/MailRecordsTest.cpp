/*
 * Checks the records built straight from JSON, with no stage or run loop: how MessageEntity fills
 * in what a raw message leaves out, how MailConfig falls back and clones itself, and what
 * DemoMails generates. The first test turns the host's headquarters word on and off, since it
 * decides the default subject and sender. The generator test feeds raw demo messages through
 * MessageEntity, so the two have to agree on keys and kinds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "components/AwardCertificate.h"
#include "mail/main/DemoMails.h"
#include "mail/main/MailConfig.h"
#include "mail/vo/MessageEntity.h"
#include "platform/codec/Json.h"
#include "utils/QVUtils.h"

using namespace qv;
using namespace qv::mail;

namespace {

// The defaults a raw message gets, with and without the host's word that the
// input comes from headquarters.
TEST(MailRecords, defaultsAndTheOneKindRuleForSubjects)
{
    // `headquarters` goes in as a constructor argument, apart from anything the raw message says
    // about itself.
    struct Case {
        const char* raw;
        bool headquarters;
        const char* subject;
        const char* sender;
        MessageEntity::Kind kind;
    };
    using K = MessageEntity::Kind;
    // A message with several kinds gets the first of birthday, thank, award and postcard, and the
    // default subject follows that choice: thank with award and postcard gives "Thank You!". A
    // subject of its own replaces only the text, so "Mine" still has the kind Birthday.
    const Case cases[] = {
        {R"({"birthday":true,"thank":true})", true, "Happy Birthday!", "QV headquarters", K::Birthday},
        {R"({"thank":true,"award":{},"postcard":true})", true, "Thank You!", "QV headquarters", K::Thank},
        {R"({"award":{"chapter":3},"postcard":true})", true, "You got an Award!", "QV headquarters", K::Award},
        {R"({"postcard":true})", true, "You got a Postcard!", "QV headquarters", K::Postcard},
        {R"({"body":"hi"})", true, "from QV headquarters", "QV headquarters", K::Text},
        {R"({"subject":"Mine","birthday":true})", true, "Mine", "QV headquarters", K::Birthday},
        // A message cannot make itself headquarters: its own flag counts for nothing.
        {R"({"admin":true,"body":"hi"})", false, "-", "-", K::Text},
        {R"({"admin":true,"sender":"QV headquarters"})", false, "-", "QV headquarters", K::Text},
        {R"({"sender":"","subject":null})", false, "-", "-", K::Text},
    };
    for (const auto& c : cases) {
        MessageEntity m(Json::parse(c.raw), c.headquarters);
        EXPECT_EQ(m.subject(), c.subject) << c.raw;
        EXPECT_EQ(m.sender(), c.sender) << c.raw;
        EXPECT_EQ(m.kind(), c.kind) << c.raw;
        EXPECT_EQ(m.isAdmin(), c.headquarters) << c.raw;
        EXPECT_EQ(m.status(), "unread") << c.raw;
    }
}

TEST(MailRecords, idsDatesAndBodies)
{
    struct Case {
        Json id;
        int32_t expected;
    };
    // Text has to be a number to its last character, so "12x" gives 0 and not 12. A fraction is
    // cut, 3.9 to 3, and 1e12 is beyond the int32_t maximum of 2147483647 and gives 0. As the demo
    // generator also uses 0 for its first message, an id of 0 does not prove that the id was
    // missing.
    const Case ids[] = {{12, 12}, {"12", 12}, {"x", 0}, {"12x", 0}, {-7, -7}, {"-7", -7}, {nullptr, 0},
                        {3.9, 3},  {1e12, 0}};
    for (const auto& c : ids)
        EXPECT_EQ(MessageEntity(Json{{"id", c.id}}).id(), c.expected) << c.id.dump();

    // The short form drops the time and keeps two digits of the year, while a text that is no date
    // comes back whole.
    MessageEntity dated(Json{{"date", "10/20/2019 10:05:38"}});
    EXPECT_EQ(dated.dateStringShort(), "10/20/19");
    EXPECT_DOUBLE_EQ(dated.dateInt(), QVUtils::parseDate("10/20/2019 10:05:38"));
    MessageEntity undated(Json::object());
    EXPECT_EQ(undated.dateString(), "01/16/2020 10:00:00");
    EXPECT_EQ(undated.dateStringShort(), "01/16/20");
    // A date of another form still sorts: as 0, never as a value that breaks the order.
    MessageEntity odd(Json{{"date", "yesterday"}});
    EXPECT_EQ(odd.dateInt(), 0);
    EXPECT_EQ(odd.dateStringShort(), "yesterday");

    EXPECT_EQ(undated.body(), "-");
    EXPECT_EQ(undated.givenBody(), "") << "the card's field shows an empty body as empty";
    MessageEntity odd2(Json{{"status", "lost"}});
    // An unknown status is passed on as it is and not replaced by "unread", so code that compares
    // statuses has to expect other values.
    EXPECT_EQ(odd2.status(), "lost");
}

// Values keep their JSON kind: the chapter stays the number 12 and the chapter flag the boolean
// false. Nothing found has two forms: an unknown key on an award gives an empty string, while
// asking a message without an award gives null.
TEST(MailRecords, awardDataByKey)
{
    MessageEntity award(Json::parse(R"({"award":{"date":"10/20/2019","firstName":"Ann","lastName":"Lee",
        "course":"Geometry","chapter":12,"signature":"S","isChapter":false}})"));
    EXPECT_EQ(award.getAwardData("adt"), "10/20/2019");
    EXPECT_EQ(award.getAwardData("afn"), "Ann");
    EXPECT_EQ(award.getAwardData("aln"), "Lee");
    EXPECT_EQ(award.getAwardData("acs"), "Geometry");
    EXPECT_EQ(award.getAwardData("ach"), 12);
    EXPECT_EQ(award.getAwardData("asg"), "S");
    EXPECT_EQ(award.getAwardData("aic"), false);
    EXPECT_EQ(award.getAwardData("zzz"), "");
    EXPECT_TRUE(MessageEntity(Json::object()).getAwardData("afn").is_null());
}

TEST(MailConfigRecord, defaultsAndFallbacks)
{
    MailConfig d;
    EXPECT_FALSE(d.isTest());
    EXPECT_EQ(d.inboxSorting(), "by-date-descend");
    EXPECT_EQ(d.archiveSorting(), "by-date-descend");
    EXPECT_TRUE(d.autoLaunch());
    EXPECT_EQ(d.autoDispose(), 60);
    EXPECT_EQ(d.paddingX(), 10);
    EXPECT_EQ(d.paddingY(), 5);
    EXPECT_EQ(d.size(), (platform::Rect{0, 0, 960, 550}));
    EXPECT_EQ(d.stageSize(), (platform::Rect{0, 0, 1920, 1100}));
    EXPECT_TRUE(d.background().get<bool>());
    EXPECT_TRUE(d.mailData().is_null());
    EXPECT_FALSE(d.headquarters());

    MailConfig c(Json::parse(R"({"offset":{"x":2.7,"y":-1.2},"autoDispose":"soon",
        "stageSize":{"width":"wide","height":10},"autoLaunch":false})"));
    // Fractions are cut toward zero, so -1.2 becomes -1 and not -2. The stage size is taken whole
    // or not at all: the wrong width discards the valid height of 10 too.
    EXPECT_EQ(c.offsetX(), 2);
    EXPECT_EQ(c.offsetY(), -1);
    EXPECT_EQ(c.autoDispose(), 60);
    EXPECT_EQ(c.stageSize(), (platform::Rect{0, 0, 1920, 1100}));
    c.setStageSize({0, 0, 800, 600});
    c.setScale(2);
    int launched = 0;
    MailConfig withHandler(Json{{"stageSize", {{"width", 300}, {"height", 200}}}},
                           MailHandlers{[&] { ++launched; }});
    // Changed after construction to show where clone() takes its values from. The copy has the 300
    // by 200 of the original settings and not the later 10 by 10, so changes made through this
    // setter are not carried over, while the launch handler is.
    withHandler.setStageSize({0, 0, 10, 10});
    MailConfig copy = withHandler.clone();
    EXPECT_EQ(copy.stageSize(), (platform::Rect{0, 0, 300, 200}));
    EXPECT_EQ(copy.scale(), 1);
    copy.handlers().launch();
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(withHandler.stageSize(), (platform::Rect{0, 0, 10, 10}));
}

// Every kind, as the generator makes them.
TEST(DemoMailsGenerator, makesEveryKindInIdOrderWithSampleDates)
{
    EXPECT_TRUE(DemoMails::generate(0).at("mails").empty());
    ASSERT_EQ(DemoMails::generate(1).at("mails").size(), 1u);

    const Json mails = DemoMails::generate(500).at("mails");
    ASSERT_EQ(mails.size(), 500u);
    // Both sets gather what turns up over the 500 messages and are checked after the loop, so no
    // single message has to be of a given kind.
    std::set<MessageEntity::Kind> kinds;
    std::set<std::string> statuses;
    for (size_t i = 0; i < mails.size(); ++i) {
        const Json& raw = mails[i];
        EXPECT_EQ(raw.at("id"), static_cast<int>(i));
        MessageEntity m(raw, true);
        kinds.insert(m.kind());
        statuses.insert(m.status());
        // The slash and the space pin 2019 as the year with a time after it. A message generated
        // without a date would fail here, because the entity's own default date lies in 2020.
        EXPECT_NE(m.dateString().find("/2019 "), std::string::npos) << m.dateString();
        if (m.isPostcard() || m.isThank()) {
            // Asks for the given body, because body() would answer "-" for an empty one.
            EXPECT_EQ(m.givenBody(), "");
        }
        if (m.kind() == MessageEntity::Kind::Text) {
            // Read from the raw message, since isAdmin() repeats the constructor argument and
            // would be true here whatever the generator wrote.
            EXPECT_TRUE(raw.at("admin").get<bool>());
        }
        if (m.isAward()) {
            EXPECT_EQ(m.getAwardData("asg"), AwardCertificate::DEFAULT_SIGNATURE);
            const int chapter = m.getAwardData("ach").get<int>();
            EXPECT_TRUE(chapter >= 1 && chapter <= 40);
        }
    }
    // The five are Birthday, Thank, Award, Postcard and Text, so a kind added to the generator
    // changes this number.
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_EQ(statuses, (std::set<std::string>{"unread", "read", "stored"}));
    // A status given to the generator applies to all 20 messages, where the call without one mixes
    // three.
    const Json unread = DemoMails::generate(20, "unread");
    for (const auto& raw : unread.at("mails"))
        EXPECT_EQ(raw.at("status"), "unread");
}

} // namespace
