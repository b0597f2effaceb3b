/*
 * Drives a dialog drawn as one multi-frame clip: the message length picks the frame, and named
 * children of that frame become the message, buttons and entry fields. Most set-up calls change
 * one part and then run setTextAndLayout() again, which clears the error code and makes a new
 * hidden checkbox. So checkbox() and setErrorCode() belong after the buttons, header and footer.
 * password() and nickname() come after the two buttons, since the second button is enabled by the
 * entry and clicked by Enter. Key events from the drawn fields and the soft keyboard meet in
 * keyCheck(), and exit() ends the entry.
 */
#include "popups/DialogBox.h"

#include "components/FauxTextInputProperties.h"
#include "components/FauxTextInputs.h"
#include "components/ShowPasswordButton.h"
#include "components/dynamicButton/DynamicButton.h"
#include "components/dynamicButton/ScaleGrids.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "constants/Colors.h"
#include "constants/Config.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/text/Utf8.h"
#include "popups/AlertCheckbox.h"
#include "utils/SoftKeyboardSource.h"
#include "views/base/ScreenUtils.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

namespace {

Seam<DialogBox::KeyboardHooks> s_keyboardHooks("DialogBox::keyboardHooks");

// Dialogs made before start-up (tools, tests) go without the keyboard.
std::shared_ptr<QVFullKeyboard> fullKeyboard(bool show)
{
    auto* hooks = s_keyboardHooks.peek();
    return hooks ? hooks->showFullKeyboard(show) : nullptr;
}

void keyboardIcon(bool show)
{
    if (auto* hooks = s_keyboardHooks.peek())
        hooks->showKeyboardIcon(show);
}

// Frames of the button area; a one-button dialog stays on the first.
constexpr int MIDDLE = 2, SPREAD = 3, THREE = 4, STACKED = 5, PASSWORD = 6, NICKNAME = 7;
constexpr double MIDDLE_MAX_WIDTH = 93;
constexpr int KEY_DELETE = 46;
constexpr int KEY_TAB = 9;

// Counts decoded characters, not bytes, so an accented letter weighs the same as a plain one.
// Markup in the message is counted too, because the raw string is passed in.
int characters(const std::string& text)
{
    return static_cast<int>(platform::Utf8::decode(text).size());
}

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    // The early return proves there is a character to keep, so the last search cannot fail. For "
    // Ann " the first index is 2 and the last 4, giving a length of 3.
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

} // namespace

Seam<DialogBox::KeyboardHooks>& DialogBox::keyboardHooks()
{
    return s_keyboardHooks;
}

DialogBox::DialogBox(std::string message, bool isStudent, std::shared_ptr<Clip> asset) : _asset(std::move(asset))
{
    if (!_asset)
        _asset = platform::ClassLibrary::instance().createAs<Clip>(ASSET_CLASS);
    // An empty clip stands in when the class cannot be created. The named parts then come back
    // null, which is why the methods below test each part before using it.
    if (!_asset)
        _asset = std::make_shared<Clip>();
    _asset->gotoAndStop(1);
    addChild(_asset);
    _btnLayout = _asset->childAs<Clip>("BtnLayoutMC");
    _header = _asset->childAs<Clip>("headerMC");
    _footer = _asset->childAs<Clip>("footerText");
    _checkboxAsset = _asset->childAs<Clip>("checkboxAsset");
    if (_btnLayout)
        _btnLayout->setVisible(false);
    if (_footer)
        _footer->setVisible(false);
    if (_header)
        _header->gotoAndStop(1);
    // The parts must be found before initialize(), which lays out the message on them.
    findTierParts();
    _message = std::move(message);
    initialize(_message, isStudent);
}

// The handlers capture this, so they are cut before the members go. Hiding the keyboard and
// closing the inputs is left to exit().
DialogBox::~DialogBox()
{
    dropKeyboardListeners();
    _inputListeners.clear();
}

void DialogBox::initialize(const std::string& message, bool isStudent)
{
    setTextAndLayout(message);
    setBGColor(isStudent);
}

// Moves the whole dialog to a size frame. The frame actually reached is kept in _tierFrame, since
// setTextAndLayout() and setBGColor() choose by it, and the paper is looked up again because it
// belongs to the frame.
void DialogBox::gotoDialogFrame(int frame)
{
    _asset->gotoAndStop(frame);
    _asset->constructFrame();
    _tierFrame = _asset->currentFrame();
    findTierParts();
}

void DialogBox::findTierParts()
{
    _paper = _asset->childAs<Clip>("Paper");
}

// Callers fetch the buttons or fields of the new frame right after this, so the frame is
// constructed here and not left for later.
void DialogBox::gotoButtonFrame(int frame)
{
    if (!_btnLayout)
        return;
    _btnLayout->gotoAndStop(frame);
    _btnLayout->constructFrame();
}

// Lays out the dialog for a message from its weighted length: under 176 the current frame stays,
// 176 to 550 takes frame 2, and more takes frame 3. Callers set the button frame, the footer flag,
// the header frame and the visibility of the button area first, because all four are read here.
void DialogBox::setTextAndLayout(const std::string& message)
{
    // Most callers pass _message itself; assigning a std::string to itself leaves it unchanged.
    _message = message;
    const int buttonFrame = _btnLayout ? _btnLayout->currentFrame() : 1;
    int n = characters(message);
    // The footer and stacked buttons take room, so they count as extra text. A message of 120
    // characters with a footer counts 195 and moves to frame 2, though alone it would not.
    if (_footerShown)
        n += 75;
    if (buttonFrame == STACKED)
        n += 100;
    _layoutCount = n;

    if (checkboxMC) {
        checkboxMC->dispose();
        checkboxMC.reset();
    }

    std::string messageName = "smallText";
    std::string errorName = "smallCode";
    if (n >= 176 && n <= 550) {
        gotoDialogFrame(2);
        messageName = "mediumText";
        errorName = "middleCode";
    } else if (n > 550) {
        gotoDialogFrame(3);
        messageName = "largeText";
        errorName = "bigCode";
    }
    // Looked up after the frame change, because each size has its own message and error fields.
    _messageField = _asset->childAs<TextBox>(messageName);
    _errorField = _asset->childAs<TextBox>(errorName);
    if (_messageField) {
        if (n >= 176 && n <= 550) {
            _messageField->setAutoSize(platform::AutoSize::Center);
            _messageField->setWordWrap(true);
        } else if (n > 550) {
            if (!_footerShown)
                _messageField->setY(_messageField->y() - 20);
            else if (_footer)
                _footer->setY(_messageField->y() + _messageField->height() - 100);
        }
    }
    if (_errorField)
        _errorField->setText("");
    if (_messageField) {
        _messageField->setHtmlText(message);
        // The height is known only once the text is set, so centring comes after it. With a height
        // of 100 the message goes to y 24; with a footer it goes to 10 and the footer to 120.
        if (_tierFrame == 2) {
            const double h = _messageField->height();
            if (_footerShown) {
                _messageField->setY(60 - h / 2);
                if (_footer)
                    _footer->setY(_messageField->y() + h + 10);
            } else {
                _messageField->setY(74 - h / 2);
            }
        }
        if (_btnLayout && !_btnLayout->visible())
            _messageField->setY(10);
    }
    // The old checkbox was disposed above, so none is passed in. The new one starts hidden, and
    // its y follows the text just laid out.
    checkboxMC = getCheckbox(nullptr, _checkboxAsset);
    if (checkboxMC && _messageField)
        checkboxMC->moveCheckbox(checkboxMC->checkboxX(),
                                 _messageField->y() + _messageField->textHeight() + CHECKBOX_GAP);
    if (_header && _header->currentFrame() != 1 && _messageField)
        _header->setY(_messageField->y() - 30);
}

// Disposes the old checkbox, if any, before wrapping the clip in a new one. Returns null when the
// dialog has no checkbox clip.
std::shared_ptr<AlertCheckbox> DialogBox::getCheckbox(const std::shared_ptr<AlertCheckbox>& old,
                                                      const std::shared_ptr<Clip>& asset)
{
    if (old)
        old->dispose();
    if (!asset)
        return nullptr;
    auto box = std::make_shared<AlertCheckbox>(asset, true);
    box->setCheckboxVisible(false);
    return box;
}

// Shows the checkbox made by the last layout; a later layout replaces it, label and tick included.
// With a footer showing it stays hidden.
void DialogBox::checkbox(const std::string& label, bool selected)
{
    if (!checkboxMC)
        return;
    if (_footerShown) {
        checkboxMC->setCheckboxVisible(false);
        return;
    }
    checkboxMC->init(label);
    if (selected)
        checkboxMC->select();
    // Centres the box on the paper and keeps the y from the layout. Paper at x 20 and 400 wide
    // with a box of 100 gives x 170.
    if (_paper)
        checkboxMC->moveCheckbox(_paper->x() + (_paper->width() - checkboxMC->checkboxWidth()) / 2,
                                 checkboxMC->checkboxY());
    checkboxMC->setCheckboxVisible(true);
}

void DialogBox::footer()
{
    // The flag goes up before the layout, so the footer's extra 75 is counted and the message
    // makes room for it.
    _footerShown = true;
    if (_footer)
        _footer->setVisible(true);
    setTextAndLayout(_message);
    if (checkboxMC)
        checkboxMC->setCheckboxVisible(false);
}

// An unknown kind leaves the header frame as it is. The frame is chosen before the layout, which
// places a header on any frame but the first 30 above the message.
void DialogBox::header(const std::string& kind)
{
    if (!_header)
        return;
    if (kind == OOPS)
        _header->gotoAndStop(2);
    else if (kind == WARNING)
        _header->gotoAndStop(3);
    else if (kind == SORRY)
        _header->gotoAndStop(4);
    setTextAndLayout(_message);
}

// Makes a new component on each call, so listeners put on an earlier one do not carry over. The
// colour follows _isStudent at that moment; a later setBGColor() does not dye existing buttons
// again.
std::shared_ptr<DynamicButton> DialogBox::makeButton(const std::shared_ptr<Clip>& clip, const std::string& label)
{
    if (!clip)
        return nullptr;
    auto button = std::make_shared<DynamicButton>(clip, ScaleGrids::DEFAULT);
    button->say(label);
    button->dye(_isStudent ? Colors::COLORDATA_STUDENT_BUTTON : Colors::COLORDATA_PARENT_BUTTON);
    return button;
}

void DialogBox::setupBtn1(const std::string& label, bool smaller)
{
    btn1 = _btnLayout ? _btnLayout->childAs<Clip>("btn1MC") : nullptr;
    if (btn1)
        btn1->setScale(smaller ? 0.8 : 1);
    btn1Component = makeButton(btn1, label);
}

void DialogBox::setupBtn2(const std::string& label)
{
    btn2 = _btnLayout ? _btnLayout->childAs<Clip>("btn2MC") : nullptr;
    btn2Component = makeButton(btn2, label);
}

void DialogBox::setupBtn3(const std::string& label)
{
    btn3 = _btnLayout ? _btnLayout->childAs<Clip>("btn3MC") : nullptr;
    btn3Component = makeButton(btn3, label);
}

void DialogBox::oneBtn(const std::string& label, const std::string& layout)
{
    if (_btnLayout) {
        // Frame 1 unless the area was set up otherwise; a new dialog is there.
        _btnLayout->constructFrame();
        // Made visible before the layout below, which moves the message to y 10 while the button
        // area is hidden.
        _btnLayout->setVisible(true);
    }
    setupBtn1(label, layout == LAYOUT_SMALLER_BUTTON);
    setTextAndLayout(_message);
}

void DialogBox::noneBtn()
{
    if (_btnLayout)
        _btnLayout->setVisible(false);
    setTextAndLayout(_message);
}

// Any layout name other than the middle and stacked ones gets the spread frame. The button frame
// is set before the final layout, which adds 100 to the count for stacked buttons.
void DialogBox::twoBtn(const std::string& layout, const std::string& label1, const std::string& label2)
{
    if (layout == LAYOUT_MIDDLE) {
        gotoButtonFrame(MIDDLE);
        setupBtn1(label1);
        setupBtn2(label2);
        // A wide button moves outward by half its excess, so its growth does not eat into the gap.
        // At width 113 the first button moves 10 to the left.
        if (btn1Component && btn1 && btn1Component->buttonWidth() > MIDDLE_MAX_WIDTH)
            btn1->setX(btn1->x() - (btn1Component->buttonWidth() - MIDDLE_MAX_WIDTH) / 2);
        if (btn2Component && btn2 && btn2Component->buttonWidth() > MIDDLE_MAX_WIDTH)
            btn2->setX(btn2->x() + (btn2Component->buttonWidth() - MIDDLE_MAX_WIDTH) / 2);
    } else if (layout == LAYOUT_STACKED) {
        gotoButtonFrame(STACKED);
        setupBtn1(label1);
        setupBtn2(label2);
    } else {
        gotoButtonFrame(SPREAD);
        setupBtn1(label1);
        setupBtn2(label2);
        // Labels over 6 characters pull their button inward: 10 characters move it by 5 * (10 - 4)
        // = 30. keepPairApart() then undoes any overlap this causes.
        const int n1 = characters(label1), n2 = characters(label2);
        if (btn1 && n1 > 6)
            btn1->setX(btn1->x() + 5.0 * (n1 - 4));
        if (btn2 && n2 > 6)
            btn2->setX(btn2->x() - 5.0 * (n2 - 4));
    }
    if (layout != LAYOUT_STACKED)
        keepPairApart();
    if (_btnLayout)
        _btnLayout->setVisible(true);
    setTextAndLayout(_message);
}

// Spreads two buttons of one row about their common middle when they are closer than the gap; x is
// taken as a button's centre. Missing buttons, or buttons at different heights, are left alone.
void DialogBox::keepPairApart()
{
    if (!btn1 || !btn2 || !btn1Component || !btn2Component || btn1->y() != btn2->y())
        return;
    // The bodies keep a gap wider than the hit areas' margins.
    constexpr double GAP = 16;
    const double w1 = btn1Component->buttonWidth() * btn1->scaleX();
    const double w2 = btn2Component->buttonWidth() * btn2->scaleX();
    Clip* left = btn1->x() <= btn2->x() ? btn1.get() : btn2.get();
    Clip* right = left == btn1.get() ? btn2.get() : btn1.get();
    const double wl = left == btn1.get() ? w1 : w2, wr = left == btn1.get() ? w2 : w1;
    if (right->x() - wr / 2 - (left->x() + wl / 2) >= GAP)
        return;
    // Widths 100 and 120 at x -50 and 40 overlap by 20. Their outer edges are -100 and 100, so the
    // middle is 0 and the total 236; the buttons go to -68 and 58, leaving exactly 16.
    const double middle = (left->x() - wl / 2 + right->x() + wr / 2) / 2;
    const double total = wl + GAP + wr;
    left->setX(middle - total / 2 + wl / 2);
    right->setX(middle + total / 2 - wr / 2);
}

void DialogBox::threeBtn(const std::string& label1, const std::string& label2, const std::string& label3)
{
    gotoButtonFrame(THREE);
    setupBtn1(label1);
    setupBtn2(label2);
    setupBtn3(label3);
    if (_btnLayout)
        _btnLayout->setVisible(true);
    setTextAndLayout(_message);
}

void DialogBox::threeMultilineBtn(const std::string& label1, const std::string& label2, const std::string& label3)
{
    threeBtn(label1, label2, label3);
    const std::string labels[] = {label1, label2, label3};
    DynamicButton* buttons[] = {btn1Component.get(), btn2Component.get(), btn3Component.get()};
    for (int i = 0; i < 3; ++i) {
        if (!buttons[i])
            continue;
        // The label is set again after the size, so that it is laid out with the smaller font.
        buttons[i]->fontSize(18);
        buttons[i]->say(labels[i]);
    }
    if (btn2Component)
        btn2Component->dye(Colors::COLORDATA_RED_BUTTON);
    // The button area is centred on the message, so button positions count from the message's
    // middle. For a message 500 wide and a first button of 150, the outer buttons go to -171 and
    // 171. The first button's width serves for both ends.
    if (_btnLayout && _messageField && btn1) {
        const double messageWidth = _messageField->width();
        const double firstWidth = btn1->width();
        _btnLayout->setX(_messageField->x() + messageWidth / 2);
        btn1->setX(-messageWidth / 2 + firstWidth / 2 + 4);
        if (btn2)
            btn2->setX(0);
        if (btn3)
            btn3->setX(messageWidth / 2 - firstWidth / 2 - 4);
    }
    setTextAndLayout(_message);
}

void DialogBox::setBGColor(bool isStudent)
{
    _isStudent = isStudent;
    // Each size frame names its background parts with its own last letter; any frame other than 2
    // or 3 uses the small ones.
    const char letter = _tierFrame == 2 ? 'm' : _tierFrame == 3 ? 'l' : 's';
    _bgColor1 = _asset->childByName(std::string("BGColor1") + letter);
    _bgColor2 = _asset->childByName(std::string("BGColor2") + letter);
    if (_bgColor1)
        _bgColor1->setColorTransform(platform::ColorTransform::solid(isStudent ? 0x5375A6 : 0x5C4A93));
    if (_bgColor2)
        _bgColor2->setColorTransform(platform::ColorTransform::solid(isStudent ? 0x334E73 : 0x3F306B));
}

// Starts the entry for the fields already stored by password() or nickname(). The order of
// addInput() fixes the indexes read later: 0 is the password or nickname, 1 the confirmation. Off
// the stage, no focus is set and the inputs get a null stage.
void DialogBox::startInputs(Form form)
{
    _form = form;
    // The focus stays on the dialog, so the platform's own text handling
    // never takes the keys from the drawn fields.
    if (auto* s = stage())
        s->setFocus(this);
    std::shared_ptr<platform::Stage> stageRef;
    if (auto* s = stage())
        stageRef = std::static_pointer_cast<platform::Stage>(s->sharedSelf());
    // Listeners go before the old inputs are closed, so nothing sent while closing reaches this
    // dialog.
    _inputListeners.clear();
    if (_inputs)
        _inputs->exit();
    _inputs = std::make_shared<FauxTextInputs>(stageRef);
    if (form == Form::Password) {
        _inputs->addInput(_passwordClip, PASSWORD_PROMPT, true, 100);
        _inputs->addInput(_password2Clip, CONFIRM_PROMPT, true, 100);
    } else {
        _inputs->addInput(_nicknameClip, NICKNAME_PROMPT, false, 100);
    }
    _inputListeners.listen(*_inputs, FauxTextInputs::EVENT_ENTER_PRESS, [this](platform::Event&) { eventEnterKey(); });
    _inputListeners.listen(*_inputs, FauxTextInputs::EVENT_KEY_PRESS,
                           [this](platform::Event&) { eventFauxKeyPress(); });
    _inputs->init();
    _inputs->manualSelect(0);
    SoftKeyboardSource::source = std::string(form == Form::Password
                                                 ? SoftKeyboardSource::SETUP_STUDENT_CHANGE_PASSWORD
                                                 : SoftKeyboardSource::SETUP_STUDENT_CHANGE_NICKNAME);
    // The submit button is live only for a complete entry, from the start.
    keyCheck();
    if (Config::DESKTOP_VERSION) {
        keyboardIcon(true);
    } else {
        showSoftKeyboard(true);
    }
}

// Turns the dialog into a password entry on the small frame. The two buttons should exist already:
// this method makes none, and the second acts as submit.
void DialogBox::password()
{
    // Remember where the caller's buttons stand: the entry frame keeps them there.
    const bool had1 = btn1 != nullptr, had2 = btn2 != nullptr;
    const double x1 = had1 ? btn1->x() : 0, x2 = had2 ? btn2->x() : 0;
    gotoDialogFrame(1);
    _messageField = _asset->childAs<TextBox>("smallText");
    _errorField = _asset->childAs<TextBox>("smallCode");
    if (_errorField)
        _errorField->setText("");
    if (_messageField)
        _messageField->setY(_messageField->y() - 30);
    gotoButtonFrame(PASSWORD);
    if (btn1 && had1)
        btn1->setX(x1);
    if (btn2 && had2)
        btn2->setX(x2);
    keepPairApart();
    if (_btnLayout) {
        _passwordClip = _btnLayout->childAs<Clip>("mcPassword");
        _password2Clip = _btnLayout->childAs<Clip>("mcPassword2");
        _matchText = _btnLayout->childAs<TextBox>("matchText");
        _toggleClip = _btnLayout->childAs<Clip>("togglePassMC");
        _btnLayout->setVisible(true);
    }
    if (_matchText)
        _matchText->setVisible(false);
    for (auto* clip : {_passwordClip.get(), _password2Clip.get()}) {
        if (auto field = clip ? clip->childAs<TextBox>("textBox") : nullptr)
            field->setText(clip == _passwordClip.get() ? PASSWORD_PROMPT : CONFIRM_PROMPT);
    }
    if (_toggleClip) {
        _toggle = std::make_shared<ShowPasswordButton>(_toggleClip);
        _toggle->setCallbackFunction([this](bool firstState) { showPasswordClick(firstState); });
    }
    // Comes last, since it hands the clips found above to the inputs and checks the entry at once.
    startInputs(Form::Password);
}

void DialogBox::nickname()
{
    const bool had1 = btn1 != nullptr, had2 = btn2 != nullptr;
    const double x1 = had1 ? btn1->x() : 0, x2 = had2 ? btn2->x() : 0;
    gotoDialogFrame(1);
    _messageField = _asset->childAs<TextBox>("smallText");
    _errorField = _asset->childAs<TextBox>("smallCode");
    if (_messageField)
        _messageField->setY(_messageField->y() - 30);
    gotoButtonFrame(NICKNAME);
    if (btn1 && had1)
        btn1->setX(x1);
    if (btn2 && had2)
        btn2->setX(x2);
    keepPairApart();
    if (_btnLayout) {
        _nicknameClip = _btnLayout->childAs<Clip>("mcNickname");
        _btnLayout->setVisible(true);
    }
    if (auto field = _nicknameClip ? _nicknameClip->childAs<TextBox>("textBox") : nullptr)
        field->setText(NICKNAME_PROMPT);
    startInputs(Form::Nickname);
}

void DialogBox::dropKeyboardListeners()
{
    _keyboardListeners.clear();
    _keyboard.reset();
}

void DialogBox::showSoftKeyboard(bool show)
{
    if (show) {
        // Dropping the old listeners first keeps a second show from handling each key twice.
        dropKeyboardListeners();
        auto keyboard = fullKeyboard(true);
        if (keyboard) {
            _keyboardListeners.listen(*keyboard, QVFullKeyboard::EVENT_KEYPRESS,
                                       [this](platform::Event&) { eventSoftKeyboardKeypress(); });
            _keyboardListeners.listen(*keyboard, QVFullKeyboard::EVENT_ENTER_KEY,
                                      [this](platform::Event&) { eventEnterKey(); });
            keyboard->setUseFauxInput(true);
            keyboard->start();
            _keyboard = keyboard;
        }
        keyboardIcon(false);
    } else {
        dropKeyboardListeners();
        fullKeyboard(false);
        keyboardIcon(true);
    }
}

// Ends the entry: listeners first, then the inputs, then the keyboard. Unlike
// showSoftKeyboard(false), it hides the keyboard icon as well.
void DialogBox::exit()
{
    _inputListeners.clear();
    if (_inputs)
        _inputs->exit();
    dropKeyboardListeners();
    fullKeyboard(false);
    keyboardIcon(false);
}

// Passes a soft key on to the drawn fields. Delete and Tab have no character, so they go as an
// empty string with a key code. The keyboard is held weakly and may be gone, in which case the key
// is ignored.
void DialogBox::eventSoftKeyboardKeypress()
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
    keyCheck();
}

void DialogBox::eventFauxKeyPress()
{
    keyCheck();
}

// Decides whether the second button is live. Passwords need both fields used and equal; a nickname
// needs real text, neither the prompt nor only blanks. Without a form or inputs the answer is
// false.
bool DialogBox::entriesComplete() const
{
    if (!_inputs)
        return false;
    if (_form == Form::Password)
        return _inputs->allFieldsUsed() && _inputs->getTextByIndex(0) == _inputs->getTextByIndex(1);
    if (_form == Form::Nickname) {
        auto& props = _inputs->getTextFieldPropertiesByIndex(0);
        return !props.promptActive && !trimmed(_inputs->getTextByIndex(0)).empty();
    }
    return false;
}

void DialogBox::keyCheck()
{
    if (!_inputs || _form == Form::None)
        return;
    ScreenUtils::enableButton(btn2.get(), entriesComplete());
    if (_form == Form::Password && _matchText) {
        const std::string a = _inputs->getTextByIndex(0), b = _inputs->getTextByIndex(1);
        const bool bothUsed = _inputs->allFieldsUsed();
        // The mismatch text waits until the lengths agree, so it does not show while the
        // confirmation is still being typed: "abcd" against "abx" shows nothing, against "abxd" it
        // appears.
        _matchText->setVisible(bothUsed && _inputs->allFieldsLengthsMatch() && a != b);
    }
}

// Enter works as a click on the second button, so the caller needs only its click listener. The
// keyboard is put away before that click is sent.
void DialogBox::eventEnterKey()
{
    if (!_inputs || _inputs->lock())
        return;
    if (!(_inputs->allFieldsUsed() && _inputs->allFieldsMatch()))
        return;
    showSoftKeyboard(false);
    if (btn2Component)
        btn2Component->dispatch(DynamicButton::EVENT_CLICK);
}

// The toggle's first state means hidden passwords, hence the negation.
void DialogBox::showPasswordClick(bool firstState)
{
    if (_inputs)
        _inputs->revealPasswords(!firstState);
}

// Gives the first field as it stands, without comparing it with the confirmation; outside the
// password form it is empty.
std::string DialogBox::getPassword() const
{
    return _inputs && _form == Form::Password ? _inputs->getTextByIndex(0) : std::string();
}

// An untouched prompt counts as no nickname. Blanks around the name are kept, though
// entriesComplete() ignores them.
std::string DialogBox::getNickname() const
{
    if (!_inputs || _form != Form::Nickname || _inputs->getTextFieldPropertiesByIndex(0).promptActive)
        return {};
    return _inputs->getTextByIndex(0);
}

// No code empties the field. It writes to the current frame's field, which the next layout clears.
void DialogBox::setErrorCode(const std::optional<std::string>& code)
{
    if (_errorField)
        _errorField->setText(code.value_or(""));
}

} // namespace qv
