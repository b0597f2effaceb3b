/*
 * Builds the switch event and copies it with its flag; the protected copy constructor rules out
 * std::make_shared.
 */
#include "events/WifiToggleEvent.h"

namespace qv {

WifiToggleEvent::WifiToggleEvent(std::string type, bool toggled, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable), _toggled(toggled)
{
}

std::shared_ptr<platform::Event> WifiToggleEvent::clone() const
{
    return std::shared_ptr<platform::Event>(new WifiToggleEvent(*this));
}

} // namespace qv
