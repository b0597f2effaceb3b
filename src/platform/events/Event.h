#pragma once

#include <any>
#include <memory>
#include <string>

namespace qv::platform {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// A named event. Sending an event that was sent before sends its clone, so a
// listener may re-send the event it received.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }

    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }
    EventPhase eventPhase() const { return _phase; }

    void stopPropagation() { _stopped = true; }
    void stopImmediatePropagation() { _stopped = _stoppedImmediate = true; }
    bool isPropagationStopped() const { return _stopped; }
    bool isImmediatePropagationStopped() const { return _stoppedImmediate; }

    // Only a cancelable event can be prevented.
    void preventDefault()
    {
        if (_cancelable)
            _defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return _defaultPrevented; }

    // A fresh copy with the same type, flags and data, not yet sent.
    virtual std::shared_ptr<Event> clone() const;

protected:
    Event(const Event& other);

private:
    friend class EventDispatcher;
    void resetDispatchState();

    std::string _type;
    bool _bubbles = false;
    bool _cancelable = false;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    EventPhase _phase = EventPhase::None;
    bool _stopped = false;
    bool _stoppedImmediate = false;
    bool _defaultPrevented = false;
    bool _sent = false;
};

// An event that carries one data value.
class ValueEvent : public Event {
public:
    ValueEvent(std::string type, std::any value, bool bubbles = false, bool cancelable = false);

    const std::any& value() const { return _value; }
    void setValue(std::any value) { _value = std::move(value); }

    // The value as T, or nullptr when it holds something else.
    template <typename T>
    const T* valueAs() const
    {
        return std::any_cast<T>(&_value);
    }

    std::shared_ptr<Event> clone() const override;

protected:
    ValueEvent(const ValueEvent& other) = default;

private:
    std::any _value;
};

} // namespace qv::platform
