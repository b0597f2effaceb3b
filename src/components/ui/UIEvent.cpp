/*
 * Passes its arguments on to ValueEvent; clone uses plain new because make_shared cannot reach the
 * protected copy constructor.
 */
#include "components/ui/UIEvent.h"

namespace qv {

UIEvent::UIEvent(std::string type, bool bubbles, bool cancelable, std::any data)
    : ValueEvent(std::move(type), std::move(data), bubbles, cancelable)
{
}

std::shared_ptr<platform::Event> UIEvent::clone() const
{
    return std::shared_ptr<platform::Event>(new UIEvent(*this));
}

} // namespace qv
