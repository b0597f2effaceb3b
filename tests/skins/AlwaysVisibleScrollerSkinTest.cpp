/*
 * Checks a scroller skin whose two bars stay fully shown whatever they are asked, yet still
 * scroll. The fixture puts a skin on the stage and gives both bars one content; the tests then
 * send requests, scroll positions or pointer input and compare visibility, thumb geometry and
 * position with worked numbers. Positions run from 0 to 1, and a bar needs a target and enabling
 * before it is scrolled. Other tests draw the skin into a pixel buffer to see the rectangle it
 * shows during a highlight capture, or leave out parts of a bar.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScreenKit.h"
#include "ScrollKit.h"
#include "components/ui/VScrollBar.h"
#include "components/ui/ThumbAbstract.h"
#include "platform/codec/Json.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/tween/Tweener.h"
#include "skins/AlwaysVisibleHScrollBar.h"
#include "skins/AlwaysVisibleScrollerSkin.h"
#include "skins/AlwaysVisibleVScrollBar.h"

using namespace qv;
using namespace qv::platform;
using qv::scrollkit::EventLog;

namespace {

// The buffer is new and fully transparent for each call, so a pixel with alpha 0 (the top byte,
// hence the shifts by 24 in the checks) means that nothing was drawn there.
uint32_t pixelAfterDrawing(AlwaysVisibleScrollerSkin& skin, int x, int y)
{
    auto out = PixelBuffer::create(400, 300, true, 0);
    Renderer::drawSnapshot(skin, *out, {}, {});
    return out->getPixel32(x, y);
}

// A skin over an area of 400 by 300 on the stage. The vertical bar stands at
// x 405: arrows of 30 at y 0 and 270, the track 230 long from y 35, the thumb
// 20 wide at x 5. The horizontal bar lies at y 305: arrows at x 0 and 370,
// the track 330 long from x 35.
struct AlwaysVisibleBars : qv::scrollkit::ScrollFixture {
    std::shared_ptr<AlwaysVisibleScrollerSkin> skin;

    void SetUp() override
    {
        // The base set-up runs first, before the stage is used.
        ScrollFixture::SetUp();
        skin = std::make_shared<AlwaysVisibleScrollerSkin>(400, 300);
        stage->addChild(skin);
    }
    AlwaysVisibleVScrollBar& vbar() const { return skin->verticalScrollBar(); }
    AlwaysVisibleHScrollBar& hbar() const { return skin->horizontalScrollBar(); }
    // Both bars serve a content of the size, enabled.
    void serve(double width, double height)
    {
        auto content = qv::scrollkit::block(width, height);
        // The bars have different types, so both are cast to their common base to fit in one list.
        // Calling serve again replaces the target, which lets one test go through several content
        // sizes.
        for (ScrollBarAbstract* bar : {static_cast<ScrollBarAbstract*>(&vbar()), static_cast<ScrollBarAbstract*>(&hbar())}) {
            bar->setTarget(content);
            bar->enable(true);
        }
    }
    void tapAt(Point p)
    {
        input.pointerDown(p);
        input.pointerUp(p);
    }

    // Every way to fade, hide, shrink or lay out a bar, each followed by the
    // check that it is still shown whole.
    template <class Bar>
    void expectEveryRequestRefused(Bar& bar)
    {
        const std::vector<std::pair<const char*, std::function<void()>>> requests = {
            {"alpha 0", [&] { bar.setAlpha(0); }},
            {"invisible", [&] { bar.setVisible(false); }},
            {"invisible, asked by its owner", [&] { static_cast<IScrollBar&>(bar).setVisible(false); }},
            {"out of the layout", [&] { bar.setIncludeInLayout(false); }},
            {"scaleX 0.2", [&] { bar.setScaleX(0.2); }},
            {"scaleY 0", [&] { bar.setScaleY(0); }},
            {"scale 0.5", [&] { bar.setScale(0.5); }},
            {"the toolkit's scale", [&] { static_cast<IScrollBar&>(bar).scale(0.5); }},
            {"the toolkit's hide",
             [&] {
                 static_cast<IScrollBar&>(bar).hide(0.1);
                 // Hiding and tweening take time, so the clock is moved on well past their length;
                 // a check made at once could pass before any fading had begun.
                 advance(300);
             }},
            {"a fading, shrinking tween",
             [&] {
                 Tweener::shared().to(bar.sharedSelf(), 0.2, {{"alpha", 0}, {"scaleX", 0}, {"scaleY", 0}});
                 advance(500);
             }},
        };
        // Nothing is reset between requests, so each one also starts from a bar that withstood
        // those before it.
        for (const auto& [what, request] : requests) {
            SCOPED_TRACE(what);
            request();
            EXPECT_TRUE(bar.visible());
            EXPECT_DOUBLE_EQ(bar.alpha(), 1);
            EXPECT_DOUBLE_EQ(bar.scaleX(), 1);
            EXPECT_DOUBLE_EQ(bar.scaleY(), 1);
            EXPECT_TRUE(bar.includeInLayout());
        }
    }
};

} // namespace

TEST(AlwaysVisibleScrollerSkin, holdsTheTwoBarsInOrder)
{
    AlwaysVisibleScrollerSkin skin(300, 200);
    ASSERT_EQ(skin.numChildren(), 2);
    EXPECT_EQ(skin.childAt(0).get(), &skin.verticalScrollBar());
    EXPECT_EQ(skin.childAt(0)->name(), "verticalScrollBar");
    EXPECT_EQ(skin.childAt(1).get(), &skin.horizontalScrollBar());
    EXPECT_EQ(skin.childAt(1)->name(), "horizontalScrollBar");
    // Toolkit bars of their axes, serving the skin's area.
    for (const ScrollBarAbstract* bar : {static_cast<const ScrollBarAbstract*>(&skin.verticalScrollBar()),
                                          static_cast<const ScrollBarAbstract*>(&skin.horizontalScrollBar())}) {
        // Both bars are configured with the whole area of the skin, not with the strip they occupy
        // themselves.
        EXPECT_EQ(bar->getConfig().area(), (Rect{0, 0, 300, 200}));
    }
    EXPECT_EQ(skin.verticalScrollBar().getConfig().direction(), "vertical");
    EXPECT_EQ(skin.horizontalScrollBar().getConfig().direction(), "horizontal");
}

TEST(AlwaysVisibleScrollerSkin, isOneSolidRectangleOnlyWhileCapturedForTheFocusHighlight)
{
    AlwaysVisibleScrollerSkin skin(300, 200);
    EXPECT_TRUE(skin.graphics().isEmpty());
    EXPECT_EQ(pixelAfterDrawing(skin, 150, 100) >> 24, 0u);

    EXPECT_FALSE(skin.beginHighlightBitmapCapture()); // the base skin's answer
    EXPECT_EQ(skin.graphics().bounds(), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(pixelAfterDrawing(skin, 150, 100), 0xFF000000u);
    // The last pixel inside a 300 by 200 area is 299,199. The next check looks just past the right
    // edge, still within the buffer, and must find nothing.
    EXPECT_EQ(pixelAfterDrawing(skin, 299, 199), 0xFF000000u);
    EXPECT_EQ(pixelAfterDrawing(skin, 301, 100) >> 24, 0u);

    EXPECT_FALSE(skin.endHighlightBitmapCapture());
    EXPECT_TRUE(skin.graphics().isEmpty());
    EXPECT_EQ(pixelAfterDrawing(skin, 150, 100) >> 24, 0u);

    // A second capture after a resize covers the new size, once.
    skin.setSkinSize(100, 50);
    skin.beginHighlightBitmapCapture();
    // If the first rectangle were still there, the bounds would be the union of both, 300 by 200,
    // so this shows that the end of a capture clears the drawing.
    EXPECT_EQ(skin.graphics().bounds(), (Rect{0, 0, 100, 50}));
    skin.endHighlightBitmapCapture();
    EXPECT_TRUE(skin.graphics().isEmpty());
}

TEST_F(AlwaysVisibleBars, ignoreRequestsToFadeHideScaleOrLeaveTheLayoutWhileTheContentFits)
{
    // Content of 300 by 200 fits in the area of 400 by 300, so there is nothing to scroll and the
    // bars must stay even so.
    serve(300, 200);
    {
        SCOPED_TRACE("vertical");
        expectEveryRequestRefused(vbar());
    }
    {
        SCOPED_TRACE("horizontal");
        expectEveryRequestRefused(hbar());
    }
    // The toolkit's own bar does as it is asked.
    auto plain = std::make_shared<VScrollBar>(ScrollBarConfig(Json{{"width", 400}, {"height", 300}}));
    stage->addChild(plain);
    static_cast<IScrollBar&>(*plain).setVisible(false);
    EXPECT_FALSE(plain->visible());
    Tweener::shared().to(plain->sharedSelf(), 0.2, {{"alpha", 0}});
    advance(500);
    EXPECT_DOUBLE_EQ(plain->alpha(), 0);
}

TEST_F(AlwaysVisibleBars, thumbLengthAndPlaceFollowTheContent)
{
    struct Case {
        const char* what;
        double width, height;
        int vertical, horizontal; // the thumbs' lengths
    };
    // A quarter of the 230 track is 57.5 and of the 330 track 82.5; the thumbs measure 57 and 82,
    // the fraction dropped. For 20000 the share of the vertical track would be about 3, so the
    // minimum of 40 applies.
    const Case cases[] = {
        {"the content fits: the whole tracks", 300, 200, 230, 330},
        {"no larger than the area plus the target gap: the whole tracks", 401, 301, 230, 330},
        {"four times the area plus the gap: a quarter", 4 * 401, 4 * 301, 57, 82},
        {"very large: never below 40", 20000, 20000, 40, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        serve(c.width, c.height);
        EXPECT_EQ(vbar().getThumb()->size(), c.vertical);
        EXPECT_EQ(hbar().getThumb()->size(), c.horizontal);
        EXPECT_TRUE(vbar().visible() && hbar().visible());
        vbar().scrollTo(0.5);
        hbar().scrollTo(0.5);
        // The thumb moves over the track less its own length. At one half with a thumb of 57 that
        // is 35 + 173 * 0.5 = 121.5; a thumb that fills the track stays at 35.
        EXPECT_NEAR(vbar().getThumb()->y(), 35 + (230 - c.vertical) * 0.5, 1e-9);
        EXPECT_NEAR(hbar().getThumb()->x(), 35 + (330 - c.horizontal) * 0.5, 1e-9);
    }
}

// The vertical thumb is 57 long, the horizontal 82: the track steps a third of
// the thumb over the far end less the thumb (265 - 57, 365 - 82).
TEST_F(AlwaysVisibleBars, theThumbDragsAndTheTrackAndArrowsPage)
{
    serve(4 * 401, 4 * 301);
    struct Case {
        const char* what;
        ScrollBarAbstract* bar;
        Point thumb, dragTo, track, downArrow;
        double dragged, step;
    };
    // A drag of 100 counts against the free travel, 230 - 57 = 173 or 330 - 82 = 248. It leaves
    // the vertical thumb at y 135 to 192 and the horizontal one at x 135 to 217, so the track
    // points at 250 and 350 lie beyond them. One step is 18.81 / 208, about 0.09, for the vertical
    // bar and 27.06 / 283, about 0.096, for the horizontal.
    const Case cases[] = {
        {"vertical", &vbar(), {415, 60}, {415, 160}, {415, 250}, {415, 285}, 100.0 / 173, 57 * 0.33 / 208},
        {"horizontal", &hbar(), {60, 318}, {160, 318}, {350, 318}, {385, 318}, 100.0 / 248, 82 * 0.33 / 283},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new log for each bar starts the counts at zero.
        EventLog log(*c.bar, {UIEvent::SCROLL_START, UIEvent::SCROLLED, UIEvent::DRAGGED, UIEvent::SCROLL_CLICK});
        drag(c.thumb, c.dragTo);
        // Time passes while the pointer is still down, so the drag is handled before the release
        // ends it.
        advance(42);
        input.pointerUp(c.dragTo);
        EXPECT_NEAR(c.bar->getPosition(), c.dragged, 1e-9);
        EXPECT_EQ(log.count(UIEvent::SCROLL_START), 1);
        EXPECT_GE(log.count(UIEvent::SCROLLED), 5);
        EXPECT_EQ(log.count(UIEvent::DRAGGED), 1);

        tapAt(c.track);
        EXPECT_NEAR(c.bar->getPosition(), c.dragged + c.step, 1e-9) << "the track beyond the thumb";
        tapAt(c.downArrow);
        EXPECT_NEAR(c.bar->getPosition(), c.dragged + 2 * c.step, 1e-9) << "the far arrow";
        // The track and the far arrow give one click each; the drag before them must add none.
        EXPECT_EQ(log.count(UIEvent::SCROLL_CLICK), 2);
        c.bar->scrollTo(0);
    }
}

TEST_F(AlwaysVisibleBars, everyPartIsOptionalAndTheBarWorksWithoutIt)
{
    serve(4 * 401, 4 * 301);
    auto& bar = vbar();
    for (const char* name : {"decrementButton", "incrementButton", "track", "thumb"})
        EXPECT_NE(bar.part(name), nullptr) << name;
    // An unknown name is answered with null and false, so leaveOut reports whether there was such
    // a part.
    EXPECT_EQ(bar.part("knob"), nullptr);
    EXPECT_FALSE(bar.leaveOut("knob"));

    // Without a thumb, the track still pages.
    ASSERT_TRUE(bar.leaveOut("thumb"));
    EXPECT_EQ(bar.part("thumb"), nullptr);
    // The thumb object can still be fetched after it is left out, but it is no longer a child of
    // the bar.
    EXPECT_EQ(bar.childIndex(bar.getThumb().get()), -1);
    tapAt({415, 250});
    // The step is the same as with the thumb in place: its length of 57 still sets the distance
    // although it is not shown.
    EXPECT_NEAR(bar.getPosition(), 57 * 0.33 / 208, 1e-9);

    // Left out before the build: the arrows and the track never show; the thumb drags.
    auto bare = std::make_shared<AlwaysVisibleScrollerSkin>(400, 300);
    auto& other = bare->horizontalScrollBar();
    for (const char* name : {"decrementButton", "incrementButton", "track"})
        EXPECT_TRUE(other.leaveOut(name));
    // Both skins would stand at the same place on the stage, and the pointer could then reach the
    // bars of the first one.
    stage->removeChild(skin.get());
    stage->addChild(bare);
    // The width is again four times 401, so the thumb is 82 long and the numbers from the drag
    // test hold; the height does not matter to this bar.
    other.setTarget(qv::scrollkit::block(4 * 401, 100));
    other.enable(true);
    EXPECT_EQ(other.part("decrementButton"), nullptr);
    EXPECT_EQ(other.part("incrementButton"), nullptr);
    EXPECT_EQ(other.part("track"), nullptr);
    EXPECT_EQ(other.numChildren(), 1) << "the thumb alone";
    tapAt({385, 318}); // where the far arrow would be
    // With the arrow gone, a tap on its place must not scroll.
    EXPECT_EQ(other.getPosition(), 0);
    drag({60, 318}, {160, 318});
    advance(42);
    input.pointerUp({160, 318});
    // The same drag gives the same 100 / 248 as with all the parts, so the travel is still
    // reckoned from the track's length of 330 without the track.
    EXPECT_NEAR(other.getPosition(), 100.0 / 248, 1e-9);
}
