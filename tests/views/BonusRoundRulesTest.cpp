/*
 * Checks the rules of the bonus round without its form: reading a question and judging the typed
 * answer, turning right answers into points, running the countdown, and ordering or drawing at
 * random. The countdown tests share a fixture that listens to the round's timer events and notes
 * the shown time and the idle and final flags at each update. Time moves only when a test advances
 * the loop, so ticks, pauses and updates can be counted exactly. The order and random drawers are
 * plain objects tested by themselves, the latter with a fixed number sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SeamFills.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "utils/QVUtils.h"
#include "views/screens/components/bonusRound/BonusQuestion.h"
#include "views/screens/components/bonusRound/BonusQuestions.h"
#include "views/screens/components/bonusRound/RandomOnce.h"
#include "views/screens/components/bonusRound/Randomizer.h"
#include "views/screens/components/bonusRound/SkippableList.h"

using namespace qv;

namespace {

struct AnswerCase {
    const char* question;
    const char* typed;
    // Empty when the text cannot be read as a problem; no typed answer is right then.
    std::optional<int> expected;
    bool correct;
};

TEST(BonusQuestion, answerCheck)
{
    // Division by zero is defined to give 0, so "7 ÷ 0" answered "0" counts as right. A typed
    // minus sign is part of the number: "-007" reads as -7 and is wrong for 7.
    const std::vector<AnswerCase> cases = {
        {"6 + 7", "13", 13, true},
        {"15 - 6", "9", 9, true},
        {"6 x 7", "42", 42, true},
        {"6 X 7", "42", 42, true},
        {"36 \u00F7 4", "9", 9, true},
        // A quotient is cut toward zero.
        {"17 \u00F7 5", "3", 3, true},
        {"17 \u00F7 5", "4", 3, false},
        {"-17 \u00F7 5", "-3", -3, true},
        {"7 \u00F7 0", "0", 0, true},
        // The shown " =" does not count.
        {"8 x 8 =", "64", 64, true},
        // Negative and four-digit results can be answered.
        {"3 - 8", "-5", -5, true},
        {"3 - 8", "5", -5, false},
        {"40 x 30", "1200", 1200, true},
        {"3 - 4", "-1", -1, true},
        // Leading zeros read as the number; an empty answer is no number.
        {"3 + 4", "007", 7, true},
        {"3 + 4", "-007", 7, false},
        {"3 + 4", "", 7, false},
        {"3 + 4", "7 ", 7, false},
        {"3 + 4", "7a", 7, false},
        {"3 + 4", "+7", 7, false},
        {"3 + 4", "--7", 7, false},
        {"3 + 4", "-", 7, false},
        // The tidied stored forms without blanks.
        {"6x7", "42", 42, true},
        {"36\u00F74", "9", 9, true},
        {"15-6", "9", 9, true},
        // Texts that do not read: no answer is right, -1 neither.
        {"3 * 4", "12", std::nullopt, false},
        {"3 * 4", "-1", std::nullopt, false},
        {"three + 4", "-1", std::nullopt, false},
        {"3 +", "3", std::nullopt, false},
        {"", "-1", std::nullopt, false},
        {"1+2+++3", "6", std::nullopt, false},
        {"99999999999 x 9", "-1", std::nullopt, false},
    };
    for (const auto& c : cases) {
        BonusQuestion q;
        q.setQuestion(c.question, c.typed);
        EXPECT_EQ(q.expected(), c.expected) << c.question;
        EXPECT_EQ(q.isCorrect(), c.correct) << c.question << " answered " << c.typed;
    }
    BonusQuestion unread;
    unread.setQuestion("3 * 4", "");
    // Unreadable text gives -1 here, yet -1 is also a real result, as in "3 - 4". Correctness
    // therefore has to rest on expected() being present, or "3 * 4" answered "-1" would pass.
    EXPECT_EQ(unread.getCorrectAnswer(), -1);
    EXPECT_FALSE(BonusQuestion().isCorrect()) << "a record whose fields could not be read";
}

TEST(BonusQuestions, pointsAtTheThresholdBoundaries)
{
    struct Case {
        const char* course;
        int correct, points;
    };
    // The counts stand on both sides of each step: 5, 16, 26 and 40 for PC, and 10, 20, 30 and 45
    // for M4. M3 gets 4 points at 40, like PC, where M4 still needs 45.
    const std::vector<Case> cases = {
        {"PC", 0, 0},  {"PC", 4, 0},  {"PC", 5, 1},  {"PC", 15, 1}, {"PC", 16, 2},  {"PC", 25, 2},
        {"PC", 26, 3}, {"PC", 39, 3}, {"PC", 40, 4}, {"PC", 45, 4}, {"M3", 40, 4},  {"M4", 9, 0},
        {"M4", 10, 1}, {"M4", 19, 1}, {"M4", 20, 2}, {"M4", 29, 2}, {"M4", 30, 3}, {"M4", 44, 3},
        {"M4", 45, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BonusQuestions::pointsFor(c.correct, c.course), c.points) << c.course << " " << c.correct;
}

// Keeps a log of the round's timer events. The flags are read inside the listener, so the logs
// show their state at the update itself and not after later calls have changed it.
class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        round = std::make_shared<BonusQuestions>();
        round->addEventListener(std::string(QVEvents::EVENT_MODEL_BONUS_TIMER_UPDATE), [this](platform::Event&) {
            updates.push_back(round->getCountDownTime());
            if (round->isUserIdle())
                idleAt.push_back(static_cast<int>(updates.size()));
            if (round->isFinalCountdown())
                finalAt.push_back(round->getCountDownTime());
        });
        round->addEventListener(std::string(QVEvents::EVENT_MODEL_BONUS_TIMER_COMPLETE),
                                [this](platform::Event&) { completedAt = loop.now(); });
    }
    // A wrong answer: the clock pauses while the right answer shows, then resumes.
    void wrongAnswer(int64_t heldMs = 3000)
    {
        BonusQuestion q;
        q.setQuestion("3 + 4", "8");
        round->processQuestion(q);
        // The stop takes one second off the clock without sending an update; the resume then sends
        // one at once, so the charged second shows before the next tick.
        round->stopTimer();
        loop.advance(heldMs);
        round->resumeTimer();
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<BonusQuestions> round;
    std::vector<std::string> updates;
    std::vector<int> idleAt;
    std::vector<std::string> finalAt;
    std::optional<int64_t> completedAt;
};

TEST_F(CountdownTest, withoutPausesTheRoundEndsOnTheTickThatShowsZero)
{
    round->startBonusRound();
    // The start itself sends an update, which is why 150 ticks make 151 updates below.
    ASSERT_EQ(updates, std::vector<std::string>{"2:30"}) << "the clock reads 2:30 before the first tick";
    loop.advance(65000);
    EXPECT_EQ(updates.back(), "1:25");
    loop.advance(84000);
    EXPECT_EQ(updates.back(), "0:01");
    EXPECT_FALSE(completedAt);
    loop.advance(1000);
    EXPECT_EQ(updates.back(), "0:00");
    EXPECT_EQ(completedAt, 150000);
    EXPECT_EQ(updates.size(), 151u);
    EXPECT_EQ(finalAt, std::vector<std::string>{"0:10"});
    EXPECT_EQ(round->getTimeLeft(), 0) << "the timer is gone";
    loop.advance(5000);
    EXPECT_EQ(updates.size(), 151u) << "nothing after the end";
}

TEST_F(CountdownTest, eachPauseChargesASecondAndZeroStaysForOneTick)
{
    round->startBonusRound();
    loop.advance(20000);
    wrongAnswer();
    EXPECT_EQ(updates.back(), "2:09") << "20 ticks and one second charged; the resume updates at once";
    loop.advance(30000);
    wrongAnswer();
    // 150 - 20 - 1 - 30 - 1 leaves 98 seconds here. After 98 ticks the clock shows 0:00, and one
    // more tick ends the round: 20 + 30 + 99 = 149 seconds of running time. A round without pauses
    // ends on the tick that shows zero instead.
    loop.advance(200000);
    ASSERT_TRUE(completedAt);
    // 150 - 2 + 1 ticks of running time, plus the two held answers.
    EXPECT_EQ(*completedAt, 149000 + 6000);
    ASSERT_GE(updates.size(), 2u);
    EXPECT_EQ(updates[updates.size() - 1], "0:00");
    EXPECT_EQ(updates[updates.size() - 2], "0:01") << "0:00 shown for one tick before the end";
    EXPECT_EQ(finalAt, std::vector<std::string>{"0:10"});
}

TEST_F(CountdownTest, aPauseFromElevenToTenMeetsTheFinalCountdownAtTheResume)
{
    round->startBonusRound();
    loop.advance(139000);
    ASSERT_EQ(updates.back(), "0:11");
    // The charged second takes the clock from 11 to 10 while it is stopped, so no tick lands on
    // 10. The resume's update has to announce the final countdown, or it would be missed.
    wrongAnswer();
    EXPECT_EQ(updates.back(), "0:10");
    EXPECT_EQ(finalAt, std::vector<std::string>{"0:10"});
    loop.advance(1000);
    EXPECT_EQ(finalAt.size(), 1u);
}

TEST_F(CountdownTest, idleEveryTwentyFiveUpdatesWhileMoreThanTenSecondsAreLeft)
{
    round->setQuestionCount(45);
    round->startBonusRound();
    loop.advance(150000);
    // The 25th update comes 24 ticks after the start, then every 25 updates.
    EXPECT_EQ(idleAt, (std::vector<int>{25, 50, 75, 100, 125}));
}

TEST_F(CountdownTest, anAnswerOrSkipRestartsTheIdleCount)
{
    round->startBonusRound();
    loop.advance(24000);
    ASSERT_EQ(idleAt, std::vector<int>{25});
    BonusQuestion q;
    q.setQuestion("3 + 4", "7");
    round->processQuestion(q);
    EXPECT_FALSE(round->isUserIdle());
    loop.advance(1000);
    EXPECT_EQ(idleAt, std::vector<int>{25}) << "no idle again at the next update";
    loop.advance(20000);
    // This skip follows update 46. Without it idle would come at update 50, 25 after the answer;
    // with it the next is 46 + 25 = 71.
    round->skipQuestion();
    loop.advance(25000);
    EXPECT_EQ(idleAt, (std::vector<int>{25, 71}));
    EXPECT_EQ(round->getCorrectScore(), 1);
    EXPECT_EQ(round->getQuestionNumber(), 2);
}

TEST_F(CountdownTest, aStoppedTimerIsChargedOnceAndADroppedOneReadsZero)
{
    round->startBonusRound();
    loop.advance(5000);
    round->stopTimer();
    round->stopTimer();
    // 150 less five ticks and one charged second is 144; charging both stops would give 143.
    EXPECT_EQ(round->getTimeLeft(), 144) << "a second pause of a stopped timer costs nothing";
    round->stopTimer(true);
    EXPECT_EQ(round->getTimeLeft(), 0);
    round->resumeTimer();
    loop.advance(5000);
    // The start and five ticks make six updates; the dropped timer adds none at the resume or
    // after it.
    EXPECT_EQ(updates.size(), 6u) << "a dropped timer does not come back";
}

TEST(SkippableList, skipSendsToTheBackAndBackBringsTheLastForward)
{
    SkippableList order(4);
    // Positions count from 1. The order 1 2 3 4 becomes 2 3 4 1, and skipBackward(1) takes the
    // last entry back to the front.
    order.skipForward(1);
    EXPECT_EQ(order.getIndexAt(1), 2);
    EXPECT_EQ(order.getIndexAt(4), 1);
    order.skipBackward(1);
    EXPECT_EQ(order.getIndexAt(1), 1) << "the question skipped last comes back";
    EXPECT_EQ(order.getIndexAt(2), 2);

    SkippableList fresh(3);
    // 1 2 3 becomes 3 1 2, so position 3 holds 2 from here on.
    fresh.skipBackward(1);
    EXPECT_EQ(fresh.getIndexAt(1), 3) << "Back on an unskipped round brings its last question";
    fresh.skipForward(3);
    fresh.skipBackward(3);
    EXPECT_EQ(fresh.getIndexAt(3), 2) << "the last position changes nothing";
    // Positions outside 1 to the size give 0, which is no question's number.
    EXPECT_EQ(fresh.getIndexAt(0), 0);
    EXPECT_EQ(fresh.getIndexAt(4), 0);
}

TEST(RandomDrawers, blocksArePermutationsAndTheRandomizerNeverRepeats)
{
    // A fixed sequence in place of chance: 0, 0.919, 0.838 and so on, at least 0 and below 1, so
    // each run draws the same numbers.
    qv::testing::fillRandom([n = 0u]() mutable { return static_cast<double>((n++ * 7919u) % 1000u) / 1000.0; });
    Randomizer r(3);
    RandomOnce once(3);
    // Carried from block to block, so the first draw of a block is also compared with the last of
    // the block before. The start value -1 matches no draw.
    int previous = -1;
    for (int block = 0; block < 40; ++block) {
        std::set<int> seen, seenOnce;
        for (int i = 0; i < 3; ++i) {
            int v = r.getRandom();
            EXPECT_NE(v, previous) << "block " << block;
            previous = v;
            seen.insert(v);
            seenOnce.insert(once.getRandomIndex());
        }
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3})) << "block " << block;
        EXPECT_EQ(seenOnce, (std::set<int>{1, 2, 3})) << "block " << block;
    }
    // With true as second argument the numbers start at 0 instead of 1.
    RandomOnce zero(2, true);
    std::set<int> z{zero.getRandomIndex(), zero.getRandomIndex()};
    EXPECT_EQ(z, (std::set<int>{0, 1}));
    Randomizer single(1);
    EXPECT_EQ(single.getRandom(), 1);
    // With a single number there is nothing else to draw, so here the Randomizer does repeat.
    EXPECT_EQ(single.getRandom(), 1);
    // The random source is shared by the whole process; left filled, it would feed this sequence
    // to later tests.
    QVUtils::randomSource().fill(nullptr);
}

} // namespace
