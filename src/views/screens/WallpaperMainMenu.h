#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;
class Subscription;
class UIbutton;
class WallpaperBook;
class UserPreference;
class WallpaperConfig;

// The wallpaper chooser's panel and the rule that decides which wallpapers
// the student has unlocked, per gender group, from the enrolment's share
// and the wallpapers newly earned.
class WallpaperMainMenu : public HeaderAndBodyScreen {
public:
    using WallpaperPtr = std::shared_ptr<WallpaperConfig>;

    struct WPGenders {
        std::vector<WallpaperPtr> girls, boys, neutral;
        size_t size() const { return girls.size() + boys.size() + neutral.size(); }
    };
    struct WPLocked {
        int girls = 0, boys = 0, neutral = 0;
        WPLocked(int boys, int girls, int neutral) : girls(girls), boys(boys), neutral(neutral) {}
        std::string toString() const;
    };
    struct WPCategories {
        std::vector<WallpaperPtr> news, unlocked, locked;
        std::vector<WallpaperPtr> result() const;
    };

    static constexpr const char* BODY_CLASS = "Wallpapers";

    WallpaperMainMenu(std::shared_ptr<AssetContainer> holder);
    ~WallpaperMainMenu() override;

    // Prepares the lists; sends EVENT_VIEW_WALLPAPER_VIEWED when some are new.
    void setData(std::vector<WallpaperPtr> wallpapers, const UserPreference& prefs,
                 std::shared_ptr<Subscription> subscription);
    // Sorts the groups into the categories; whether the current wallpaper was met.
    static bool categoriesSort(const WPGenders& groups, const WPLocked& counts, WPCategories& categories,
                               const UserPreference& prefs, const std::string& current, bool sorting);

    const std::vector<WallpaperPtr>& wallpaperdata() const { return _wallpaperdata; }
    const std::vector<WallpaperPtr>& buddydata() const { return _buddydata; }
    bool isDefaultWallpaper() const { return _isDefaultWallpaper; }
    // The names of the unlocked wallpapers of both lists.
    std::set<std::string> unlockedNames() const;
    // Puts the body on the holder and fills the book.
    void init() override;
    WallpaperBook* book() const { return _book.get(); }
    // The body's Back; null before init or without its clip.
    UIbutton* backButton() const { return _back.get(); }
    // The chosen wallpaper is saved: the book marks it.
    void choiceSaved();
    void dispose();
    // A choice of the book: sent on only for an unlocked wallpaper.
    void chosen(const std::string& name);
    // For a host that asks the book which name was picked; the choice itself arrives as an event.
    const std::string& chosenWallpaper() const { return _chosenWallpaper; }
    // The record of the wallpaper chosen last, or null.
    WallpaperPtr getChosenWallpaperItem() const;

protected:
    double bodyHeight() const override;

private:
    std::shared_ptr<AssetContainer> _holder;
    std::unique_ptr<UserPreference> _prefs;
    std::string _chosenWallpaper;
    std::vector<WallpaperPtr> _combinedData, _wallpaperdata, _buddydata;
    bool _isDefaultWallpaper = false;
    std::shared_ptr<WallpaperBook> _book;
    std::shared_ptr<UIbutton> _back;
    platform::ListenerScope _bookListeners;
};

} // namespace qv
