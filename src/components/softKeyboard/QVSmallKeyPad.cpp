/*
 * Builds a two-page keypad from the keys found in a design clip and turns their clicks into events
 * or text edits. A click on a key's clip goes to tap, which either changes the keypad's own state
 * (shift, page) or passes a character to sendCharacter. In faux-input mode the character or delete
 * flag is stored before the event goes out, so a listener can read it during the dispatch;
 * otherwise the current text field is edited directly. Fields must be registered before start,
 * which then selects the first one.
 */
#include "components/softKeyboard/QVSmallKeyPad.h"

#include "components/softKeyboard/KeyboardButton.h"
#include "constants/Config.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "testing/Debug.h"
#include "utils/QVUtils.h"

namespace qv {

using platform::Event;
using platform::InputEvents;

namespace {

// Builds one alphabet page's ids: 26 letters from first, then four named keys. Both cases come
// from here, so index i is the same key in either list, for example 2 for "C" and "c".
std::vector<std::string> letters(char first)
{
    std::vector<std::string> out;
    for (char c = first; c < first + 26; ++c)
        out.emplace_back(1, c);
    out.insert(out.end(), {"Del", "Number", "Shift", "Close"});
    return out;
}

} // namespace

const std::vector<std::string> QVSmallKeyPad::numberKeys = {"1", "2",     "3",      "4",    "5",     "6",
                                                            "7", "8",     "9",      "0",    "Comma", "Period",
                                                            "Plus", "Minus", "DelNum", "Alpha", "CloseNum"};
const std::vector<std::string> QVSmallKeyPad::alphaKeys = letters('A');
const std::vector<std::string> QVSmallKeyPad::alphaKeysSmall = letters('a');

std::shared_ptr<QVSmallKeyPad> QVSmallKeyPad::getInstance(bool recreate)
{
    // Assigning drops only this reference to the old keypad; it lives on while another owner holds
    // it.
    if (!_instance || recreate)
        _instance = std::make_shared<QVSmallKeyPad>(true);
    return _instance;
}

void QVSmallKeyPad::resetInstance()
{
    _instance.reset();
}

// The current field starts as an empty text box belonging to no one, so typing or deleting before
// a field is registered has something to act on.
QVSmallKeyPad::QVSmallKeyPad(bool shift, std::shared_ptr<platform::Clip> asset)
    : _asset(std::move(asset)), _shift(shift), _currentField(std::make_shared<platform::TextBox>())
{
    if (!_asset) {
        std::string error;
        _asset = platform::ClassLibrary::instance().createAs<platform::Clip>(ASSET_CLASS, &error);
        if (!_asset) {
            Debug::msg("QVSmallKeyPad: " + error);
            // A blank clip keeps _asset non-null for the rest of the class; each key is then
            // logged as absent and skipped.
            _asset = std::make_shared<platform::Clip>();
        }
    }
    // The backing plate takes no mouse input.
    if (auto back = _asset->childAs<platform::Container>("back")) {
        back->setMouseEnabled(false);
        back->setMouseChildren(false);
    }
    makeKeys(numberKeys, _numberButtons);
    makeKeys(alphaKeys, _alphaButtons);
    showNumberPage();
}

QVSmallKeyPad::~QVSmallKeyPad()
{
    dispose();
}

void QVSmallKeyPad::makeKeys(const std::vector<std::string>& ids, std::vector<std::shared_ptr<KeyboardButton>>& into)
{
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto& id = ids[i];
        auto clip = _asset->childAs<platform::Container>("key" + id);
        if (!clip) {
            Debug::msg("QVSmallKeyPad: the design has no key key" + id);
            // A skipped key leaves the button list shorter than ids, so a button's position cannot
            // be used as an index into the id lists.
            continue;
        }
        auto button = std::make_shared<KeyboardButton>(id, clip);
        // Compares addresses, not contents: only the call made with alphaKeys itself may index
        // alphaKeysSmall with i.
        const bool alpha = &ids == &alphaKeys;
        label(*button, id, alpha && !_shift ? alphaKeysSmall[i] : id);
        // The handler holds a bare this, which is why dispose clears these listeners before
        // anything else.
        _keyListeners.listen(*clip, InputEvents::CLICK, [this, id](Event&) { tap(id); });
        into.push_back(std::move(button));
    }
}

void QVSmallKeyPad::label(KeyboardButton& button, const std::string& id, const std::string& labelId)
{
    if (id == "Del" || id == "DelNum" || id == "Shift")
        button.setIconVisible(true);
    else if (id == "Alpha")
        button.setLabel("Alphabet");
    else if (id == "Number")
        button.setLabel("Numbers");
    else if (id == "CloseNum")
        button.setLabel("Close");
    else if (id == "Comma")
        button.setLabel(",");
    else if (id == "Period")
        button.setLabel(".");
    else if (id == "Plus")
        button.setLabel("+");
    else if (id == "Minus")
        button.setLabel("-");
    else
        button.setLabel(labelId);
}

double QVSmallKeyPad::width() const
{
    return _asset->width();
}

double QVSmallKeyPad::height() const
{
    return _asset->height();
}

void QVSmallKeyPad::showNumberPage()
{
    _alphaShown = false;
    if (auto bg = _asset->childByName("alphabg"))
        bg->setVisible(false);
    if (auto bg = _asset->childByName("numbg"))
        bg->setVisible(true);
    for (auto& b : _numberButtons) {
        b->setVisible(true);
        b->setEnabled(true);
    }
    // The hidden page's buttons are only made invisible here; disabling them is left to the code
    // that switches pages.
    for (auto& b : _alphaButtons)
        b->setVisible(false);
}

void QVSmallKeyPad::showAlphaPage()
{
    _alphaShown = true;
    if (auto bg = _asset->childByName("alphabg"))
        bg->setVisible(true);
    if (auto bg = _asset->childByName("numbg"))
        bg->setVisible(false);
    for (auto& b : _numberButtons)
        b->setVisible(false);
    // The younger courses type capitals only.
    const bool hideShift = QVUtils::isMathProduct(Config::COURSE_ID);
    for (auto& b : _alphaButtons) {
        b->setVisible(!(hideShift && b->getKey() == "Shift"));
        b->setEnabled(true);
    }
}

void QVSmallKeyPad::switchAlpha()
{
    // The number keys go dead before the pages swap; showNumberPage enables them again on the way
    // back.
    for (auto& b : _numberButtons)
        b->setEnabled(false);
    showAlphaPage();
}

void QVSmallKeyPad::start()
{
    if (!_useFauxInput && !_fields.empty())
        setCurrent(_fields.front());
    for (auto& b : _numberButtons)
        b->setEnabled(true);
}

void QVSmallKeyPad::registerTextField(const std::shared_ptr<platform::TextBox>& field)
{
    if (!field)
        return;
    _currentField = field;
    // Taken before the push, so it is the new field's index: the third field gets 2. The latest
    // field registered stays current until start or a focus change picks another.
    _currentIndex = _fields.size();
    _fields.push_back(field);
    field->setSelectable(false);
    // A weak pointer, because a shared one held by the field's own listener would keep the field
    // alive through itself.
    std::weak_ptr<platform::TextBox> weak = field;
    _fieldListeners.listen(*field, InputEvents::FOCUS_IN,
        [this, weak](Event&) {
            if (auto f = weak.lock())
                setCurrent(f);
        });
}

// Finds the field among the registered ones and makes it current along with its index, which
// selects its entry in _inputLengths. An unregistered field changes neither. With two or more
// fields, filters are removed from all of them.
void QVSmallKeyPad::setCurrent(const std::shared_ptr<platform::TextBox>& field)
{
    for (size_t i = 0; i < _fields.size(); ++i) {
        if (_fields.size() > 1)
            _fields[i]->setFilters({});
        if (_fields[i] == field) {
            _currentField = field;
            _currentIndex = i;
        }
    }
}

void QVSmallKeyPad::setShiftState(bool on)
{
    if (on == _shift)
        return;
    _shift = on;
    for (size_t i = 0; i < _alphaButtons.size(); ++i) {
        const auto& id = _alphaButtons[i]->getKey();
        // Looks the key up by id because the button list may have gaps. With shift off, "C" is
        // found at 2 and shows alphaKeysSmall[2], "c"; the named keys ignore this label or repeat
        // their id.
        size_t pos = 0;
        while (pos < alphaKeys.size() && alphaKeys[pos] != id)
            ++pos;
        label(*_alphaButtons[i], id, on || pos >= alphaKeys.size() ? id : alphaKeysSmall[pos]);
    }
}

void QVSmallKeyPad::tap(const std::string& id)
{
    // A listener may release the last outside reference to the keypad during a dispatch; this one
    // keeps it alive until tap returns. It is null if no shared pointer owns the keypad.
    auto keep = weak_from_this().lock();
    if (auto clip = _asset->childAs<platform::Clip>("key" + id))
        clip->play();
    // Cleared on every tap, so the flags describe this key and not an earlier one.
    _isDeleteKey = false;
    _isTabKey = false;
    // One-character ids are the digits and capital letters. Key ids stay capital whatever the
    // label shows, so lower case is made here: with shift off "C" becomes "c", while "7" passes
    // unchanged.
    if (id.size() == 1) {
        std::string c = id;
        if (!_shift && c[0] >= 'A' && c[0] <= 'Z')
            c[0] = static_cast<char>(c[0] - 'A' + 'a');
        sendCharacter(c);
    } else if (id == "Shift") {
        setShiftState(!_shift);
    } else if (id == "Comma" || id == "Period" || id == "Plus" || id == "Minus") {
        sendCharacter(id == "Comma" ? "," : id == "Period" ? "." : id == "Plus" ? "+" : "-");
    } else if (id == "Del" || id == "DelNum") {
        if (_useFauxInput) {
            // Set before the dispatch, since the listener tells a deletion from a character by
            // this flag; _lastKey still holds the previous character.
            _isDeleteKey = true;
            dispatch("EVENT_VIEW_SOFT_KEYBOARD_TEXT_CHANGE");
        } else if (_currentField->length() > 0) {
            // Removes the last character: with 5 in the field, the range 4 to 5 is replaced by
            // nothing. An empty field is left alone.
            _currentField->replaceText(_currentField->length() - 1, _currentField->length(), "");
        }
    } else if (id == "Alpha") {
        switchAlpha();
    } else if (id == "Number") {
        for (auto& b : _alphaButtons)
            b->setEnabled(false);
        showNumberPage();
    } else if (id == "Close" || id == "CloseNum") {
        dispatch("EVENT_VIEW_SOFT_KEYBOARD_CLOSE_BUTTON");
    } else {
        Debug::msg("No action defined for keypad entry '" + id + "'.");
    }
}

void QVSmallKeyPad::sendCharacter(const std::string& character)
{
    if (_useFauxInput) {
        // Stored first so that a listener can read it through getLastKeyCode during the dispatch.
        _lastKey = character;
        dispatch("EVENT_VIEW_SOFT_KEYBOARD_TEXT_CHANGE");
        return;
    }
    const int length = _currentField->length();
    // Limits are matched to fields by registration order. With {3, 0} the first field takes no
    // fourth character, the second has no limit from this list, and a third field has no entry and
    // so none either. The field's own maxChars is still checked afterwards.
    if (_inputLengths && !_inputLengths->empty() && _currentIndex < _inputLengths->size()) {
        const int limit = (*_inputLengths)[_currentIndex];
        if (limit != 0 && length == limit)
            return;
    }
    if (_currentField->maxChars() > 0 && length == _currentField->maxChars())
        return;
    _currentField->appendText(character);
    dispatch("EVENT_VIEW_SOFT_KEYBOARD_TEXT_CHANGE");
}

void QVSmallKeyPad::dispatch(const std::string& name)
{
    _asset->dispatch(name, true);
}

std::shared_ptr<KeyboardButton> QVSmallKeyPad::keyButton(const std::string& id) const
{
    for (const auto* list : {&_numberButtons, &_alphaButtons})
        for (const auto& b : *list)
            if (b->getKey() == id)
                return b;
    return nullptr;
}

void QVSmallKeyPad::dispose()
{
    // The destructor calls this again after an explicit dispose, so a second run must do nothing.
    if (_disposed)
        return;
    _disposed = true;
    _keyListeners.clear();
    for (auto* list : {&_numberButtons, &_alphaButtons}) {
        for (auto& b : *list)
            b->dispose();
        list->clear();
    }
    _fieldListeners.clear();
}

} // namespace qv
