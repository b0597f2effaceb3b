#pragma once

#include <cstdint>
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

// The sliding on/off switch over a design clip with a knob "toggle" (whose
// child "toggleColor" shows the state colour) and a track "background". A
// press flips it; each change is announced at once with CHANGE, before the
// knob has finished sliding. Listeners read the new state from isOn.
class OnOffToggle : public platform::EventDispatcher {
public:
    static constexpr const char* CHANGE = "change";
    static constexpr double TOGGLE_ANIMATION_DURATION = 0.4;
    static constexpr double ON_X = 34;
    static constexpr double OFF_X = -3;
    static constexpr uint32_t ON_COLOR = 0x70C123;
    static constexpr uint32_t OFF_COLOR = 0xE82E4A;

    explicit OnOffToggle(std::shared_ptr<platform::Clip> clip);
    ~OnOffToggle() override;

    // Tints the whole track with one solid colour, keeping its transparency.
    void dye(uint32_t rgb);
    // Toggles only when on differs from the current state.
    void setState(bool on, bool instant = false, bool silent = false);
    void OnToggle();
    bool isEnable() const;
    void enable(bool flag);
    // For good: presses no longer toggle, even after enable(true).
    void lock();
    bool isOn() const { return _isOn; }
    // Sets the flag only: no slide, no colour, no event.
    void setIsOn(bool on) { _isOn = on; }
    // Snaps the knob to on (sending one CHANGE to listeners still there) and
    // releases the clip. Owners that reuse the clip remove their listener first.
    void dispose();

protected:
    void doToggle(bool instant = false, bool silent = false);

    std::shared_ptr<platform::Clip> _asset;

private:
    void removePressListener();

    bool _isOn = true;
    std::shared_ptr<platform::DisplayItem> _toggleMC;
    std::shared_ptr<platform::DisplayItem> _toggleColor;
    std::shared_ptr<platform::DisplayItem> _background;
    platform::ListenerScope _pressListener;
};

} // namespace qv
