// The student home's sticker tile tapped twice in a row, or followed by a tap
// on another tile while the sticker screen slides in: one sticker screen
// opens and nothing else; back home, the tiles take taps again.

#include "LessonRoadKit.h"
#include "views/StickersView.h"
#include "views/WallpaperView.h"
#include "views/screens/StickerMainMenu.h"
#include "components/dynamicButton/UIbutton.h"

namespace qv::lessonroadtest {
namespace {

class StickerTileE2E : public LessonRoadE2E {
protected:
    // Ann's home once every sticker and wallpaper is on the device.
    std::shared_ptr<StudentHomeMainMenu> homeWithEverything()
    {
        EXPECT_TRUE(settle([&] { return model()->allStickersAvailable && model()->allWallPapersAvailable; }, 60000, 10))
            << tail();
        auto home = view()->getMainMenuView();
        return home ? home->getScreenMainMenu() : nullptr;
    }
    int screens() const { return view()->getViewNavigator().length(); }
    // The sticker screen, open with its book.
    std::shared_ptr<StickersView> stickerScreen()
    {
        std::shared_ptr<StickersView> screen;
        EXPECT_TRUE(settle(
            [&] { return (screen = view()->activeViewAs<StickersView>()) && screen->getScreenMainMenu(); }, 10000, 10))
            << tail();
        return screen;
    }
};

TEST_F(StickerTileE2E, aSecondTapWhileTheStickerScreenOpensOpensNothingMore)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    auto menu = homeWithEverything();
    ASSERT_NE(menu, nullptr);
    const int below = screens();
    const auto stickerAt = middleOf(*menu->part("btnSticker")), wallpaperAt = middleOf(*menu->part("btnWallpaper"));

    for (auto second : {stickerAt, wallpaperAt}) {
        SCOPED_TRACE(second.x == stickerAt.x ? "the sticker tile twice" : "then the wallpaper tile");
        auto sticker = menu->part("btnSticker");
        ASSERT_NE(sticker, nullptr);
        int asked = 0;
        platform::ListenerScope heard;
        heard.listen(*menu->bodyMC, std::string(QVEvents::EVENT_VIEW_MMENU_STICKER), [&](platform::Event&) { ++asked; });
        tap(*sticker);
        // The home under the new screen takes no tap until it is shown again.
        EXPECT_TRUE(menu->tilesLocked());
        tapAt(second);
        pass(100);
        tapAt(second);
        EXPECT_EQ(asked, 1) << "the home heard one tap";
        auto screen = stickerScreen();
        ASSERT_NE(screen, nullptr);
        pass(1500);
        EXPECT_EQ(screens(), below + 1) << "one screen over the home";
        EXPECT_EQ(view()->activeViewAs<StickersView>(), screen);
        EXPECT_EQ(view()->activeViewAs<WallpaperView>(), nullptr);

        // Back home: its tiles take taps again.
        auto back = screen->getScreenMainMenu()->backButton();
        ASSERT_NE(back, nullptr);
        tap(*back->clip());
        ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr; }, 10000, 10));
        pass(1500);
        EXPECT_EQ(screens(), below);
        menu = view()->getMainMenuView()->getScreenMainMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->tilesLocked());
        EXPECT_TRUE(landsOn(*menu->part("btnSticker"), stickerAt)) << "the tile takes the next tap";
    }
}

} // namespace
} // namespace qv::lessonroadtest
