/*
 * Passes keys from the popups' full keyboard to a form's inputs. show(true) starts the keyboard
 * and listens to it, keyboardKey turns each key into a processKeyChar call, and show(false) or
 * release cuts the link. The inputs' own events are listened to from the constructor on, so they
 * reach the form while the keyboard is hidden too.
 */
#include "views/screens/components/FormKeyboard.h"

#include "components/FauxTextInputs.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "popups/PopupManager.h"
#include "views/base/ScreenServices.h"

namespace qv {

namespace {

constexpr int KEY_DELETE = 46;
constexpr int KEY_TAB = 9;

} // namespace

FormKeyboard::FormKeyboard(std::shared_ptr<FauxTextInputs> inputs, std::function<void()> onKey,
                           std::function<void()> onEnter, std::shared_ptr<ScreenServices> services)
    : _inputs(std::move(inputs)), _onKey(std::move(onKey)), _onEnter(std::move(onEnter)), _services(std::move(services))
{
    if (!_inputs)
        return;
    _inputListeners.listen(*_inputs, FauxTextInputs::EVENT_KEY_PRESS, [this](platform::Event&) {
        if (_onKey)
            _onKey();
    });
    _inputListeners.listen(*_inputs, FauxTextInputs::EVENT_ENTER_PRESS, [this](platform::Event&) {
        if (_onEnter)
            _onEnter();
    });
}

FormKeyboard::~FormKeyboard()
{
    dropKeyboard();
    _inputListeners.clear();
}

void FormKeyboard::dropKeyboard()
{
    _keyboardListeners.clear();
    _keyboard.reset();
}

void FormKeyboard::show(bool on, bool showIcon)
{
    if (_released)
        return;
    auto manager = ScreenServices::orNone(_services).popups();
    if (!manager)
        return;
    // Old listeners go before new ones are added, so a second show(true) does not make each key
    // count twice.
    dropKeyboard();
    if (!on) {
        manager->showFullKeyboard(false);
        if (showIcon)
            manager->showKeyboardIcon(true);
        return;
    }
    manager->showFullKeyboard(true);
    auto keyboard = manager->popupKeyboardFull();
    if (keyboard) {
        _keyboardListeners.listen(*keyboard, QVFullKeyboard::EVENT_KEYPRESS,
                                  [this](platform::Event&) { keyboardKey(); });
        _keyboardListeners.listen(*keyboard, QVFullKeyboard::EVENT_ENTER_KEY, [this](platform::Event&) {
            if (_onEnter)
                _onEnter();
        });
        keyboard->setUseFauxInput(true);
        keyboard->start();
        // Kept as a weak pointer, so this object does not prolong the keyboard's life and
        // showing() turns false once it is gone.
        _keyboard = keyboard;
    }
    manager->showKeyboardIcon(false);
}

void FormKeyboard::keyboardKey()
{
    auto keyboard = _keyboard.lock();
    if (!keyboard || !_inputs)
        return;
    if (keyboard->isDeleteKey())
        _inputs->processKeyChar("", KEY_DELETE);
    else if (keyboard->isTabKey())
        _inputs->processKeyChar("", KEY_TAB);
    else
        _inputs->processKeyChar(keyboard->getLastKeyCode());
    // Called after the inputs took the key, so the form sees the changed text.
    if (_onKey)
        _onKey();
}

void FormKeyboard::release()
{
    if (_released)
        return;
    dropKeyboard();
    if (auto manager = ScreenServices::orNone(_services).popups()) {
        manager->showFullKeyboard(false);
        manager->showKeyboardIcon(false);
    }
    // From here on show returns at once, so a late call cannot bring the keyboard back.
    _released = true;
}

} // namespace qv
