/*
 * Tests the start-up splash and the tiled backdrop that lies behind the running screens, using the
 * package's own clips together with a small marked tile. The Preloader tests feed stage size,
 * declared size and root scale through a Host, send progress notifications until the splash is
 * built, and then end it with initComplete. The MobileBackground tests put a skin on a Stage and
 * read its drawing after entry, after a RESIZE event and after its release. The clip library is
 * shared by the tests that need real artwork; it is loaded on first use and handed out as const.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreenKit.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/LayoutGroup.h"
#include "platform/shell/ScreenNavigator.h"
#include "views/screens/LogoPattern.h"
#include "views/screens/MobileBackground.h"
#include "views/screens/Preloader.h"

using namespace qv;
using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

fs::path repository()
{
    // Without the variable the package is looked for under the current directory, so the tests
    // must then be started from the repository root.
    const char* root = std::getenv("QV_SOURCE_DIR");
    return root ? fs::path(root) : fs::path(".");
}

// The package's clip library, loaded once for the whole file.
const ClassLibrary& packageClips()
{
    // The static initialiser runs on the first call and the library is never deleted, so
    // references to it hold until the process ends. A load error is reported in whichever test
    // happens to call first; later tests receive the same library without a second load.
    static ClassLibrary* classes = [] {
        auto* library = new ClassLibrary();
        auto error = ApplicationClips::load(repository() / "package", *library);
        EXPECT_FALSE(error) << *error;
        return library;
    }();
    return *classes;
}

// A 4 x 4 tile with one dark pixel at its origin: where the repeat is
// anchored and at what size shows in a rendering.
std::shared_ptr<PixelBuffer> markedTile()
{
    auto tile = PixelBuffer::create(4, 4, false, 0xFFFFFFFF);
    tile->setPixel32(0, 0, 0xFF000000);
    return tile;
}

// The shape drawn on its own, from (0, 0), into a buffer of that size.
std::shared_ptr<PixelBuffer> render(Shape& shape, int width, int height)
{
    auto out = PixelBuffer::create(width, height, true, 0);
    // The buffer starts as all zeros. A pixel that the shape leaves uncovered therefore reads as
    // dark in expectLatticeFromOrigin and fails there unless it lies on the lattice.
    Renderer::drawSnapshot(shape, *out, {}, {});
    return out;
}

// Dark pixels lie exactly on the 4-point lattice from (0, 0).
void expectLatticeFromOrigin(const PixelBuffer& pixels)
{
    // Sampling keeps large renderings quick. Steps of 3 and 5 share no factor with 4, so the
    // samples still run through each remainder: y gives 0, 3, 2, 1 and x gives 0, 1, 2, 3. For
    // example (20, 12) must be dark and (5, 0) light.
    for (int y = 0; y < pixels.height(); y += 3)
        for (int x = 0; x < pixels.width(); x += 5) {
            // The lowest colour byte is enough to tell the tile's black from its white.
            const bool dark = (pixels.getPixel(x, y) & 0xFF) < 0x80;
            // A failed ASSERT returns from this helper alone; the calling test goes on.
            ASSERT_EQ(dark, x % 4 == 0 && y % 4 == 0) << "at " << x << "," << y;
        }
}

// Builds a Host with fixed answers. An empty stage stands for a stage that cannot be read, and the
// callbacks hold copies, so they stay valid after this function returns.
Preloader::Host hostWith(std::optional<Preloader::Size> stage, Preloader::Size declared = {},
                         Point rootScale = {1, 1})
{
    return {[stage] { return stage; }, declared, [rootScale] { return rootScale; }};
}

} // namespace

TEST(SplashClips, theSplashFileDefinesTheArtworkAndTheTile)
{
    const auto& classes = packageClips();
    ASSERT_TRUE(classes.isDefined("FLogin"));
    ASSERT_TRUE(classes.isDefined("LogoPattern"));
    auto art = classes.createAs<Clip>("FLogin");
    ASSERT_TRUE(art);
    for (const char* child : {"card", "title", "subtitle"})
        EXPECT_TRUE(art->childByName(child)) << child;
    // Laid out inside the 960 x 550 box from its origin.
    const Rect box = art->bounds(art.get());
    // The bounds are taken in the artwork's own coordinates, so no outer scale or position enters
    // the check.
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.right(), 960);
    EXPECT_LE(box.bottom(), 550);

    auto tile = LogoPattern::newPicture(classes);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->width(), 80);
    EXPECT_EQ(tile->height(), 80);
    // Opaque everywhere, so the backdrop has no holes.
    EXPECT_EQ(tile->getPixel32(1, 40) >> 24, 0xFFu);
}

TEST(SplashClips, aMissingTileGivesNoPicture)
{
    ClassLibrary empty;
    EXPECT_EQ(LogoPattern::newPicture(empty), nullptr);
}

TEST(Preloader, fitsTheArtworkLikeTheScreensAndCoversTheStage)
{
    struct Case {
        double stageWidth, stageHeight, rootScale;
        double scale, x, y;
    };
    // The scale is the smaller of width / 960 and height / 550, after the stage size is divided by
    // the root scale; the spare length is halved to centre the box. For 1170 x 540 the ratios are
    // 1.21875 and 0.98182, so height decides. 2340 x 1080 at root scale 2 gives the same figures.
    const Case cases[] = {
        {960, 550, 1, 1, 0, 0},
        {1920, 1100, 1, 2, 0, 0},
        {1280, 800, 1, 1280.0 / 960, 0, (800 - 550 * 1280.0 / 960) / 2},
        {1170, 540, 1, 540.0 / 550, (1170 - 960 * 540.0 / 550) / 2, 0},
        {2340, 1080, 2, 540.0 / 550, (1170 - 960 * 540.0 / 550) / 2, 0},
    };
    // 1280 x 800 is taller than the design: the box is as wide as the area.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stageWidth) + "x" + std::to_string(c.stageHeight));
        // Neither the stage nor the declared size is known here, which leaves the carried size as
        // the one source for the fit.
        auto splash = std::make_shared<Preloader>(hostWith(std::nullopt, {}, {c.rootScale, c.rootScale}),
                                                  &packageClips(), markedTile());
        // The carried size has to be set before the notification, because the notification is what
        // builds the splash.
        splash->setCarriedStageSize(c.stageWidth, c.stageHeight);
        splash->downloadProgress();
        ASSERT_TRUE(splash->showingSplash());
        ASSERT_EQ(splash->numChildren(), 2);
        EXPECT_EQ(splash->childAt(0), splash->backdrop());
        const auto& art = splash->splashScreen();
        ASSERT_TRUE(art);
        EXPECT_EQ(splash->childAt(1), art);
        EXPECT_NEAR(art->scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(art->scaleY(), c.scale, 1e-9);
        EXPECT_NEAR(art->x(), c.x, 1e-9);
        EXPECT_NEAR(art->y(), c.y, 1e-9);
        // The backdrop is in stage units, not divided by the root scale.
        EXPECT_EQ(splash->backdrop()->drawing().bounds(), (Rect{0, 0, c.stageWidth, c.stageHeight}));
    }
}

TEST(Preloader, theEdgeCaseFiguresOfTheFit)
{
    auto splash = std::make_shared<Preloader>(hostWith(std::nullopt, {}, {2, 2}), &packageClips(), markedTile());
    splash->setCarriedStageSize(2340, 1080);
    splash->downloadProgress();
    ASSERT_TRUE(splash->splashScreen());
    // The expected figures are written out here instead of computed: 2340 / 2 = 1170 and 1080 / 2
    // = 540, the scale is 540 / 550, the box is 942.55 wide, and half of the remaining 227.45 is
    // 113.73.
    EXPECT_NEAR(splash->splashScreen()->scaleX(), 0.98182, 1e-5);
    EXPECT_NEAR(splash->splashScreen()->x(), 113.73, 1e-2);

    auto tall = std::make_shared<Preloader>(hostWith(std::nullopt), &packageClips(), markedTile());
    tall->setCarriedStageSize(1280, 800);
    tall->downloadProgress();
    // Here width decides: 1280 / 960 = 1.3333 makes the box 733.33 high, and half of the remaining
    // 66.67 is 33.33.
    EXPECT_NEAR(tall->splashScreen()->scaleX(), 1.3333, 1e-4);
    EXPECT_NEAR(tall->splashScreen()->y(), 33.33, 1e-2);
}

TEST(Preloader, readsTheStageThenTheDeclaredSizeAndWaitsWhileNoneIsKnown)
{
    // The stage answers.
    auto fromStage = std::make_shared<Preloader>(hostWith(Preloader::Size{960, 550}), &packageClips(), markedTile());
    fromStage->downloadProgress();
    EXPECT_TRUE(fromStage->showingSplash());

    // The stage cannot be read: the declared size stands in.
    auto declared = std::make_shared<Preloader>(hostWith(std::nullopt, {1920, 1100}), &packageClips(), markedTile());
    declared->downloadProgress();
    ASSERT_TRUE(declared->showingSplash());
    // 1920 / 960 and 1100 / 550 are both 2, so this scale can come only from the declared size.
    EXPECT_DOUBLE_EQ(declared->splashScreen()->scaleX(), 2);

    // Nothing known: nothing shown, and the next notification tries again.
    std::optional<Preloader::Size> stage;
    // The callback holds a reference to the local variable, so the assignment further down changes
    // what the same Preloader reads next. The root scale callback is left null, and the splash
    // must still build.
    Preloader::Host host{[&stage] { return stage; }, {}, nullptr};
    auto waiting = std::make_shared<Preloader>(host, &packageClips(), markedTile());
    waiting->downloadProgress();
    EXPECT_FALSE(waiting->showingSplash());
    EXPECT_EQ(waiting->numChildren(), 0);
    stage = Preloader::Size{960, 550};
    waiting->downloadProgress();
    EXPECT_TRUE(waiting->showingSplash());
    EXPECT_EQ(waiting->numChildren(), 2);
}

TEST(Preloader, buildsOnceAndClearsItselfWhenInitialisationCompletes)
{
    auto splash = std::make_shared<Preloader>(hostWith(Preloader::Size{960, 550}), &packageClips(), markedTile());
    int completions = 0;
    // No child count can be -1, so a listener that never ran is told apart from one that saw an
    // empty splash.
    int childrenAtCompletion = -1;
    // The listener captures the local pointer by reference. A captured copy would make the splash
    // own itself through its own listener.
    splash->addEventListener(Preloader::COMPLETE, [&](Event&) {
        ++completions;
        childrenAtCompletion = splash->numChildren();
    });
    splash->downloadProgress();
    // Progress arrives in several forms, and after the first has built the splash the others must
    // not add children.
    splash->downloadProgressValue(0.5);
    splash->initProgress();
    splash->downloadProgress();
    EXPECT_EQ(splash->numChildren(), 2);

    splash->initComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(childrenAtCompletion, 2); // the platform hears it first
    EXPECT_EQ(splash->numChildren(), 0);
    EXPECT_EQ(splash->splashScreen(), nullptr);
    EXPECT_TRUE(splash->showingSplash()); // never cleared
    // Built at most once: a late notification adds nothing.
    splash->downloadProgress();
    EXPECT_EQ(splash->numChildren(), 0);
}

TEST(Preloader, completesEvenWhenNoSplashWasBuilt)
{
    auto splash = std::make_shared<Preloader>(hostWith(std::nullopt), &packageClips(), markedTile());
    int completions = 0;
    splash->addEventListener(Preloader::COMPLETE, [&](Event&) { ++completions; });
    // No progress notification comes first, so there is nothing to clear, yet the platform must
    // still hear the completion.
    splash->initComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(splash->numChildren(), 0);
}

TEST(Preloader, theBackdropTilesFromTheOriginAtThePicturesOwnSize)
{
    // On so small a stage the artwork shrinks to 40 / 960 of its size, while the tile must keep
    // its 4 x 4 pixels.
    auto splash = std::make_shared<Preloader>(hostWith(Preloader::Size{40, 30}), &packageClips(), markedTile());
    splash->downloadProgress();
    expectLatticeFromOrigin(*render(*splash->backdrop(), 40, 30));
}

TEST(Preloader, withoutTheArtworkClassOnlyTheBackdropShows)
{
    ClassLibrary empty;
    auto splash = std::make_shared<Preloader>(hostWith(Preloader::Size{960, 550}), &empty, markedTile());
    splash->downloadProgress();
    EXPECT_TRUE(splash->showingSplash());
    // The splash counts as shown even when the artwork class is absent; the null pointer and the
    // single child are what mark that case.
    EXPECT_EQ(splash->splashScreen(), nullptr);
    EXPECT_EQ(splash->numChildren(), 1);
    splash->initComplete();
    EXPECT_EQ(splash->numChildren(), 0);
}

TEST(MobileBackground, layersTheBackdropContentAndNavigator)
{
    auto navigator = std::make_shared<ScreenNavigator>();
    auto skin = std::make_shared<MobileBackground>(navigator, markedTile());
    EXPECT_EQ(skin->name(), "MobileBackground");
    ASSERT_EQ(skin->numChildren(), 3);
    EXPECT_EQ(skin->childAt(0)->name(), "bgContainer");
    EXPECT_EQ(skin->childAt(1)->name(), "contentGroup");
    EXPECT_EQ(skin->childAt(2), navigator);
    EXPECT_EQ(skin->bgContainer().childAt(0).get(), &skin->background());
    // The two states look alike.
    EXPECT_TRUE(skin->setCurrentState("disabled"));
    EXPECT_TRUE(skin->setCurrentState("normal"));
    EXPECT_DOUBLE_EQ(skin->alpha(), 1);
    // Nothing is drawn before the navigator reaches a stage.
    EXPECT_TRUE(skin->background().drawing().isEmpty());
}

TEST(MobileBackground, drawsWhenTheNavigatorEntersTheStageAndAgainOnEveryResize)
{
    auto stage = std::make_shared<Stage>(960, 550);
    auto skin = std::make_shared<MobileBackground>(nullptr, markedTile());
    // Joining the stage is enough to draw the first backdrop; no RESIZE has been sent yet.
    stage->addChild(skin);
    EXPECT_EQ(skin->sys(), stage.get());
    EXPECT_EQ(skin->background().drawing().bounds(), (Rect{0, 0, 960, 550}));

    // The new size is set before the event goes out, since the redraw is expected to use it.
    stage->setStageSize(1280, 800);
    stage->dispatch(ShellEvents::RESIZE);
    // One rectangle of the new size: the old fill is gone.
    EXPECT_EQ(skin->background().drawing().bounds(), (Rect{0, 0, 1280, 800}));
    expectLatticeFromOrigin(*render(skin->background(), 1280, 800));

    // Leaving and re-entering the stage does not draw twice over.
    stage->removeChild(skin.get());
    stage->addChild(skin);
    EXPECT_EQ(skin->background().drawing().bounds(), (Rect{0, 0, 1280, 800}));
}

TEST(MobileBackground, aReleasedBackgroundHearsNoLaterResize)
{
    auto stage = std::make_shared<Stage>(960, 550);
    {
        // The inner scope ends the test's own reference. The skin is taken off the stage before
        // that, so that the stage does not keep it as a child.
        auto skin = std::make_shared<MobileBackground>(nullptr, markedTile());
        stage->addChild(skin);
        // Shows that the skin did listen; otherwise the check after the scope would pass without
        // proving anything.
        ASSERT_TRUE(stage->hasEventListener(ShellEvents::RESIZE));
        stage->removeChild(skin.get());
    }
    EXPECT_FALSE(stage->hasEventListener(ShellEvents::RESIZE)) << "the released skin still listens";
    stage->setStageSize(1000, 600);
    stage->dispatch(ShellEvents::RESIZE); // must not reach the released skin
}

TEST(MobileBackground, theShellsNavigatorFillsTheBandsWithThePattern)
{
    auto clock = std::make_shared<ManualClock>();
    // Clock, loop and shell are declared in order of dependence, so they are destroyed in reverse
    // and the loop outlives the shell that was given it.
    RunLoop loop(clock);
    ApplicationShell shell(loop);
    auto skin = std::make_shared<MobileBackground>(shell.navigatorShared(), LogoPattern::newPicture(packageClips()));
    shell.stage().addChild(skin);
    ASSERT_EQ(skin->navigatorShared(), shell.navigatorShared());
    EXPECT_EQ(shell.navigator().parent(), skin.get());
    ASSERT_TRUE(skin->bgBitmap());
    // No size is set in this test: the shell's stage is expected to start at 960 x 550.
    EXPECT_EQ(skin->background().drawing().bounds(), (Rect{0, 0, 960, 550}));
}
