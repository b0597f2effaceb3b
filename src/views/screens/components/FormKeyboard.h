#pragma once

#include <functional>
#include <memory>

#include "platform/events/ListenerScope.h"

namespace qv {

class FauxTextInputs;
class QVFullKeyboard;
struct ScreenServices;

// Ties a form's faux text inputs to the full on-screen keyboard: the
// keyboard's delete and tab keys edit and move, every other key types; after
// each key (on-screen or hardware) onKey runs, and Enter runs onEnter. The
// keyboard's listeners go with hide() and with this object. The keyboard
// and its icon are the popups of the form's services (ScreenServices.h).
class FormKeyboard {
public:
    FormKeyboard(std::shared_ptr<FauxTextInputs> inputs, std::function<void()> onKey, std::function<void()> onEnter,
                 std::shared_ptr<ScreenServices> services);
    ~FormKeyboard();
    FormKeyboard(const FormKeyboard&) = delete;
    FormKeyboard& operator=(const FormKeyboard&) = delete;

    // true: the full keyboard routed to these inputs, the icon hidden; false:
    // the keyboard hidden and, when showIcon, the keyboard icon shown.
    void show(bool on, bool showIcon = true);
    // Stops every routing and hides both keyboard and icon.
    void release();
    bool showing() const { return _keyboard.lock() != nullptr; }

private:
    void dropKeyboard();
    void keyboardKey();

    std::shared_ptr<FauxTextInputs> _inputs;
    std::function<void()> _onKey;
    std::function<void()> _onEnter;
    std::shared_ptr<ScreenServices> _services;
    std::weak_ptr<QVFullKeyboard> _keyboard;
    bool _released = false;
    platform::ListenerScope _inputListeners;
    platform::ListenerScope _keyboardListeners;
};

} // namespace qv
