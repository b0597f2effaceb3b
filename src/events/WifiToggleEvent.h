#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "constants/QVEvents.h"
#include "platform/events/Event.h"

namespace qv {

// The Wi-Fi-only downloads switch of the student settings changed.
class WifiToggleEvent : public platform::Event {
public:
    static constexpr std::string_view TOGGLE = QVEvents::TOGGLE;

    // The flag comes second, before bubbles and cancelable.
    WifiToggleEvent(std::string type, bool toggled, bool bubbles = false, bool cancelable = false);

    // true: download only over Wi-Fi.
    bool toggled() const { return _toggled; }

    std::shared_ptr<platform::Event> clone() const override;

protected:
    WifiToggleEvent(const WifiToggleEvent& other) = default;

private:
    bool _toggled = false;
};

} // namespace qv
