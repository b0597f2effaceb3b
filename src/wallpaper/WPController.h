#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/valueobjects/UserPreference.h"
#include "platform/core/LifeToken.h"
#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"
#include "wallpaper/WallpaperReactions.h"

namespace qv {

class IWallpaperNotecard;
class WallpaperConfig;

namespace platform {
class Clip;
class MovieLoader;
} // namespace platform

// The one wallpaper controller: loads the student's wallpaper (a picture or
// a data-only movie of the storage folder) for the lesson screen, dyes the
// lesson's notecard and owns the wallpaper's buddy.
class WPController : public QVBaseClass {
public:
    using Table = std::function<std::vector<std::shared_ptr<WallpaperConfig>>()>;
    using Callback = std::function<void()>;

    static WPController& getInstance();
    static bool exists();
    // Ends the run's controller (the view manager's end; tests).
    static void destroyInstance();
    ~WPController() override;

    void loadWallpaper(const UserPreference& prefs);
    void loadNewWallPaper(Callback callback = nullptr);
    void init(const UserPreference& prefs);
    void initReactions();
    // For a host that wants the wallpaper gone without loading another; nothing needs that yet.
    void unloadWallpaper();
    bool isStaticBackground() const;

    const std::optional<UserPreference>& userPreference() const { return _userPreference; }
    void setUserPreference(const UserPreference& prefs) { _userPreference = prefs; }
    // A movie wallpaper's loader, or a picture's holder ("wallpaperShape").
    const std::shared_ptr<platform::MovieLoader>& wallpaperLoader() const { return _wallpaperLoader; }
    const std::shared_ptr<platform::Container>& wallpaperShape() const { return _wallpaperShape; }
    // What the lesson screen puts behind the lesson: the picture or the movie.
    std::shared_ptr<platform::DisplayItem> wallpaperItem() const;
    // The loaded movie's root clip, or null.
    std::shared_ptr<platform::Clip> movie() const;
    WallpaperReactions& reactions() { return _reactions; }
    const std::string& wallpaperName() const { return _wallpaperName; }
    bool useReactions() const { return _useReactions; }
    bool isPlayingBackgroundAudio() const { return _isPlayingBackgroundAudio; }
    void setPlayingBackgroundAudio(bool on) { _isPlayingBackgroundAudio = on; }

    // The course's wallpaper table that names resolve through; none until
    // the application hands the model's course data.
    void setWallpaperTable(Table table) { _table = std::move(table); }
    // The open lesson's notecard, dyed while it lives (its session holds it)
    // until another lesson's takes its place; none: no card is dyed.
    void dyeNotecardOf(std::weak_ptr<IWallpaperNotecard> notecard);
    // The colour the notecard is dyed (for a lesson screen without one).
    static bool isPlainFileName(const std::string& name);
    // The name and extension to load for these preferences: the course's
    // own wallpaper of that name and kind, or the default.
    std::pair<std::string, std::string> chooseWallpaper(const UserPreference& prefs) const;

private:
    WPController();
    void dyeNotecard();
    void loaded();
    void pictureRead(int load, bool ok, const std::string& bytes, const std::string& message);

    std::optional<UserPreference> _userPreference;
    std::shared_ptr<platform::MovieLoader> _wallpaperLoader;
    std::shared_ptr<platform::Container> _wallpaperShape;
    WallpaperReactions _reactions;
    std::string _wallpaperName;
    bool _isPlayingBackgroundAudio = false;
    Callback _loadNewWPCallback;
    bool _useReactions = false;
    bool _picture = false;
    int _load = 0;
    Table _table;
    std::weak_ptr<IWallpaperNotecard> _notecard;
    platform::ListenerScope _loaderListeners;
    LifeToken _life;
};

} // namespace qv
