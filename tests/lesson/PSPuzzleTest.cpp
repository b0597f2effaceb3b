/*
 * Tests how a row of marks becomes visible puzzle pieces, when a puzzle counts as answered or
 * complete, and how its intro and finale run. The fixture builds a small movie in memory and puts
 * it on a stage; the tests pass that movie to PSPuzzle with marks and a problem range, then read
 * the result off the clips and the counting intro. The intro slots belong to the class and not to
 * an object, so the fixture fills them before each test and empties them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/Timeline.h"
#include "utils/PSPuzzle.h"

using namespace qv;
using platform::Clip;

namespace {

struct CountingIntro : IPuzzleIntro {
    int shown = 0;
    void showPuzzleIntro() override { ++shown; }
};

// A problem-set movie with a puzzle of five pieces: "begin" on 1, the
// finale from 2 to "finish" on 5 (frame 6 lies beyond it).
struct PSPuzzleTest : ::testing::Test {
    // The clock is declared before the loop because members are built in declaration order and the
    // loop is made from the clock.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    std::shared_ptr<CountingIntro> intro = std::make_shared<CountingIntro>();
    std::shared_ptr<Clip> movie;
    PSPuzzle puzzle;

    PSPuzzleTest()
    {
        puzzle.reset();
        PSPuzzle::intro.fill(intro);
        auto inner = std::make_shared<platform::Timeline>(6);
        inner->addLabel("begin", 1);
        inner->addLabel("finale", 2);
        inner->addLabel("finish", 5);
        for (int k = 1; k <= 5; ++k)
            inner->addInstance("piece" + std::to_string(k), k, 1, 6, [] { return std::make_shared<Clip>(); });
        auto root = std::make_shared<platform::Timeline>(1);
        root->addInstance("puzzle1", 1, 1, 1, [inner] { return std::make_shared<Clip>(inner); });
        movie = std::make_shared<Clip>(root);
        stage->addChild(movie);
        stage->tick();
    }
    ~PSPuzzleTest() override
    {
        puzzle.reset();
        PSPuzzle::intro.fill(nullptr);
    }
    std::shared_ptr<Clip> puzzleClip() const { return movie->childAs<Clip>("puzzle1"); }
    // k must be 1 to 5, the pieces the fixture builds, since the clip found is used directly.
    bool pieceShown(int k) const { return puzzleClip()->childByName("piece" + std::to_string(k))->visible(); }
    static std::vector<char> marks(const std::string& s) { return {s.begin(), s.end()}; }
};

TEST_F(PSPuzzleTest, piecesShowOnlyForRightAnswersOfTheRange)
{
    puzzle.init(movie, marks("CXCCXI-"), {3, 7});
    EXPECT_TRUE(pieceShown(1));
    EXPECT_TRUE(pieceShown(2));
    for (int k = 3; k <= 5; ++k)
        EXPECT_FALSE(pieceShown(k)) << k;
    EXPECT_FALSE(puzzle.isPuzzleCompleted());
    EXPECT_TRUE(puzzle.hasAnyPuzzlePieceBeenAnswered());
    EXPECT_EQ(intro->shown, 0);

    // Problem 2 is still wrong, but it lies before the range and must not hold up completion.
    puzzle.init(movie, marks("CXCCCCC"), {3, 7});
    EXPECT_TRUE(puzzle.isPuzzleCompleted());
}

TEST_F(PSPuzzleTest, theIntroShowsOnceARunWhileNothingIsAnswered)
{
    puzzle.init(movie, marks("-------"), {3, 7});
    EXPECT_FALSE(puzzle.hasAnyPuzzlePieceBeenAnswered());
    EXPECT_EQ(intro->shown, 1);
    puzzle.init(movie, marks("-------"), {3, 7});
    EXPECT_EQ(intro->shown, 1);
}

// Problems without a mark (none at 0, none past the list) count as answered
// and never as right.
TEST_F(PSPuzzleTest, rangesWithoutMarksNeverComplete)
{
    puzzle.init(movie, marks("CCC"), {});
    EXPECT_FALSE(pieceShown(1));
    EXPECT_TRUE(puzzle.hasAnyPuzzlePieceBeenAnswered());
    EXPECT_FALSE(puzzle.isPuzzleCompleted());
    EXPECT_EQ(intro->shown, 0);

    // Problems 2 and 3 are right and show pieces 1 and 2. Problems 4 and 5 lie past the three
    // marks, so piece 3 stays hidden and the puzzle stays open.
    puzzle.init(movie, marks("CCC"), {2, 5});
    EXPECT_TRUE(pieceShown(1));
    EXPECT_TRUE(pieceShown(2));
    EXPECT_FALSE(pieceShown(3));
    EXPECT_FALSE(puzzle.isPuzzleCompleted());
}

// A range from course data wider than the puzzle counts the problems that
// have a piece: it neither runs on past them nor ever ends.
TEST_F(PSPuzzleTest, aRangeWiderThanThePiecesCountsOnlyTheProblemsThatHaveOne)
{
    // With 6 as the last problem, the wrong sixth answer has no piece and must not block
    // completion. 4294967295 is the largest 32-bit unsigned value: a counter of that width that
    // runs while it is at most this limit would wrap to 0 and go on.
    for (unsigned last : {6u, 1000000000u, 4294967295u}) {
        puzzle.init(movie, marks("CCCCCI"), {1, last});
        for (int k = 1; k <= 5; ++k)
            EXPECT_TRUE(pieceShown(k)) << last << " piece " << k;
        EXPECT_TRUE(puzzle.isPuzzleCompleted()) << last;
        EXPECT_TRUE(puzzle.hasAnyPuzzlePieceBeenAnswered()) << last;
    }
    puzzle.init(movie, marks("-----"), {4294967295u, 4294967295u});
    EXPECT_FALSE(puzzle.isPuzzleCompleted());
}

// The lesson configuration's list, as the course data has it: its first two
// entries when they are whole problem numbers in order, else no puzzle.
TEST(PSPuzzleRangeTest, onlyWholeProblemNumbersInOrderMakeARange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<double> puzzle;
        std::vector<unsigned> range;
    } cases[] = {
        {{}, {}},
        {{3, 7}, {3, 7}},
        {{3, 7, 12}, {3, 7}},
        {{4, 4}, {4, 4}},
        {{1, 4294967295.0}, {1, 4294967295u}},
        {{5}, {}},
        {{7, 3}, {}},
        {{-1, 4}, {}},
        {{0, 4}, {}},
        {{1.5, 4}, {}},
        {{1, 4294967296.0}, {}},
        {{1, inf}, {}},
        {{std::nan(""), 4}, {}},
        {{-4294967295.0, -1}, {}},
    };
    // The pair -4294967295 and -1 would pass for 1 and 4294967295 if it were wrapped to 32 bits,
    // and 4294967296 is one more than such a number holds, so the values have to be checked before
    // they are converted.
    for (const auto& c : cases) {
        std::string shown;
        for (double v : c.puzzle)
            shown += std::to_string(v) + " ";
        EXPECT_EQ(PSPuzzle::readRange(c.puzzle), c.range) << "[" << shown << "]";
    }
}

TEST_F(PSPuzzleTest, theFinalePlaysAndStopsAtFinish)
{
    puzzle.init(movie, marks("CC"), {1, 2});
    puzzle.playFinale();
    EXPECT_EQ(puzzleClip()->currentLabel(), "finale");
    // Ten rounds are more than the three frames from 2 to 5, so a finale that ran past its finish
    // label would not be resting on 5 at the end.
    for (int i = 0; i < 10; ++i) {
        loop.advance(42);
        stage->tick();
    }
    EXPECT_FALSE(puzzleClip()->isPlaying());
    EXPECT_EQ(puzzleClip()->currentFrame(), 5);
}

TEST_F(PSPuzzleTest, aMovieWithoutAPuzzleIsLeftAlone)
{
    auto plain = std::make_shared<Clip>();
    EXPECT_FALSE(PSPuzzle::isPuzzle(plain.get()));
    EXPECT_FALSE(PSPuzzle::isPuzzle(nullptr));
    PSPuzzle::initPuzzle(plain.get());
    EXPECT_TRUE(PSPuzzle::isPuzzle(movie.get()));
    // Moved off frame 1 first, so that finding the clip there afterwards proves initPuzzle put it
    // back.
    puzzleClip()->gotoAndStop(3);
    PSPuzzle::initPuzzle(movie.get());
    EXPECT_EQ(puzzleClip()->currentFrame(), 1);
    EXPECT_FALSE(puzzleClip()->visible());
}

} // namespace
