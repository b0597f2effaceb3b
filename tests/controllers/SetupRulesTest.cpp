// The plain rules of the set-up road: the configuring progress text, the
// parts of the course download, and how the wizard reads the server's replies.

#include <gtest/gtest.h>

#include "controllers/CourseConfigController.h"
#include "controllers/SubscriptionSetupController.h"
#include "platform/codec/Json.h"
#include "views/screens/SetupStudentInfo.h"

using namespace qv;

// The percentage is a ceiling over floating point, so the order of the arithmetic shows: 7 / 25 *
// 100 lands just above 28 and gives 29, while 100 * 7 / 25 would give 28 and fail here. An index
// past the count, as 27 of 25, stays at 100.
TEST(CourseConfigProgress, theTextRoundsUpAndStopsAtAHundred)
{
    struct Case {
        int index;
        int count;
        const char* text;
    };
    const Case cases[] = {
        {1, 25, "Configuring 4%"},    {7, 25, "Configuring 29%"}, // 28.000000000000004 rounds up
        {24, 25, "Configuring 96%"},  {25, 25, "Configuring 100%"},
        {27, 25, "Configuring 100%"}, {13, 26, "Configuring 50%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CourseConfigController::getDisplayMessage(c.index, c.count), c.text) << c.index << "/" << c.count;
}

TEST(CourseConfigProgress, theLessonProblemPagesAreTenLessonsEach)
{
    // The results fit 13 fixed parts plus the lesson pages rounded up: 118 lessons make 12 pages,
    // so 25.
    EXPECT_EQ(CourseConfigController::calculatePartsCount(118), 25);
    EXPECT_EQ(CourseConfigController::calculatePartsCount(125), 26);
    // An exact multiple of ten adds no empty page: 120 lessons still make 12.
    EXPECT_EQ(CourseConfigController::calculatePartsCount(120), 25);
}

// Success needs the boolean true, not the string "true", and a message that isn't empty. A reply
// that is no object must give a plain no from both functions.
TEST(SetupReplies, onlyASuccessWithAMessageCountsAndTheNewIdMustBeThere)
{
    struct Case {
        const char* reply;
        bool successful;
        std::optional<int> id;
    };
    const Case cases[] = {
        {R"({"success": true, "data": {"Message": "OK|57"}})", true, 57},
        {R"({"success": true, "data": {"Message": "OK"}})", true, std::nullopt}, // the mark would be lost
        {R"({"success": true, "data": {"Message": "OK|"}})", true, std::nullopt},
        {R"({"success": true, "data": {"Message": "OK|5x"}})", true, std::nullopt},
        {R"({"success": true, "data": {"Message": ""}})", false, std::nullopt},
        {R"({"success": true, "data": null})", false, std::nullopt},
        {R"({"success": false, "data": {"Message": "OK|57"}})", false, 57},
        {R"({"success": "true", "data": {"Message": "OK|57"}})", false, 57},
        {R"([1, 2])", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const Json reply = Json::parse(c.reply);
        EXPECT_EQ(SubscriptionSetupController::isSuccessfulResponse(reply), c.successful) << c.reply;
        // The id is read whatever the success flag says, so a refused reply can still yield 57,
        // and "OK" succeeds without one. Callers need both checks.
        EXPECT_EQ(SubscriptionSetupController::newStudentId(reply), c.id) << c.reply;
    }
}

TEST(SetupTexts, theInfoPageNamesTheStudentWithAPossessiveAndAPronoun)
{
    struct Case {
        const char* name;
        // 2 gives her, 1 his, 0 their; -1 gives all three forms.
        int gender;
        const char* expected;
    };
    const Case cases[] = {
        {"Ann", 2, "of Ann's information,<br>but if you'd like you can change her <br>nickname"},
        {"Chris", 1, "of Chris' information,<br>but if you'd like you can change his <br>nickname"},
        {"JAMES", 0, "of JAMES' information,<br>but if you'd like you can change their <br>nickname"},
        {"Ann", -1, "of Ann's information,<br>but if you'd like you can change his/her/their <br>nickname"},
        {"<b>Bo</b>", 1, "of &lt;b&gt;Bo&lt;/b&gt;'s information"}, // a name is text, never markup
    };
    for (const auto& c : cases) {
        const std::string text = SetupStudentInfo::getTextContent(c.name, c.gender);
        // A name ending in s, in either case, takes only the apostrophe.
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << ": " << text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind("<font color=\"#39B54A\">OK!</font><br><br>We already have all ", 0), 0u) << text;
    }
}
