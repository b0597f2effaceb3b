/*
 * Checks how a student's preferences are read, converted, changed and written back as JSON, and
 * how a small record of offline lesson numbers does the same. Preferences start from a full set of
 * defaults, which stored text overrides key by key. Getters convert a stored value when it is
 * read, while the JSON keeps the value as it was given, so the tests look at both sides. The daily
 * lesson count depends on the current date, and the tests that use it hold the clock still. Text
 * that cannot be read must end in defaults or an empty record, not in an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/valueobjects/LessonInfo.h"
#include "model/valueobjects/OfflineLessonsWorkVO.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "utils/QVString.h"
#include "utils/QVUtils.h"
#include "utils/TimeStamp.h"
#include "FixedWallClock.h"

using namespace qv;

namespace {

// A day is 86400000 milliseconds. The format has to match the one used by UserPreference::today(),
// because both kinds of text end up in the same "date" field.
std::string dayBefore(int days)
{
    return QVUtils::formatData(TimeStamp::now() - days * 86400000.0, "m/d/y");
}

// Shows the values as they are saved, before any getter converts them.
Json stored(const UserPreference& p) { return Json::parse(p.getJSON()); }

void expectDefaults(const UserPreference& p)
{
    EXPECT_TRUE(p.animationHints());
    EXPECT_TRUE(p.animationHintsParent());
    EXPECT_FALSE(p.completionOrder());
    EXPECT_EQ(p.gender(), "N");
    EXPECT_TRUE(p.hintsAssignment());
    EXPECT_TRUE(p.hintsQuiz());
    EXPECT_EQ(p.lessonsPerDay(), -1);
    EXPECT_EQ(p.messagesAllowed(), "all");
    EXPECT_EQ(p.parentchangedate(), 0);
    EXPECT_EQ(p.parentchangeitems(), "");
    EXPECT_TRUE(p.scratchPadAllow());
    EXPECT_EQ(p.scratchpad(), Json::parse(R"({"colorValue":0,"lineThickness":2,"paperIndex":0})"));
    EXPECT_TRUE(p.secondChanceAssignment());
    EXPECT_TRUE(p.secondChanceQuiz());
    EXPECT_EQ(p.soundHints(), std::vector<bool>(10, true));
    EXPECT_FALSE(p.stickersDisabled());
    EXPECT_TRUE(p.stickersNew().empty());
    EXPECT_TRUE(p.stickersOff().empty());
    EXPECT_EQ(p.wallpaper(), "DN");
    EXPECT_EQ(p.wallpaperColor(), 16777175);
    EXPECT_EQ(p.wallpaperExt(), "jpg");
    EXPECT_TRUE(p.wallpapersNew().empty());
    EXPECT_EQ(p.wallpapersAllowed(), "all");
    Json j = stored(p);
    // Catches a key that is added to or lost from the saved form, even if no getter above covers
    // it.
    EXPECT_EQ(j.size(), UserPreference::KEY_COUNT);
    EXPECT_EQ(j["lessonsStarted"], (Json{{"date", UserPreference::today()}, {"amount", 0}}));
    EXPECT_TRUE(j["created"].is_string());
}

TEST(UserPreference, unreadableTextGivesEveryDefault)
{
    // Holds the clock, so that the day computed here and the day computed inside the preferences
    // cannot fall on two sides of midnight.
    qv::testing::FixedWallClock noon;
    // The inputs fail at different stages: absent, empty, blank, not JSON, valid JSON that is no
    // object, and text that starts like the escaped form but unescapes to "{broken".
    for (std::optional<std::string> text : {std::optional<std::string>{}, std::optional<std::string>{""},
             std::optional<std::string>{"   \n\t"}, std::optional<std::string>{"not json"},
             std::optional<std::string>{"[1,2]"}, std::optional<std::string>{"%7Bbroken"}}) {
        SCOPED_TRACE(text.value_or("(absent)"));
        expectDefaults(UserPreference::fromURLEncodedJSON(text));
    }
}

TEST(UserPreference, knownKeysOverrideDefaultsAndOthersAreDropped)
{
    UserPreference p = UserPreference::fromURLEncodedJSON(R"({"lessonsPerDay":2,"foo":"bar","wpAllowed":null})");
    EXPECT_EQ(p.lessonsPerDay(), 2);
    EXPECT_EQ(p.wallpapersAllowed(), "all"); // null keeps the default
    EXPECT_FALSE(stored(p).contains("foo"));
    EXPECT_EQ(stored(p).size(), UserPreference::KEY_COUNT);

    // Stored values are kept as given and converted when read.
    UserPreference loose(Json::parse(R"({"hintsQuiz":0,"hintsAssignment":"x","lessonsPerDay":3.9,"gender":7})"));
    EXPECT_FALSE(loose.hintsQuiz());
    EXPECT_TRUE(loose.hintsAssignment());
    // The fraction is cut off and not rounded: 3.9 gives 3.
    EXPECT_EQ(loose.lessonsPerDay(), 3);
    EXPECT_EQ(loose.gender(), "7");
    // The getter above returned true for this "x". Reading must not write the converted value
    // back.
    EXPECT_EQ(stored(loose)["hintsAssignment"], "x");
}

TEST(UserPreference, encodedFormRoundTripsAndIsRecognisedByItsLeadingBrace)
{
    UserPreference p;
    p.setWallpapersAllowed("none");
    // Chosen to mislead a reader that looks for escapes: "7B" without its percent sign, and "%41",
    // which would turn into "A" if plain text were unescaped by mistake.
    p.setParentchangeitems("Hints: 7B at 50%41, \"quoted\" and \u00fcml\u00e4ut \u2713");
    p.setStickersOff({3, 5});
    const std::string encoded = p.getEncodedJSON();
    EXPECT_EQ(encoded.rfind("%7B", 0), 0u);
    EXPECT_EQ(encoded.substr(encoded.size() - 3), "%7D");
    for (char c : std::string(" \":{}"))
        EXPECT_EQ(encoded.find(c), std::string::npos) << c;
    // The check mark does not fit into two hex digits, so it takes the longer %u form.
    EXPECT_NE(encoded.find("%u2713"), std::string::npos);

    UserPreference fromEncoded = UserPreference::fromURLEncodedJSON(encoded);
    UserPreference fromPlain = UserPreference::fromURLEncodedJSON(p.getJSON());
    EXPECT_EQ(fromEncoded.getJSON(), p.getJSON());
    EXPECT_EQ(fromPlain.getJSON(), p.getJSON());
    // Plain text that holds "7B" in a value is not taken for escaped text.
    EXPECT_EQ(fromPlain.parentchangeitems(), "Hints: 7B at 50%41, \"quoted\" and \u00fcml\u00e4ut \u2713");
    EXPECT_EQ(QVString::conditionalEncode(p.getJSON()), encoded);
    // Text that is already escaped passes through unchanged, so encoding twice does no harm.
    EXPECT_EQ(QVString::conditionalEncode(encoded), encoded);
}

TEST(UserPreference, dailyLimitOfNewLessons)
{
    qv::testing::FixedWallClock noon;
    // The limit applies only when perDay is positive, the date is today and the amount has reached
    // perDay. With 2 per day, 2 started today is limited and 1 is not; 5 started yesterday do not
    // count, and -1 and 0 mean no limit.
    struct Case {
        int perDay;
        std::string date;
        int amount;
        bool limited;
    } cases[] = {
        {2, UserPreference::today(), 2, true},
        {2, UserPreference::today(), 1, false},
        {2, dayBefore(1), 5, false},
        {-1, UserPreference::today(), 9, false},
        {0, UserPreference::today(), 9, false},
    };
    for (const auto& c : cases) {
        UserPreference p(
            Json{{"lessonsPerDay", c.perDay}, {"lessonsStarted", {{"date", c.date}, {"amount", c.amount}}}});
        EXPECT_EQ(p.lessonsLimited(), c.limited) << c.perDay << " " << c.date << " " << c.amount;
    }
    UserPreference notARecord(Json{{"lessonsPerDay", 1}, {"lessonsStarted", "yesterday"}});
    // A value that is no record counts as nothing started, so even a limit of 1 is not reached.
    EXPECT_FALSE(notARecord.lessonsLimited());
}

TEST(UserPreference, lessonsStartedCountsByTheStartDay)
{
    qv::testing::FixedWallClock noon;
    const std::string today = UserPreference::today();
    // The grade date is written in another format than the record's own date, so the two must be
    // compared as days and not as text.
    const std::string todayAsGradeDate = QVUtils::formatData(TimeStamp::now(), "m/d/Y");
    const std::string otherDay = QVUtils::formatData(TimeStamp::now() - 3 * 86400000.0, "m/d/Y");
    // The amount grows by one when the start belongs to the recorded day, and otherwise restarts
    // at 1. A start date of "0" or none counts as today, so 1 becomes 2. A start on another day or
    // an unreadable one turns 4 into 1. In each case the stored date ends up as today.
    struct Case {
        Json started;
        std::optional<std::string> startDate;
        Json expected;
    } cases[] = {
        {{{"date", today}, {"amount", 1}}, todayAsGradeDate, {{"date", today}, {"amount", 2}}},
        {{{"date", dayBefore(1)}, {"amount", 3}}, todayAsGradeDate, {{"date", today}, {"amount", 1}}},
        {{{"date", today}, {"amount", 1}}, std::string("0"), {{"date", today}, {"amount", 2}}},
        {{{"date", today}, {"amount", 1}}, std::nullopt, {{"date", today}, {"amount", 2}}},
        {{{"date", today}, {"amount", 4}}, otherDay, {{"date", today}, {"amount", 1}}},
        {{{"date", today}, {"amount", 4}}, std::string("garbage"), {{"date", today}, {"amount", 1}}},
        {{{"date", ""}, {"amount", 4}}, std::string(""), {{"date", today}, {"amount", 5}}},
        {"not a record", std::string("0"), {{"date", today}, {"amount", 1}}},
    };
    for (const auto& c : cases) {
        UserPreference p(Json{{"lessonsStarted", c.started}});
        p.setLessonStarted(LessonInfo(4, "lesson"), c.startDate);
        EXPECT_EQ(stored(p)["lessonsStarted"], c.expected) << c.started.dump() << " " << c.startDate.value_or("-");
    }
}

TEST(UserPreference, stickerSwitchesAndCopiedLists)
{
    UserPreference p(Json{{"stickersNew", {4, 6}}, {"wallpapersNew", {9}}});
    p.stickerOff(5);
    // Switching the same sticker off twice must list it once, or a single stickerOn(5) might leave
    // a copy behind.
    p.stickerOff(5);
    EXPECT_EQ(p.stickersOff(), std::vector<int>{5});
    // Sticker 6 was never switched off, so switching it on changes nothing in the list.
    p.stickerOn(6);
    EXPECT_EQ(p.stickersOff(), std::vector<int>{5});
    p.stickerOn(5);
    EXPECT_TRUE(p.stickersOff().empty());

    std::vector<int> ids = {1, 2};
    p.setStickersOff(ids);
    // The caller's list and the returned list are both altered here, and neither the 3 nor the 4
    // may reach the stored preferences.
    ids.push_back(3);
    auto read = p.stickersOff();
    read.push_back(4);
    EXPECT_EQ(p.stickersOff(), (std::vector<int>{1, 2}));

    EXPECT_EQ(p.stickersNew(), (std::vector<int>{4, 6}));
    p.resetStickersNew();
    p.resetWallpapersNew();
    EXPECT_TRUE(p.stickersNew().empty());
    EXPECT_TRUE(p.wallpapersNew().empty());

    UserPreference copy = p;
    // A copy must own its values: changing its wallpaper leaves the original at the default.
    copy.setWallpaper("W7");
    EXPECT_EQ(p.wallpaper(), "DN");
}

TEST(OfflineLessonsWorkVO, holdsEachNumberOnceAndReadsItsStoredText)
{
    OfflineLessonsWorkVO record;
    record.setData(std::string(R"({"lessons":[3]})"));
    // Lesson 3 is already in the stored text, so adding it again keeps the count at 1.
    record.fixLesson(3);
    EXPECT_EQ(record.getLessonsNum(), 1);
    record.setData(std::string());
    EXPECT_EQ(record.getLessonsNum(), 0);
    record.fixLesson(4);
    EXPECT_EQ(record.toJSONString(), R"({"lessons":[4]})");
    EXPECT_TRUE(record.checkLesson(4));
    EXPECT_EQ(record.toString(), "[OfflineLessonsWorkVO lessons=1]");

    // One record is reused for all texts, and it still holds lesson 4 from above. A damaged text
    // must therefore also replace the old numbers and not merely be skipped.
    for (const char* damaged : {"NONE", "{", R"({"other":[1]})", R"({"lessons":"7"})", R"({"lessons":[1,"x",2]})"}) {
        record.setData(std::string(damaged));
        EXPECT_LE(record.getLessonsNum(), 2) << damaged;
        EXPECT_FALSE(record.checkLesson(4)) << damaged;
    }
    // This is what the last text of the loop leaves: the "x" is skipped, and the numbers on both
    // sides of it are kept.
    EXPECT_EQ(record.toJSONString(), R"({"lessons":[1,2]})");
}

} // namespace
