#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv {

class Scroller;
class TabControls;
class UserPreference;
class WallpaperConfig;
class WallpaperPreview;
class WallpapersGrid;

namespace platform {
class Clip;
}

// The wallpaper chooser's book: a tab of plain wallpapers and one of
// animated ones, each a scrolling grid of previews with the current
// wallpaper marked. A tap on another unlocked preview asks for it; the
// mark moves only once the choice is saved (choiceSaved).
class WallpaperBook : public QVBaseClass {
public:
    static constexpr const char* EVENT_WALLPAPER_CHOSEN = "EVENT_WALLPAPER_CHOSEN";
    using WallpaperPtr = std::shared_ptr<WallpaperConfig>;

    WallpaperBook(std::shared_ptr<platform::Clip> book, const UserPreference& prefs);
    ~WallpaperBook() override;

    std::string thumbdirWP, thumbdirBuddy;
    const std::optional<std::string>& chosen() const { return _chosen; }
    void setChosen(const std::string& name) { _chosen = name; }
    void setChosenWallpaper(bool flag) { _chosenWallpaper = flag; }
    // The wallpaper asked for by the last tap, until it is saved or refused.
    const std::optional<std::string>& requested() const { return _requested; }
    // The choice asked for is saved: the mark moves to it.
    void choiceSaved(const std::string& name);
    void populate(const std::vector<WallpaperPtr>& wallpapers, bool buddyList);

    TabControls* plainTab() const { return _plainTab.get(); }
    TabControls* buddyTab() const { return _buddyTab.get(); }
    WallpapersGrid* grid(bool buddyList) const { return buddyList ? _buddyGrid.get() : _plainGrid.get(); }
    Scroller* pane(bool buddyList) const { return buddyList ? _buddyPane.get() : _plainPane.get(); }
    WallpaperPreview* preview(const std::string& name) const;

private:
    void tapped(const std::string& name);
    void tabChanged();
    void startingTab();

    std::shared_ptr<platform::Clip> _book;
    std::unique_ptr<UserPreference> _prefs;
    std::optional<std::string> _chosen;
    std::optional<std::string> _requested;
    bool _chosenWallpaper = false;
    bool _noBuddies = true;
    std::shared_ptr<TabControls> _tab1, _tab2, _plainTab, _buddyTab;
    std::shared_ptr<WallpapersGrid> _buddyGrid, _plainGrid;
    std::shared_ptr<Scroller> _buddyPane, _plainPane;
    WallpaperPreview* _indicated = nullptr;
    platform::ListenerScope _listeners;
    platform::ListenerScope _gridListeners;
};

} // namespace qv
