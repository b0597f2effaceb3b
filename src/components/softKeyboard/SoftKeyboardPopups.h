#pragma once

#include <functional>
#include <memory>

#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class QVFullKeyboard;

// The full keyboard's side of the popup manager: showing a new keyboard that
// slides up, closing it, and remembering whether a close took an open one
// down. The manager holds one and forwards its keyboard operations; what it
// knows of screens comes in through the context.
class SoftKeyboardPopups {
public:
    struct Context {
        // The active screen, or the application when there is none.
        std::function<std::shared_ptr<platform::Container>()> currentContainer;
        std::function<double()> minScaleRatio = [] { return 1.0; };
        std::function<bool()> lowQuality = [] { return false; };
        // An item's rectangle in the screen navigator's coordinates.
        std::function<platform::Rect(const platform::DisplayItem&)> rootRect;
        // After the keyboard's own Close key took it down (the manager shows its icon).
        std::function<void()> closedByKey;
    };

    static constexpr double STAGE_WIDTH = 960;
    static constexpr double STAGE_HEIGHT = 550;
    static constexpr double MARGIN = 10;
    static constexpr double SLIDE_SECONDS = 0.8;

    explicit SoftKeyboardPopups(Context context);
    ~SoftKeyboardPopups();

    // A keyboard already shown is taken down first, listeners and all.
    void showFullKeyboard(bool show, const platform::DisplayItem* below = nullptr,
                          std::shared_ptr<platform::Container> container = nullptr);
    void closeFullKeyboard();
    bool isFullKeyboardActive() const { return _popupKeyboardFull != nullptr; }
    bool isKeyboardRestoreRequired() const { return _isFullKeyboardClosed; }
    const std::shared_ptr<QVFullKeyboard>& popupKeyboardFull() const { return _popupKeyboardFull; }

private:
    Context _context;
    std::shared_ptr<QVFullKeyboard> _popupKeyboardFull;
    std::weak_ptr<platform::Container> _containerFullKeyboard;
    bool _isFullKeyboardClosed = false;
    platform::ListenerScope _closeListener; // on the full keyboard
};

} // namespace qv
