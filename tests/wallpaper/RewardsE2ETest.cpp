#include <gtest/gtest.h>

#include "LessonRoadKit.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "components/TabControls.h"
#include "model/data/StickerConfig.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/movie/MovieLoader.h"
#include "views/StickersView.h"
#include "views/WallpaperView.h"
#include "views/screens/StickerMainMenu.h"
#include "views/screens/WallpaperMainMenu.h"
#include "views/screens/components/stickerBook/StickerThumb.h"
#include "views/screens/components/stickerBook/StickersBook.h"
#include "views/screens/components/stickerBook/StickersGrid.h"
#include "views/screens/components/stickerBook/WallpapersGrid.h"
#include "views/screens/components/wallpaperChooser/WallpaperBook.h"
#include "views/screens/components/wallpaperChooser/WallpaperPreview.h"
#include "wallpaper/WPController.h"

namespace qv {
namespace {

using lessonroadtest::LessonRoadE2E;

class RewardsE2E : public LessonRoadE2E {
protected:
    UserPreference annsPreferences() const
    {
        return model()->getStudentSubscriptionData()->getLoggedInStudentPreferences();
    }
    // The server's copy of Ann's preferences.
    std::string onServerPrefs() const
    {
        return lessonroadtest::rows(server->dir() / "server.db", "SELECT app_prefs FROM subscription WHERE id = 201");
    }
    void openFromHome(const char* tile)
    {
        auto home = view()->getMainMenuView();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(settle([&] { return model()->allStickersAvailable && model()->allWallPapersAvailable; }, 60000, 10))
            << tail();
        tap(*home->getScreenMainMenu()->part(tile));
        pass(1500);
    }
    void back(HeaderAndBodyScreen& panel)
    {
        auto* header = dynamic_cast<PageHeaderUI*>(panel.headerMC.get());
        ASSERT_TRUE(header && header->getLeftButton());
        tap(*header->getLeftButton());
        pass(2500);
    }
};

// Ann switches a sticker off in her sticker book and chooses the animated
// wallpaper her share unlocks; both reach the device and the server, and
// the lesson shows the wallpaper behind it with the notecard in its colour.
TEST_F(RewardsE2E, annSwitchesAStickerOffAndChoosesTheAnimatedWallpaperForHerLessons)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());

    // The sticker book: her share unlocks the first of each of her groups.
    ASSERT_NO_FATAL_FAILURE(openFromHome("btnSticker"));
    auto stickers = view()->activeViewAs<StickersView>();
    ASSERT_TRUE(stickers && stickers->getScreenMainMenu() && stickers->getScreenMainMenu()->book()) << tail();
    auto* book = stickers->getScreenMainMenu()->book();
    ASSERT_TRUE(book->grid()->created());
    StickerThumb* first = nullptr;
    for (auto* s : book->grid()->stickers())
        if (!s->isLocked() && !first)
            first = s;
    ASSERT_NE(first, nullptr) << "her share unlocks some stickers";
    ASSERT_TRUE(settle([&] { return first->loadCompleted(); }, 20000, 10))
        << "its picture loads: started " << first->loadStarted() << " file "
        << std::filesystem::exists(dir / "storage" / "stickers" / (first->stickerID() + ".gif")) << "\n" << tail();
    screenshot("sticker-book.png");
    tap(*first);
    EXPECT_EQ(first->state(), "unselected");
    EXPECT_EQ(book->getSelectedIDs(), std::vector<int>{first->id()});
    ASSERT_NO_FATAL_FAILURE(back(*stickers->getScreenMainMenu()));
    ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr; }, 10000, 10));
    EXPECT_EQ(annsPreferences().stickersOff(), std::vector<int>{first->id()}) << "stored on the device";
    ASSERT_TRUE(settle([&] { return onServerPrefs().find("stickersOff") != std::string::npos; }, 20000, 10))
        << onServerPrefs();
    pass(1000);

    // The wallpaper book: the animated tab holds the one her share unlocks.
    ASSERT_NO_FATAL_FAILURE(openFromHome("btnWallpaper"));
    auto chooser = view()->activeViewAs<WallpaperView>();
    ASSERT_TRUE(chooser && chooser->getScreenMainMenu() && chooser->getScreenMainMenu()->book()) << tail();
    auto* wallpapers = chooser->getScreenMainMenu()->book();
    EXPECT_TRUE(wallpapers->plainTab()->isSelected()) << "the plain wallpapers first";
    tap(*wallpapers->buddyTab()->movie());
    pass(500);
    auto* ocean = wallpapers->preview("WP_OCEAN");
    ASSERT_NE(ocean, nullptr);
    EXPECT_FALSE(ocean->isLocked());
    EXPECT_TRUE(wallpapers->preview("WP_OWL")->isLocked());
    tap(*ocean);
    ASSERT_TRUE(settle([&] { return ocean->isSelected(); }, 20000, 10)) << "marked once saved\n" << tail();
    screenshot("wallpaper-book.png");
    EXPECT_EQ(annsPreferences().wallpaper(), "WP_OCEAN");
    EXPECT_EQ(annsPreferences().wallpaperExt(), "swf");
    EXPECT_EQ(annsPreferences().wallpaperColor(), 0x3A7BD5);
    ASSERT_NO_FATAL_FAILURE(back(*chooser->getScreenMainMenu()));
    ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr; }, 10000, 10));
    ASSERT_TRUE(settle([&] { return onServerPrefs().find("WP_OCEAN") != std::string::npos; }, 20000, 10));

    // Lesson 1: the movie behind the lesson, the card in its colour, the
    // switched-off sticker never among the card's.
    ASSERT_TRUE(settle([&] { return WPController::getInstance().movie() != nullptr; }, 20000, 10)) << tail();
    ASSERT_NO_FATAL_FAILURE(openLessonOneFromTheBook());
    auto movie = WPController::getInstance().movie();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(WPController::getInstance().wallpaperLoader()->parent()
                == &lessonScreen()->layer("wallpaperContainer"));
    for (const auto& s : card().genderStickers())
        EXPECT_NE(s->id, first->id()) << "a switched-off sticker is never given";
    const int frame = movie->currentFrame();
    pass(1000);
    EXPECT_NE(movie->currentFrame(), frame) << "the animated wallpaper plays";
    EXPECT_FALSE(WPController::getInstance().reactions().isInteractive()) << "this course's buddies never react";
    screenshot("lesson-animated-wallpaper.png");
}

} // namespace
} // namespace qv
