#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"
#include "skins/Skin.h"

namespace qv::platform {
class Container;
class LayoutGroup;
class PixelBuffer;
class ScreenNavigator;
class Shape;
class Stage;
} // namespace qv::platform

namespace qv {

// The skin of the application object: the screen navigator on top, the
// content group beneath it and, at the bottom, a backdrop tiled from the logo
// pattern over the whole stage, drawn when the navigator enters the stage and
// again on every resize of that stage. The bands a fitted navigator leaves
// free show the pattern.
class MobileBackground : public Skin {
public:
    static constexpr const char* SKIN_NAME = "MobileBackground";

    // navigator: the shell's navigator, or a new one when null; pattern: the
    // tile, or the logo pattern of the clip library when null.
    explicit MobileBackground(std::shared_ptr<platform::ScreenNavigator> navigator = nullptr,
                              std::shared_ptr<platform::PixelBuffer> pattern = nullptr);
    ~MobileBackground() override;

    platform::Container& bgContainer() const { return *_bgContainer; }
    platform::LayoutGroup& contentGroup() const { return *_contentGroup; }
    platform::ScreenNavigator& navigator() const { return *_navigator; }
    const std::shared_ptr<platform::ScreenNavigator>& navigatorShared() const { return _navigator; }
    platform::Shape& background() const { return *_background; }
    const std::shared_ptr<platform::PixelBuffer>& bgBitmap() const { return _bgBitmap; }
    platform::Stage* sys() const;

    void redraw();

private:
    void navigatorAdded();

    std::shared_ptr<platform::Container> _bgContainer;
    std::shared_ptr<platform::LayoutGroup> _contentGroup;
    std::shared_ptr<platform::ScreenNavigator> _navigator;
    std::shared_ptr<platform::PixelBuffer> _bgBitmap;
    std::shared_ptr<platform::Shape> _background;
    std::weak_ptr<platform::EventDispatcher> _sys;
    platform::ListenerScope _navigatorListeners; // until the navigator is on the stage
    platform::ListenerScope _stageListeners;
};

} // namespace qv
