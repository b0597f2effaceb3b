/*
 * Checks three decisions by calling LessonSelectionRoad and LessonRoad directly, without starting
 * the application: whether a chosen lesson opens, which content path is looked up for it, and
 * whether a next lesson is offered. The first and the last are tables walked in a loop, where a
 * row holds the inputs and the expected result. The path test works under a course id it sets in
 * the shared Config. The last test goes through a real ReportCard, because the locks it computes
 * are part of the answer.
 */
#include <gtest/gtest.h>

#include "constants/Config.h"
#include "controllers/LessonSelectionRoad.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"

namespace qv {
namespace {

using Road = LessonSelectionRoad;
using Kind = Road::Opening;

// Whether a chosen lesson opens, and which alert stops it otherwise.
TEST(LessonSelectionRoadTest, openingDecisionFollowsContentConnectionAndTheOfflineLimit)
{
    // A row names just the facts that differ from the defaults of OpeningFacts. The designated
    // initializers have to keep the order in which OpeningFacts declares its fields.
    struct Case {
        const char* what;
        Road::OpeningFacts facts;
        Kind kind;
        // Lessons that may still be started offline after this one, out of six: a new lesson with
        // none started gives 6 - 0 - 1 = 5, while repeating one of five started gives 6 - 5 = 1.
        // Outcomes other than the countdown expect 0.
        int left;
    };
    const Case cases[] = {
        {"online, on the device", {}, Kind::Open, 0},
        {"online, many offline lessons do not count", {.offlineCount = 9}, Kind::Open, 0},
        {"online, not on the device: the lesson screen downloads it", {.onDevice = false}, Kind::Open, 0},
        {"offline, not on the device", {.onDevice = false, .online = false, .offlineCount = 6}, Kind::NotDownloaded, 0},
        {"mobile data only, Wi-Fi-only downloads", {.onDevice = false, .mobileUnavailable = true}, Kind::WifiOnly, 0},
        {"mobile data only, already on the device", {.mobileUnavailable = true}, Kind::Open, 0},
        {"the desktop build ignores the Wi-Fi rule", {.onDevice = false, .desktop = true, .mobileUnavailable = true},
         Kind::Open, 0},
        {"offline, none started yet", {.online = false}, Kind::OfflineCountdown, 5},
        {"offline, five started, a sixth", {.online = false, .offlineCount = 5}, Kind::OfflineLast, 0},
        {"offline, five started, one of them again", {.online = false, .offlineCount = 5, .startedOffline = true},
         Kind::OfflineCountdown, 1},
        {"offline, six started, one of them", {.online = false, .offlineCount = 6, .startedOffline = true}, Kind::Open,
         0},
        {"offline, six started, another", {.online = false, .offlineCount = 6}, Kind::OfflineFull, 0},
        {"offline, confirmed on the countdown", {.online = false, .forced = true, .offlineCount = 2}, Kind::Open, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = Road::decideOpening(c.facts);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.left, c.left);
    }
}

// The content test looks for the problem-set movie by the identifier scheme
// alone; nothing from the entry's texts reaches the path.
TEST(LessonSelectionRoadTest, contentPathIsBuiltFromTheNumberOnly)
{
    // The course id is shared by the whole test program, so it is saved here and restored at the
    // end. The checks between are EXPECTs, which do not leave the function when they fail, so the
    // restore is still reached.
    const std::string course = Config::COURSE_ID;
    Config::COURSE_ID = "PC";
    auto lesson = [](bool quiz, int number, std::string label) {
        auto config = std::make_shared<LessonInfoConfig>();
        config->isQuiz = quiz;
        (quiz ? config->qnum : config->lnum) = number;
        config->lessonLabel = std::move(label);
        config->topic = "../../etc";
        return LessonGrade("", "", LessonInfo(number, quiz ? "quiz" : "lesson", config->lessonLabel), nullptr,
                           config);
    };
    // Lesson numbers are padded to three digits and quiz numbers to two, and a negative number
    // such as -4 becomes 000 instead of carrying its sign into the path.
    EXPECT_EQ(Road::lessonContentPath(lesson(false, 1, "Lesson 1")), "lesson001/QV.PC.L001.swf");
    EXPECT_EQ(Road::lessonContentPath(lesson(true, 5, "Test 5")), "quiz05/QV.PC.Q05.swf");
    EXPECT_EQ(Road::lessonContentPath(lesson(false, 123, "../x")), "lesson123/QV.PC.L123.swf");
    EXPECT_EQ(Road::lessonContentPath(lesson(false, -4, "/abs")), "lesson000/QV.PC.L000.swf");
    Config::COURSE_ID = course;
}

} // namespace
} // namespace qv

#include "controllers/LessonRoad.h"
#include "model/data/Grade.h"
#include "model/data/ReportCard.h"
#include "model/valueobjects/UserPreference.h"

namespace qv {
namespace {

// "Go to the next lesson" needs a later open, unfinished lesson, the day's
// limit not reached and, offline, room for one more lesson.
TEST(LessonRoadTest, nextLessonIsOfferedOnlyWhenOneMayStart)
{
    auto entry = [](int n, bool complete, bool isNew) {
        auto grade = std::make_shared<Grade>();
        grade->complete = complete ? 1 : 0;
        grade->isNewLesson = isNew;
        grade->lastmod = isNew ? 0 : 1;
        return std::make_shared<LessonGrade>("", "", LessonInfo(n, "lesson", "Lesson " + std::to_string(n)), grade);
    };
    // The list comes by value, so the empty entry put in front stays out of the caller's list; it
    // moves lesson 1 to index 1. Locks are computed last, once the list, the last-worked index and
    // the order preference are set.
    auto make = [&](std::vector<std::shared_ptr<LessonGrade>> list, bool order) {
        auto card = std::make_shared<ReportCard>();
        list.insert(list.begin(), std::make_shared<LessonGrade>());
        card->setGradeList(list);
        card->setLastLessonWorkedOnIndx(0);
        UserPreference prefs;
        prefs.setCompletionOrder(order);
        card->checkLessonsLock(prefs);
        return card;
    };
    auto first = entry(1, true, false);
    struct Case {
        const char* what;
        std::shared_ptr<ReportCard> card;
        bool limited, canStart, offered;
    };
    // The first three rows use the same kind of list and change just the two flags; the other
    // three keep the flags favourable and change the list or the order preference.
    const Case cases[] = {
        {"a later open lesson", make({first, entry(2, false, true)}, false), false, true, true},
        {"the day's limit is reached", make({first, entry(2, false, true)}, false), true, true, false},
        {"no room offline", make({first, entry(2, false, true)}, false), false, false, false},
        {"the later lesson is complete", make({first, entry(2, true, false)}, false), false, true, false},
        {"the later lessons are locked by the order", make({first, entry(2, false, true), entry(3, false, true)}, true),
         false, true, false},
        {"nothing after the active one", make({first}, false), false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LessonRoad::offersNextLesson(*c.card, first, c.limited, c.canStart), c.offered);
    }
}

} // namespace
} // namespace qv
