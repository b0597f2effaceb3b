/*
 * Drives scroll bars with pointer input and a manual clock, and checks where the parts stand, how
 * the position between 0 and 1 changes and which events go out. Most tests build a bar with
 * makeBar, attach an EventLog and then press, drag or call scrollTo. Held arrows and dragged
 * thumbs act as time passes, so these tests advance the clock before looking at the result. The
 * last tests cover disposal, the abstract bases and the default settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScrollKit.h"
#include "WidgetKit.h"
#include "components/ui/HScrollBar.h"
#include "components/ui/ScrollBarThumb.h"
#include "components/ui/SliderAbstract.h"
#include "components/ui/UIFactory.h"
#include "components/ui/VScrollBar.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/movie/ClassLibrary.h"

using namespace qv;
using qv::platform::Clip;
using qv::platform::Container;
using qv::platform::Point;
using qv::scrollkit::EventLog;

namespace {

// Opens the step handler, so a track press can land exactly on the thumb's
// middle (the thumb's press area covers it for the pointer).
struct OpenBar : VScrollBar {
    using VScrollBar::VScrollBar;
    using ScrollBarAbstract::stepHandler;
};

// EventLog hears just the types listed here, so a check for an empty log speaks for these types
// and no others.
const std::vector<std::string> kBarEvents = {UIEvent::SCROLL_START, UIEvent::DRAG,         UIEvent::DRAGGED,
                                             UIEvent::SCROLLED,     UIEvent::SCROLL_CLICK, UIEvent::NAV_CLICK,
                                             UIEvent::DELAYED_SCROLL, UIEvent::RELEASED};

// A vertical bar beside an area of 200 by 300: it stands at x 205; arrows of
// 30 at y 0 and 270; the track runs 230 from y 35; the thumb's picture is 20
// wide at x 5.
struct ScrollBarTest : qv::scrollkit::ScrollFixture {
    // Extra settings override the 200 by 300 area. The default content of 1204 is four times 301,
    // the area plus a target gap of 1, which gives a thumb of a quarter of the track: 230 / 4 =
    // 57.5, cut to 57. Many expected values below rest on that 57.
    std::shared_ptr<VScrollBar> makeBar(Json extra = Json::object(), double contentHeight = 1204)
    {
        Json settings = {{"width", 200}, {"height", 300}};
        if (extra.is_object())
            settings.update(extra);
        // The object is an OpenBar although the member is declared as its base, which is what
        // makes the later downcast to OpenBar valid.
        bar = std::make_shared<OpenBar>(ScrollBarConfig(settings));
        content = qv::scrollkit::block(200, contentHeight);
        bar->setTarget(content);
        stage->addChild(bar);
        bar->enable(true);
        return bar;
    }
    double thumbY() const { return bar->getThumb()->y(); }

    std::shared_ptr<VScrollBar> bar;
    std::shared_ptr<Container> content;
};

} // namespace

TEST_F(ScrollBarTest, scrollBarClipsLoadWithTheirParts)
{
    auto& classes = platform::ClassLibrary::instance();
    for (const char* name : {"ebook4_scroll_track", "ebook4_scroll_track_hor", "ebook4_scroll_thumb",
                             "ebook4_scroll_thumb_hor", "ebook4_scroll_thumb_icon", "ebook4_scroll_thumb_icon_hor",
                             "ebook4_zoomer", "ebook4_zoomer_thumb", "ebook4_zoomer_thumb_ver"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto item = classes.create(name, &error);
        ASSERT_NE(item, nullptr) << error;
        EXPECT_GT(item->width(), 0);
        EXPECT_GT(item->height(), 0);
    }
    auto zoomer = classes.createAs<Clip>("ebook4_zoomer");
    ASSERT_NE(zoomer->childByName("mc"), nullptr);
    ASSERT_NE(zoomer->childByName("shadow"), nullptr);
    // The thumb keeps its rounded ends when stretched.
    EXPECT_TRUE(classes.create("ebook4_scroll_thumb")->scale9Grid());
    auto track = UIFactory::getScrollTrack();
    // The stretchable middle starts 4 in from the left and top and measures 4 by 92.
    EXPECT_EQ(*track->scale9Grid(), (platform::Rect{4, 4, 4, 92}));

    // The application loads every clip file of the package at start.
    platform::ClassLibrary application;
    // Loads into a library of its own, so that the clips SetUp has already loaded for the fixture
    // cannot make the isDefined checks pass.
    auto error = platform::ApplicationClips::load(qv::widgetkit::packageFolder(), application);
    EXPECT_FALSE(error) << *error;
    EXPECT_TRUE(application.isDefined("ebook4_zoomer"));
    EXPECT_TRUE(application.isDefined("ebook4_scroll_thumb"));
}

TEST_F(ScrollBarTest, buildsItsPartsAlongTheArea)
{
    makeBar();
    // The area's width of 200 plus the default gap of 5.
    EXPECT_EQ(bar->x(), 205);
    auto up = bar->childByName("up");
    auto down = bar->childByName("down");
    auto track = bar->childByName("track");
    ASSERT_TRUE(up && down && track);
    // The lower arrow ends with the area: 300 - 30 = 270. The track keeps 5 clear of both arrows,
    // from 30 + 5 = 35 to 270 - 5 = 265, hence its length of 230.
    EXPECT_EQ(down->y(), 270);
    EXPECT_EQ(track->y(), 35);
    EXPECT_EQ(track->height(), 230);
    auto thumb = bar->getThumb();
    EXPECT_EQ(thumb->x(), 5);
    EXPECT_EQ(thumb->y(), 35);
    // Bottom to top: picture, track, thumb, up, down.
    EXPECT_EQ(bar->childIndex(track.get()), 1);
    EXPECT_EQ(bar->childIndex(thumb.get()), 2);
    EXPECT_EQ(bar->childIndex(down.get()), 4);
}

TEST_F(ScrollBarTest, thumbLengthFollowsTheContent)
{
    struct Case {
        const char* what;
        double contentHeight;
        bool fixedThumb;
        int length;
    };
    // The length is the track times the shown share of the content, with 40 as the floor. For 5000
    // that would be 230 * 301 / 5000, about 14, so it is raised to 40. A fixed thumb ignores the
    // share and keeps its 60.
    const Case cases[] = {
        {"no larger than the area plus the target gap: the whole track", 301, false, 230},
        {"four times the area plus the gap: a quarter", 4 * 301, false, 57},
        {"very tall: never below 40", 5000, false, 40},
        {"fixed: the picture's own length", 5000, true, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeBar({{"fixedThumb", c.fixedThumb}}, c.contentHeight);
        EXPECT_EQ(bar->getThumb()->size(), c.length);
        EXPECT_NEAR(bar->getThumb()->height(), c.length, 1e-9) << "the picture is stretched";
        // Takes this bar off the stage before the next case puts another in the same place.
        bar->dispose();
    }
}

TEST_F(ScrollBarTest, holdingAnArrowRepeatsUntilTheRelease)
{
    makeBar();
    bar->scrollTo(1);
    EventLog log(*bar, kBarEvents);
    const double before = bar->getPosition();
    input.pointerDown({220, 15}); // the up arrow
    advance(1000);
    // The press itself steps at 0. The next step comes at 400, the default first hold of 250 plus
    // one interval of 150, and from then on a step follows every 150.
    EXPECT_EQ(log.times(UIEvent::SCROLL_CLICK), (std::vector<int64_t>{0, 400, 550, 700, 850, 1000}));
    // A step is 0.33 of the thumb's length, divided by the track's end at 265 less the thumb:
    // 18.81 / 208, about 0.09. Six steps up from 1 therefore end near 0.46. The divisor is not the
    // thumb's travel of 173, which the drag test uses.
    const double step = 57 * 0.33 / (265 - 57);
    EXPECT_NEAR(bar->getPosition(), before - 6 * step, 1e-9);
    input.pointerUp({500, 500}); // anywhere on the stage
    advance(1000);
    EXPECT_EQ(log.count(UIEvent::SCROLL_CLICK), 6);
    auto types = log.types();
    // Makes the index of the last event but one valid.
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(types[types.size() - 2], UIEvent::DELAYED_SCROLL);
    EXPECT_EQ(types.back(), UIEvent::RELEASED);

    // The earlier release must have ended the bar's interest in the pointer, otherwise this
    // unrelated press and release would be reported as well.
    log.clear();
    input.pointerDown({700, 400});
    input.pointerUp({700, 400});
    EXPECT_TRUE(log.events.empty()) << "a later release elsewhere sends nothing";
}

// With inner set to false an arrow does not move the thumb. It sends NAV_CLICK with its name and
// the bar, and leaves the scrolling to the listener. The repeat keeps the same times as for an
// inner bar.
TEST_F(ScrollBarTest, outerArrowsOnlyReportAndAForcedStopEndsTheRepeat)
{
    makeBar({{"inner", false}});
    EventLog log(*bar, kBarEvents);
    input.pointerDown({220, 285}); // the down arrow
    advance(600);
    EXPECT_EQ(log.times(UIEvent::NAV_CLICK), (std::vector<int64_t>{0, 400, 550}));
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so the
    // assertion below can report it.
    const auto* nav = std::any_cast<ScrollBarAbstract::NavClick>(&log.events.front().data);
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->target, "down");
    EXPECT_EQ(nav->from, static_cast<IScrollBar*>(bar.get()));
    EXPECT_EQ(bar->getPosition(), 0) << "the thumb stays";

    // The repeat ends at once, but the press is still open: the later release sends RELEASED,
    // without the DELAYED_SCROLL that follows an ordinary hold.
    bar->forceStop();
    advance(1000);
    EXPECT_EQ(log.count(UIEvent::NAV_CLICK), 3);
    input.pointerUp({220, 285});
    EXPECT_EQ(log.count(UIEvent::DELAYED_SCROLL), 0);
    EXPECT_EQ(log.count(UIEvent::RELEASED), 1);
}

TEST_F(ScrollBarTest, trackStepsAThirdOfTheThumbAndBackAtItsMiddle)
{
    makeBar();
    auto open = std::static_pointer_cast<OpenBar>(bar);
    const double step = 57 * 0.33 / (265 - 57);
    bar->scrollTo(0.5);
    // At position 0.5 the thumb's top is 35 + 173 * 0.5 = 121.5, and half of 57 more puts the
    // middle at 150.
    const double middle = thumbY() + bar->getThumb()->height() / 2;
    input.pointerMove({220, middle});
    // Called directly after a plain pointer move, because a real press at this point would land on
    // the thumb and start a drag instead of a track step.
    open->stepHandler("track");
    EXPECT_NEAR(bar->getPosition(), 0.5 - step, 1e-9) << "exactly at the middle goes back";
    input.pointerUp({220, middle});

    bar->scrollTo(0);
    // The thumb covers 35 to 92 at position 0, so 200 is past its middle and the step goes
    // forward.
    input.pointerDown({220, 200}); // the track below the thumb
    EXPECT_NEAR(bar->getPosition(), step, 1e-9);
    input.pointerUp({220, 200});
}

TEST_F(ScrollBarTest, thumbEventsPassOnOnlyWhileTheContentIsLarger)
{
    makeBar({}, 300); // as tall as the area: everything gated
    EventLog log(*bar, kBarEvents);
    bar->scrollTo(0.5);
    input.pointerDown({220, 15});
    input.pointerUp({220, 15});
    // The arrow still reports its click and release, but neither the scrollTo nor the arrow's step
    // leads to SCROLLED, and the release brings no DELAYED_SCROLL.
    EXPECT_EQ(log.types(), (std::vector<std::string>{UIEvent::SCROLL_CLICK, UIEvent::RELEASED}));

    log.clear();
    bar->setTarget(qv::scrollkit::block(200, 900));
    EXPECT_EQ(bar->getPosition(), 0) << "a new target puts the thumb back";
    EXPECT_EQ(log.types(), (std::vector<std::string>{UIEvent::SCROLLED}));
    log.clear();
    // Positions outside 0 to 1 are held to the nearest end, and each of these two calls still
    // sends one SCROLLED.
    bar->scrollTo(1.5);
    EXPECT_EQ(bar->getPosition(), 1);
    bar->scrollTo(-2);
    EXPECT_EQ(bar->getPosition(), 0);
    EXPECT_EQ(log.count(UIEvent::SCROLLED), 2);
    bar->scrollTo(0.4, true);
    EXPECT_EQ(log.count(UIEvent::SCROLLED), 2) << "silent";
    // Silent suppresses the event, not the move. The thumb's top is the track's top plus the
    // position's share of the travel, which is the track less the thumb.
    EXPECT_NEAR(thumbY(), 35 + (230 - bar->getThumb()->size()) * 0.4, 1e-9);
}

// The grabbed point stays under the pointer, once per frame, within the track.
TEST_F(ScrollBarTest, thumbFollowsADragOncePerFrame)
{
    makeBar();
    bar->enable(true); // twice in a row: still draggable
    EventLog log(*bar, kBarEvents);
    input.pointerDown({220, 60}); // 25 below the thumb's top
    EXPECT_EQ(log.types(), (std::vector<std::string>{UIEvent::SCROLL_START}));
    input.pointerMove({220, 160});
    EXPECT_EQ(bar->getPosition(), 0) << "nothing before the frame";
    // One frame at 24 per second lasts a little under 42 ms, so this runs exactly one.
    advance(42);
    // The pointer at 160 less the grab offset of 25 puts the top at 135, which is 100 below the
    // track's start, out of a travel of 230 - 57 = 173.
    EXPECT_NEAR(bar->getPosition(), 100.0 / 173, 1e-9);
    EXPECT_EQ(thumbY(), 135);
    advance(42);
    EXPECT_EQ(log.count(UIEvent::SCROLLED), 2) << "every frame, moved or not";
    EXPECT_EQ(log.count(UIEvent::DRAG), 2);
    input.pointerMove({220, 900});
    advance(42);
    EXPECT_EQ(bar->getPosition(), 1);
    // However far the pointer goes, the thumb stops where its lower edge meets the track's end at
    // 265.
    EXPECT_EQ(thumbY(), 265 - 57);
    input.pointerUp({220, 900});
    EXPECT_EQ(log.types().back(), UIEvent::DRAGGED);
    advance(100);
    // Still the three frames of the drag: none is added after the release.
    EXPECT_EQ(log.count(UIEvent::DRAG), 3);

    bar->enable(false);
    log.clear();
    // The thumb rests at 208 to 265 by now, so this press would grab it if the bar were enabled.
    input.pointerDown({220, 230});
    input.pointerUp({220, 230});
    EXPECT_TRUE(log.events.empty()) << "a disabled bar takes no press";
}

// Markers ride on the thumb, and the second argument of addMarker decides whether they take
// presses. Adding one removes the one before it.
TEST_F(ScrollBarTest, anActiveMarkerDragsLikeTheThumbAndAnInactiveOneTakesNoPress)
{
    makeBar();
    auto marker = qv::scrollkit::block(40, 20);
    marker->setX(60); // to the right of the thumb's press area, which ends at 45
    bar->addMarker(marker);
    EventLog log(*bar, kBarEvents);
    // The bar at 205, the thumb at 5 and then 70 lands 10 inside the marker, which starts at 60
    // and lies outside the thumb's own press area. A SCROLL_START can therefore come from the
    // marker alone.
    input.pointerDown({205 + 5 + 70, 45});
    EXPECT_EQ(log.count(UIEvent::SCROLL_START), 1);
    input.pointerUp({205 + 5 + 70, 45});

    auto quiet = qv::scrollkit::block(40, 20);
    quiet->setX(60);
    bar->addMarker(quiet, false);
    EXPECT_EQ(marker->parent(), nullptr) << "the earlier marker is taken off";
    EXPECT_EQ(quiet->parent(), bar->getThumb()->childAt(0).get()) << "it rides in the holder";
    log.clear();
    input.pointerDown({205 + 5 + 70, 45});
    input.pointerUp({205 + 5 + 70, 45});
    EXPECT_EQ(log.count(UIEvent::SCROLL_START), 0);
}

// The same numbers as for the vertical bar with the axes swapped: 300 long, content of 1204, so
// again a thumb of 57 between 35 and 265. The bar is never enabled here, which shows that scrollTo
// does not depend on it.
TEST_F(ScrollBarTest, horizontalBarLiesBelowTheArea)
{
    auto hbar = std::static_pointer_cast<HScrollBar>(
        UIFactory::getScrollBar(ScrollBarConfig({{"width", 300}, {"height", 200}, {"direction", "horizontal"}})));
    hbar->setTarget(qv::scrollkit::block(1204, 200));
    stage->addChild(hbar);
    EXPECT_EQ(hbar->y(), 205);
    EXPECT_EQ(hbar->childByName("down")->x(), 270);
    EXPECT_EQ(hbar->getThumb()->x(), 35);
    EXPECT_EQ(hbar->getThumb()->size(), 57);
    hbar->scrollTo(1);
    EXPECT_EQ(hbar->getThumb()->x(), 265 - 57);
}

// Dispose puts the target's y back where it was when it became the target.
TEST_F(ScrollBarTest, disposeRestoresTheTargetAndStopsEverything)
{
    content = qv::scrollkit::block(200, 1204);
    content->setY(12);
    bar = std::make_shared<OpenBar>(ScrollBarConfig({{"width", 200}, {"height", 300}}));
    // The bar joins the stage before it gets its target, the reverse of makeBar. The y of 12 is
    // recorded by setTarget, so the later move to -400 does not affect what dispose restores.
    stage->addChild(bar);
    bar->setTarget(content);
    bar->enable(true);
    content->setY(-400);
    EventLog log(*bar, kBarEvents);
    // Leaves an arrow held, so that dispose has a running repeat and an awaited release to stop.
    input.pointerDown({220, 15});
    bar->dispose();
    EXPECT_EQ(bar->parent(), nullptr);
    EXPECT_EQ(content->y(), 12);
    advance(1000);
    input.pointerUp({220, 15});
    EXPECT_EQ(log.count(UIEvent::SCROLL_CLICK), 1) << "no repeat after dispose";
    EXPECT_EQ(log.count(UIEvent::RELEASED), 0);

    // A bar that was never built recorded no position, and leaves its target alone.
    auto unbuilt = std::make_shared<OpenBar>(ScrollBarConfig({{"width", 200}, {"height", 300}}));
    unbuilt->setTarget(content);
    unbuilt->dispose();
    EXPECT_EQ(content->y(), 12);
}

// Abstract bases fail loudly for a missing operation.
TEST_F(ScrollBarTest, abstractBasesNameTheMissingOperation)
{
    // These types override nothing, so the calls below reach the bases' own versions, which throw
    // with the name of the operation. A type that leaves out addContent fails as soon as it is
    // validated.
    struct BareBar : ScrollBarAbstract {
        using ScrollBarAbstract::ScrollBarAbstract;
    };
    struct BareThumb : ThumbAbstract {
        BareThumb() : ThumbAbstract("vertical") {}
    };
    struct BareSlider : SliderAbstract {
        using SliderAbstract::SliderAbstract;
    };
    // Passes when fn throws a logic_error with exactly this text. Returning normally is recorded
    // as a failure, and any other exception type is not caught here.
    auto expectMessage = [](const std::function<void()>& fn, const std::string& message) {
        try {
            fn();
            ADD_FAILURE() << "no error for " << message;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    auto bareBar = std::make_shared<BareBar>(ScrollBarConfig(Json::object()));
    expectMessage([&] { bareBar->validate(); }, "ScrollBarAbstract\"addContent\" error! Implementation needed");
    expectMessage([&] { bareBar->update(0.5); }, "ScrollBarAbstract\"update\" error! Implementation needed");
    auto bareThumb = std::make_shared<BareThumb>();
    expectMessage([&] { bareThumb->validate(); }, "ThumbAbstract\"addContent\" error! Implementation needed");
    auto bareSlider = std::make_shared<BareSlider>(SliderConfig(Json::object()));
    expectMessage([&] { bareSlider->validate(); }, "SliderAbstract\"addContent\" error! Implementation needed");
}

TEST_F(ScrollBarTest, settingsFallBackToTheirDefaults)
{
    // Values of the wrong type are passed over: the text "wide" leaves the width at 200 and "x"
    // leaves the gap at 5. The valid hold of 90 is kept beside them.
    ScrollBarConfig config({{"width", "wide"}, {"gap", "x"}, {"inner", 1}, {"hold", 90}});
    EXPECT_EQ(config.area(), (platform::Rect{0, 0, 200, 200}));
    EXPECT_EQ(config.gap(), 5);
    EXPECT_TRUE(config.inner());
    EXPECT_EQ(config.hold(), 90);
    EXPECT_EQ(config.firstHold(), 250);
    EXPECT_EQ(config.direction(), "vertical");
    // Settings that are not an object at all also give the defaults.
    EXPECT_EQ(ScrollBarConfig(Json("not json")).area().width, 200);
    auto thumb = std::make_shared<ScrollBarThumb>("vertical");
    EXPECT_EQ(thumb->toString(), "[ScrollBarThumb percent=0]");
}
