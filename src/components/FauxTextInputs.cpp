/*
 * Makes editable input fields out of clips that hold a "textBox", with a caret and highlight of
 * its own in place of native text focus. Boxes go in through addInput; init then makes the caret,
 * hands it to the fields present and starts listening for keys. A tap or manualSelect makes one
 * field active. Typed, pasted, filled and external characters meet in processKeyChar, which edits
 * through applyKeyCode and sendToField. These share the active index, the caret index and the
 * highlight ends kept in the field's InputOverflow. exit detaches everything and takes effect
 * once.
 */
#include "components/FauxTextInputs.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "components/FauxTextInputProperties.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "constants/Config.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/Clipboard.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"
#include "platform/input/KeyEvent.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/SoftKeyboard.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/text/TextBox.h"
#include "platform/text/Utf8.h"
#include "testing/Debug.h"
#include "utils/InputOverflow.h"

namespace qv {

using platform::Event;
using platform::InputEvents;
using platform::KeyCodes;
using platform::KeyEvent;
using platform::PointerEvent;
using platform::Utf8;

namespace {

constexpr char32_t PI_SMALL = U'π';
constexpr char32_t PI_CAPITAL = U'Π';
// Also the height centreCaret assumes for a caret that reports none.
constexpr double DEFAULT_CARET_HEIGHT = 30;

// Changes the letters a to z; accented letters and pi pass through as they are.
std::u32string upper(std::u32string text)
{
    for (auto& c : text)
        if (c >= 'a' && c <= 'z')
            c = c - 'a' + 'A';
    return text;
}

// A text of blanks gives an empty string, which is how allFieldsUsed tells a blank field from a
// used one.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// One star for each code point, so a caret index means the same place in the stars as in the real
// text.
std::u32string stars(size_t n)
{
    return std::u32string(n, U'*');
}

void trace(const std::string& text)
{
    if (Config::TRACE_FAUX_INPUT)
        Debug::msg(text);
}

// A stand-in caret for a package without the cursor design: a thin line
// that blinks over two frames.
std::shared_ptr<platform::Clip> makeCaret()
{
    if (auto caret = platform::ClassLibrary::instance().createAs<platform::Clip>(FauxTextInputs::CURSOR_CLASS))
        return caret;
    auto caret = std::make_shared<platform::Clip>(std::make_shared<platform::Timeline>(2));
    auto line = std::make_shared<platform::Shape>();
    line->drawing().beginFill(0x000000);
    line->drawing().drawRect(0, 0, 2, DEFAULT_CARET_HEIGHT);
    line->drawing().endFill();
    caret->addChild(line);
    return caret;
}

} // namespace

FauxTextInputs::FauxTextInputs(std::shared_ptr<platform::Stage> stage,
                               std::shared_ptr<platform::EventDispatcher> application)
    : _stage(stage), _application(application), _id(_nextId)
{
    // Goes back to 0 at the largest int, since adding one there would overflow.
    _nextId = _nextId == std::numeric_limits<int>::max() ? 0 : _nextId + 1;
    ++_liveCount;
    trace("FauxTextInputs created");
    if (_liveCount > 1)
        trace("FauxTextInputs warning! Too many instances");
    if (application) {
        // Hides the caret while the application is inactive. Before init there is no caret, and
        // under a lock its state is left alone.
        _listeners.listen(*application, platform::ShellEvents::DEACTIVATE,
            [this](Event&) {
                if (_lock || !_cursor)
                    return;
                _cursor->gotoAndStop(1);
                _cursor->setVisible(false);
            });
        _listeners.listen(*application, platform::ShellEvents::ACTIVATE,
            [this](Event&) {
                if (_lock || !_cursor)
                    return;
                _cursor->setVisible(true);
                _cursor->play();
            });
    }
    if (stage) {
        for (const char* type : {InputEvents::FOCUS_IN, InputEvents::FOCUS_OUT})
            _listeners.listen(*stage, type, [this](Event&) { focusGuard(); });
    }
}

FauxTextInputs::~FauxTextInputs()
{
    exit();
}

// A null box, or one without a text box, adds no field, so the indexes used elsewhere count the
// accepted boxes. A negative maskWidth means no mask.
void FauxTextInputs::addInput(std::shared_ptr<platform::Clip> box, const std::string& prompt, bool isPassword,
                              int maxChars, double maskWidth)
{
    if (!box)
        return;
    auto text = box->childAs<platform::TextBox>("textBox");
    if (!text) {
        Debug::msg("FauxTextInputs: the box " + box->name() + " has no textBox");
        return;
    }
    // The index stays right for the listener below because fields are appended and none is removed
    // singly; exit clears them together, and tapActivate checks the range.
    const size_t index = _fields.size();
    box->gotoAndStop(1);
    _listeners.listen(*box, InputEvents::POINTER_DOWN,
        [this, index](Event& e) {
            if (auto* pointer = dynamic_cast<PointerEvent*>(&e))
                tapActivate(index, *pointer);
        });
    platform::SoftKeyboard::request(true);

    std::shared_ptr<platform::Shape> mask;
    if (maskWidth >= 0) {
        mask = std::make_shared<platform::Shape>();
        mask->drawing().beginFill(0x000000);
        mask->drawing().drawRect(0, 0, maskWidth, text->boxHeight());
        mask->drawing().endFill();
        // Centres the mask over the text box: with x 10, width 200 and a mask 180 wide, the mask
        // starts at x 20.
        mask->moveTo(text->x() + (text->boxWidth() - maskWidth) / 2, text->y());
        box->addChild(mask);
    }
    auto overflow = std::make_shared<InputOverflow>(text, mask);
    // Leaves presses to the box, whose listener places the caret.
    text->setMouseEnabled(false);
    // The prompt is set directly and not through storeAndShow, so a password field shows it in
    // readable letters and its stored password stays empty.
    text->setText(prompt);

    auto props = std::make_shared<FauxTextInputProperties>();
    props->isPassword = isPassword;
    props->maxCharacters = maxChars;
    props->assetName = box->name();
    _fields.push_back({std::move(box), std::move(text), std::move(props), std::move(overflow)});
}

// Call it after the last addInput, because a field added later is not given the caret.
void FauxTextInputs::init()
{
    trace("FauxTextInputs init");
    _cursor = makeCaret();
    _cursor->setMouseEnabled(false);
    _cursor->play();
    _highlight = std::make_shared<platform::Shape>();
    _highlight->setMouseEnabled(false);
    // Inverting keeps the selected text visible under the highlight, where a plain black fill
    // would cover it.
    _highlight->setBlendMode(platform::BlendMode::Invert);
    for (auto& f : _fields)
        f.overflow->init(_cursor);
    if (auto stage = _stage.lock()) {
        _listeners.listen(*stage, InputEvents::KEY_DOWN,
            [this](Event& e) {
                if (auto* key = dynamic_cast<KeyEvent*>(&e))
                    onKeyDown(*key);
            });
        _listeners.listen(*stage, InputEvents::KEY_UP,
            [this](Event& e) {
                if (auto* key = dynamic_cast<KeyEvent*>(&e))
                    onKeyUp(*key);
            });
    }
}

// Runs in effect once, so an explicit call followed by the destructor lowers the live count by
// one. The listeners go first, so that no event reaches the fields while they are taken apart.
void FauxTextInputs::exit()
{
    if (_exited)
        return;
    _exited = true;
    --_liveCount;
    trace("FauxTextInputs exit");
    _listeners.clear();
    _dragListeners.clear();
    _dragging = false;
    _lock = false;
    if (_cursor) {
        _cursor->gotoAndStop(1);
        if (auto* parent = _cursor->parent())
            parent->removeChild(_cursor.get());
    }
    // Later calls find a caret that is on nothing.
    _cursor = std::make_shared<platform::Clip>();
    clearHighlight();
    if (_highlight)
        if (auto* parent = _highlight->parent())
            parent->removeChild(_highlight.get());
    for (auto& f : _fields)
        f.overflow->dispose();
    _fields.clear();
    _active = -1;
}

// The pointer goes into _fields and holds until that vector changes; it is null while no field is
// active.
FauxTextInputs::Field* FauxTextInputs::active()
{
    return _active >= 0 && _active < static_cast<int>(_fields.size()) ? &_fields[static_cast<size_t>(_active)]
                                                                       : nullptr;
}

const FauxTextInputs::Field* FauxTextInputs::active() const
{
    return const_cast<FauxTextInputs*>(this)->active();
}

// One caret and one highlight serve all fields. Moving them into the box puts them in the same
// coordinates as its text box, which setCursorPos and updateSelection count on. Frame 2 is the
// active look, frame 1 the idle one.
void FauxTextInputs::takeCaret(Field& field)
{
    field.box->gotoAndStop(2);
    if (_cursor)
        field.box->addChild(_cursor);
    if (_highlight)
        field.box->addChild(_highlight);
}

void FauxTextInputs::releaseCaret(Field& field)
{
    field.box->gotoAndStop(1);
    // The parent is checked because the caret may not be in this box.
    if (_cursor && _cursor->parent() == field.box.get())
        field.box->removeChild(_cursor.get());
    if (_highlight && _highlight->parent() == field.box.get())
        field.box->removeChild(_highlight.get());
}

void FauxTextInputs::centreCaret(const Field& field)
{
    if (!_cursor)
        return;
    const double h = _cursor->height() == 0 ? DEFAULT_CARET_HEIGHT : _cursor->height();
    // With the text at y 4 and 40 high, a caret of 30 stands at y 9.
    _cursor->setY(field.text->y() + (field.text->boxHeight() - h) / 2);
}

// Activates the tapped field if it is not active yet, puts the caret at the tapped character and
// starts a drag. The position is worked out after the switch, because setCursorPos acts on the
// active field.
void FauxTextInputs::tapActivate(size_t index, PointerEvent& event)
{
    if (index >= _fields.size())
        return;
    platform::SoftKeyboard::request(true);
    bool switched = false;
    if (_active != static_cast<int>(index)) {
        if (auto* old = active()) {
            releaseCaret(*old);
            _dragListeners.clear();
        }
        clearHighlight();
        _active = static_cast<int>(index);
        takeCaret(_fields[index]);
        switched = true;
        // Sent once the new field is active and holds the caret, so a listener that asks for the
        // active field gets the new one.
        dispatch(EVENT_SWITCH_TEXTFIELD);
    }
    auto& field = _fields[index];
    // The text box's position is relative to its box, so the stage point is converted before the
    // two are compared.
    const auto local = field.box->globalToLocal(event.stagePoint());
    setCursorPos(indexAt(field, local.x, local.y));
    centreCaret(field);

    // Drops what an earlier press left behind; otherwise one movement would be handled twice.
    _dragListeners.clear();
    _dragging = true;
    auto move = [this](Event& e) {
        if (auto* p = dynamic_cast<PointerEvent*>(&e))
            dragTo(*p, false);
    };
    auto end = [this](Event& e) {
        if (auto* p = dynamic_cast<PointerEvent*>(&e))
            dragTo(*p, true);
    };
    _dragListeners.listen(*field.box, InputEvents::POINTER_MOVE, move);
    _dragListeners.listen(*field.box, InputEvents::POINTER_UP, end);
    _dragListeners.listen(*field.box, InputEvents::RELEASE_OUTSIDE, end);

    field.overflow->setHighlightEnd(_cursorPos);
    // A plain tap brings both ends together and selects nothing. A tap with shift in the same
    // field keeps the old start: from 2, a tap at 6 selects 2 to 6. In a newly chosen field the
    // old start would have no meaning, so shift is ignored.
    if (switched || !_shiftHeld)
        field.overflow->setHighlightStart(_cursorPos);
    else
        updateSelection();
}

// The highlight's start stays where the press put it and its end follows the pointer. The release
// is handled as a last move, so the selection ends at the point where the pointer went up.
void FauxTextInputs::dragTo(PointerEvent& event, bool end)
{
    auto* field = active();
    if (!field)
        return;
    if (end) {
        _dragListeners.clear();
        _dragging = false;
    }
    const auto local = field->box->globalToLocal(event.stagePoint());
    setCursorPos(indexAt(*field, local.x, local.y));
    field->overflow->setHighlightEnd(_cursorPos);
    updateSelection();
}

// Gives a caret index, a gap between characters from 0 to the length, and not a character index.
int FauxTextInputs::indexAt(const Field& field, double localX, double localY) const
{
    const auto& text = *field.text;
    const int length = text.length();
    if (length == 0)
        return 0;
    const platform::Point p{localX - text.x(), localY - text.y()};
    const int i = text.charIndexAtPoint(p);
    // A point on no character goes to the start when it is left of the first one and to the end
    // otherwise.
    if (i < 0) {
        auto first = text.charBoundaries(0);
        return first && p.x < first->x ? 0 : length;
    }
    auto box = text.charBoundaries(i);
    // The right half of a character belongs to the gap after it: for character 3 at x 30 and 10
    // wide, 34 gives 3 and 36 gives 4.
    if (box && p.x > box->x + box->width / 2)
        return i + 1;
    return i;
}

// Clamps the index to the shown text of the active field, then moves the caret to match. Callers
// therefore change the text first and place the caret afterwards. The highlight ends are not
// touched and have to be set separately.
void FauxTextInputs::setCursorPos(int index)
{
    auto* field = active();
    if (!field || !_cursor)
        return;
    auto& text = *field->text;
    // A lone carriage return counts as an empty field.
    if (text.text() == "\r")
        text.setText("");
    // A prompt is no typed text: its caret stands where an empty field's does,
    // not after the prompt, where it read as an answer already typed.
    const int length = field->props->promptActive ? 0 : text.length();
    index = std::clamp(index, 0, length);
    _cursorPos = index;
    const auto align = text.defaultTextFormat().align.value_or(platform::TextAlign::Left);
    // With no character to measure, the caret's place comes from the alignment: centred in a box
    // at x 10 and 200 wide, it stands at x 109.
    if (length == 0) {
        if (align == platform::TextAlign::Left)
            _cursor->setX(text.x());
        else if (align == platform::TextAlign::Center)
            _cursor->setX(text.x() + text.boxWidth() / 2 - 1);
        else if (align == platform::TextAlign::Right)
            _cursor->setX(text.x() + text.boxWidth());
        return;
    }
    if (index == 0 && align == platform::TextAlign::Left) {
        _cursor->setX(text.x());
        return;
    }
    if (index == length && align == platform::TextAlign::Right) {
        _cursor->setX(text.x() + text.boxWidth());
        return;
    }
    // Within the text the caret stands one unit before the character at its index, and at the end
    // one unit after the last. With the text box at x 5 and a character at 30, 10 wide, that is 34
    // before it and 46 after it.
    if (index < length) {
        if (auto box = text.charBoundaries(index))
            _cursor->setX(text.x() + box->x - 1);
    } else if (auto box = text.charBoundaries(length - 1)) {
        _cursor->setX(text.x() + box->x + box->width + 1);
    }
}

// Wipes the drawing alone; the selected range stays in the field's InputOverflow.
void FauxTextInputs::clearHighlight()
{
    if (_highlight)
        _highlight->drawing().clear();
}

// Draws the range from the highlight's start to the caret, so setCursorPos must already have put
// the caret at the highlight's end. Equal ends draw nothing.
void FauxTextInputs::updateSelection()
{
    auto* field = active();
    if (!field || !_highlight || !_cursor)
        return;
    // Comes before the positions are read, so that the rectangle fits the places the text and
    // caret have afterwards.
    field->overflow->checkInput();
    clearHighlight();
    const int start = field->overflow->highlightStart();
    const int end = field->overflow->highlightEnd();
    const auto& text = *field->text;
    std::optional<platform::Rect> area;
    // Forwards the area runs from the left edge of the start character to the caret: from 25 to a
    // caret at 64 it is 42 wide, with 3 added.
    if (start < end) {
        if (auto box = text.charBoundaries(start)) {
            const double x = text.x() + box->x;
            area = platform::Rect{x, 0, _cursor->x() - x + 3, box->height};
        }
    } else if (start > end) {
        // Backwards the character before the start is the last one selected, so the area runs from
        // the caret to its right edge.
        if (auto box = text.charBoundaries(start - 1)) {
            const double x = _cursor->x();
            area = platform::Rect{x, 0, text.x() + box->right() - x + 2, box->height};
        }
    }
    if (!area)
        return;
    const auto kept = field->overflow->validateHighlight(area->x, area->width);
    _highlight->drawing().beginFill(0x000000);
    _highlight->drawing().drawRect(kept.x, text.y(), kept.width, area->height);
    _highlight->drawing().endFill();
}

// Selects a field and notes that the move has just been made. If the next key is TAB, applyKeyCode
// then ends without moving on a second time. The flag is set last because manualSelect clears it,
// and it stays off when the index was out of range.
void FauxTextInputs::advanceTo(int index)
{
    manualSelect(index);
    _advanced = _active == index;
}

// Activates a field from code, without the switch event a tap sends. An index out of range or
// already active changes nothing but the pending flag, so -1 does not deselect.
void FauxTextInputs::manualSelect(int index)
{
    _advanced = false;
    if (_fields.empty() || index == _active || index < 0 || index >= static_cast<int>(_fields.size()))
        return;
    if (auto* old = active()) {
        releaseCaret(*old);
        _dragListeners.clear();
    }
    clearHighlight();
    _active = index;
    auto& field = _fields[static_cast<size_t>(index)];
    platform::SoftKeyboard::request(true);
    takeCaret(field);
    // Asks for the end of the text; setCursorPos brings this back to 0 while the prompt is
    // showing.
    setCursorPos(field.text->length());
    centreCaret(field);
    field.overflow->setHighlight(_cursorPos, _cursorPos);
}

// Builds the set anew for each key, from the configured characters plus what the modes add.
// Numerical mode also turns the two other modes off for good, so they have to be enabled again
// after it.
std::u32string FauxTextInputs::acceptedCharacters()
{
    std::u32string set = Utf8::decode(Config::QUESTION_CHARACTER_RESTRICTION);
    if (_numericalOnlyMode) {
        _standardKeyboardInput = false;
        _advancedStudentInput = false;
    }
    if (_standardKeyboardInput || _advancedStudentInput) {
        // Capitals-only mode leaves the small letters out, so one typed without shift or caps is
        // refused.
        if (!_onlyCapAlpha)
            for (char32_t c = 'a'; c <= 'z'; ++c)
                set += c;
        for (char32_t c = 'A'; c <= 'Z'; ++c)
            set += c;
        set += PI_SMALL;
    }
    if (_standardKeyboardInput)
        set += U" `~!@#$%^&*()_=[]\\{}|:;'\"<>?/";
    return set;
}

// The common path of a character: case, prompt, key code, filter, then insertion. A key code of -1
// skips the key handling, so the character alone counts.
void FauxTextInputs::processKeyChar(const std::string& character, int keyCode)
{
    // Keeps the object alive to the end of the call, in case a listener of the events sent here
    // gives up the last reference.
    auto keep = weak_from_this().lock();
    std::u32string c = Utf8::decode(character);
    auto keyboard = QVFullKeyboard::getInstance();
    if (keyboard->caps() || keyboard->shift())
        c = upper(c);
    // The keyboard's shift lasts one character.
    if (keyboard->shift())
        keyboard->setShiftState(false);
    // Comes after the shift reset, so a character typed under a lock still uses up the shift.
    if (_lock)
        return;
    auto* field = active();
    if (!field)
        return;
    // The first key to arrive, even an arrow, takes the prompt away. The colour is set as the
    // default format so that the text typed next appears in it.
    if (field->props->promptActive) {
        field->props->promptActive = false;
        field->text->setText("");
        auto format = field->text->defaultTextFormat();
        format.color = _activeTextColor;
        field->text->setDefaultTextFormat(format);
    }
    const std::u32string accepted = acceptedCharacters();
    // Only the key right after a box's hand-over finds it pending.
    const bool advanced = std::exchange(_advanced, false);
    if (keyCode != -1) {
        bool endCall = false;
        applyKeyCode(keyCode, c, advanced, endCall);
        if (endCall)
            return;
        field = active();
    }
    // The accepted set holds the small pi alone, so the capital is changed into it before the
    // test.
    if (c.empty() || (c.size() == 1 && c[0] == PI_CAPITAL))
        c = c.empty() ? c : std::u32string(1, PI_SMALL);
    // An empty character passes as well; sendToField then cuts the selected text, or leaves the
    // text as it is when nothing is selected.
    if (c.empty() || (c.size() == 1 && accepted.find(c[0]) != std::u32string::npos)) {
        sendToField(c);
        _sendKeyPressEvent = true;
    }
    // An accepted character is reported even when sendToField had no room for it.
    if (_sendKeyPressEvent)
        dispatch(EVENT_KEY_PRESS);
}

// A hidden password shows stars, so an edit has to start from the stored text. Both have the same
// length, which lets one caret index serve for either.
std::u32string FauxTextInputs::editText(const Field& field) const
{
    if (field.props->isPassword && !field.props->passwordRevealed)
        return Utf8::decode(field.props->passwordString);
    return Utf8::decode(field.text->text());
}

// Edits store through here so that the real text and the shown one stay equally long.
void FauxTextInputs::storeAndShow(Field& field, const std::u32string& text)
{
    field.props->passwordString = Utf8::encode(text);
    if (field.props->isPassword && !field.props->passwordRevealed)
        field.text->setText(Utf8::encode(stars(text.size())));
    else
        field.text->setText(Utf8::encode(text));
}

// Needs an active field, which processKeyChar has checked. Setting endCall stops the caller before
// it filters the character or sends an event.
void FauxTextInputs::applyKeyCode(int keyCode, const std::u32string& character, bool advanced, bool& endCall)
{
    auto* field = active();
    switch (keyCode) {
    // Not reported as a key press; onKeyUp reports ENTER with an event of its own.
    case KeyCodes::ENTER:
        _sendKeyPressEvent = false;
        break;
    case KeyCodes::TAB:
        if (_fields.size() <= 1 || advanced) {
            endCall = true;
            return;
        }
        // Wraps round: with three fields, index 2 goes on to 0.
        manualSelect((_active + 1) % static_cast<int>(_fields.size()));
        break;
    case KeyCodes::LEFT:
    case KeyCodes::RIGHT: {
        const int start = field->overflow->highlightStart();
        const int end = field->overflow->highlightEnd();
        int caret = _cursorPos;
        // Without shift, an arrow closes a selection at the edge on its side: for 2 to 6, LEFT
        // goes to 2 and RIGHT to 6, with no further step.
        if (start != end && !_lastKeyShift)
            caret = keyCode == KeyCodes::LEFT ? std::min(start, end) : std::max(start, end);
        else if (keyCode == KeyCodes::LEFT && caret > 0)
            --caret;
        else if (keyCode == KeyCodes::RIGHT && caret < field->text->length())
            ++caret;
        setCursorPos(caret);
        field->overflow->setHighlightEnd(_cursorPos);
        // With shift the start stays, so the selection grows or shrinks from there.
        if (!_lastKeyShift)
            field->overflow->setHighlightStart(_cursorPos);
        updateSelection();
        break;
    }
    case KeyCodes::DELETE: {
        auto text = editText(*field);
        const int start = field->overflow->highlightStart();
        const int end = field->overflow->highlightEnd();
        if (character.empty()) {
            // The on-screen keyboards' delete key removes backwards.
            if (_cursorPos > 0) {
                text.erase(static_cast<size_t>(_cursorPos - 1), 1);
                storeAndShow(*field, text);
                setCursorPos(_cursorPos - 1);
                field->overflow->setHighlight(_cursorPos, _cursorPos);
            }
        } else if (start != end) {
            sendToField(U"");
        } else if (_cursorPos < field->text->length()) {
            // Removes the character after the caret, so the caret index stays and only its
            // position is worked out again.
            text.erase(static_cast<size_t>(_cursorPos), 1);
            storeAndShow(*field, text);
            setCursorPos(_cursorPos);
        }
        _sendKeyPressEvent = true;
        break;
    }
    case KeyCodes::BACKSPACE: {
        const int start = field->overflow->highlightStart();
        const int end = field->overflow->highlightEnd();
        if (start != end) {
            sendToField(U"");
        } else if (_cursorPos > 0) {
            auto text = editText(*field);
            text.erase(static_cast<size_t>(_cursorPos - 1), 1);
            storeAndShow(*field, text);
            const int caret = _cursorPos - 1;
            setCursorPos(caret);
            field->overflow->setHighlight(caret, caret);
            field->overflow->checkInput();
            // The caret is placed again because checkInput may have changed where the text stands.
            setCursorPos(caret);
        }
        _sendKeyPressEvent = true;
        break;
    }
    default:
        break;
    }
}

// Replaces the selection with the text, or inserts at the caret when the highlight ends coincide
// there. With empty text it only cuts.
void FauxTextInputs::sendToField(const std::u32string& text)
{
    auto* field = active();
    if (!field)
        return;
    // A field at its limit refuses a character even if a selection would make room; a cut still
    // goes through.
    if (!text.empty() && field->text->length() >= field->props->maxCharacters)
        return;
    // The old texts are kept from before the edit, so that a refusal below can put them back.
    const std::u32string old = editText(*field);
    const std::string oldReal = field->props->passwordString;
    const std::string oldShown = field->text->text();
    const int start = field->overflow->highlightStart();
    const int end = field->overflow->highlightEnd();
    // A selection made backwards has its start after its end, so the two are sorted, and clamped
    // to keep substr in range. For "abcdef" with 4 to 2 selected, typing X gives "abXef" and caret
    // 3.
    const size_t a = static_cast<size_t>(std::clamp(std::min(start, end), 0, static_cast<int>(old.size())));
    const size_t b = static_cast<size_t>(std::clamp(std::max(start, end), 0, static_cast<int>(old.size())));
    std::u32string updated = old.substr(0, a) + text + old.substr(b);
    // One step is enough, because the callers pass a single character or none.
    int caret = static_cast<int>(a) + (text.empty() ? 0 : 1);
    clearHighlight();
    storeAndShow(*field, updated);
    // An unmasked field refuses what it cannot show; a masked one scrolls.
    if (!field->overflow->isMasked() && field->text->textWidth() > field->text->boxWidth() - 4) {
        // Shown and real text go back together. The caret has not moved yet, so closing the
        // selection on it is enough.
        field->text->setText(oldShown);
        field->props->passwordString = oldReal;
        field->overflow->setHighlight(_cursorPos, _cursorPos);
        return;
    }
    setCursorPos(caret);
    field->overflow->setHighlight(_cursorPos, _cursorPos);
}

// Each character goes through processKeyChar, so the filter, the length limit, the lock and the
// key press events apply as for typing. Decoding first keeps a character of several bytes in one
// piece.
void FauxTextInputs::fillString(const std::string& text)
{
    for (char32_t c : Utf8::decode(text)) {
        std::string one;
        Utf8::append(one, c);
        processKeyChar(one, 0);
    }
}

void FauxTextInputs::clearText(int index)
{
    if (index < 0 || index >= static_cast<int>(_fields.size()))
        return;
    auto& field = _fields[static_cast<size_t>(index)];
    storeAndShow(field, U"");
    // The caret belongs to the active field, so clearing another field leaves it where it is.
    if (index == _active) {
        setCursorPos(0);
        field.overflow->setHighlight(0, 0);
    }
    field.overflow->checkInput();
}

void FauxTextInputs::handleExternalInput(const std::string& character)
{
    processKeyChar(character);
}

// Keeps the shown text as an answer: the next key no longer empties the field, and the caret can
// move past 0.
void FauxTextInputs::retainAnsRemovePrompt(int index)
{
    if (index >= 0 && index < static_cast<int>(_fields.size()))
        _fields[static_cast<size_t>(index)].props->promptActive = false;
}

// The other modes are switched off when acceptedCharacters next runs, not here.
void FauxTextInputs::restrictToNumericalInput()
{
    _numericalOnlyMode = true;
    _onlyCapAlpha = false;
}

void FauxTextInputs::enableASI(bool capitalsOnly)
{
    _advancedStudentInput = true;
    _numericalOnlyMode = false;
    _onlyCapAlpha = capitalsOnly;
}

// Letters are still accepted afterwards if enableASI has been called.
void FauxTextInputs::lessonProblem()
{
    _standardKeyboardInput = false;
}

// Switches between stars and real text. The length does not change, so the caret index stays
// valid, but stars and letters differ in width and the caret is placed again at the end.
void FauxTextInputs::revealPasswords(bool reveal)
{
    for (auto& f : _fields) {
        if (!f.props->isPassword)
            continue;
        f.props->passwordRevealed = reveal;
        const auto real = Utf8::decode(f.props->passwordString);
        f.props->textValue = reveal ? f.props->passwordString : Utf8::encode(stars(real.size()));
        f.text->setText(f.props->textValue);
    }
    setCursorPos(_cursorPos);
}

// Keys and characters are refused while the lock is on; taps still move the caret, which stands
// still on its first frame.
void FauxTextInputs::setLock(bool on)
{
    _lock = on;
    if (!_cursor)
        return;
    if (on)
        _cursor->gotoAndStop(1);
    else
        _cursor->play();
}

std::string FauxTextInputs::getTextByIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(_fields.size()))
        return {};
    const auto& f = _fields[static_cast<size_t>(index)];
    // Gives the real password whether or not it is revealed; getActiveText gives the stars on
    // display.
    if (f.props->isPassword)
        return f.props->passwordString;
    return f.text->text();
}

std::shared_ptr<platform::TextBox> FauxTextInputs::getTextFieldByIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(_fields.size()))
        return nullptr;
    return _fields[static_cast<size_t>(index)].text;
}

// Refreshes textValue before handing out the record. An index out of range throws, a negative one
// too, as the cast makes it very large. The reference lasts no longer than the field, which exit
// removes.
FauxTextInputProperties& FauxTextInputs::getTextFieldPropertiesByIndex(int index)
{
    auto& f = _fields.at(static_cast<size_t>(index));
    f.props->textValue = getTextByIndex(index);
    return *f.props;
}

std::shared_ptr<platform::TextBox> FauxTextInputs::getActiveTextField() const
{
    const auto* f = active();
    return f ? f->text : nullptr;
}

std::shared_ptr<platform::Clip> FauxTextInputs::getLastSelectedTextField() const
{
    const auto* f = active();
    return f ? f->box : nullptr;
}

std::string FauxTextInputs::getActiveText() const
{
    const auto* f = active();
    return f ? f->text->text() : std::string();
}

FauxTextInputProperties* FauxTextInputs::getActiveInputProperties()
{
    return _active < 0 ? nullptr : &getTextFieldPropertiesByIndex(_active);
}

// The first number is the larger one after a backward selection. Without an active field both are
// 0.
std::pair<int, int> FauxTextInputs::selection() const
{
    const auto* f = active();
    return f ? std::pair{f->overflow->highlightStart(), f->overflow->highlightEnd()} : std::pair{0, 0};
}

// True when there are no fields.
bool FauxTextInputs::allFieldsUsed() const
{
    for (size_t i = 0; i < _fields.size(); ++i)
        if (trimmed(getTextByIndex(static_cast<int>(i))).empty())
            return false;
    return true;
}

template <typename Compare>
bool FauxTextInputs::walkFields(Compare compare) const
{
    bool result = false;
    int walked = 0;
    std::string previous;
    for (size_t i = 0; i < _fields.size(); ++i) {
        const std::string text = getTextByIndex(static_cast<int>(i));
        if (trimmed(text).empty())
            break;
        if (walked > 0)
            result = compare(previous, text);
        previous = text;
        ++walked;
    }
    // A single filled field has nothing to be compared with, so the answer is false.
    return walked >= 2 && result;
}

bool FauxTextInputs::allFieldsMatch() const
{
    return walkFields([](const std::string& a, const std::string& b) { return a == b; });
}

bool FauxTextInputs::allFieldsLengthsMatch() const
{
    return walkFields([](const std::string& a, const std::string& b) {
        // Counts characters and not bytes, without the blanks at either end.
        return Utf8::decode(trimmed(a)).size() == Utf8::decode(trimmed(b)).size();
    });
}

// Passes a physical key to processKeyChar and then stops the event, so that later listeners on the
// stage do not handle the same key.
void FauxTextInputs::onKeyDown(KeyEvent& event)
{
    trace("FauxTextInputs key down, locked: " + std::string(_lock ? "true" : "false"));
    // Comes before the lock test, so the on-screen keyboard follows caps lock even while input is
    // locked.
    if (event.keyCode() == KeyCodes::CAPS_LOCK)
        QVFullKeyboard::getInstance()->capsLockKey(event.capsLock());
    if (_lock) {
        event.stopImmediatePropagation();
        return;
    }
    // Cleared for each key, so that a refused one is not reported because of an earlier edit.
    _sendKeyPressEvent = false;
    _lastKeyShift = event.shiftKey();
    if (!active()) {
        event.stopImmediatePropagation();
        return;
    }
    if (event.keyCode() == KeyCodes::SHIFT) {
        _shiftHeld = true;
        return;
    }
    // Swallowed on the way down; the release sends the event.
    if (event.keyCode() == KeyCodes::ENTER) {
        event.stopImmediatePropagation();
        return;
    }
    if (event.keyCode() == 86 && event.ctrlKey() && _pasteEnabled) {
        const auto pasted = Utf8::decode(platform::Clipboard::text());
        // Limits the paste in characters. Each one is then filtered singly, so a refused character
        // drops out and the rest still go in.
        const size_t n = std::min(pasted.size(), static_cast<size_t>(PASTE_MAX_LENGTH));
        for (size_t i = 0; i < n; ++i) {
            std::string one;
            Utf8::append(one, pasted[i]);
            processKeyChar(one, 0);
        }
        return;
    }
    // A key without a character (an arrow) still carries one: NUL, which no set accepts.
    std::string character;
    if (event.charCode() == 0)
        character.push_back('\0');
    else
        Utf8::append(character, event.charCode());
    processKeyChar(character, event.keyCode());
    event.stopImmediatePropagation();
}

void FauxTextInputs::onKeyUp(KeyEvent& event)
{
    trace("FauxTextInputs key up: " + std::to_string(event.keyCode()));
    switch (event.keyCode()) {
    case KeyCodes::CAPS_LOCK:
        QVFullKeyboard::getInstance()->capsLockKey(event.capsLock());
        break;
    case KeyCodes::TAB:
        event.stopImmediatePropagation();
        break;
    case KeyCodes::SHIFT:
        _shiftHeld = false;
        break;
    case KeyCodes::ENTER:
        if (!_lock) {
            event.stopImmediatePropagation();
            // A listener of this event may let go of the object, which has to last until the call
            // returns.
            auto keep = weak_from_this().lock();
            dispatch(EVENT_ENTER_PRESS);
        }
        break;
    default:
        break;
    }
}

// Takes the focus away from whatever receives it, except the object named "traceBox", since the
// keys are read from the stage and not from a focused object.
void FauxTextInputs::focusGuard()
{
    auto stage = _stage.lock();
    if (!stage || _guarding)
        return;
    auto* focus = stage->focus();
    if (!focus || focus->name() == "traceBox")
        return;
    // Clearing the focus can raise a focus event that leads back here; the flag makes that inner
    // call return.
    _guarding = true;
    if (auto* router = platform::InputRouter::forStage(stage.get()))
        router->setFocus(nullptr);
    else
        stage->setFocus(nullptr);
    _guarding = false;
}

} // namespace qv
