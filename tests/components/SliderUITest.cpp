/*
 * Drives a slider through values, taps, drags and clicks, then couples one to a window with
 * scrolling content. The tests that use the pointer first place the art on the stage at a known
 * point, because taps, drags and wheel turns are given in stage coordinates. Results are read from
 * two sides, the value the slider reports and the place its grip takes, while event logs count the
 * changes sent along the way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScrollKit.h"
#include "components/sliders/SliderEvents.h"
#include "components/sliders/SliderUI.h"
#include "components/sliders/WindowScroller.h"
#include "platform/display/Clip.h"

using namespace qv;
using qv::platform::Clip;
using qv::platform::Container;
using qv::platform::DisplayItem;
using qv::platform::Point;
using qv::scrollkit::EventLog;

namespace {

// A part of the slider's art: a clip holding one rectangle centred on its origin.
std::shared_ptr<Clip> part(const std::string& name, double w, double h, double x = 0, double y = 0)
{
    auto clip = std::make_shared<Clip>();
    clip->setName(name);
    auto shape = std::make_shared<platform::Shape>();
    shape->drawing().beginFill(0x5F4793);
    // Starting half a size left of and above the origin makes the clip's x and y the centre of its
    // rectangle, so a grip 20 wide at x 30 covers 20 to 40.
    shape->drawing().drawRect(-w / 2, -h / 2, w, h);
    shape->drawing().endFill();
    clip->addChild(shape);
    clip->moveTo(x, y);
    return clip;
}

// The art of a slider 260 long: a track of 160 and a grip of 20 centred on the
// origin, the buttons at the ends; vertical art has its plus button on top.
std::shared_ptr<Container> sliderArt(bool horizontal)
{
    auto art = std::make_shared<Container>();
    if (horizontal) {
        art->addChild(part("trak", 160, 8));
        art->addChild(part("btnminus", 30, 30, -115));
        art->addChild(part("btnplus", 30, 30, 115));
        // Added last, the grip lies over the track, so a press on their common centre reaches the
        // grip, as the drag test needs.
        art->addChild(part("grip", 20, 30));
    } else {
        art->addChild(part("trak", 8, 160));
        art->addChild(part("btnminus", 30, 30, 0, 115));
        art->addChild(part("btnplus", 30, 30, 0, -115));
        art->addChild(part("grip", 30, 20));
    }
    return art;
}

// The travel is the track less the grip plus 4: 144. Value v sits at
// (144 v - 72) / 1.013, so 0 and 1 lie at -+71.076, a little inside the drag
// bounds of -+72; the figures below are worked by hand from that.

struct SliderUITest : qv::scrollkit::ScrollFixture {
    // Null until a test builds its art; child() dereferences it, so it must not be called earlier.
    std::shared_ptr<Container> art;

    std::shared_ptr<SliderUI> horizontalAt(double x, double y)
    {
        art = sliderArt(true);
        // The pointer figures in the tests follow from this position: with the art at x 300, the
        // plus button is centred at stage x 415.
        art->moveTo(x, y);
        stage->addChild(art);
        return std::make_shared<SliderHorizontal>(art);
    }
    std::shared_ptr<SliderUI> verticalAt(double x, double y)
    {
        art = sliderArt(false);
        art->moveTo(x, y);
        stage->addChild(art);
        return std::make_shared<SliderVertical>(art);
    }
    std::shared_ptr<DisplayItem> child(const char* name) const { return art->childByName(name); }
};

} // namespace

TEST_F(SliderUITest, valuesMapOntoTheGripsTravel)
{
    auto slider = horizontalAt(300, 200);
    auto grip = child("grip");
    struct Case {
        double set;
        double reported;
        double gripX;
    };
    // The input is rounded to three decimals and held within 0 to 1 before the grip is placed. For
    // 0.12345 that gives 0.123, and (144 * 0.123 - 72) / 1.013 = -53.59131. 0.9996 rounds up to 1.
    for (const Case& c : {Case{0.12345, 0.123, -53.59131}, Case{1.5, 1, 71.07601}, Case{-1, 0, -71.07601},
                          Case{0.5, 0.5, 0}, Case{0.9996, 1, 71.07601}}) {
        SCOPED_TRACE(c.set);
        slider->setval(c.set);
        EXPECT_EQ(slider->val, c.reported);
        EXPECT_NEAR(slider->ival, 1 - c.reported, 1e-12);
        EXPECT_NEAR(grip->x(), c.gripX, 1e-5);
        EXPECT_EQ(slider->getval(), c.reported) << "reads back the same";
    }
    // A button moves the value by 0.1, so plus from 0.95 stops at 1 instead of 1.05, and minus
    // then leads to 0.9.
    slider->setval(0.95);
    EventLog log(*art, {SliderUI::CHANGE_EVENT});
    input.tap({300 + 115, 200}); // plus
    EXPECT_EQ(slider->val, 1);
    input.tap({300 - 115, 200}); // minus
    EXPECT_NEAR(slider->val, 0.9, 1e-12);
    EXPECT_EQ(log.count(SliderUI::CHANGE_EVENT), 2);
}

TEST_F(SliderUITest, dragStaysWithinTheBoundsAndReadsTheEnds)
{
    auto slider = horizontalAt(300, 200);
    auto grip = child("grip");
    // The drag events are heard on the grip, but the change event on the whole art, hence two
    // logs.
    EventLog gripLog(*grip, {SliderEvents::SLIDER_DRAG_START, SliderEvents::SLIDER_DRAG_STOP});
    EventLog log(*art, {SliderUI::CHANGE_EVENT});
    input.pointerDown({300, 200});
    EXPECT_EQ(gripLog.count(SliderEvents::SLIDER_DRAG_START), 1);
    // The pointer goes 30 right and 60 down; just the part along the track reaches the grip.
    input.pointerMove({330, 260});
    EXPECT_EQ(grip->x(), 30);
    EXPECT_EQ(grip->y(), 0) << "the cross axis stays";
    EXPECT_EQ(slider->val, 0.711) << "(1.013 * 30 + 72) / 144 = 0.71104";
    // At the bound the formula gives (1.013 * 72 + 72) / 144 = 1.0065, which is cut to 1; the
    // other end gives -0.0065, cut to 0.
    input.pointerMove({900, 200});
    EXPECT_EQ(grip->x(), 72) << "the drag bound";
    EXPECT_EQ(slider->val, 1);
    input.pointerMove({-500, 200});
    EXPECT_EQ(grip->x(), -72);
    EXPECT_EQ(slider->val, 0);
    // Letting go sends one more change although the pointer has not moved since the last step,
    // which makes four with the three moves.
    input.pointerUp({-500, 200});
    EXPECT_EQ(gripLog.count(SliderEvents::SLIDER_DRAG_STOP), 1);
    EXPECT_EQ(log.count(SliderUI::CHANGE_EVENT), 4) << "each move and the release";
    input.pointerMove({300, 200});
    EXPECT_EQ(grip->x(), -72) << "the drag ended";
}

TEST_F(SliderUITest, aTrackClickHopsTheGripThere)
{
    auto slider = horizontalAt(300, 200);
    // 40 points from the centre is clear of the grip, which reaches 10 to either side, so the tap
    // lands on the track. Unlike a drag, which leaves the grip under the pointer, the click places
    // it from the rounded value.
    input.tap({340, 200});
    EXPECT_EQ(slider->val, 0.781) << "(1.013 * 40 + 72) / 144 = 0.78139";
    EXPECT_NEAR(child("grip")->x(), 39.94472, 1e-5) << "snapped onto the value: (144 * 0.781 - 72) / 1.013";
}

TEST_F(SliderUITest, verticalValuesGrowUpwards)
{
    auto slider = verticalAt(300, 250);
    // Setting the inverse value to 0 is the same as setting the value to 1; on the stage y grows
    // downwards, so the top end is negative.
    slider->setival(0);
    EXPECT_EQ(slider->val, 1);
    EXPECT_NEAR(child("grip")->y(), -71.07601, 1e-5) << "the top";
    EXPECT_EQ(slider->ival, 0);
    slider->setval(0);
    EXPECT_NEAR(child("grip")->y(), 71.07601, 1e-5);
}

// Art laid out at twice its length keeps its buttons at their drawn size.
TEST_F(SliderUITest, aStretchedClipLengthensOnlyItsTrack)
{
    art = sliderArt(true);
    art->setScaleX(2);
    stage->addChild(art);
    // Has to be measured before the slider is built, since the constructor puts the scale back to
    // 1.
    ASSERT_EQ(art->width(), 520);
    SliderHorizontal slider(art);
    EXPECT_EQ(art->scaleX(), 1);
    // 260 points lost, in the clip's units: half of it to each button.
    EXPECT_EQ(child("btnminus")->x(), -245);
    EXPECT_EQ(child("btnplus")->x(), 245);
    // The track takes up all the lost length, 160 + 260 = 420, and its scale is 420 / 160 = 2.625;
    // each button moves out by 130, from 115 to 245.
    EXPECT_EQ(child("trak")->width(), 420);
    EXPECT_EQ(child("grip")->width(), 20);
    EXPECT_EQ(slider.trackScale(), 2.625);
}

TEST_F(SliderUITest, windowScrollerMovesTheContentThroughTheWindow)
{
    auto slider = verticalAt(500, 250);
    auto window = qv::scrollkit::block(200, 100);
    window->moveTo(50, 80);
    auto content = qv::scrollkit::block(200, 400);
    auto holder = std::make_shared<Container>();
    holder->addChild(window);
    holder->addChild(content);
    stage->addChild(holder);
    WindowScroller scroller(window, slider, content);
    // Attached after the scroller is built, so placing the content at the start is not counted.
    EventLog moves(scroller, {WindowScroller::EVENT_CONTENT_MOVE});

    // The range is the content's height less the window's, 400 - 100. The content's y is 80 - 300
    // * (1 - value), so value 1 shows the top and value 0 the bottom.
    EXPECT_EQ(scroller.getRange(), 300);
    EXPECT_EQ(content->x(), 50);
    EXPECT_EQ(content->y(), 80) << "the top shows";
    EXPECT_EQ(child("grip")->height(), 40) << "a quarter of the track";
    slider->setval(0);
    EXPECT_EQ(content->y(), 80 - 300) << "the bottom shows";
    EXPECT_EQ(scroller.getContentRectangle(), (platform::Rect{50, 300, 300, 100}));

    // The point lies in the window, which covers x 50 to 250 and y 80 to 180. This turn raises the
    // value from 0 to 0.1 and brings the content from -220 to -190.
    input.wheel({100, 120}, 2);
    EXPECT_NEAR(content->y(), 80 - 300 * (1 - 0.1), 1e-9);
    window->setVisible(false);
    input.wheel({100, 120}, 2);
    EXPECT_NEAR(content->y(), 80 - 300 * 0.9, 1e-9) << "a hidden window takes no wheel";
    window->setVisible(true);
    input.wheel({400, 120}, 2);
    EXPECT_NEAR(content->y(), 80 - 300 * 0.9, 1e-9) << "outside the window";
    // One move came from setval(0) and one from the first wheel turn; the two ignored turns sent
    // nothing.
    EXPECT_EQ(moves.count(WindowScroller::EVENT_CONTENT_MOVE), 2);

    // A content no taller than the window: the grip is the whole track.
    auto shortContent = qv::scrollkit::block(200, 60);
    holder->addChild(shortContent);
    scroller.assignContent(shortContent);
    EXPECT_EQ(child("grip")->height(), 160);
    // The new content starts at the top, although the slider stood at 0.1 under the old one.
    EXPECT_EQ(shortContent->y(), 80);
    slider->setval(0);
    // The same formula holds with a negative difference: 60 - 100 = -40, so value 0 gives 80 + 40
    // = 120.
    EXPECT_EQ(shortContent->y(), 80 + 40) << "down by the difference in height";
}
