#include "components/softKeyboard/QVFullKeyboard.h"

#include "components/softKeyboard/KeyMapEntry.h"
#include "components/softKeyboard/KeyboardButton.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "testing/Debug.h"

namespace qv {

using platform::Event;
using platform::InputEvents;

namespace {

constexpr int LETTER_KEYS = 26;
constexpr int CHARACTER_KEYS = 47; // letters, digits and marks

std::string lower(std::string text)
{
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

const std::array<std::string_view, 55> QVFullKeyboard::keyMappings = {
    "A a A", "B b B", "C c C", "D d D", "E e E", "F f F", "G g G", "H h H", "I i I", "J j J", "K k K",
    "L l L", "M m M", "N n N", "O o O", "P p P", "Q q Q", "R r R", "S s S", "T t T", "U u U", "V v V",
    "W w W", "X x X", "Y y Y", "Z z Z",
    // The at sign sits on the Accent key; shift with 2 gives a backtick.
    "1 1 !", "2 2 `", "3 3 #", "4 4 $", "5 5 %", "6 6 ^", "7 7 &", "8 8 *", "9 9 (", "0 0 )",
    "Accent @ ~", "Minus - _", "Equals = +", "LBracket [ {", "RBracket ] }", "BSlash \\ |", "SColon ; :",
    "Apost ' \"", "Comma , <", "Period . >", "FSlash / ?",
    "Space Space_Bar  ", "Del Delete", "Tab Tab", "Caps Caps_Lock", "Enter Enter", "ShiftL Shift",
    "ShiftR Shift", "Close Close"};

std::shared_ptr<QVFullKeyboard> QVFullKeyboard::getInstance(bool recreate)
{
    if (!_instance || recreate)
        _instance = std::make_shared<QVFullKeyboard>();
    return _instance;
}

std::shared_ptr<QVFullKeyboard> QVFullKeyboard::instance()
{
    return _instance;
}

void QVFullKeyboard::resetInstance()
{
    _instance.reset();
}

QVFullKeyboard::QVFullKeyboard(std::shared_ptr<platform::Clip> asset)
    : _asset(std::move(asset)), _selectTF(std::make_shared<platform::TextBox>())
{
    if (!_asset) {
        std::string error;
        _asset = platform::ClassLibrary::instance().createAs<platform::Clip>(ASSET_CLASS, &error);
        if (!_asset) {
            Debug::msg("QVFullKeyboard: " + error);
            _asset = std::make_shared<platform::Clip>();
        }
    }
    for (size_t i = 0; i < keyMappings.size(); ++i) {
        auto entry = std::make_shared<KeyMapEntry>(keyMappings[i]);
        entry->index = static_cast<int>(i);
        _keyMap.push_back(entry);
        _keyMapLinks[entry->instanceNm] = entry;
    }
    for (const auto& entry : _keyMap) {
        auto clip = _asset->childAs<platform::Container>(entry->instanceNm);
        if (!clip) {
            Debug::msg("QVFullKeyboard: the design has no key " + entry->instanceNm);
            continue;
        }
        auto button = std::make_shared<KeyboardButton>(entry, clip);
        _keyboardKeys[entry->instanceNm] = button;
        if (!entry->hasLabel)
            continue;
        button->setLabel(entry->labelUp);
        // A key's id is its clip's name without "key".
        const std::string id = clip->name().substr(3);
        _keyListeners.listen(*clip, InputEvents::CLICK, [this, id](Event&) { processKey(id); });
        _keyListeners.listen(*clip, InputEvents::POINTER_DOWN,
            [this, id](Event&) {
                _lastKeyID = id;
                if (id == "Del")
                    startRepeat();
            });
        _keyListeners.listen(*clip, InputEvents::POINTER_UP, [this](Event&) { stopRepeat(); });
        _keyListeners.listen(*clip, InputEvents::RELEASE_OUTSIDE, [this](Event&) { stopRepeat(); });
    }
}

QVFullKeyboard::~QVFullKeyboard()
{
    dispose();
}

std::shared_ptr<KeyboardButton> QVFullKeyboard::keyButton(std::string_view instanceName) const
{
    auto it = _keyboardKeys.find(instanceName);
    return it == _keyboardKeys.end() ? nullptr : it->second;
}

double QVFullKeyboard::height() const
{
    if (auto bg = _asset->childByName("numbg"))
        return bg->height();
    return _asset->height();
}

void QVFullKeyboard::registerTextField(std::shared_ptr<platform::TextBox> field)
{
    if (_useFauxInput || !field)
        return;
    field->setSelectable(true);
    _allTextFields.push_back(std::move(field));
}

void QVFullKeyboard::start(int fieldIndex)
{
    _repeatTimerMade = true;
    _currentIndex = fieldIndex;
    if (!_useFauxInput && fieldIndex >= 0 && fieldIndex < static_cast<int>(_allTextFields.size())) {
        _selectTF->setSelectable(true);
        _selectTF->setSelection(0, 0);
        _selectTF = _allTextFields[static_cast<size_t>(fieldIndex)];
        // A field that cannot take the focus (not on a stage) is left as it is.
        if (auto* stage = _selectTF->stage())
            if (auto* router = platform::InputRouter::forStage(stage))
                router->setFocus(_selectTF.get());
    }
    capsLockKey();
}

void QVFullKeyboard::setCurrentTextField(const std::shared_ptr<platform::TextBox>& field)
{
    for (size_t i = 0; i < _allTextFields.size(); ++i) {
        if (_allTextFields.size() > 1)
            _allTextFields[i]->setFilters({});
        if (_allTextFields[i] == field) {
            _selectTF = field;
            _currentIndex = static_cast<int>(i);
        }
    }
}

void QVFullKeyboard::processKey(const std::string& id)
{
    auto keep = weak_from_this().lock();
    _isDeleteKey = false;
    _isTabKey = false;
    // Every key is ignored for a while after an Enter.
    if (_enterKeyRepeatLock)
        return;
    const int index = indexOf(id);
    if (index < 0)
        return;
    const auto& entry = *_keyMap[static_cast<size_t>(index)];
    if (index < LETTER_KEYS) {
        sendCharacter(_capsOn || _shiftOn ? entry.id : lower(entry.id));
        setShiftState(false);
    } else if (index < CHARACTER_KEYS) {
        sendCharacter(_shiftOn ? entry.labelDown : entry.labelUp);
        setShiftState(false);
    } else if (id == "ShiftL" || id == "ShiftR") {
        setShiftState(!_shiftOn);
    } else if (id == "Space") {
        sendCharacter(" ");
        setShiftState(false);
    } else if (id == "Caps") {
        if (!deviceCapsLock().value_or(false))
            _capsOn = !_capsOn;
        applyCapsState(_capsOn);
    } else if (id == "Tab") {
        if (_useFauxInput) {
            _isTabKey = true;
            dispatch(EVENT_KEYPRESS);
        } else if (_allTextFields.size() >= 2) {
            const size_t next = (static_cast<size_t>(_currentIndex) + 1) % _allTextFields.size();
            setCurrentTextField(_allTextFields[next]);
        }
    } else if (id == "Del") {
        if (!_useFauxInput && _selectTF->length() > 0)
            _selectTF->replaceText(_selectTF->length() - 1, _selectTF->length(), "");
        _isDeleteKey = true;
        dispatch(EVENT_KEYPRESS);
    } else if (id == "Enter") {
        _enterKeyRepeatLock = true;
        _enterLockTimer = platform::RunLoop::current().setTimeout(ENTER_LOCK_MS, [this] {
            _enterLockTimer = 0;
            _enterKeyRepeatLock = false;
        });
        dispatch(EVENT_ENTER_KEY);
    } else if (id == "Close") {
        dispatch(EVENT_CLOSE_KEY);
    }
}

void QVFullKeyboard::sendCharacter(const std::string& text)
{
    if (_useFauxInput)
        _fauxInputKeyCode = text;
    else
        _selectTF->appendText(text);
    // Listeners still see shift on: they upper-case the character themselves.
    dispatch(EVENT_KEYPRESS);
}

void QVFullKeyboard::setShiftState(bool on)
{
    if (on == _shiftOn || _disposed)
        return;
    for (int i = 0; i < CHARACTER_KEYS; ++i) {
        const auto& entry = *_keyMap[static_cast<size_t>(i)];
        if (auto button = keyButton(entry.instanceNm))
            button->setLabel(on ? entry.labelDown : entry.labelUp);
    }
    if (_capsOn)
        applyCapsState(true);
    _shiftOn = on;
}

void QVFullKeyboard::applyCapsState(bool on)
{
    if (_disposed)
        return;
    for (int i = 0; i < LETTER_KEYS; ++i) {
        const auto& entry = *_keyMap[static_cast<size_t>(i)];
        if (auto button = keyButton(entry.instanceNm))
            button->setLabel(on ? entry.labelDown : entry.labelUp);
    }
    _capsOn = on;
    if (auto capsKey = _asset->childAs<platform::Container>("keyCaps")) {
        if (auto up = capsKey->childByName("upState"))
            up->setVisible(!on);
        if (auto down = capsKey->childByName("downState"))
            down->setVisible(on);
    }
}

std::optional<bool> QVFullKeyboard::deviceCapsLock() const
{
    if (auto* stage = _asset->stage())
        if (auto* router = platform::InputRouter::forStage(stage))
            return router->capsLock();
    return std::nullopt;
}

void QVFullKeyboard::capsLockKey()
{
    // Off the stage the device cannot be asked; caps stays as it is.
    applyCapsState(deviceCapsLock().value_or(_capsOn));
}

void QVFullKeyboard::capsLockKey(bool deviceCapsLock)
{
    applyCapsState(deviceCapsLock);
}

void QVFullKeyboard::activate()
{
    if (auto device = deviceCapsLock(); device && *device != _capsOn)
        applyCapsState(*device);
}

void QVFullKeyboard::startRepeat()
{
    if (!_repeatTimerMade || _repeatKeyTimer != 0)
        return;
    _repeatKeyTimer = platform::RunLoop::current().setInterval(REPEAT_KEY_DELAY_MS, [this] {
        auto keep = weak_from_this().lock();
        processKey(_lastKeyID);
    });
}

void QVFullKeyboard::stopRepeat()
{
    if (_repeatKeyTimer == 0)
        return;
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->clearTimer(_repeatKeyTimer);
    _repeatKeyTimer = 0;
}

int QVFullKeyboard::indexOf(const std::string& id) const
{
    auto it = _keyMapLinks.find("key" + id);
    return it == _keyMapLinks.end() ? -1 : it->second->index;
}

void QVFullKeyboard::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    stopRepeat();
    if (_enterLockTimer != 0)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_enterLockTimer);
    _enterLockTimer = 0;
    _keyListeners.clear();
    for (auto& [name, button] : _keyboardKeys)
        button->dispose();
    _keyboardKeys.clear();
    _allTextFields.clear();
    removeAllEventListeners();
}

} // namespace qv
