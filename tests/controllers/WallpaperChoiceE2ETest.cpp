// Ann's wallpaper book against the course server on loopback: a wallpaper
// whose picture is on the device is chosen and stored on both sides; one
// whose picture has gone from the device is refused with a message and
// nothing is stored.

#include <filesystem>

#include "ParentAreaKit.h"
#include "views/WallpaperView.h"
#include "views/screens/WallpaperMainMenu.h"
#include "views/screens/components/wallpaperChooser/WallpaperBook.h"
#include "views/screens/components/wallpaperChooser/WallpaperPreview.h"

using namespace qv;
using namespace qv::lessonroadtest;
using namespace qv::parentareatest;

namespace {

class WallpaperChoiceE2E : public ParentAreaE2E {
protected:
    // Ann's home, every wallpaper downloaded, then her wallpaper book.
    WallpaperBook* openTheBook()
    {
        EXPECT_TRUE(signInStudent(1, "apple")) << shownText() << "\n" << tail();
        auto home = view()->getMainMenuView();
        if (!home)
            return nullptr;
        EXPECT_TRUE(settle([&] { return model()->allWallPapersAvailable; }, 60000, 10)) << tail();
        tap(*home->getScreenMainMenu()->part("btnWallpaper"));
        pass(1500);
        auto chooser = view()->activeViewAs<WallpaperView>();
        return chooser && chooser->getScreenMainMenu() ? chooser->getScreenMainMenu()->book() : nullptr;
    }
    std::string annsWallpaper(const std::string& prefs) const
    {
        return UserPreference::fromURLEncodedJSON(prefs).wallpaper();
    }
};

} // namespace

TEST_F(WallpaperChoiceE2E, aWallpaperWhosePictureHasGoneFromTheDeviceIsRefusedAndNothingIsStored)
{
    // The server's account unlocks every plain wallpaper for Ann.
    sqlRun(server->dir() / "server.db", "UPDATE subscription SET unlock_wallpapers = 1 WHERE id = 201");
    startToSelector();
    auto* book = openTheBook();
    ASSERT_NE(book, nullptr) << tail();
    auto* sunset = book->preview("WP_SUNSET");
    auto* forest = book->preview("WP_FOREST");
    ASSERT_TRUE(sunset && forest);
    ASSERT_FALSE(sunset->isLocked());
    ASSERT_FALSE(forest->isLocked());
    ASSERT_FALSE(sunset->isSelected());

    // The sunset's picture goes from the device (its thumbnail stays).
    const fs::path picture = dir / "storage" / std::string(Config::LOCAL_WALLPAPER_DOWNLOADS) / "WP_SUNSET.jpg";
    ASSERT_TRUE(fs::exists(picture));
    fs::remove(picture);
    const std::string localBefore = localPrefs(201);
    const std::string serverBefore = serverPrefs(201);
    const int saves = server->served("save_preferences");
    tap(*sunset);
    EXPECT_TRUE(settle([&] { return popups()->showingPopup(); }, 5000, 10)) << "the refusal is told";
    pass(800);
    EXPECT_EQ(shownText(), std::string(UIMessages::ALERT_WALLPAPER_NOT_DOWNLOADED));
    if (popups()->showingPopup()) {
        ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    }
    pass(1000);
    EXPECT_FALSE(sunset->isSelected());
    EXPECT_EQ(localPrefs(201), localBefore) << "nothing stored on the device";
    EXPECT_EQ(serverPrefs(201), serverBefore) << "nothing stored on the server";
    EXPECT_EQ(server->served("save_preferences"), saves);

    // The forest's picture is there: chosen, and stored on both sides.
    tap(*forest);
    ASSERT_TRUE(settle([&] { return forest->isSelected(); }, 20000, 10)) << "marked once saved\n" << tail();
    EXPECT_EQ(annsWallpaper(QVString::conditionalDecode(localPrefs(201))), "WP_FOREST");
    EXPECT_TRUE(settle([&] { return annsWallpaper(serverPrefs(201)) == "WP_FOREST"; }, 20000, 10)) << serverPrefs(201);
    app.reset();
}
