/*
 * Holds the reader's settings as one JSON object, with the host's callbacks beside it. The getters
 * work out their value from the object at each call, and the three setters write into that same
 * object, so a change shows at the next read. Copies are independent in their data, which lets the
 * reader change its stage size or mode without altering the object the host passed in. Defaults
 * for simple settings stand in the getters here, those for grouped ones mostly in the source file.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ebook/utils/Padding.h"
#include "platform/codec/Json.h"
#include "platform/display/Geometry.h"

namespace qv {
class PopupManager;
}

namespace qv::ebook {

// The textbook component's settings: a private copy of one plain settings
// object with every missing value read as its default. The handlers are kept
// apart (functions are no JSON).
class EBookConfig {
public:
    // Any of these may be left empty. Apart from saveUserData, the getters return them as they
    // are, so the caller must test before calling.
    struct Handlers {
        std::function<void()> back;
        // iconOnly asks for the keyboard's icon alone instead of the full keyboard.
        std::function<void(bool iconOnly)> keyOpen;
        std::function<void()> keyClose;
        std::function<void(const Json& data)> saveUserData;
        std::function<void()> print;
        // Hosted: the application's popup manager, when it has one.
        std::function<std::shared_ptr<PopupManager>()> popups;
    };
    using PopupsSource = std::function<std::shared_ptr<PopupManager>()>;
    // The size the reader is laid out in. EBook::fit() divides the stage by it: 960 x 550 gives a
    // scale of 0.5 both ways.
    static constexpr double WIDTH = 1920;
    static constexpr double HEIGHT = 1100;

    explicit EBookConfig(const Json& settings = Json::object(), Handlers handlers = {});

    // The data is copied in full. The handlers are copied as well, but whatever they point to
    // stays shared.
    EBookConfig clone() const { return *this; }
    // A copy of the stored values without the handlers; defaults for missing settings are not
    // filled in.
    Json toObject() const { return _data; }

    platform::Rect stageSize() const;
    void setStageSize(double width, double height);
    bool fitScreen() const { return flag("fitScreen", true); }
    // EBook uses this only when fitScreen is off.
    double defaultScale() const { return number("defaultScale", 0.5); }
    // true: the backdrop clip; false: an invisible rectangle; a text: a design class.
    Json background() const;
    // EBook tests for "top" alone; any other text centres the reader vertically.
    std::string align() const;
    Padding padding() const;
    platform::Point offset() const;
    // Read from the data each time, so toParents() and toStudents() show here at once.
    bool parentMode() const { return flag("parentMode", false); }
    void toParents() { _data["parentMode"] = true; }
    void toStudents() { _data["parentMode"] = false; }
    bool standalone() const { return flag("standalone", false); }
    bool mobile() const { return flag("mobile", false); }
    // A fraction is cut off, not rounded. Without the setting the index is -1.
    int startIndex() const { return static_cast<int>(number("startIndex", -1)); }
    bool autoLaunch() const { return flag("autoLaunch", true); }
    // Seconds from the moment the reader is hidden until it disposes of itself; a negative number
    // means it does not.
    double autoDispose() const { return number("autoDispose", 60); }
    bool muted() const { return flag("muted", false); }
    // Whether the host's device offers printing; a reader with no host says yes.
    bool printing() const { return flag("printing", true); }
    // JSON null when the host supplied none.
    Json userData() const;
    bool isTest() const { return flag("test", false); }
    // This and the other paths are empty strings when unset.
    std::string configPath() const { return path("config"); }
    std::string moviesPath() const { return path("movies"); }
    std::string userDataPath() const { return path("userData"); }
    std::string saveUserDataPath() const { return path("saveUserData"); }
    std::string saveHighlightsPath() const { return path("saveHighlights"); }

    // May be empty, as may the other handlers returned by reference; EBook tests them before each
    // call.
    const std::function<void()>& backHandler() const { return _handlers.back; }
    const std::function<void(bool)>& keyOpenHandler() const { return _handlers.keyOpen; }
    const std::function<void()>& keyCloseHandler() const { return _handlers.keyClose; }
    // Never empty: a handler that does nothing when none was given.
    std::function<void(const Json&)> saveUserDataHandler() const;
    const std::function<void()>& printHandler() const { return _handlers.print; }
    const PopupsSource& popupsSource() const { return _handlers.popups; }

    platform::Point tutorialsOffset() const;
    double highlightsDelay() const { return groupNumber("highlights", "tapDelay", 1); }
    bool highlightsMultiline() const { return groupFlag("highlights", "multiline", false); }
    bool highlightsUnder() const { return groupFlag("highlights", "underlayer", true); }
    // Cut down to a whole number, like startIndex().
    int highlightsUnderlayers() const { return static_cast<int>(groupNumber("highlights", "underlayers", 2)); }
    double highlightsAlpha() const { return groupNumber("highlights", "alpha", 1); }
    double highlightsMarker() const { return groupNumber("highlights", "markerHeight", 9.5); }
    bool highlightsLimited() const { return groupFlag("highlights", "markerLimited", false); }
    std::vector<uint32_t> highlightsColors() const;
    bool searchMultiline() const { return groupFlag("search", "multiline", true); }
    bool searchHardKeyboard() const { return groupFlag("search", "hardKeyboard", true); }
    bool searchSoftKeyboard() const { return groupFlag("search", "softKeyboard", true); }
    std::string searchDelimiter() const;
    platform::Rect size() const { return {0, 0, WIDTH, HEIGHT}; }

private:
    // These helpers return the fallback for a missing, null or wrongly typed value. The group
    // versions look one level deeper, so a missing group gives the fallback too.
    bool flag(const char* key, bool fallback) const;
    double number(const char* key, double fallback) const;
    bool groupFlag(const char* group, const char* key, bool fallback) const;
    double groupNumber(const char* group, const char* key, double fallback) const;
    std::string path(const char* key) const;

    // Always a JSON object: the constructor replaces anything else, and the setters only assign
    // members of it.
    Json _data;
    Handlers _handlers;
};

} // namespace qv::ebook
