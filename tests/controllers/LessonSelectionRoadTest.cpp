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
    struct Case {
        const char* what;
        Road::OpeningFacts facts;
        Kind kind;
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
    EXPECT_EQ(Road::lessonContentPath(lesson(false, 1, "Lesson 1")), "lesson001/QV.PC.L001.swf");
    EXPECT_EQ(Road::lessonContentPath(lesson(true, 5, "Test 5")), "quiz05/QV.PC.Q05.swf");
    EXPECT_EQ(Road::lessonContentPath(lesson(false, 123, "../x")), "lesson123/QV.PC.L123.swf");
    EXPECT_EQ(Road::lessonContentPath(lesson(false, -4, "/abs")), "lesson000/QV.PC.L000.swf");
    Config::COURSE_ID = course;
}

} // namespace
} // namespace qv
