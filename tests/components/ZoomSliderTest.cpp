/*
 * Drives a real zoom slider from outside, by position calls and injected pointer input, and checks
 * its layout, its position and the events it sends. The fixture builds one slider through the
 * factory and puts it on the stage. A test then starts an event log, acts, and compares the log
 * with the slider's state. Time moves only when a test advances it, so the moments of repeated
 * steps can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScrollKit.h"
#include "components/ui/SliderConfig.h"
#include "components/ui/UIFactory.h"
#include "components/ui/ZoomSlider.h"
#include "components/ui/ZoomerThumb.h"
#include "platform/codec/Json.h"

using namespace qv;
using qv::scrollkit::EventLog;

namespace {

// A zoom slider on the stage at (100, 200). With the default gap of -43 the
// zoom-in button overlaps the back's right end by 43 points.
struct ZoomSliderTest : qv::scrollkit::ScrollFixture {
    std::shared_ptr<ZoomSlider> slider;

    // The position is set before the slider joins the stage, so a start value also tests that a
    // request made ahead of the build is kept. The slider replaces the fixture's former one, which
    // a test that builds several disposes of first.
    std::shared_ptr<ZoomSlider> makeSlider(Json settings = Json::object(), double start = 0)
    {
        slider = UIFactory::getZoomSlider(SliderConfig(settings));
        slider->setPosition(start);
        slider->moveTo(100, 200);
        stage->addChild(slider);
        return slider;
    }
    // Bounds are taken in the stage's coordinates because the pointer input is given in them; an
    // item's own x and y count from its parent.
    platform::Point centreOf(const platform::DisplayItem& item) const
    {
        auto b = item.bounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

} // namespace

TEST_F(ZoomSliderTest, buildsAroundItsBack)
{
    for (double width : {50.0, 800.0}) {
        makeSlider({{"width", width}});
        auto back = std::static_pointer_cast<platform::Container>(slider->getBack());
        auto inner = back->childByName("mc");
        // A width of 50 is raised to 120, while 800 stays 800.
        EXPECT_NEAR(inner->width(), std::max(width, 120.0), 1e-9) << "at least 120";
        auto shadow = back->childByName("shadow");
        EXPECT_NEAR(shadow->width(), inner->width() - 2 * shadow->x(), 1e-9);
        auto up = slider->getUp();
        auto down = slider->getDown();
        EXPECT_EQ(down->x(), 0);
        EXPECT_EQ(back->x(), down->width() - 43);
        EXPECT_NEAR(up->x(), back->x() + back->width() - 43, 1e-9) << "43 inside the back's right edge";
        EXPECT_EQ(slider->getTrack()->x(), down->width());
        EXPECT_NEAR(slider->getTrack()->width(), up->x() - down->width(), 1e-9);
        // Bottom to top: back, track, up, down, thumb.
        EXPECT_EQ(slider->childIndex(slider->getThumb().get()), 4);
        slider->dispose();
    }
}

// The thumb's length is never set, so its travel runs one point past its end.
TEST_F(ZoomSliderTest, positionMapsOntoTheThumbsTravel)
{
    makeSlider({}, 0.5); // asked for before the build
    auto thumb = slider->getThumb();
    const auto track = slider->getTrack();
    // Whole points, as the thumb takes them.
    const double start = std::trunc(track->x() + 4);
    // The 4 is the default thumb gap, kept free at both ends of the track. Both ends are cut to
    // whole points, so a fraction in the track's width doesn't show up as an error in the thumb's
    // place.
    const double end = std::trunc(track->x() + track->width() - thumb->width() - 4);
    EXPECT_EQ(thumb->size(), -1);
    // The unset size of -1 is what adds the one point. With a start of 60 and an end of 159,
    // position 0.5 gives 60 + 100 * 0.5 = 110, and position 1 gives 160.
    EXPECT_NEAR(thumb->x(), start + (end - start + 1) * 0.5, 1e-9);
    EXPECT_EQ(slider->getPosition(), 0.5);

    EventLog log(*slider, {UIEvent::SCROLLED, UIEvent::SLIDER_CLICK});
    slider->setPosition(1);
    EXPECT_NEAR(thumb->x(), end + 1, 1e-9);
    EXPECT_EQ(log.count(UIEvent::SCROLLED), 1);
    slider->setPosition(0.2, true);
    EXPECT_EQ(log.count(UIEvent::SCROLLED), 1) << "silent";
    EXPECT_EQ(slider->getDown()->alpha(), 1) << "the buttons still follow";

    // A drag to the far right reads 1 with the holder one past the end.
    const auto grab = centreOf(*thumb->childAt(0));
    // The pointer goes 2000 points past the grab, far beyond the track, so the result shows that
    // the drag is held at the end of the travel.
    input.pointerDown(grab);
    input.pointerMove({grab.x + 2000, grab.y});
    advance(42);
    EXPECT_EQ(slider->getPosition(), 1);
    EXPECT_NEAR(thumb->x(), end + 1, 1e-9);
    input.pointerUp({grab.x + 2000, grab.y});
}

TEST_F(ZoomSliderTest, endButtonsDimAtTheirEnds)
{
    struct Case {
        double p;
        bool downOn;
        bool upOn;
    };
    makeSlider();
    // The limits belong to the dimmed side: at 0.01 zoom-out is still dimmed and at 0.011 it is
    // on, while 0.99 already dims zoom-in.
    for (const Case& c : {Case{0, false, true}, Case{0.01, false, true}, Case{0.011, true, true},
                          Case{0.5, true, true}, Case{0.99, true, false}, Case{1, true, false}}) {
        SCOPED_TRACE(c.p);
        slider->setPosition(c.p);
        EXPECT_EQ(slider->getDown()->alpha(), c.downOn ? 1 : 0.5);
        EXPECT_EQ(slider->getDown()->mouseEnabled(), c.downOn);
        EXPECT_EQ(slider->getUp()->alpha(), c.upOn ? 1 : 0.5);
        EXPECT_EQ(slider->getUp()->mouseEnabled(), c.upOn);
    }
    slider->setPosition(0);
    // The log starts after the move back to 0, whose own SCROLLED would otherwise be counted as
    // coming from the press.
    EventLog log(*slider, {UIEvent::SCROLLED, UIEvent::SLIDER_CLICK});
    const auto downAt = centreOf(*slider->getDown());
    input.pointerDown(downAt);
    input.pointerUp(downAt);
    EXPECT_TRUE(log.events.empty()) << "a dimmed button takes no press";
}

TEST_F(ZoomSliderTest, holdingZoomInStepsATenthWithHoldRepeat)
{
    makeSlider();
    EventLog log(*slider, {UIEvent::SCROLLED, UIEvent::SLIDER_CLICK});
    const auto upAt = centreOf(*slider->getUp());
    input.pointerDown(upAt);
    std::vector<int64_t> dimmedAt;
    for (int t = 0; t < 2000; t += 50) {
        advance(50);
        if (dimmedAt.empty() && slider->getUp()->alpha() == 0.5)
            dimmedAt.push_back(clock->now());
    }
    input.pointerUp(upAt);
    EXPECT_EQ(log.count(UIEvent::SLIDER_CLICK), 1) << "only the first step";
    std::vector<int64_t> steps;
    // The press steps at 0, the first repeat comes at 400 and the others every 150: 0, 400, 550
    // and so on to 1900, twelve in all. The tenth, at 1600, reaches the end, yet the last two
    // still send SCROLLED because the button is held.
    for (int64_t t = 0; t <= 2000; t += t < 400 ? 400 : 150)
        steps.push_back(t);
    EXPECT_EQ(log.times(UIEvent::SCROLLED), steps);
    ASSERT_EQ(dimmedAt.size(), 1u);
    EXPECT_EQ(dimmedAt[0], 1600) << "the tenth step";
    EXPECT_EQ(slider->getPosition(), 1);
    advance(1000);
    EXPECT_EQ(log.count(UIEvent::SCROLLED), static_cast<int>(steps.size())) << "the release ends it";
}

TEST_F(ZoomSliderTest, aTrackPressStepsTowardsIt)
{
    makeSlider({}, 0.5);
    auto thumb = slider->getThumb();
    const auto track = slider->getTrack()->bounds(stage.get());
    // The thumb's x counts from the slider, which stands at 100 on the stage, so 100 is added to
    // get a stage coordinate.
    const double middle = 100 + thumb->x() + thumb->width() / 2;
    input.pointerDown({middle - 40, track.y + track.height / 2}); // left of the thumb's press area
    input.pointerUp({middle - 40, track.y + track.height / 2});
    EXPECT_NEAR(slider->getPosition(), 0.4, 1e-12);
    // This press is far from the thumb and the first was close to it, yet both move the position
    // by one tenth: the distance doesn't matter, only the side.
    input.pointerDown({track.right() - 5, track.y + track.height / 2});
    input.pointerUp({track.right() - 5, track.y + track.height / 2});
    EXPECT_NEAR(slider->getPosition(), 0.5, 1e-12);
}

TEST_F(ZoomSliderTest, settingsFallBackToTheirDefaults)
{
    // A width that isn't a number gives the default 300, while a negative gap is valid and kept. A
    // negative width becomes 0, as the width is unsigned and would otherwise wrap to a huge value.
    SliderConfig config(Json{{"width", "wide"}, {"gap", -10}, {"hold", 80}});
    EXPECT_EQ(config.width(), 300u);
    EXPECT_EQ(config.gap(), -10);
    EXPECT_EQ(config.thumbGap(), 4);
    EXPECT_EQ(config.firstHold(), 250);
    EXPECT_EQ(config.hold(), 80);
    EXPECT_EQ(SliderConfig(Json{{"width", -5}}).width(), 0u);
}
