/*
 * A root clip is wrapped as a movie, and the tests check which adapter it gets and how that
 * adapter numbers, shows and advances its scenes. A root of one frame has its children played as
 * scenes from the top one down, while a root of many frames is played as it is. Seeks, totals and
 * movie labels count across all scenes, but currentFrame() counts within the current one. Moving
 * from scene to scene needs stage ticks, so those tests use the fixture.
 */
#include <gtest/gtest.h>

#include "components/movieplayer/NestedTimelineMovie.h"
#include "components/movieplayer/PlayerKit.h"
#include "components/movieplayer/TimeLineMovie.h"
#include "platform/display/Clip.h"

using namespace qv;
using namespace qv::playerkit;
using platform::Clip;
using platform::FrameLabel;

namespace {

// A (bottom, 40 frames), B (30, L2 at 3), C (top, 20, L1 at 5) on a one-frame root.
struct NestedFixture : StageFixture {
    std::shared_ptr<Clip> root = timelineClip(1);
    std::shared_ptr<Clip> a = timelineClip(40), b = timelineClip(30, {{"L2", 3}}), c = timelineClip(20, {{"L1", 5}});

    NestedFixture()
    {
        // The order matters: the last child added is on top, so c becomes Scene 1, b Scene 2 and a
        // Scene 3.
        root->addChild(a);
        root->addChild(b);
        root->addChild(c);
        stage->addChild(root);
    }
};

} // namespace

TEST_F(NestedFixture, scenesRunFromTheTopChildWithLabelsMovieWide)
{
    // Moved before wrapping, to show that the adapter takes over the top clip's position and
    // playing state without a rewind.
    c->gotoAndPlay(7);
    auto movie = TimeLineMovie::wrap(root);
    ASSERT_TRUE(dynamic_cast<NestedTimelineMovie*>(movie.get()));
    auto scenes = movie->scenes();
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0].name, "Scene 1");
    EXPECT_EQ(scenes[0].numFrames, 20);
    EXPECT_EQ(scenes[1].numFrames, 30);
    EXPECT_EQ(scenes[2].name, "Scene 3");
    EXPECT_EQ(scenes[2].numFrames, 40);
    EXPECT_EQ(scenes[1].labels, (std::vector<FrameLabel>{{"L2", 3}})) << "scene records keep the clip's numbers";
    EXPECT_EQ(movie->totalFrames(), 90);
    // L2 is at 3 in the second scene, after the 20 frames of the first, so movie-wide it is at 23.
    EXPECT_EQ(movie->currentLabels(), (std::vector<FrameLabel>{{"L1", 5}, {"L2", 23}}));
    EXPECT_FALSE(a->visible());
    EXPECT_FALSE(b->visible());
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(movie->currentFrame(), 7) << "the top child keeps its playhead";
    EXPECT_TRUE(movie->isPlaying());
}

TEST_F(NestedFixture, aSeekShowsOneSceneAndTheLastFramesMoveOn)
{
    auto movie = TimeLineMovie::wrap(root);
    // Frame 9 makes the rewind visible: leaving a scene must put its clip back on frame 1.
    c->gotoAndStop(9);
    movie->goToFrameAndStop(21, "Scene 2");
    EXPECT_EQ(movie->currentScene().name, "Scene 2");
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_FALSE(c->visible());
    EXPECT_TRUE(b->visible());

    // Stopped on the last frame of a middle scene: the next scene at frame 1, stopped.
    movie->goToFrameAndStop(50, "Scene 2");
    // Movie-wide frame 50 is 20 + 30, the last of Scene 2, so a single tick is enough to move on.
    frame();
    EXPECT_EQ(movie->currentScene().name, "Scene 3");
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_FALSE(movie->isPlaying());
    EXPECT_FALSE(b->visible());

    // Playing into the end of the last scene stops there.
    movie->goToFrameAndPlay(88, "Scene 3");
    // Frame 88 is 38 within Scene 3, after the 50 frames before it. Two ticks reach 40 and the
    // third must stay there.
    frame(3);
    EXPECT_EQ(movie->currentScene().name, "Scene 3");
    EXPECT_EQ(movie->currentFrame(), 40);
    EXPECT_FALSE(movie->isPlaying());

    movie->play();
    EXPECT_EQ(movie->currentScene().name, "Scene 1") << "play on the last frame starts over";
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_TRUE(movie->isPlaying());
    EXPECT_TRUE(c->visible());
    EXPECT_FALSE(a->visible());
}

TEST_F(NestedFixture, playingScenesFollowEachOther)
{
    auto movie = TimeLineMovie::wrap(root);
    movie->goToFrameAndPlay(19, "Scene 1");
    // One tick reaches frame 20 and the next opens Scene 2 at frame 1.
    frame(2);
    EXPECT_EQ(movie->currentScene().name, "Scene 2");
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_TRUE(movie->isPlaying());
    // From frame 1, 29 ticks reach the last of 30 frames, the next changes the scene and one is
    // left over.
    frame(31);
    EXPECT_EQ(movie->currentScene().name, "Scene 3") << "scene 2 to 3 as scene 1 to 2";
    EXPECT_TRUE(movie->isPlaying());
}

TEST(TimeLineMovieTest, aRootOfManyFramesIsPlayedAsItIs)
{
    auto root = timelineClip(12, {{"LP1", 4}});
    // The longer child must not count: the total stays at the root's own 12 frames.
    root->addChild(timelineClip(30));
    auto movie = TimeLineMovie::wrap(root);
    ASSERT_FALSE(dynamic_cast<NestedTimelineMovie*>(movie.get()));
    EXPECT_EQ(movie->totalFrames(), 12);
    movie->goToFrameAndStop(4, movie->scenes().front().name);
    EXPECT_EQ(movie->currentFrameLabel(), "LP1");

    // One child on a one-frame root: one scene that is the child.
    auto single = timelineClip(1);
    single->addChild(timelineClip(25, {{"X", 2}}));
    auto nested = TimeLineMovie::wrap(single);
    ASSERT_EQ(nested->scenes().size(), 1u);
    EXPECT_EQ(nested->totalFrames(), 25);
    EXPECT_EQ(nested->currentLabels(), (std::vector<FrameLabel>{{"X", 2}}));
}
