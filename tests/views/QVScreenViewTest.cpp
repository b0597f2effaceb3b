/*
 * Tests screens on a real navigator and stage: where their events end up, who handles the back
 * key, and how parts are greyed and restored. The fixture pushes screens without a transition and
 * logs the events that bubble up to the navigator as short text lines. The greying tests look
 * first at the filters on each part and then at rendered pixels, because a filter list can be
 * right while the drawing is not.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenKit.h"
#include "constants/ColorData.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Renderer.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/HeadlessHost.h"
#include "platform/shell/ScreenNavigator.h"
#include "utils/QVScreenGroup.h"
#include "views/base/AssetContainer.h"
#include "views/QVBaseClass.h"
#include "views/base/QVScreenView.h"

using namespace qv;
using namespace qv::platform;

namespace {

// A screen that greys its holder and its wallpaper, as most screens do.
class GreyingScreen : public QVScreenView {
public:
    GreyingScreen() : QVScreenView("GreyingScreen")
    {
        // The wallpaper is added first so that it lies behind the holder. The green 400 by 300 box
        // then covers the point (100, 100), while (700, 450) still shows the red wallpaper; the
        // pixel checks rely on both.
        wallpaper = screenkit::boxed(960, 550, 0xD03030);
        addChild(wallpaper);
        holder = std::make_shared<AssetContainer>();
        holder->addChild(screenkit::box(400, 300, 0x30A030));
        addChild(holder);
    }
    // The last entry is a null pointer on each call, so greyParts has to skip nulls for these
    // tests to get through.
    void enable(bool flag) override { greyParts({holder.get(), wallpaper.get(), missing.get()}, flag); }

    std::shared_ptr<Container> wallpaper;
    std::shared_ptr<AssetContainer> holder;
    std::shared_ptr<Container> missing; // a part that does not exist yet
};

// Keeps the base version of enable. The flag goes straight to the base class: with true the screen
// holds on to the back key, with false the navigator pops the screen.
class PlainScreen : public QVScreenView {
public:
    explicit PlainScreen(bool routeBackKey = true) : QVScreenView("PlainScreen", routeBackKey) {}
};

// Member order matters here: the shell is built on the base fixture's loop, and the navigator
// reference is taken from the shell, so it has to be declared after it.
struct ScreenTest : screenkit::StageFixture {
    ApplicationShell shell{loop};
    ScreenNavigator& navigator = shell.navigator();
    std::vector<std::string> heardAtNavigator;

    ScreenTest()
    {
        for (const char* name : {"EVENT_VIEW_A", "EVENT_VIEW_B", "EVENT_VIEW_C"})
            navigator.addEventListener(name, [this](Event& e) {
                // One line per event, for example "EVENT_VIEW_A bubbling". A cancelable event that
                // carries a value would add " cancelable with data", so an exact match also proves
                // that neither was present.
                std::string line = e.type();
                line += e.bubbles() ? " bubbling" : " not bubbling";
                line += e.cancelable() ? " cancelable" : "";
                if (dynamic_cast<ValueEvent*>(&e))
                    line += " with data";
                heardAtNavigator.push_back(line);
            });
    }
    template <typename T>
    std::shared_ptr<T> push(std::shared_ptr<T> screen)
    {
        // With no transition, and with finishTransition called at once, the new screen is in place
        // when push returns. Advancing the loop lets pending work run before the test goes on.
        navigator.pushScreen(screen, PushOptions{.transition = ScreenTransition::none()});
        navigator.finishTransition();
        loop.advance(40);
        return screen;
    }
};

} // namespace

TEST_F(ScreenTest, whatScreensHoldersAndGroupsSendBubblesToTheNavigator)
{
    auto screen = push(std::make_shared<PlainScreen>());
    auto holder = screen->make<AssetContainer>();
    // The group sits in the holder, which sits in the screen, so its event has to climb through
    // both before the navigator hears it.
    auto group = holder->make<QVScreenGroup>();
    auto panel = std::make_shared<QVBaseClass>(); // a panel object is not on the tree
    int heardAtPanel = 0;
    panel->addEventListener("EVENT_VIEW_C", [&](Event&) { ++heardAtPanel; });

    screen->dispatch("EVENT_VIEW_A");
    holder->dispatch("EVENT_VIEW_B");
    group->dispatch("EVENT_VIEW_C");
    // Asking for bubbling does not help an object without a parent: the event reaches the panel's
    // own listener once and adds nothing to the navigator's log.
    panel->dispatch("EVENT_VIEW_C", true);
    EXPECT_EQ(heardAtNavigator, (std::vector<std::string>{"EVENT_VIEW_A bubbling", "EVENT_VIEW_B bubbling",
                                                           "EVENT_VIEW_C bubbling"}));
    EXPECT_EQ(heardAtPanel, 1);
}

TEST_F(ScreenTest, reDispatchLiftsAPanelEventWithoutItsData)
{
    auto screen = push(std::make_shared<PlainScreen>());
    auto group = screen->make<QVScreenGroup>();
    auto panel = std::make_shared<QVBaseClass>();
    panel->addEventListener("EVENT_VIEW_A", [&](Event& e) { screen->eventReDispatch(e); });
    panel->addEventListener("EVENT_VIEW_B", [&](Event& e) { group->eventReDispatch(e); });

    ValueEvent withData("EVENT_VIEW_A", std::string("payload"));
    panel->dispatchEvent(withData);
    // Built as not bubbling and cancelable, yet logged below as plain "bubbling". Screens and
    // groups therefore send a new plain event under the same name and drop the flags and the
    // value, unlike QVBaseClass, whose copy keeps its data.
    ValueEvent alsoWithData("EVENT_VIEW_B", 42, false, true);
    panel->dispatchEvent(alsoWithData);
    EXPECT_EQ(heardAtNavigator,
              (std::vector<std::string>{"EVENT_VIEW_A bubbling", "EVENT_VIEW_B bubbling"}));
}

TEST_F(ScreenTest, theBackKeyNeitherLeavesTheScreenNorEndsTheProgram)
{
    auto first = push(std::make_shared<PlainScreen>());
    auto second = push(std::make_shared<PlainScreen>());
    int laterListener = 0;
    // Added after the screen was constructed, so a count of 0 shows that the event was stopped
    // before it got this far.
    second->addEventListener(ScreenEvents::BACK_KEY, [&](Event&) { ++laterListener; });

    shell.backKey();
    loop.advance(400);
    EXPECT_EQ(navigator.length(), 2);
    EXPECT_EQ(navigator.activeScreen(), second.get());
    EXPECT_EQ(laterListener, 0);
    EXPECT_FALSE(shell.exitRequested());

    // Alone on the stack it still keeps the program running.
    navigator.popScreen(ScreenTransition::none());
    navigator.finishTransition();
    shell.backKey();
    EXPECT_FALSE(shell.exitRequested());
    EXPECT_EQ(navigator.activeScreen(), first.get());
}

TEST_F(ScreenTest, aScreenThatLeavesTheBackKeyToTheNavigatorIsPopped)
{
    push(std::make_shared<PlainScreen>());
    push(std::make_shared<PlainScreen>(false));
    shell.backKey();
    // The pop may run with a transition, so it is completed before the stack is counted: two
    // screens were pushed and one is left.
    navigator.finishTransition();
    EXPECT_EQ(navigator.length(), 1);
}

TEST_F(ScreenTest, theBaseEnableChangesNothing)
{
    auto screen = push(std::make_shared<PlainScreen>());
    auto part = screen->make<Container>();
    screen->enable(false);
    EXPECT_TRUE(screen->filters().empty());
    EXPECT_TRUE(part->filters().empty());
    EXPECT_DOUBLE_EQ(screen->alpha(), 1);
}

TEST_F(ScreenTest, greyingOutPutsOneGreyFilterOnEachPartAndRestoringANeutralOne)
{
    auto screen = push(std::make_shared<GreyingScreen>());
    // Starts with a different filter in place, so the checks below show that greying replaces the
    // list and does not append to it.
    screen->wallpaper->setFilters({std::make_shared<GlowFilter>()});
    // Gives null for no filter, for several, and for a single one of another kind, so one null
    // check by the caller covers both count and type.
    auto onlyMatrix = [](const DisplayItem& item) -> const ColorMatrixFilter* {
        if (item.filters().size() != 1)
            return nullptr;
        return dynamic_cast<const ColorMatrixFilter*>(item.filters()[0].get());
    };

    screen->enable(false);
    for (const DisplayItem* part : std::vector<const DisplayItem*>{screen->holder.get(), screen->wallpaper.get()}) {
        auto* filter = onlyMatrix(*part);
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->matrix(), ColorMatrixFilter::adjustment(0, 0, -100, 0));
    }
    // Greyed, the red wallpaper and the green holder draw without colour.
    auto pixels = HeadlessHost::renderStage(shell.stage());
    // The first point lies on bare wallpaper and the second on the holder's box. A pixel is grey
    // when red, green and blue are equal; the shift binds tighter than the mask, so each byte is
    // moved down and then cut out.
    for (Point p : {Point{700, 450}, Point{100, 100}}) {
        const uint32_t c = pixels->getPixel(int(p.x), int(p.y));
        EXPECT_EQ(c >> 16 & 0xFF, c >> 8 & 0xFF) << std::hex << c;
        EXPECT_EQ(c >> 8 & 0xFF, c & 0xFF) << std::hex << c;
    }

    screen->enable(true);
    for (const DisplayItem* part : std::vector<const DisplayItem*>{screen->holder.get(), screen->wallpaper.get()}) {
        auto* filter = onlyMatrix(*part);
        ASSERT_NE(filter, nullptr);
        // Restoring leaves one identity filter on the part. The list is not emptied, and the
        // earlier glow does not come back.
        EXPECT_EQ(filter->matrix(), ColorMatrixFilter::identity());
    }
    pixels = HeadlessHost::renderStage(shell.stage());
    EXPECT_EQ(pixels->getPixel(700, 450), 0xD03030u);
    EXPECT_EQ(pixels->getPixel(100, 100), 0x30A030u);
}

namespace {

// A translucent box that notes the surface it was drawn on.
class SurfaceProbe : public DisplayItem {
public:
    // Mutable because drawContent is const. The pointer is only compared with the target's surface
    // and is not used for drawing.
    mutable cairo_surface_t* drawnOn = nullptr;
    Rect contentBounds() const override { return {0, 0, 120, 80}; }
    void drawContent(RenderContext& ctx) const override
    {
        drawnOn = cairo_get_target(ctx.cairo());
        cairo_rectangle(ctx.cairo(), 0, 0, 120, 80);
        ctx.setSourceColor(0x2040C0, 0.55);
        cairo_fill(ctx.cairo());
    }
};

} // namespace

// Restored, a screen draws as it did before it was greyed, pixel for pixel,
// its parts straight onto the frame with no offscreen pass.
TEST_F(ScreenTest, aScreenGreyedAndRestoredDrawsThePixelsOfBefore)
{
    auto screen = push(std::make_shared<GreyingScreen>());
    auto probe = std::make_shared<SurfaceProbe>();
    // The fractional position, the rotation and the partly transparent fill give blended edge
    // pixels, where even a small change in how the holder is drawn would show.
    probe->moveTo(250.5, 200.25);
    probe->setRotation(8);
    screen->holder->addChild(probe);
    auto target = PixelBuffer::create(960, 550, false);
    Renderer renderer;
    renderer.render(shell.stage(), *target, Matrix{});
    // A copy is needed because the later renders go into the same target.
    auto before = target->clone();

    screen->enable(false);
    renderer.render(shell.stage(), *target, Matrix{});
    EXPECT_NE(probe->drawnOn, target->cairoSurface()) << "greyed, the holder is drawn offscreen";
    screen->enable(true);
    renderer.render(shell.stage(), *target, Matrix{});
    // The identity filter is still attached at this point, so the renderer has to recognise it as
    // neutral and draw straight onto the frame.
    EXPECT_EQ(probe->drawnOn, target->cairoSurface());
    int differing = 0;
    // Compares all 960 * 550 = 528000 pixels. Each comparison adds 0 or 1, so a failure reports
    // how many pixels differ.
    for (int y = 0; y < 550; ++y)
        for (int x = 0; x < 960; ++x)
            differing += target->getPixel32(x, y) != before->getPixel32(x, y);
    EXPECT_EQ(differing, 0);
}
