/*
 * Taps and direct calls drive a playback bar built in code, and the tests check its paused look,
 * its slide and its track arithmetic. The fixture puts the bar on a stage with a manual clock, so
 * nothing moves until a test asks for frames. Taps go through the input router at stage positions,
 * while the arithmetic test calls the slider methods directly and reads back the scrubber and the
 * mask. The low-quality switch sits in a shared singleton, so the fixture puts it back after each
 * test.
 */
#include <gtest/gtest.h>

#include "components/movieplayer/PlaybackControl.h"
#include "components/movieplayer/PlayerKit.h"
#include "components/movieplayer/TimeLineMovie.h"
#include "model/PerformanceModel.h"
#include "platform/display/Clip.h"

using namespace qv;
using namespace qv::playerkit;
using platform::Clip;

namespace {

struct BarFixture : StageFixture {
    std::shared_ptr<Clip> clip = barClip();
    std::unique_ptr<PlaybackControl> bar;

    BarFixture()
    {
        clip->moveTo(300, 500);
        stage->addChild(clip);
        stage->tick();
        bar = std::make_unique<PlaybackControl>(clip, &PerformanceModel::getInstance());
    }
    ~BarFixture() override { PerformanceModel::getInstance().setIsLowQualityMode(false); }
    // A press on a child of the bar, at its middle.
    void press(const char* name)
    {
        auto child = clip->childByName(name);
        // Bounds are taken in stage coordinates on each press, so a tap still lands after the bar
        // has moved. With the bar at (300, 500), pauseButton covers 320 to 340 by 504 to 524 and
        // is tapped at (330, 514). playButton overlaps it exactly, so both names give the same
        // point.
        auto b = child->bounds(stage.get());
        input.tap({b.x + b.width / 2, b.y + b.height / 2});
    }
};

} // namespace

TEST_F(BarFixture, pressesChangeTheLookOnlyWhenSlidOutActiveAndUnblocked)
{
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(bar->active()) << "on the stage from the start";
    EXPECT_TRUE(bar->pauseBtn()->visible());
    EXPECT_FALSE(bar->playBtn()->visible());

    press("pauseButton");
    EXPECT_FALSE(bar->paused()) << "slid in: no change";

    press("toggleArea");
    EXPECT_FALSE(bar->isHidden());
    press("pauseButton");
    EXPECT_TRUE(bar->paused());
    EXPECT_TRUE(bar->playBtn()->visible());
    press("playButton");
    EXPECT_FALSE(bar->paused());
    press("rewindButton");
    EXPECT_TRUE(bar->paused()) << "rewind shows the paused look";

    bar->block(true);
    press("playButton");
    EXPECT_TRUE(bar->paused()) << "blocked";
    press("toggleArea");
    EXPECT_TRUE(bar->isHidden()) << "the toggle works while blocked";

    bar->block(false);
    bar->enable(false);
    // The bar is already hidden here, so a toggle that still worked would show it and fail the
    // check.
    press("toggleArea");
    EXPECT_TRUE(bar->isHidden()) << "inactive: nothing";
}

TEST_F(BarFixture, slidingTakesHalfASecondOrJumpsInLowQuality)
{
    bar->showHidePlayback();
    EXPECT_EQ(clip->y(), 500);
    // Six frames of 42 ms are 252 ms, about halfway; eight more make 588 ms, past the half second.
    frame(6);
    EXPECT_GT(clip->y(), 500);
    EXPECT_LT(clip->y(), 528);
    frame(8);
    EXPECT_DOUBLE_EQ(clip->y(), 528);
    EXPECT_EQ(clip->currentFrame(), 10) << "the clip rests on its slid-out frame";

    PerformanceModel::getInstance().setIsLowQualityMode(true);
    bar->showHidePlayback();
    EXPECT_DOUBLE_EQ(clip->y(), 500);
    // One frame leads from 10 to 1; the other eleven prove that the stop on frame 1 holds.
    frame(12);
    EXPECT_EQ(clip->currentFrame(), 1) << "played on past the last frame to frame 1";
}

TEST_F(BarFixture, trackArithmetic)
{
    auto scrub = bar->scrubber();
    struct Case {
        double x;
        double maskWidth;
    };
    for (Case c : {Case{100, 17}, Case{84.9, 1}}) {
        // The arguments are length and position. A length equal to the track's 242.4 points makes
        // one unit of sound one point, so position 17.65 gives x 100.
        bar->setSliderPositionBySound(242.4, c.x - 82.35); // puts the scrubber at x
        EXPECT_NEAR(bar->progressMask()->width(), c.maskWidth, 1e-6) << c.x;
    }

    auto root = timelineClip(200);
    auto movie = TimeLineMovie::wrap(root);
    scrub->setX(82.35);
    EXPECT_EQ(bar->getMovieFrameBySliderPosition(*movie), 1);
    scrub->setX(324.75);
    EXPECT_EQ(bar->getMovieFrameBySliderPosition(*movie), 200);

    // Frame 50 of 200 is a quarter of the track, 60.6 points from its left end. The returned flag
    // turns true only at the end, as on frame 200 below.
    root->gotoAndStop(50);
    EXPECT_FALSE(bar->setSliderPositionByMovie(*movie));
    EXPECT_NEAR(scrub->x(), 82.35 + 242.4 / 4, 1e-9);
    root->gotoAndStop(200);
    EXPECT_TRUE(bar->setSliderPositionByMovie(*movie));

    EXPECT_TRUE(bar->setSliderPositionBySound(3000, 3000));
    EXPECT_FALSE(bar->setSliderPositionBySound(3000, 0));
    EXPECT_DOUBLE_EQ(scrub->x(), 82.35);
    EXPECT_FALSE(bar->setSliderPositionBySound(0, 0)) << "no sound never ends";

    // Frame 5 of the second of scenes of 20, 30 and 40 frames.
    auto nestedRoot = timelineClip(1);
    auto a = timelineClip(40), b = timelineClip(30), c = timelineClip(20);
    nestedRoot->addChild(a);
    nestedRoot->addChild(b);
    nestedRoot->addChild(c);
    auto nested = TimeLineMovie::wrap(nestedRoot);
    // The child added last is on top and comes first, so the 20-frame clip is Scene 1. Seeks count
    // movie-wide: 25 is 20 + 5, and getCurrentFrame must give that number back, not the 5 within
    // the scene.
    nested->goToFrameAndStop(25, "Scene 2");
    EXPECT_EQ(PlaybackControl::getCurrentFrame(*nested), 25);
}
