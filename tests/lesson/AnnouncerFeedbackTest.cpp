/*
 * Checks how a spoken clip is chosen from a score, a second-chance mode and a number r, that an
 * announcer never asked to play stays silent when stopped, and how texts are ordered by length.
 * The caller passes r in, so the choice can be tested without randomness.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "utils/AnnouncerFeedback.h"
#include "utils/PSPuzzle.h"
#include "utils/SortUtils.h"

using namespace qv;

namespace {

// Each kind draws evenly from its own clips, whatever r falls on.
TEST(AnnouncerFeedback, eachKindPicksAmongItsOwnClips)
{
    struct Case {
        int score;
        unsigned mode;
        std::set<std::string> clips;
    };
    auto names = [](const std::string& base, int count) {
        std::set<std::string> s;
        for (int n = 1; n <= count; ++n)
            s.insert(base + std::to_string(n) + "Cls");
        return s;
    };
    const std::vector<Case> cases = {
        {1, AnnouncerFeedback::WITH_SECOND_CHANCE, names("correct", 11)},
        {1, AnnouncerFeedback::NO_SECOND_CHANCE, names("correct", 11)},
        {0, AnnouncerFeedback::WITH_SECOND_CHANCE, names("wrong1", 2)},
        {0, AnnouncerFeedback::NO_SECOND_CHANCE, names("wrong2", 6)},
    };
    for (const auto& c : cases) {
        std::set<std::string> seen;
        // r runs from 0 to 0.999 in steps of 0.001, so each of 11 clips is hit about 90 times.
        // Comparing whole sets then catches a missing name as well as a foreign one.
        for (int i = 0; i < 1000; ++i)
            seen.insert(AnnouncerFeedback::clipFor(c.score, c.mode, i / 1000.0));
        EXPECT_EQ(seen, c.clips) << c.score << "/" << c.mode;
    }
    // Just below 1 the pick is still the last of six: "wrong2", then 6, then "Cls".
    EXPECT_EQ(AnnouncerFeedback::clipFor(0, 2, 0.999999), "wrong26Cls");
}

TEST(AnnouncerFeedback, stoppingBeforeAnyRequestDoesNothing)
{
    AnnouncerFeedback announcer;
    int completions = 0;
    announcer.addEventListener("EVENT_VIEW_PROBNAV_FEEDBACK_SOUND_COMPLETE", [&](platform::Event&) { ++completions; });
    announcer.stopSound();
    announcer.stopSound();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(announcer.feedbackSnd().empty());
}

TEST(SortUtils, longestTextFirstCountingSixteenBitUnits)
{
    std::vector<std::string> texts = {"7", "x+1", "12"};
    // The comparison is three-way and negative when the first text is longer, while the sort wants
    // a bool, hence the test against 0.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return SortUtils::lengthDescending(a, b) < 0; });
    EXPECT_EQ(texts, (std::vector<std::string>{"x+1", "12", "7"}));
    EXPECT_EQ(SortUtils::lengthDescending("ab", "cd"), 0);
    // "é" is one unit, a character outside the basic plane two.
    EXPECT_EQ(SortUtils::utf16Length("\xC3\xA9"), 1);
    EXPECT_EQ(SortUtils::utf16Length("\xF0\x9F\x98\x80"), 2);
}

} // namespace
