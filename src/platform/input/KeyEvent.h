#pragma once

#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"

namespace qv::platform {

// A key going down or up, sent to the focused item (or the stage) and bubbling.
// Cancelable: preventing a key down of the back key keeps the shell from
// acting on it.
class KeyEvent : public Event {
public:
    KeyEvent(std::string type, int keyCode, char32_t charCode, KeyModifiers modifiers, bool capsLock)
        : Event(std::move(type), true, true), _keyCode(keyCode), _charCode(charCode), _modifiers(modifiers),
          _capsLock(capsLock)
    {
    }

    int keyCode() const { return _keyCode; }
    // The character the key types (0 for none).
    char32_t charCode() const { return _charCode; }
    const KeyModifiers& modifiers() const { return _modifiers; }
    bool shiftKey() const { return _modifiers.shift; }
    bool ctrlKey() const { return _modifiers.ctrl; }
    bool altKey() const { return _modifiers.alt; }
    bool commandKey() const { return _modifiers.command; }
    // The caps-lock state of the keyboard when the key was pressed.
    bool capsLock() const { return _capsLock; }

    std::shared_ptr<Event> clone() const override { return std::shared_ptr<Event>(new KeyEvent(*this)); }

protected:
    KeyEvent(const KeyEvent& other) = default;

private:
    int _keyCode = 0;
    char32_t _charCode = 0;
    KeyModifiers _modifiers;
    bool _capsLock = false;
};

} // namespace qv::platform
