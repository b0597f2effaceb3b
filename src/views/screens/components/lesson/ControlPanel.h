#pragma once

#include <memory>

#include "components/ui/display/IDisposable.h"
#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class ToggleButton;

// The four toggles at the top right of the lesson screen over the design
// clip "ControlPanelUI". It only shows the buttons' states and announces
// presses with plain events of its own; the lesson screen and the
// controller decide when each button may be used.
class ControlPanel : public platform::Container, public display::IDisposable {
public:
    static constexpr const char* CLIP_CLASS = "ControlPanelUI";
    static constexpr const char* OPEN_NAVIGATION = "ControlPanel.OPEN_NAVIGATION";
    static constexpr const char* CLOSE_NAVIGATION = "ControlPanel.CLOSE_NAVIGATION";
    static constexpr const char* OPEN_SCRATCHPAD = "ControlPanel.OPEN_SCRATCHPAD";
    static constexpr const char* CLOSE_SCRATCHPAD = "ControlPanel.CLOSE_SCRATCHPAD";
    static constexpr const char* OPEN_WALLPAPERS = "ControlPanel.OPEN_WALLPAPERS";

    // Made over a fresh "ControlPanelUI" of the clip library, open.
    static std::shared_ptr<ControlPanel> create();
    ~ControlPanel() override;

    // true: the button is up (and takes presses again); false: disabled.
    void setProblemsButtonEnabled(bool flag);
    void setScratchPadButtonEnabled(bool flag);
    void setWallpapersButtonEnabled(bool flag);
    // true: down; false: up (and takes presses again).
    void setScratchPadButtonDown(bool flag);
    void setNavigationButtonDown(bool flag);
    // Nothing calls it: the Controls button is locked, so the panel stays open.
    void togglePanel();
    bool panelOpen() const { return _panelOpen; }
    void dispose() override;

    ToggleButton* controlsButton() const { return _controlsButton.get(); }
    ToggleButton* problemsButton() const { return _problemsButton.get(); }
    ToggleButton* scratchpadButton() const { return _scratchpadButton.get(); }
    ToggleButton* wallpapersButton() const { return _wallpapersButton.get(); }
    const std::shared_ptr<platform::Clip>& panelClip() const { return _clip; }

private:
    ControlPanel() = default;
    void build();
    void setOpen(bool open);
    void send(const char* name);
    static void setUp(ToggleButton* button, bool up);

    std::shared_ptr<platform::Clip> _clip;
    std::shared_ptr<platform::DisplayItem> _backgroundOpen;
    std::shared_ptr<platform::DisplayItem> _backgroundClosed;
    std::shared_ptr<ToggleButton> _controlsButton;
    std::shared_ptr<ToggleButton> _problemsButton;
    std::shared_ptr<ToggleButton> _scratchpadButton;
    std::shared_ptr<ToggleButton> _wallpapersButton;
    bool _panelOpen = false;
    bool _disposed = false;
    platform::ListenerScope _listeners;
};

} // namespace qv
