/*
 * Builds the event, copies it for relaying and describes it as text, with its data written out as
 * JSON.
 */
#include "events/EventExtended.h"

#include "platform/codec/Json.h"

namespace qv {

EventExtended::EventExtended(std::string type, bool bubbles, bool cancelable, std::shared_ptr<Json> data)
    : Event(std::move(type), bubbles, cancelable), data(std::move(data))
{
}

std::shared_ptr<platform::Event> EventExtended::clone() const
{
    // The copy constructor is protected, so std::make_shared could not reach it; new inside the
    // member can.
    return std::shared_ptr<platform::Event>(new EventExtended(*this));
}

std::string EventExtended::toString() const
{
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return "[EventExtended type=\"" + type() + "\" bubbles=" + flag(bubbles()) + " cancelable=" +
           flag(cancelable()) + " eventPhase=" + std::to_string(static_cast<int>(eventPhase())) +
           " data=" + (data ? data->dump() : "null") + "]";
}

} // namespace qv
