/*
 * Declares a preview whose marks and title can be changed at any time, while its picture arrives
 * later through load. The class finds its design parts by name on each use, and a part that the
 * clip lacks is simply not shown.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "platform/display/Container.h"
#include "platform/core/LifeToken.h"

namespace qv {

namespace platform {
class Clip;
class TextBox;
} // namespace platform

// One wallpaper of the book over its design clip: the thumbnail picture,
// its title and its marks (current, new, locked). A press sends a click.
class WallpaperPreview : public platform::Container {
public:
    static constexpr const char* LOCKED_LABEL = "LOCKED";
    // The thumbnail's shown size.
    static constexpr int THUMB_WIDTH = 268, THUMB_HEIGHT = 154;

    // Throws runtime_error on a null clip, so the other methods use _clip without a test.
    WallpaperPreview(std::shared_ptr<platform::Clip> clip, int n, const std::string& name, const std::string& title,
                     const std::string& folder, bool isNew, bool locked, bool selected, bool buddy);
    ~WallpaperPreview() override;

    // loadVisibles sorts by this number.
    int n() const { return _n; }
    const std::string& iid() const { return _iid; }
    bool isLocked() const { return _isLocked; }
    bool isSelected() const { return _isSelected; }
    // True from the start of an attempt, so it does not prove that a picture is on show.
    bool isLoaded() const { return _isLoaded; }
    void directory(const std::string& folder) { _thumbdir = folder; }
    // Does not rewrite the text: say has to follow to switch between LOCKED and the title.
    void lock(bool on);
    void indicate(bool on);
    void makeNew(bool on);
    void buddy(bool on) { _isBuddy = on; }
    void say(const std::string& title);
    void load(double delaySeconds);
    void preview(const std::string& name);
    const std::shared_ptr<platform::Clip>& clip() const { return _clip; }
    std::shared_ptr<platform::TextBox> titleField() const;

private:
    std::shared_ptr<platform::DisplayItem> part(const char* name) const;
    std::shared_ptr<platform::Clip> thumbnail() const;
    void pictureRead(bool ok, const std::string& bytes);

    std::shared_ptr<platform::Clip> _clip;
    int _n = 0;
    std::string _iid;
    // The last title given to say that was not empty.
    std::string _title = LOCKED_LABEL;
    std::string _thumbdir = "package/wallpapers/";
    bool _isLoaded = false;
    bool _isLocked = true;
    bool _isNew = false;
    bool _isSelected = false;
    bool _isBuddy = false;
    // Zero means that no load is pending.
    int _timer = 0;
    std::shared_ptr<platform::DisplayItem> _picture;
    platform::ListenerScope _listeners;
    LifeToken _life;
};

} // namespace qv
