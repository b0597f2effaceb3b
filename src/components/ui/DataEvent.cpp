/*
 * Passes type and data on to ValueEvent; clone uses new because std::make_shared cannot reach the
 * protected copy constructor.
 */
#include "components/ui/DataEvent.h"

namespace qv {

DataEvent::DataEvent(std::string type, bool bubbles, bool cancelable, std::any data)
    : ValueEvent(std::move(type), std::move(data), bubbles, cancelable)
{
}

std::shared_ptr<platform::Event> DataEvent::clone() const
{
    return std::shared_ptr<platform::Event>(new DataEvent(*this));
}

} // namespace qv
