/*
 * Drives clips built from timelines through stage ticks and checks the frames, children, actions
 * and events that result. A fixture describes a ten-frame timeline, makes a clip from it and puts
 * that on a stage; the tests then tick or jump and compare the tree, or a log filled by listeners,
 * with what is expected. A goto moves the playhead at once, while children and frame actions
 * follow on the next tick, so the new tree is checked after one. The last test leaves the fixture
 * aside and compares partial redraws of a looping clip with a full drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/DisplayTestUtil.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

using namespace qv::platform;
using qv::platform::testing::dumpTree;
using qv::platform::testing::named;
using qv::platform::testing::rectShape;

namespace {

// Only the translation is set; the rest of the state keeps its defaults, so a test that moves an
// instance changes nothing else about it.
InstanceState at(double x, double y)
{
    InstanceState s;
    s.matrix.tx = x;
    s.matrix.ty = y;
    return s;
}

// The factory makes a new container on each call, so an instance whose span is entered a second
// time can be told from the first by its address.
TimelineInstance::Factory makeContainer()
{
    return [] { return std::make_shared<Container>(); };
}

// Frames 1-10: "intro" on 1, "question" on 4, "end" on 8.
//   back     depth 0, frames 1-10
//   title    depth 1, frames 1-3
//   buttons  depth 2, frames 4-7, moved on frame 6
//   pageNext depth 3, frames 8-10
struct ClipTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>(10);
    std::shared_ptr<Clip> clip;
    // The id that addInstance hands back; SetUp needs it to attach the second state on frame 6.
    int buttonsId = -1;
    std::vector<std::string> log;

    void SetUp() override
    {
        timeline->addLabel("intro", 1);
        timeline->addLabel("question", 4);
        timeline->addLabel("end", 8);
        timeline->addInstance("back", 0, 1, 10, makeContainer());
        timeline->addInstance("title", 1, 1, 3, makeContainer(), at(5, 5));
        buttonsId = timeline->addInstance("buttons", 2, 4, 7, makeContainer(), at(10, 0));
        // The state holds from its frame on: x is 10 on frames 4 and 5, and 20 on frames 6 and 7.
        timeline->setInstanceState(buttonsId, 6, at(20, 0));
        timeline->addInstance("pageNext", 3, 8, 10, makeContainer());
        // The clip already has the children of frame 1 here, before any tick: "back" and "title".
        clip = std::make_shared<Clip>(timeline);
        clip->setName("clip");
        stage->addChild(clip);
    }

    // A playing clip moves one frame a tick, except on the first tick after it is made or sent
    // elsewhere by a goto, which shows the frame it stands on.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            stage->tick();
    }
};

TEST_F(ClipTest, framesAndLabelsFollowThePlayhead)
{
    EXPECT_EQ(clip->totalFrames(), 10);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->currentLabel(), "intro");
    ticks(1); // the first tick shows frame 1
    EXPECT_EQ(clip->currentFrame(), 1);
    // One tick has shown frame 1, so four more lead to frame 5. The label set on frame 4 still
    // counts as the current one there, but frame 5 has no label of its own.
    ticks(4);
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_EQ(clip->currentLabel(), "question");
    EXPECT_EQ(clip->currentFrameLabel(), "");
    ticks(5);
    EXPECT_EQ(clip->currentFrame(), 10);
    ticks(1); // a playing clip wraps to frame 1
    EXPECT_EQ(clip->currentFrame(), 1);

    clip->stop();
    ticks(3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    // No tick is needed for the playhead: frame and label answer for the new place as soon as the
    // goto returns.
    EXPECT_TRUE(clip->gotoAndStop("end"));
    EXPECT_EQ(clip->currentFrame(), 8); // at once
    EXPECT_EQ(clip->currentFrameLabel(), "end");
    // An unknown label is refused with false and leaves the playhead alone, whereas a number past
    // the end is accepted and cut to the last frame.
    EXPECT_FALSE(clip->gotoAndStop("nowhere"));
    EXPECT_EQ(clip->currentFrame(), 8);
    EXPECT_TRUE(clip->gotoAndStop(99)); // clamped
    EXPECT_EQ(clip->currentFrame(), 10);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 9);
    EXPECT_TRUE(clip->gotoAndPlay("question"));
    ticks(1);
    EXPECT_EQ(clip->currentFrame(), 4); // the goto's frame is shown first
    ticks(1);
    EXPECT_EQ(clip->currentFrame(), 5);
}

TEST_F(ClipTest, childrenOfTheNewFrameAppearOnTheNextTickAfterAGoto)
{
    clip->stop();
    EXPECT_EQ(dumpTree(*clip), "clip\n  back\n  title\n");
    clip->gotoAndStop("question");
    // The goto has moved the playhead to frame 4, yet the children are still those of frame 1:
    // "title" remains and "buttons" is not made until the tick.
    EXPECT_EQ(clip->childByName("buttons"), nullptr);
    EXPECT_NE(clip->childByName("title"), nullptr);

    // Takes down the tree from inside the event, to show that the children are exchanged before
    // ENTER_FRAME is sent and not merely by the time the tick returns.
    std::string seenAtEnterFrame;
    clip->addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) { seenAtEnterFrame = dumpTree(*clip); });
    ticks(1);
    EXPECT_EQ(dumpTree(*clip), "clip\n  back\n  buttons\n");
    EXPECT_EQ(seenAtEnterFrame, "clip\n  back\n  buttons\n");
    EXPECT_EQ(clip->childByName("buttons")->x(), 10);
}

TEST_F(ClipTest, anInstanceKeepsItsIdentityAcrossItsSpan)
{
    clip->gotoAndStop(4);
    ticks(1);
    // These pointers also keep the objects alive after the timeline drops them. Without that, a
    // later object could land at the same address and the comparison with the fresh one would
    // prove nothing.
    auto back = clip->childByName("back");
    auto buttons = clip->childByName("buttons");
    ASSERT_NE(buttons, nullptr);

    clip->gotoAndStop(6);
    ticks(1);
    EXPECT_EQ(clip->childByName("buttons"), buttons);
    EXPECT_EQ(clip->childByName("back"), back);
    EXPECT_EQ(buttons->x(), 20); // its keyframe on frame 6 moved it
    buttons->setVisible(false);  // state set by code survives frames without a keyframe
    clip->gotoAndStop(7);
    ticks(1);
    EXPECT_EQ(clip->childByName("buttons"), buttons);
    EXPECT_FALSE(buttons->visible());

    // Leaving the span and coming back makes a fresh object.
    clip->gotoAndStop(9);
    // Frame 9 lies past the span 4-7, so "buttons" goes, while "back" spans all ten frames and
    // stays the same object to the end of the test.
    ticks(1);
    EXPECT_EQ(clip->childByName("buttons"), nullptr);
    clip->gotoAndStop(5);
    ticks(1);
    auto fresh = clip->childByName("buttons");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, buttons);
    // Neither the visibility set by code nor the move of frame 6 carries over: the new object
    // starts from the state given for frame 4, which still holds on frame 5.
    EXPECT_TRUE(fresh->visible());
    EXPECT_EQ(fresh->x(), 10);
    EXPECT_EQ(clip->childByName("back"), back);
}

TEST_F(ClipTest, childrenAddedByCodeStayAboveTimelineChildren)
{
    clip->stop();
    auto overlay = named("overlay");
    // Added while "back" and "title" are there, so it stands at index 2. The clip has to slip
    // later timeline children in beneath it instead of appending them.
    clip->addChild(overlay);
    clip->gotoAndStop("question");
    ticks(1);
    clip->gotoAndStop("end");
    ticks(1);
    // "pageNext" has depth 3 but ends up at index 1: depths order the timeline's children among
    // themselves and are not positions in the child list.
    EXPECT_EQ(dumpTree(*clip), "clip\n  back\n  pageNext\n  overlay\n");
    clip->gotoAndStop(1);
    ticks(1);
    EXPECT_EQ(dumpTree(*clip), "clip\n  back\n  title\n  overlay\n");
}

TEST_F(ClipTest, aTimelineChildTakenByCodeIsNoLongerTheTimelines)
{
    clip->stop();
    // Holds the object through the removal, so that the very same one can be added again.
    auto title = clip->childByName("title");
    clip->removeChild(title.get());
    clip->addChild(title); // back as a child of code
    clip->gotoAndStop(5);
    ticks(1);
    // Out of its span, but no longer the timeline's to remove.
    EXPECT_EQ(clip->childByName("title"), title);
    // "title" has depth 1 and "buttons" depth 2, yet "title" is on top: once code has added it, it
    // ranks with the children of code, above those of the timeline.
    EXPECT_EQ(dumpTree(*clip), "clip\n  back\n  buttons\n  title\n");
}

TEST_F(ClipTest, frameActionsRunOnArrivalOnly)
{
    auto tl = std::make_shared<Timeline>(5);
    std::vector<int> ran;
    for (int f = 1; f <= 5; ++f)
        tl->setAction(f, [&ran, f](Clip&) { ran.push_back(f); });
    // Setting an action for a frame that has one replaces it. Were both kept, frame 3 would appear
    // twice in the list below.
    tl->setAction(3, [&ran](Clip& c) {
        ran.push_back(3);
        c.stop();
    });
    auto c = std::make_shared<Clip>(tl);
    stage->addChild(c);

    // Ticks one to three arrive on frames 1, 2 and 3. The other two find the clip stopped on frame
    // 3 and run nothing.
    ticks(5);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})); // frame 3 stops itself
    ran.clear();
    c->gotoAndStop(3); // the frame it stands on: no arrival
    ticks(2);
    EXPECT_TRUE(ran.empty());
    c->gotoAndStop(5);
    ticks(2);
    EXPECT_EQ(ran, (std::vector<int>{5}));
    ran.clear();
    // Coming from frame 5, the jump to frame 1 is an arrival, so its action runs on the first
    // tick; the third tick reaches frame 3, which stops the clip again.
    c->gotoAndPlay(1);
    ticks(3);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    // An action of the clip itself, after the timeline's.
    ran.clear();
    c->setFrameAction(4, [&ran] { ran.push_back(40); });
    c->gotoAndStop(4);
    ticks(1);
    EXPECT_EQ(ran, (std::vector<int>{4, 40}));
}

TEST_F(ClipTest, oneTickRunsItsStepsInTheWrittenOrder)
{
    auto tl = std::make_shared<Timeline>(3);
    tl->addInstance("kid", 0, 2, 3, makeContainer());
    auto c = std::make_shared<Clip>(tl);
    // The action is set after the clip was made from this timeline and still runs, so the clip
    // looks actions up in the shared timeline and holds no copy from its construction.
    tl->setAction(2, [this, &c](Clip&) {
        log.push_back(std::string("action frame ") + std::to_string(c->currentFrame()) +
                      (c->childByName("kid") ? " with kid" : ""));
    });
    stage->addChild(c);
    ticks(1); // frame 1 shown
    // The listeners are added in another order than the one expected below, so the log can owe its
    // order only to the tick. They come after the first tick to keep frame 1 out of the log.
    for (const char* type :
         {DisplayEvents::ENTER_FRAME, DisplayEvents::EXIT_FRAME, DisplayEvents::FRAME_CONSTRUCTED}) {
        c->addEventListener(type, [this, type, &c](Event&) {
            log.push_back(std::string(type) + " " + std::to_string(c->currentFrame()) +
                          (c->childByName("kid") ? " with kid" : ""));
        });
    }
    ticks(1);
    // "kid" begins on frame 2 and is present in each entry: the playhead and the children are
    // settled before the first of the four steps.
    EXPECT_EQ(log, (std::vector<std::string>{"frameConstructed 2 with kid", "action frame 2 with kid",
                                             "exitFrame 2 with kid", "enterFrame 2 with kid"}));
}

// The items of a tick are gathered once while the tree stays as it is; a
// listener that adds, removes or reorders items makes the later steps of the
// same tick look again.
TEST_F(ClipTest, itemsThatATickAddsOrRemovesAreHeardFromTheNextStepOn)
{
    auto leaving = named("leaving");
    auto staying = named("staying");
    stage->addChild(leaving);
    stage->addChild(staying);
    auto arriving = named("arriving");
    std::vector<std::string> heard;
    // The listeners hold raw pointers, since a shared pointer kept in an item's own listener would
    // keep that item alive for good; the locals above own the items.
    for (auto* item : {leaving.get(), staying.get(), arriving.get()})
        for (const char* type : {DisplayEvents::EXIT_FRAME, DisplayEvents::ENTER_FRAME})
            item->addEventListener(type, [&heard, item, type](Event&) { heard.push_back(item->name() + " " + type); });
    // Lets the change happen once. On the second tick, adding "arriving" again would move it back
    // to the top and undo the swap made in between.
    bool changed = false;
    staying->addEventListener(DisplayEvents::FRAME_CONSTRUCTED, [&](Event&) {
        if (changed)
            return;
        changed = true;
        stage->removeChild(leaving.get());
        stage->addChild(arriving);
    });
    ticks(1);
    // "leaving" is absent although it was there when the tick began: it was removed in the
    // frameConstructed step, before either event it listens for.
    EXPECT_EQ(heard, (std::vector<std::string>{"staying exitFrame", "arriving exitFrame", "staying enterFrame",
                                               "arriving enterFrame"}));
    heard.clear();
    stage->swapChildren(staying.get(), arriving.get());
    ticks(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"arriving exitFrame", "staying exitFrame", "arriving enterFrame",
                                               "staying enterFrame"}));
}

// The tick knows which frame events each item listened for; a listener for
// another one, added during the tick, is heard from the next step on, and one
// taken off is heard no more.
TEST_F(ClipTest, aListenerForAnotherFrameEventAddedInATickIsHeardInIt)
{
    auto item = named("item");
    auto other = named("other");
    stage->addChild(item);
    stage->addChild(other);
    std::vector<std::string> heard;
    auto hear = [&heard](const char* type) { return [&heard, type](Event&) { heard.push_back(type); }; };
    // Zero means that no listener has been added yet. The id is never set back, so the second tick
    // does not add the listener again.
    uint64_t exitId = 0;
    item->addEventListener(DisplayEvents::FRAME_CONSTRUCTED, [&](Event&) {
        heard.push_back("constructed");
        if (!exitId)
            exitId = other->addEventListener(DisplayEvents::EXIT_FRAME, hear("exit"));
    });
    other->addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) {
        heard.push_back("enter");
        if (exitId)
            other->removeEventListener(exitId);
    });
    ticks(1);
    // The exit listener did not exist when the tick began, and it is added from another item's
    // listener, yet it is heard in the following step.
    EXPECT_EQ(heard, (std::vector<std::string>{"constructed", "exit", "enter"}));
    heard.clear();
    ticks(1);
    // The enter listener took the exit one off in the first tick, so "exit" is missing now.
    EXPECT_EQ(heard, (std::vector<std::string>{"constructed", "enter"}));
}

TEST_F(ClipTest, frameEventsReachStoppedClipsAndPlainItems)
{
    clip->stop();
    auto plain = named("plain");
    stage->addChild(plain);
    int clipTicks = 0, plainTicks = 0;
    clip->addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) { ++clipTicks; });
    plain->addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) { ++plainTicks; });
    // Stopping holds the playhead, not the events: three ticks give three calls for the stopped
    // clip and for the plain container alike.
    ticks(3);
    EXPECT_EQ(clipTicks, 3);
    EXPECT_EQ(plainTicks, 3);
    stage->removeChild(plain.get());
    ticks(1);
    EXPECT_EQ(plainTicks, 3);
}

TEST_F(ClipTest, nestedClipsHaveTheirOwnPlayheads)
{
    auto inner = std::make_shared<Timeline>(4);
    inner->setAction(4, [](Clip& c) { c.stop(); });
    auto outer = std::make_shared<Timeline>(2);
    // The factory captures the inner timeline by value and so shares its ownership. The span
    // covers both outer frames, which keeps the same "meter" while the outer clip moves.
    outer->addInstance("meter", 0, 1, 2, [inner] { return std::make_shared<Clip>(inner); });
    outer->setAction(2, [](Clip& c) { c.stop(); });
    auto root = std::make_shared<Clip>(outer);
    stage->addChild(root);
    auto meter = root->childAs<Clip>("meter");
    ASSERT_NE(meter, nullptr);
    // The outer clip shows frames 1 and 2 and then stands; the inner one goes on through 3 and 4,
    // reached on the fourth tick, and stands for the last two.
    ticks(6);
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_EQ(meter->currentFrame(), 4);
    EXPECT_EQ(root->childAs<Clip>("meter"), meter);
}

TEST_F(ClipTest, scenesCountFramesInsideTheScene)
{
    // Made without a frame count, so the scenes supply the frames: 1-20, 21-50 and 51-90 across
    // the whole movie, 90 in total.
    auto tl = std::make_shared<Timeline>();
    tl->addScene("Scene 1", 20);
    tl->addScene("Scene 2", 30);
    tl->addScene("Scene 3", 40);
    // Labels are given by movie-wide frame but reported within their scene: 23 - 20 = 3.
    tl->addLabel("L2", 23);
    auto c = std::make_shared<Clip>(tl);
    EXPECT_EQ(c->totalFrames(), 90);
    ASSERT_EQ(c->scenes().size(), 3u);
    EXPECT_EQ(c->scenes()[1].labels, (std::vector<FrameLabel>{{"L2", 3}}));

    EXPECT_TRUE(c->gotoAndStop(5, "Scene 2"));
    EXPECT_EQ(c->currentScene().name, "Scene 2");
    EXPECT_EQ(c->currentFrame(), 5);
    // Frame 5 of the second scene comes after the 20 frames of the first: 20 + 5 = 25.
    EXPECT_EQ(c->currentFrameMovieWide(), 25);
    EXPECT_EQ(c->currentLabel(), "L2");
    EXPECT_TRUE(c->gotoAndStop(2)); // within the current scene
    EXPECT_EQ(c->currentFrameMovieWide(), 22);
    // Movie-wide frame 22 lies in "Scene 2" but before its label on 23, so no label is current.
    EXPECT_EQ(c->currentLabel(), "");
    EXPECT_TRUE(c->gotoAndStop("L2"));
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_FALSE(c->gotoAndStop(1, "Scene 9"));
    EXPECT_EQ(c->currentFrame(), 3);
}

TEST_F(ClipTest, timelineMasksAndStatesApply)
{
    auto tl = std::make_shared<Timeline>(1);
    InstanceState faded = at(3, 4);
    faded.alpha = 0.5;
    faded.colorTransform = ColorTransform::solid(0x00FF00);
    int content = tl->addInstance("content", 0, 1, 1, makeContainer(), faded);
    int window = tl->addInstance("window", 1, 1, 1, makeContainer());
    // The mask is named by instance id, so both instances must have been added first. The clip
    // turns the ids into the objects it made, as the last check shows.
    tl->setInstanceMask(content, window);
    auto c = std::make_shared<Clip>(tl);
    auto item = c->childByName("content");
    EXPECT_EQ(item->alpha(), 0.5);
    EXPECT_EQ(item->x(), 3);
    EXPECT_EQ(item->colorTransform(), ColorTransform::solid(0x00FF00));
    EXPECT_EQ(item->mask(), c->childByName("window"));
}

// A looping animation costs only what it moves: frames that show the same
// picture draw nothing, and a frame that moves one child draws that child's
// area, not the whole clip. An idle screen with a looping clip otherwise
// redraws the clip every frame.
TEST(ClipRedraw, aFrameDrawsOnlyWhatItsChildrenChanged)
{
    // Frames 1-6: a wide static sky; a dot at 10 that steps to 30 on frame 3
    // and back on frame 5; a star on frames 5-6 only.
    auto tl = std::make_shared<Timeline>(6);
    // Shapes lie at y 10 in their own coordinates. The sky stays there, while the dot and the star
    // are moved down by 40 to y 50, clear of it.
    auto shape = [](const char* name, double x, double w) {
        return [=] { return std::static_pointer_cast<DisplayItem>(rectShape(name, x, 10, w, 10, 0x3366CC)); };
    };
    tl->addInstance("sky", 0, 1, 6, shape("sky", 0, 100));
    const int dot = tl->addInstance("dot", 1, 1, 6, shape("dot", 0, 4), at(10, 40));
    tl->setInstanceState(dot, 3, at(30, 40));
    tl->setInstanceState(dot, 5, at(10, 40));
    tl->addInstance("star", 2, 5, 6, shape("star", 70, 4), at(0, 40));
    auto stage = std::make_shared<Stage>(100, 100);
    auto clip = std::make_shared<Clip>(tl);
    stage->addChild(clip);
    stage->tick(); // frame 1 shown, the playhead moves from the next tick on
    auto target = PixelBuffer::create(100, 100);
    Renderer renderer;
    // The first drawing takes in everything and settles the stage, so that the steps below start
    // with nothing waiting to be drawn.
    ASSERT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));

    struct Step {
        const char* what;
        std::function<void()> make;
        bool drawn;
    };
    // The steps share one clip and depend on their order, each starting from the frame the last
    // one left. Between frames 6 and 1 the dot stays at 10, so only the star's going is drawn
    // there.
    const std::vector<Step> steps{
        {"frame 2 shows frame 1 again", [&] { stage->tick(); }, false},
        {"the dot steps on frame 3", [&] { stage->tick(); }, true},
        {"frame 4 holds", [&] { stage->tick(); }, false},
        {"the star comes and the dot steps back on frame 5", [&] { stage->tick(); }, true},
        {"frame 6 holds", [&] { stage->tick(); }, false},
        {"the star goes as the loop starts again", [&] { stage->tick(); }, true},
        {"stopped, it goes to the frame it stands on", [&] { clip->gotoAndStop(1), stage->tick(); }, false},
        {"stopped, it goes to a frame of the same picture", [&] { clip->gotoAndStop(2), stage->tick(); }, false},
        {"and stands there", [&] { stage->tick(), stage->tick(); }, false},
        {"it goes to a frame that moves the dot", [&] { clip->gotoAndPlay(4), stage->tick(); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.make();
        // Asked before renderIfNeeded, because drawing settles the stage and the answer would then
        // be false for any step.
        EXPECT_EQ(stage->needsRender(), step.drawn);
        EXPECT_EQ(renderer.renderIfNeeded(*stage, *target, Matrix{}), step.drawn);
        if (!step.drawn)
            continue;
        // Only around the dot and the star: the sky's whole width is never redrawn.
        ASSERT_FALSE(renderer.lastDrawnArea().empty());
        // On frame 5 the dot goes from 30 to 10 and the star appears at 70. One rectangle round
        // both would be 64 wide, from 10 to 74, and fail here, so distant changes must be kept
        // apart.
        for (const Rect& r : renderer.lastDrawnArea())
            EXPECT_LT(r.width, 40);
        // A small drawn area is right only if nothing was left stale outside it, so the pixels
        // built up over the steps must equal a full drawing by a new renderer.
        auto whole = PixelBuffer::create(100, 100);
        Renderer fresh;
        fresh.render(*stage, *whole, Matrix{});
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                differing += target->getPixel32(x, y) != whole->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
