/*
 * Copies events for sending again: a clone takes the type, flags and data but starts with cleared
 * send state.
 */
#include "platform/events/Event.h"

namespace qv::platform {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable)
{
}

Event::Event(const Event& other)
    : _type(other._type), _bubbles(other._bubbles), _cancelable(other._cancelable)
{
}

std::shared_ptr<Event> Event::clone() const { return std::shared_ptr<Event>(new Event(*this)); }

// Leaves _sent as it is; dispatchEvent sets it right after, and it decides whether the next send
// needs a clone.
void Event::resetDispatchState()
{
    _target = _currentTarget = nullptr;
    _phase = EventPhase::None;
    _stopped = _stoppedImmediate = _defaultPrevented = false;
}

ValueEvent::ValueEvent(std::string type, std::any value, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable), _value(std::move(value))
{
}

std::shared_ptr<Event> ValueEvent::clone() const { return std::shared_ptr<Event>(new ValueEvent(*this)); }

} // namespace qv::platform
