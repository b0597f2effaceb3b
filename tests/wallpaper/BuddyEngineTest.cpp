/*
 * Feeds right and wrong answers to the buddy engines and checks which labels their movies jump to.
 * movie() builds a clip whose frames carry nothing but labels, and settings() the configuration to
 * go with it; answers() plays a script such as "RRW" and returns the label reached after each
 * answer. Idle time is counted by calling step() by hand. The random source and the wallpaper
 * controller are shared by the process, so the fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "SeamFills.h"
#include "constants/Config.h"
#include "model/data/BuddyListItem.h"
#include "platform/display/Clip.h"
#include "platform/display/Timeline.h"
#include "utils/QVUtils.h"
#include "wallpaper/BuddyLabels.h"
#include "wallpaper/ReactionWP.h"
#include "wallpaper/WPController.h"
#include "wallpaper/WallpaperReactions.h"
#include "wallpaper/styled/BreakfastBuddy.h"
#include "wallpaper/styled/BuilderBuddy.h"
#include "wallpaper/styled/DressUpBuddy.h"
#include "wallpaper/styled/GalaxyBuddy.h"
#include "wallpaper/styled/MimselBuddy.h"
#include "wallpaper/styled/PenguinBuddy.h"

using namespace qv;

namespace {

// A buddy movie: one frame per label, in the order given, and stopped.
std::shared_ptr<platform::Clip> movie(const std::vector<std::string>& labels, int extraFrames = 0)
{
    // Frame 1 stays unlabelled as the resting place, so {"Right1", "Wrong1"} gives three frames
    // with the labels on 2 and 3.
    auto timeline = std::make_shared<platform::Timeline>(static_cast<int>(labels.size()) + extraFrames + 1);
    int frame = 2;
    for (const auto& l : labels)
        timeline->addLabel(l, frame++);
    auto clip = std::make_shared<platform::Clip>(timeline);
    clip->stop();
    return clip;
}

std::shared_ptr<BuddyListItem> settings(const std::string& style = "standard")
{
    auto s = std::make_shared<BuddyListItem>();
    s->id = "WP_OWL";
    s->style = style;
    return s;
}

// What the engine plays for each answer: the label the movie went to.
template <typename Engine>
std::vector<std::string> answers(Engine& engine, const std::string& script)
{
    std::vector<std::string> played;
    // 'R' is a right answer and any other character a wrong one. The label is read straight after
    // the feedback, then the movie is stopped, so it still stands on that reaction when the next
    // answer comes; nothing steps the engine in between.
    for (char c : script) {
        engine.giveFeedback(c == 'R');
        played.push_back(engine.getMovie()->currentFrameLabel());
        engine.getMovie()->stop();
    }
    return played;
}

struct BuddyEngineTest : ::testing::Test {
    void SetUp() override { Config::COURSE_ID = "PC"; }
    void TearDown() override
    {
        // A random function may hold references to a test's own locals, as the one in the outfit
        // queue test does, so it must not outlive the test.
        QVUtils::randomSource().fill(nullptr);
        WPController::destroyInstance();
    }
};

} // namespace

TEST_F(BuddyEngineTest, labelsSortIntoRightWrongFidgetAndOtherByTheirNames)
{
    auto clip = movie({"Right1", "robotDance", "BAction2", "SkitRight2", "SkitIntro", "wrongA", "homeFidget",
                       "sActionX", "homeLoop", "two words"});
    ReactionWP engine(clip, settings());
    engine.start();
    const auto& l = engine.labels();
    // Neither case nor position in the name decides: SkitRight2 counts as right and wrongA as
    // wrong, while robotDance and BAction2 are right without containing that word. Within a list
    // the timeline order is kept.
    EXPECT_EQ(l.right, (BuddyLabels::List{"Right1", "robotDance", "BAction2", "SkitRight2"}));
    EXPECT_EQ(l.wrong, (BuddyLabels::List{"wrongA"}));
    EXPECT_EQ(l.fidget, (BuddyLabels::List{"homeFidget", "sActionX"}));
    // No blank: other; a blank and no test passed: dropped.
    EXPECT_EQ(l.other, (BuddyLabels::List{"SkitIntro", "homeLoop"}));
    engine.stop();
}

TEST_F(BuddyEngineTest, reactionsComeInReverseTimelineOrderAndRefillWhenUsedUp)
{
    auto clip = movie({"Right1", "Right2", "Right3", "Wrong1", "Wrong2"});
    ReactionWP engine(clip, settings());
    engine.start();
    // Right and wrong answers draw on separate lists: the fourth R finds the right list used up
    // and starts again at Right3, and this leaves Wrong2 as the first wrong reaction.
    EXPECT_EQ(answers(engine, "RRRRWWW"),
              (std::vector<std::string>{"Right3", "Right2", "Right1", "Right3", "Wrong2", "Wrong1", "Wrong2"}));
    engine.stop();
}

TEST_F(BuddyEngineTest, everyNthAnswerGatesByIntervalAndIgnoreNeverCounts)
{
    struct Case {
        int interval;
        bool ignore;
        std::string reacted; // for answers 1 to 6
    };
    // Intervals 0 and 1 both mean a reaction to each answer; interval 2 lets through answers 2, 4
    // and 6, interval 3 answers 3 and 6. The ignore flag wins over the interval.
    for (const Case& c : {Case{0, false, "111111"}, Case{1, false, "111111"}, Case{2, false, "010101"},
                          Case{3, false, "001001"}, Case{2, true, "000000"}}) {
        auto s = settings();
        s->rightInterval = c.interval;
        s->ignoreRight = c.ignore;
        ReactionWP engine(movie({"Right1"}), s);
        std::string got;
        // The question itself advances the count, so it must be asked once per answer; asking
        // twice would shift the pattern.
        for (int i = 0; i < 6; ++i)
            got += engine.shouldIgnoreRightResponses() ? '0' : '1';
        EXPECT_EQ(got, c.reacted) << "interval " << c.interval << " ignore " << c.ignore;
    }
}

TEST_F(BuddyEngineTest, anIdleBuddyFidgetsOnThe241stCountAndHomeLoopsReplayHome)
{
    ReactionWP engine(movie({"home", "homeLoop", "Fidget1"}), settings());
    engine.start();
    auto clip = engine.getMovie();
    clip->gotoAndStop(5); // a frame without a label
    // The default delay is used up after 240 steps, yet nothing may play until the step after
    // that.
    for (int i = 0; i < 240; ++i)
        engine.step();
    EXPECT_EQ(engine.lastLabel(), "");
    engine.step();
    EXPECT_EQ(clip->currentFrameLabel(), "Fidget1");
    // On the home loop each stop replays "home" until the delay is used up.
    clip->gotoAndStop("homeLoop");
    engine.step();
    EXPECT_EQ(clip->currentFrameLabel(), "home");
    engine.stop();
}

TEST_F(BuddyEngineTest, aZeroFidgetDelayDrawsFrom120To359)
{
    auto s = settings();
    s->fidgetdelay = 0;
    // The two ends of the random range fix the limits: 0 has to give the lowest count, 120, and a
    // value just below 1 the highest, 359.
    for (double r : {0.0, 0.999999}) {
        qv::testing::fillRandom([r] { return r; });
        ReactionWP engine(movie({"Fidget1"}), s);
        engine.start();
        engine.getMovie()->gotoAndStop(3);
        engine.step();
        EXPECT_EQ(engine.loops().nextFidgetLoopCount, r == 0 ? 120 : 359);
        engine.stop();
    }
}

TEST_F(BuddyEngineTest, aMovieWithoutABuddyEntryDoesNotStopLaterBuddies)
{
    WallpaperReactions reactions;
    reactions.setBuddyData({settings()});
    reactions.setID("WP_NO_BUDDY");
    reactions.start(movie({"Right1"}));
    EXPECT_TRUE(reactions.isLaunched());
    EXPECT_FALSE(reactions.isInteractive());
    // The next wallpaper has its buddy: it starts.
    reactions.setID("WP_OWL");
    // No stop() came in between, so a launch without a buddy must not block this one, whereas the
    // repeated start below finds a running engine and has to leave it alone.
    reactions.start(movie({"Right1", "Wrong1"}));
    EXPECT_TRUE(reactions.isInteractive());
    EXPECT_TRUE(reactions.shouldGiveFeedback(true));
    // A second start without a stop changes nothing; stop keeps the settings.
    auto* engine = reactions.engine();
    reactions.start(movie({"Right1"}));
    EXPECT_EQ(reactions.engine(), engine);
    reactions.stop();
    EXPECT_FALSE(reactions.isInteractive());
    EXPECT_EQ(reactions.wpData()->id, "WP_OWL");
    reactions.dispose();
}

TEST_F(BuddyEngineTest, penguinClimbsByStageAndSlidesBackOnWrongAnswers)
{
    std::vector<std::string> labels;
    for (int i = 1; i <= 9; ++i)
        labels.push_back("Right" + std::to_string(i));
    for (int i = 1; i <= 5; ++i)
        labels.push_back("Wrong" + std::to_string(i));
    PenguinBuddy engine(movie(labels), settings("penguin"));
    engine.start();
    // The stage sets both the wrong label and the depth of the slide: at stage 0 Wrong5 plays and
    // nothing is lost, at stage 2 Wrong4 goes back to 0, and at stage 5 Wrong2 costs a single
    // step.
    EXPECT_EQ(answers(engine, "WRRW"), (std::vector<std::string>{"Wrong5", "Right1", "Right2", "Wrong4"}));
    EXPECT_EQ(engine.stage(), 0);
    EXPECT_EQ(answers(engine, "RRRRRW"),
              (std::vector<std::string>{"Right1", "Right2", "Right3", "Right4", "Right5", "Wrong2"}));
    EXPECT_EQ(engine.stage(), 4);
    engine.stop();
}

TEST_F(BuddyEngineTest, builderCyclesAndPlaysWrongAnswersInItsFilter)
{
    auto clip = movie({"Right3_1", "Right3_2", "Right3_3", "Robot9_1", "WrongA"});
    auto filterTimeline = std::make_shared<platform::Timeline>(3);
    filterTimeline->addLabel("WrongA", 2);
    auto filter = std::make_shared<platform::Clip>(filterTimeline);
    filter->setName("wrongFilter");
    filter->stop();
    clip->addChild(filter);
    BuilderBuddy engine(clip, settings("builder"));
    engine.start();
    EXPECT_EQ(engine.pattern(), "Right");
    EXPECT_EQ(answers(engine, "RR"), (std::vector<std::string>{"Right3_1", "Right3_2"}));
    clip->gotoAndStop(1);
    engine.giveFeedback(false);
    EXPECT_EQ(filter->currentFrameLabel(), "WrongA");
    EXPECT_EQ(clip->currentFrame(), 1) << "the main movie stays where it is";
    // No fidget while the filter plays away from its first frame.
    for (int i = 0; i < 400; ++i)
        engine.step();
    EXPECT_EQ(clip->currentFrame(), 1);
    engine.stop();
}

TEST_F(BuddyEngineTest, dressUpUndoesOneStepOnAWrongAnswer)
{
    DressUpBuddy engine(movie({"Right3_1", "Right3_2", "Right3_3", "Right3_4", "Wrong0_1", "Wrong3_2"}),
                        settings("dress-up"));
    engine.start();
    // With nothing put on yet, a wrong answer plays Wrong0_1. After Right3_2 the wrong answer
    // plays the label with the same numbers, Wrong3_2, and takes that step back, so the next right
    // answer repeats Right3_2 instead of going on to Right3_3.
    EXPECT_EQ(answers(engine, "WRRWR"),
              (std::vector<std::string>{"Wrong0_1", "Right3_1", "Right3_2", "Wrong3_2", "Right3_2"}));
    engine.stop();
}

TEST_F(BuddyEngineTest, galaxyStartsANewCycleWithoutGoingBackToFrameOne)
{
    GalaxyBuddy engine(movie({"Right1_1", "Right1_2", "Right2_1", "Right2_2"}), settings("galaxy"));
    engine.start();
    // Right1_2 is the last step of its cycle, and the next answer goes directly to Right2_1.
    EXPECT_EQ(answers(engine, "RRR"), (std::vector<std::string>{"Right1_1", "Right1_2", "Right2_1"}));
    EXPECT_FALSE(engine.loops().resetCycle);
    engine.stop();
}

TEST_F(BuddyEngineTest, breakfastKeepsThePunchLineAcrossAWrongAnswer)
{
    BreakfastBuddy engine(movie({"Right4_1", "Right4_2", "Wrong1"}), settings("breakfast"));
    engine.start();
    // Right4_1 is the first part and Right4_2 its punch line. The wrong answer in between plays
    // Wrong1 but leaves the punch line due; once it has been told, a new first part is picked.
    EXPECT_EQ(answers(engine, "RWRR"), (std::vector<std::string>{"Right4_1", "Wrong1", "Right4_2", "Right4_1"}))
        << "a punch line is never picked as a first part";
    engine.stop();
}

TEST_F(BuddyEngineTest, mimselChangesOutfitEveryThirdReaction)
{
    auto clip = movie({"Right1", "Wrong1"});
    std::vector<std::shared_ptr<platform::Clip>> masks;
    for (int n = 0; n < MimselBuddy::OUTFITS; ++n) {
        // A mask has two frames: it stands on frame 2 while its outfit is worn and goes back to 1
        // afterwards.
        auto mask = std::make_shared<platform::Clip>(std::make_shared<platform::Timeline>(2));
        mask->setName("mask" + std::to_string(n));
        clip->addChild(mask);
        masks.push_back(mask);
    }
    auto bg = std::make_shared<platform::Clip>(std::make_shared<platform::Timeline>(9));
    bg->setName("bg");
    clip->addChild(bg);
    MimselBuddy engine(clip, settings("mimsel"));
    engine.start();
    const int first = engine.outfit();
    EXPECT_EQ(masks[static_cast<size_t>(first)]->currentFrame(), 2);
    EXPECT_EQ(bg->currentFrame(), MimselBuddy::BACKGROUNDS[static_cast<size_t>(first)]);
    // Right and wrong answers count alike: these are reactions one and two, and the R below is the
    // third, which changes the outfit.
    answers(engine, "RW");
    EXPECT_EQ(engine.outfit(), first);
    answers(engine, "R");
    EXPECT_NE(engine.outfit(), first);
    EXPECT_EQ(masks[static_cast<size_t>(first)]->currentFrame(), 1);
    engine.stop();
}

// Over many random shuffles: the walk ends, every queue holds each outfit
// but the worn one once, the worn one comes last (it is taken from the end)
// and neighbours never share a background.
TEST_F(BuddyEngineTest, theOutfitQueueWalkAlwaysEnds)
{
    std::mt19937 random(38);
    std::uniform_real_distribution<double> uniform(0, 0.999999);
    qv::testing::fillRandom([&] { return uniform(random); });
    for (int run = 0; run < 3000; ++run) {
        // Runs through -1 to 23, 120 times each; -1 stands for no outfit worn yet.
        const int worn = run % 25 - 1;
        const auto queue = MimselBuddy::makeQueue(worn);
        // A set drops repeats, so equal sizes below mean that no outfit is queued twice.
        std::set<int> seen(queue.begin(), queue.end());
        ASSERT_EQ(queue.size(), static_cast<size_t>(worn < 0 ? 24 : 24)) << run;
        ASSERT_EQ(seen.size(), queue.size()) << run;
        if (worn >= 0) {
            EXPECT_EQ(queue.front(), worn) << "taken last";
        }
        for (size_t i = 1; i < queue.size(); ++i)
            ASSERT_NE(MimselBuddy::BACKGROUNDS[static_cast<size_t>(queue[i - 1])],
                      MimselBuddy::BACKGROUNDS[static_cast<size_t>(queue[i])])
                << "run " << run << " at " << i;
    }
    // The shuffle that leaves two entries sharing the previous background.
    const auto ordered = MimselBuddy::orderOutfits({0, 2, 3, 13, 17});
    // Getting here shows that the walk ended, and the size shows that no entry was lost on the
    // way.
    EXPECT_EQ(ordered.size(), 5u);
}
