/*
 * Tests a scrolling pane from the outside: pointer, touch, wheel and key input goes in, and the
 * content's position and scale, the bars and the pane's events are read back. Input moves the
 * content through the pane's engine and the bars follow silently, while moving a bar places the
 * content in turn. Most tests start from makePane, and those that need another order of setup or a
 * zoomable pane build their own. Time is advanced by hand, since throws, key steps and animated
 * moves need frames to finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScrollKit.h"
#include "components/ui/ContentScroller.h"
#include "components/ui/IScrollContent.h"
#include "components/ui/ScrollBarAbstract.h"
#include "components/ui/Scroller.h"
#include "components/ui/UIAbstract.h"
#include "platform/codec/Json.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/input/InputEvents.h"

using namespace qv;
using qv::platform::Container;
using qv::platform::KeyCodes;
using qv::platform::KeyModifiers;
using qv::platform::Point;
using qv::scrollkit::EventLog;

namespace {

// The log stays blind to types missing from this list, so the checks for absent events hold for
// these types.
const std::vector<std::string> kPaneEvents = {UIEvent::SCROLL_START, UIEvent::SCROLL_CLICK,  UIEvent::RELEASED,
                                              UIEvent::SCROLLED,     UIEvent::DELAYED_SCROLL, UIEvent::DRAG,
                                              UIEvent::DRAGGED,      UIEvent::WHEEL_SCROLL,   UIEvent::KEYBOARD_SCROLL,
                                              UIEvent::ZOOM};

// A content that counts the calls the pane makes on it.
class CountingContent : public UIAbstract, public IScrollContent {
public:
    int disposals = 0;
    int updates = 0;
    void dispose() override
    {
        // Counted on every call before the base runs, so that a second disposal of the content by
        // the pane would show up as 2.
        ++disposals;
        UIAbstract::dispose();
    }
    void updateContent() override { ++updates; }
};

// Panes of 400 by 300 at the stage's origin, with the default margin of 40:
// a content of 400 by 1200 rests at y 40 and can travel up to y -940.
struct ScrollerTest : qv::scrollkit::ScrollFixture {
    std::shared_ptr<Scroller> pane;
    std::shared_ptr<Container> content;

    // Extra settings override the defaults given here. Zoom is off unless a test turns it on,
    // because a zoomable pane starts at scale 4 and the positions below assume scale 1. The travel
    // is 1200 - 300 + 2 * 40 = 980, from 40 down to -940. A second call leaves the earlier pane on
    // the stage unless the test has disposed of it.
    std::shared_ptr<Scroller> makePane(Json extra = Json::object(), double w = 400, double h = 1200)
    {
        Json settings = {{"width", 400}, {"height", 300}, {"direction", "vertical"}, {"zoomable", false}};
        if (extra.is_object())
            settings.update(extra);
        pane = std::make_shared<Scroller>(settings);
        stage->addChild(pane);
        content = qv::scrollkit::block(w, h);
        pane->setContent(content);
        pane->enable(true);
        return pane;
    }
    // The rate is shared by the whole run loop. The pane lowers it during a drag and has to put it
    // back, which several tests check.
    double frameRate() const { return loop.frameRate(); }
};

} // namespace

// The pointer is followed one for one within the limits; beyond them by
// half, never more than 75 past; the threshold of 20 counts the damped distance.
TEST_F(ScrollerTest, dragFollowsThePointerWithDampedEdgesAndAThreshold)
{
    struct Case {
        const char* what;
        Point by;
        double y;
        bool scrolled;
    };
    // Starting from 40: 19 up gives 21 and 20 up gives 20. Past the top limit half the distance
    // counts, so 100 down gives 40 + 50 = 90 and 150 down gives 40 + 75 = 115. For 400 the half
    // would be 200, which is held to 75 and gives 115 again.
    const Case cases[] = {
        {"19 up: below the threshold", {0, -19}, 21, false},
        {"20 up: at the threshold", {0, -20}, 20, true},
        {"100 down past the top: half of it", {0, 100}, 90, true},
        {"150 down: the edge limit", {0, 150}, 115, true},
        {"400 down: still the edge limit", {0, 400}, 115, true},
        {"sideways on a vertical pane: neither moves nor counts", {30, 0}, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makePane();
        ASSERT_EQ(content->y(), 40);
        drag({200, 150}, {200 + c.by.x, 150 + c.by.y});
        EXPECT_EQ(content->y(), c.y);
        EXPECT_EQ(content->x(), 0);
        EXPECT_EQ(pane->isScrolled(), c.scrolled);
        EXPECT_TRUE(pane->isDragging());
        EXPECT_EQ(frameRate(), 20) << "the drag rate while pressed";
        input.pointerUp({200 + c.by.x, 150 + c.by.y});
        // Long enough for any throw or spring back to end, so the limits and the restored frame
        // rate can be checked at rest.
        advance(2500);
        EXPECT_GE(content->y(), -940);
        EXPECT_LE(content->y(), 40);
        EXPECT_EQ(frameRate(), 24) << "back to 24 once the content stopped";
        // Takes the pane off the stage, so the next case's input meets a single pane.
        pane->dispose();
    }
}

TEST_F(ScrollerTest, aThrowLandsWithinTheLimits)
{
    makePane();
    EventLog log(*pane, kPaneEvents);
    // Slow enough that the throw stays within the range. The content is at 40 - 200 = -160 on
    // release, which is why the landing is expected between that and the lower limit.
    drag({200, 250}, {200, 50}, 4, 200); // 200 up in 0.8 s
    input.pointerUp({200, 50});
    EXPECT_EQ(log.count(UIEvent::RELEASED), 1);
    const double released = content->y();
    advance(100);
    EXPECT_LT(content->y(), released) << "it goes on moving the way it was flung";
    advance(2500);
    const double landed = content->y();
    EXPECT_GT(landed, -940);
    EXPECT_LT(landed, -160);
    EXPECT_EQ(frameRate(), 24);

    // A far harder flick would leave the range: it ends on the bottom limit.
    drag({200, 280}, {200, 20}, 2, 10);
    input.pointerUp({200, 20});
    advance(2500);
    EXPECT_EQ(content->y(), -940);
    EXPECT_EQ(pane->getScroll(), 1);
}

TEST_F(ScrollerTest, aPressWithoutMovementLeavesTheContentAndRestoresTheRate)
{
    makePane();
    EventLog log(*pane, kPaneEvents);
    input.pointerDown({200, 150});
    EXPECT_EQ(frameRate(), 20);
    advance(200);
    input.pointerUp({200, 150});
    advance(100);
    EXPECT_EQ(content->y(), 40);
    EXPECT_FALSE(pane->isScrolled());
    EXPECT_EQ(frameRate(), 24);
    EXPECT_EQ(log.count(UIEvent::SCROLL_START), 1);
    EXPECT_EQ(log.count(UIEvent::RELEASED), 1);
    // 200 ms at the drag rate of 20 per second make four frames of 50 ms, and DRAG is sent
    // although the pointer never moved.
    EXPECT_GE(log.count(UIEvent::DRAG), 4) << "one per frame while pressed";

    // A content smaller than the view is pulled by half and comes back.
    makePane({}, 400, 100);
    drag({200, 60}, {200, 120});
    // The pointer went 60 down and half of that is added to 40.
    EXPECT_EQ(content->y(), 70);
    input.pointerUp({200, 120});
    advance(2500);
    EXPECT_EQ(content->y(), 40);
}

TEST_F(ScrollerTest, wheelAndKeysStepTheContent)
{
    makePane({{"direction", "both"}}, 1200, 1200);
    EventLog log(*pane, kPaneEvents);
    input.wheel({200, 150}, -3);
    // Wheel and key steps take some frames to arrive, so each check waits first.
    advance(400);
    // One wheel unit is 100, and a negative count moves the content up.
    EXPECT_EQ(content->y(), 40 - 300);
    ASSERT_EQ(log.count(UIEvent::WHEEL_SCROLL), 1);
    // The event carries the pane as a Scroller pointer. any_cast needs exactly this type and
    // throws for any other, a base class pointer included.
    EXPECT_EQ(std::any_cast<Scroller*>(log.events.front().data), pane.get());

    input.wheel({200, 150}, -2, KeyModifiers{.ctrl = true});
    advance(400);
    // The content is centred across the view at first: (400 - 1200) / 2 = -400. Two units then
    // take it to -600.
    EXPECT_EQ(content->x(), -400 - 200) << "control steps sideways";
    input.wheel({600, 150}, -3);
    advance(400);
    EXPECT_EQ(content->y(), -260) << "a wheel outside the view does nothing";

    input.keyDown(KeyCodes::DOWN);
    advance(400);
    EXPECT_EQ(content->y(), -360);
    input.keyDown(KeyCodes::LEFT);
    advance(400);
    // A key steps by 100 as well: LEFT brings x from -600 to -500.
    EXPECT_EQ(content->x(), -500);
    EXPECT_EQ(log.count(UIEvent::KEYBOARD_SCROLL), 2);
    // 50 units would be 5000 down, so this runs into the top limit.
    input.wheel({200, 150}, 50);
    advance(400);
    EXPECT_EQ(content->y(), 40) << "within the limits";
    EXPECT_EQ(pane->getScroll(), 0);
}

// Zoom runs from 0 to 1 over scales 1 to 4, so scale = 1 + 3 * zoom. The point that stays put when
// code sets the zoom lies a quarter of the way into the view, not at its middle.
TEST_F(ScrollerTest, zoomKeepsAQuarterOfTheViewInPlace)
{
    auto zoomable = std::make_shared<Scroller>(Json{{"width", 400}, {"height", 300}});
    EXPECT_EQ(zoomable->getZoom(), 0.5) << "without content";
    pane = zoomable;
    stage->addChild(pane);
    content = qv::scrollkit::block(400, 1200);
    pane->setContent(content);
    EXPECT_EQ(content->scaleX(), 4) << "a zoomable pane starts at the largest scale";
    EventLog log(*pane, kPaneEvents);

    const Point quarter{100, 75};
    const Point half{200, 150};
    // Both points are taken in the content's own coordinates before the zoom, so that afterwards
    // they show where the same spots of the content have gone.
    const Point atQuarter = content->globalToLocal(quarter);
    const Point atHalf = content->globalToLocal(half);
    pane->zoom(0.5);
    // 1 + 3 * 0.5 = 2.5.
    EXPECT_EQ(content->scaleX(), 2.5);
    EXPECT_EQ(content->scaleY(), 2.5);
    EXPECT_NEAR(content->localToGlobal(atQuarter).x, quarter.x, 1e-9);
    EXPECT_NEAR(content->localToGlobal(atQuarter).y, quarter.y, 1e-9);
    // The middle is 100 to the right of the fixed point. Going from scale 4 to 2.5 shrinks that to
    // 62.5, so the spot ends at 162.5, which is 37.5 off.
    EXPECT_GT(std::abs(content->localToGlobal(atHalf).x - half.x), 10) << "not the middle of the view";
    EXPECT_EQ(log.count(UIEvent::ZOOM), 0) << "zoom from code sends no zoom event";

    pane->resetZoom();
    // The reset goes to the middle scale of 2, which is a zoom of (2 - 1) / 3. Unlike zoom, it
    // sends a ZOOM event with that value.
    EXPECT_EQ(content->scaleX(), 2);
    EXPECT_NEAR(pane->getZoom(), 1.0 / 3, 1e-12);
    ASSERT_EQ(log.count(UIEvent::ZOOM), 1);
    for (const auto& e : log.events) {
        if (e.type == UIEvent::ZOOM) {
            EXPECT_NEAR(std::any_cast<double>(e.data), 1.0 / 3, 1e-12);
        }
    }
}

TEST_F(ScrollerTest, pinchZoomsAboutTheFingersWithinTheScaleRange)
{
    pane = std::make_shared<Scroller>(Json{{"width", 400}, {"height", 300}});
    stage->addChild(pane);
    content = qv::scrollkit::block(400, 1200);
    pane->setContent(content);
    // Scale 2.5 leaves room to pinch both ways before a limit is met.
    pane->zoom(0.5);
    EventLog log(*pane, kPaneEvents);

    input.touchBegin(1, {150, 150});
    input.touchBegin(2, {250, 150});
    // The fingers move 1.2 times as far apart; the point between them is then at 210.
    const Point under = content->globalToLocal({210, 150});
    input.touchMove(2, {270, 150});
    // The change of distance is added, not multiplied: 120 / 100 = 1.2 adds 0.2 to 2.5.
    // Multiplying would give 3.
    EXPECT_NEAR(content->scaleX(), 2.7, 1e-9);
    Point now = content->localToGlobal(under);
    EXPECT_NEAR(now.x, 210, 1e-9) << "the point between the fingers keeps its place";
    EXPECT_NEAR(now.y, 150, 1e-9);
    ASSERT_EQ(log.count(UIEvent::ZOOM), 2); // begin and the move
    // Below every valid zoom, so the final check fails if no ZOOM event was found.
    double last = -1;
    for (const auto& e : log.events)
        if (e.type == UIEvent::ZOOM)
            last = std::any_cast<double>(e.data);
    EXPECT_NEAR(last, 1.7 / 3, 1e-9);

    // Wide apart, about the middle of the view: no further than the largest scale.
    input.touchMove(1, {20, 150});
    input.touchMove(2, {380, 150});
    // Each move is measured against the distance before it. 250 / 120 adds about 1.08 to 2.7, then
    // 360 / 250 adds 0.44, which would be about 4.22 and is held to 4.
    EXPECT_EQ(content->scaleX(), 4);
    // Each halving of the distance takes 0.5 off, down to the smallest scale.
    double distance = 360;
    // Six halvings lead from 4 to 1, and the two further ones show that the scale stays there.
    for (int i = 0; i < 8; ++i) {
        distance /= 2;
        input.touchMove(2, {20 + distance, 150});
    }
    EXPECT_EQ(content->scaleX(), 1);
    input.touchEnd(2, {20 + distance, 150});
    input.touchEnd(1, {20, 150});
}

// A drag that a pinch takes over is dropped without a RELEASED event, so a listener that waits for
// the end of a press must not count on one.
TEST_F(ScrollerTest, aPinchDuringAPressEndsTheDrag)
{
    makePane({{"zoomable", true}});
    // Down to scale 1, the smallest, so the pinch has room to enlarge.
    pane->zoom(0);
    EventLog log(*pane, kPaneEvents);
    input.pointerDown({200, 150});
    input.touchBegin(1, {150, 150});
    input.touchBegin(2, {250, 150});
    input.touchMove(2, {300, 150});
    EXPECT_TRUE(pane->isGestureUsed());
    // Taken after the pinch, which may itself have moved the content. What counts is that the
    // pointer moves that follow do not.
    const double y = content->y();
    input.pointerMove({200, 50});
    input.pointerMove({200, 40});
    EXPECT_EQ(content->y(), y) << "the pointer is no longer followed";
    input.pointerUp({200, 40});
    EXPECT_EQ(log.count(UIEvent::RELEASED), 0);
    // The pointer's release clears this flag, although both touches are still down.
    EXPECT_FALSE(pane->isGestureUsed());
}

TEST_F(ScrollerTest, shiftArrowsAndAltWheelZoom)
{
    makePane({{"zoomable", true}, {"direction", "both"}});
    pane->zoom(0);
    EventLog log(*pane, kPaneEvents);
    input.keyDown(KeyCodes::UP, 0, KeyModifiers{.shift = true});
    // One key press adds 0.1 to the scale, and so does each wheel unit: two units below lead from
    // 1.1 to 1.3.
    EXPECT_NEAR(content->scaleX(), 1.1, 1e-12);
    EXPECT_EQ(log.count(UIEvent::ZOOM), 1);
    const Point under = content->globalToLocal({300, 200});
    input.wheel({300, 200}, 2, KeyModifiers{.alt = true});
    EXPECT_NEAR(content->scaleX(), 1.3, 1e-12);
    EXPECT_NEAR(content->localToGlobal(under).y, 200, 1e-9) << "about the pointer";
    EXPECT_EQ(log.count(UIEvent::ZOOM), 2);
    // With alt held, the wheel event is used up as a zoom and is not reported as a scroll too.
    EXPECT_EQ(log.count(UIEvent::WHEEL_SCROLL), 0);
}

TEST_F(ScrollerTest, maskClipsTheContentToTheArea)
{
    // Renders the whole stage anew for each question, so the answer reflects the current positions
    // and mask.
    auto redPixelAt = [&](Point p) {
        auto buffer = platform::PixelBuffer::create(960, 550, false);
        platform::Renderer().render(*stage, *buffer, {});
        return buffer->getPixel(static_cast<int>(p.x), static_cast<int>(p.y)) == 0xFF0000;
    };
    for (bool masked : {true, false}) {
        SCOPED_TRACE(masked ? "masked" : "unmasked");
        pane = std::make_shared<Scroller>(
            Json{{"width", 200}, {"height", 150}, {"direction", "vertical"}, {"zoomable", false}, {"masked", masked}});
        pane->moveTo(100, 100);
        stage->addChild(pane);
        content = qv::scrollkit::block(200, 600, 0xFF0000);
        pane->setContent(content);
        EXPECT_TRUE(redPixelAt({150, 180})) << "inside the area";
        // The area ends at 100 + 150 = 250 on the stage. The content starts at 140 and is 600
        // high, so it covers y 400 and shows there unless it is masked.
        EXPECT_EQ(redPixelAt({150, 400}), !masked) << "below the area, where the content goes on";
        // The mask cuts the picture only: the whole content is scrolled and measured.
        pane->scrollToPercent(1);
        // The travel is 600 - 150 + 80 = 530, giving -490 with or without the mask.
        EXPECT_NEAR(content->y(), 40 - (600 - 150 + 80), 1e-9);
        auto bar = std::static_pointer_cast<ScrollBarAbstract>(pane->getVScroll());
        EXPECT_EQ(bar->getThumb()->size(), 40) << "a quarter of the track of 80, raised to the least length";
        pane->dispose();
    }
}

// The bars follow the engine silently, so they never send the content back.
TEST_F(ScrollerTest, barsFollowTheContentWithoutFeedback)
{
    makePane();
    // getVScroll hands out the general bar interface. The cast gives access to the thumb and to
    // the listener functions.
    auto bar = std::static_pointer_cast<ScrollBarAbstract>(pane->getVScroll());
    ASSERT_TRUE(bar);
    EventLog barLog(*bar, {UIEvent::SCROLLED});
    drag({200, 250}, {200, 50}, 5, 200);
    advance(60); // a frame at the drag rate of 20
    EXPECT_EQ(content->y(), -160);
    // The share of the travel already covered: (-160 + 940) / 980 is what remains, about 0.796, so
    // the scroll is about 0.204.
    EXPECT_NEAR(pane->getScroll(), 1 - (-160.0 + 940) / 980, 1e-12);
    input.pointerMove({200, 51});
    EXPECT_EQ(bar->getPosition(), pane->getScroll());
    // The bar has moved along with the content, yet sent nothing. A SCROLLED from it would make
    // the pane place the content again in the middle of the drag.
    EXPECT_EQ(barLog.count(UIEvent::SCROLLED), 0);
    input.pointerUp({200, 51});
    advance(2500);
    EXPECT_EQ(bar->getPosition(), pane->getScroll());
    EXPECT_EQ(barLog.count(UIEvent::SCROLLED), 0);

    // And the other way: the bar places the content.
    EventLog log(*pane, kPaneEvents);
    bar->scrollTo(0.5);
    // Half of the travel of 980 from 40, which is -450.
    EXPECT_EQ(content->y(), 40 - (1200 - 300 + 80) * 0.5);
    EXPECT_EQ(log.count(UIEvent::SCROLLED), 1);
    advance(42);
    EXPECT_NEAR(pane->getScroll(), 0.5, 1e-12);
    // One frame later the position is still exactly 0.5, so the engine's update has not pushed the
    // bar off the place it was given.
    EXPECT_EQ(bar->getPosition(), 0.5);
}

TEST_F(ScrollerTest, aDraggedThumbMovesTheContentEveryFrame)
{
    makePane();
    auto bar = std::static_pointer_cast<ScrollBarAbstract>(pane->getVScroll());
    EventLog log(*pane, kPaneEvents);
    const double thumbTop = bar->getThumb()->y();
    // x 415 lies on the bar, just beyond the 400 wide view, and the press is 10 below the thumb's
    // top.
    input.pointerDown({415, thumbTop + 10});
    input.pointerMove({415, thumbTop + 60});
    advance(42);
    EXPECT_GT(bar->getPosition(), 0);
    // The content is placed straight from the bar's position, without the damping or the throw of
    // a drag on the content itself.
    EXPECT_EQ(content->y(), 40 - 980 * bar->getPosition());
    input.pointerUp({415, thumbTop + 60});
    EXPECT_EQ(log.count(UIEvent::SCROLL_START), 1);
    EXPECT_GE(log.count(UIEvent::DRAG), 1);
    ASSERT_EQ(log.count(UIEvent::DRAGGED), 1);
    // Relies on DRAGGED being the last event of the drag, since back() is read without checking
    // its type.
    EXPECT_EQ(std::any_cast<Scroller*>(log.events.back().data), pane.get());
}

// An outer bar just reports its arrows, and the pane moves the content by the shift for every
// report. The pane passes these on as SCROLL_CLICK.
TEST_F(ScrollerTest, outerBarArrowsStepTheContentByTheShift)
{
    makePane({{"innerVScroll", false}});
    pane->setShift(66);
    auto bar = std::static_pointer_cast<ScrollBarAbstract>(pane->getVScroll());
    EventLog log(*pane, kPaneEvents);
    const double downY = bar->y() + bar->childByName("down")->y() + 15;
    input.pointerDown({415, downY});
    EXPECT_EQ(content->y(), 40 - 66);
    advance(400);
    // The second step comes from the held arrow's first repeat at 400 ms: 40 - 132 = -92.
    EXPECT_EQ(content->y(), 40 - 2 * 66);
    input.pointerUp({415, downY});
    EXPECT_EQ(log.count(UIEvent::SCROLL_CLICK), 2);
    ASSERT_EQ(log.types().back(), UIEvent::RELEASED);
    // Here RELEASED carries the bar and not the pane, and it is stored as an interface pointer, so
    // the cast must name that exact type.
    EXPECT_EQ(std::any_cast<IScrollBar*>(log.events.back().data), pane->getVScroll().get());
}

// With the mask's share of the content as the arrow step: a quarter here.
TEST_F(ScrollerTest, upDownFactorFollowsTheShownShareOfTheContent)
{
    makePane({{"masked", true}});
    auto bar = std::static_pointer_cast<ScrollBarAbstract>(pane->getVScroll());
    const int size = bar->getThumb()->size();
    const double end = 265;
    const double downY = bar->childByName("down")->y() + 15;
    // Pressing and releasing without advancing the clock gives a single step with no repeat.
    auto stepOnce = [&] {
        const double before = bar->getPosition();
        input.pointerDown({415, downY});
        input.pointerUp({415, downY});
        return bar->getPosition() - before;
    };
    pane->updateUpDownFactor(1);
    // The view of 300 shows a quarter of 1200. With factor 1 that share of the thumb's length
    // replaces the usual 0.33, over the same divisor as in the bar's own tests.
    EXPECT_NEAR(stepOnce(), size * 0.25 / (end - size), 1e-12);
    pane->updateUpDownFactor(); // twice the share, 0.5, is held to 0.33
    EXPECT_NEAR(stepOnce(), size * 0.33 / (end - size), 1e-12);
    EXPECT_NEAR(content->y(), 40 - 980 * bar->getPosition(), 1e-9) << "the content follows the inner bar";
}

TEST_F(ScrollerTest, withoutAutoStartTheEngineWaitsForEnable)
{
    // Built by hand because makePane ends with enable(true), which would start the engine this
    // test wants to find idle.
    pane = std::make_shared<Scroller>(
        Json{{"width", 400}, {"height", 300}, {"direction", "vertical"}, {"zoomable", false}, {"autoStart", false}});
    stage->addChild(pane);
    content = qv::scrollkit::block(400, 1200);
    pane->setContent(content);
    EventLog log(*pane, kPaneEvents);
    input.pointerDown({200, 150});
    input.pointerUp({200, 150});
    EXPECT_EQ(log.count(UIEvent::SCROLL_START), 0);
    pane->enable(false); // never enabled: nothing changes
    pane->enable(true);
    input.pointerDown({200, 150});
    input.pointerUp({200, 150});
    // Exactly one, so enabling after the needless enable(false) did not register the press
    // handling twice.
    EXPECT_EQ(log.count(UIEvent::SCROLL_START), 1);
}

// With weakHitCheck off, a press that lands on an interactive child belongs to that child and
// starts no drag. With it on, the pane takes the press wherever it lands on the content.
TEST_F(ScrollerTest, strictPressesIgnoreInteractiveChildrenOfTheContent)
{
    for (bool loose : {false, true}) {
        SCOPED_TRACE(loose ? "loose" : "strict");
        makePane({{"weakHitCheck", loose}});
        auto button = qv::scrollkit::block(100, 100, 0x00FF00);
        content->addChild(button); // at the content's (0, 0): stage (0, 40)
        EventLog log(*pane, kPaneEvents);
        // At (50, 50) of the content, inside the 100 by 100 child. The second press at x 300
        // misses the child and counts in both modes.
        input.pointerDown({50, 90});
        input.pointerUp({50, 90});
        EXPECT_EQ(log.count(UIEvent::SCROLL_START), loose ? 1 : 0);
        input.pointerDown({300, 90});
        input.pointerUp({300, 90});
        EXPECT_EQ(log.count(UIEvent::SCROLL_START), loose ? 2 : 1);
        pane->dispose();
    }
}

TEST_F(ScrollerTest, settingTheSameContentAgainLeavesOneEngine)
{
    makePane();
    auto first = pane->getEngine();
    pane->setContent(content);
    EXPECT_NE(pane->getEngine(), first);
    // The replaced engine must stop listening. If both were on, the press below would send
    // SCROLL_START twice.
    EXPECT_FALSE(first->isTurnedOn());
    EventLog log(*pane, kPaneEvents);
    input.pointerDown({200, 150});
    input.pointerUp({200, 150});
    EXPECT_EQ(log.count(UIEvent::SCROLL_START), 1);
}

TEST_F(ScrollerTest, hideScrollAndProgrammaticPositions)
{
    makePane({{"hideScroll", true}}, 400, 250);
    EXPECT_FALSE(pane->getVScroll()->displayItem().visible()) << "the content fits";
    makePane({{"hideScroll", true}});
    EXPECT_TRUE(pane->getVScroll()->displayItem().visible());

    // A position that is not a number is ignored.
    pane->scrollToY(std::nan(""));
    EXPECT_EQ(content->y(), 40);
    // The bars are updated after each, and they place the content again from
    // their position: the same place, up to rounding.
    pane->scrollToY(140);
    // The argument is the distance scrolled from the top, so the content goes to 40 - 140.
    EXPECT_NEAR(content->y(), -100, 1e-9);
    pane->scrollToPercent(1);
    EXPECT_NEAR(content->y(), -940, 1e-9);
    EXPECT_EQ(pane->getScroll(), 1);
    EXPECT_EQ(pane->getVScroll()->getPosition(), 1);
}

// With animatedScroll a bar move is tweened over 0.25 s, but not until the pane is launched. The
// function given with the settings runs once when such a move ends.
TEST_F(ScrollerTest, animatedBarMovesWaitForTheLaunch)
{
    int completions = 0;
    pane = std::make_shared<Scroller>(ScrollerConfig(
        Json{{"width", 400}, {"height", 300}, {"direction", "vertical"}, {"zoomable", false}, {"animatedScroll", true}},
        [&] { ++completions; }));
    stage->addChild(pane);
    content = qv::scrollkit::block(400, 1200);
    pane->setContent(content);
    pane->launch();
    auto bar = pane->getVScroll();
    bar->scrollTo(1);
    EXPECT_EQ(content->y(), -940) << "at once before the launch";
    advance(2300);
    ASSERT_TRUE(pane->isLaunched());
    EventLog log(*pane, kPaneEvents);
    // Discards whatever was counted during the setup, so the final check sees this one move.
    completions = 0;
    bar->scrollTo(0);
    EXPECT_EQ(log.count(UIEvent::SCROLL_START), 1);
    // Half of the 250 ms, so the content must be somewhere between its two ends. The next 200 ms
    // carry it past the finish.
    advance(125);
    EXPECT_GT(content->y(), -940);
    EXPECT_LT(content->y(), 40);
    advance(200);
    EXPECT_EQ(content->y(), 40);
    EXPECT_EQ(completions, 1);
    EXPECT_GE(log.count(UIEvent::SCROLLED), 3);
}

TEST_F(ScrollerTest, disposeReleasesTheContentOnceAndStopsListening)
{
    pane = std::make_shared<Scroller>(Json{{"width", 400}, {"height", 300}, {"zoomable", false}});
    auto counted = std::make_shared<CountingContent>();
    counted->addChild(qv::scrollkit::block(400, 1200));
    pane->setContent(counted); // before the pane is built: applied at creation
    stage->addChild(pane);
    EXPECT_EQ(counted->parent(), pane.get());
    EventLog log(*pane, kPaneEvents);
    pane->dispose();
    EXPECT_EQ(counted->disposals, 1);
    EXPECT_EQ(counted->parent(), nullptr);
    EXPECT_EQ(pane->parent(), nullptr);
    // Press, release and wheel all fall where the pane used to be. Any listener left behind on the
    // stage would show up in the log.
    input.pointerDown({200, 150});
    input.pointerUp({200, 150});
    input.wheel({200, 150}, -1);
    EXPECT_TRUE(log.events.empty());
    pane->dispose();
    // The second dispose does not reach the content again.
    EXPECT_EQ(counted->disposals, 1);

    // The launch delay is never cancelled; a pane gone before it ends is left alone.
    pane->launch(0.5);
    // The pane is already off the stage, so this lets go of the test's own pointer while the
    // launch delay is still running. The advance then runs past its end.
    pane.reset();
    advance(1000);
}

TEST_F(ScrollerTest, settingsTakeTheirDefaults)
{
    ScrollerConfig config(Json::object());
    EXPECT_EQ(config.area(), (platform::Rect{0, 0, 200, 200}));
    // The gap is kept with its sign turned: the setting 20 reads as -20, and the default of -40 is
    // the margin of 40 seen in the positions above.
    EXPECT_EQ(config.gap(), -40);
    EXPECT_EQ(config.direction(), "both");
    EXPECT_TRUE(config.zoomable());
    EXPECT_TRUE(config.autoStart());
    EXPECT_EQ(config.dragFPS(), 20u);
    EXPECT_EQ(config.animatedScrollTime(), 0.25);
    EXPECT_EQ(ScrollerConfig(Json{{"gap", 0}}).gap(), 0);
    // A fractional rate is cut, not rounded.
    EXPECT_EQ(ScrollerConfig(Json{{"gap", 20}, {"dragFPS", 24.9}}).dragFPS(), 24u);
    EXPECT_EQ(ScrollerConfig(Json{{"gap", 20}}).gap(), -20);
    EXPECT_EQ(ScrollerConfig(Json{{"dragFPS", 0}}).dragFPS(), 20u) << "a rate of 0 would stop the frames";
    EXPECT_EQ(config.data()["vScrollOffset"], (Json{{"x", 0}, {"y", 0}}));
    ContentScrollerConfig engine(Json{{"direction", ""}});
    // An empty direction counts as not given. The middle scale of 2 and the edge limit of 75 are
    // the values behind resetZoom and the damped edges tested above.
    EXPECT_EQ(engine.direction(), "both");
    EXPECT_EQ(engine.align(), "top-center");
    EXPECT_EQ(engine.scale().middle(), 2);
    EXPECT_EQ(engine.edgeLimit(), 75);
}
