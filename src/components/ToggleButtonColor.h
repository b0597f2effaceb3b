#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "constants/Colors.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

// A two-state button whose fill "mcFill" takes one of two colours; every
// click switches the state and reports the new first-state flag to one
// callback. The fill keeps its drawn colour until the first click.
class ToggleButtonColor {
public:
    explicit ToggleButtonColor(std::shared_ptr<platform::Clip> clip);
    virtual ~ToggleButtonColor();
    ToggleButtonColor(const ToggleButtonColor&) = delete;
    ToggleButtonColor& operator=(const ToggleButtonColor&) = delete;

    // Tints the fill with one solid colour, keeping its transparency.
    void dye(uint32_t rgb);
    virtual void toggle();
    void setCallbackFunction(std::function<void(bool)> callback) { _callBackFunction = std::move(callback); }
    bool firstState() const { return _firstState; }
    // Changes no colour.
    void setFirstState(bool v) { _firstState = v; }
    uint32_t firstColor() const { return _firstColor; }
    void setFirstColor(uint32_t rgb) { _firstColor = rgb; }
    uint32_t offColor() const { return _offColor; }
    void setOffColor(uint32_t rgb) { _offColor = rgb; }

protected:
    void eventToggleClick();
    // The callback with the new flag; it runs last.
    void report();

    std::shared_ptr<platform::DisplayItem> _mcFill;
    bool _firstState = true;
    uint32_t _offColor = Colors::BUTTON_YELLOW;
    std::function<void(bool)> _callBackFunction;
    uint32_t _firstColor = Colors::BUTTON_GREEN;

private:
    std::shared_ptr<platform::Clip> _clip;
    platform::ListenerScope _listeners; // on the clip
};

} // namespace qv
