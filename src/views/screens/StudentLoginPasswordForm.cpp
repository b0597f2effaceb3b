/*
 * Runs a password page over whatever the holder was showing, for a student or, by its kind, for a
 * parent. build hides the holder's visible children, adds header and body and connects the input
 * box, Next, Back and the keyboard. The Enter keys and Next all meet in enterRule, which sends one
 * event and leaves the sign-in to its listener; that listener reads getPassword and can use lock
 * and clearPassword around its answer. exit ends the form once and shows the hidden children
 * again.
 */
#include "views/screens/StudentLoginPasswordForm.h"

#include "components/FauxTextInputProperties.h"
#include "components/FauxTextInputs.h"
#include "components/PageHeader/ParentPageHeader.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "components/RuledPaperOnFrame.h"
#include "components/ShowPasswordButton.h"
#include "components/dynamicButton/UIButtonRightArrow.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "constants/Colors.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/QVString.h"
#include "utils/SoftKeyboardSource.h"
#include "views/base/AssetContainer.h"
#include "views/base/ScreenUtils.h"

namespace qv {

namespace {

constexpr int KEY_DELETE = 46;
constexpr int KEY_TAB = 9;

// For "  ab \n" first is 2 and last is 3, so two characters are kept: "ab". Text of nothing but
// blanks gives an empty string; the early return is needed because no first position exists then.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

// The constructor this one delegates to only stores its arguments, so build is run here. Code that
// uses the other constructor directly has to call build itself.
StudentLoginPasswordForm::StudentLoginPasswordForm(std::shared_ptr<AssetContainer> holder,
                                                   std::shared_ptr<ScreenServices> services)
    : StudentLoginPasswordForm(std::move(holder),
                               Kind{PROMPT, QVEvents::EVENT_VIEW_STUDENT_PASSWORD_ENTERED,
                                    SoftKeyboardSource::SCREEN_STUDENT_LOGIN, false},
                               std::move(services))
{
    build();
}

StudentLoginPasswordForm::StudentLoginPasswordForm(std::shared_ptr<AssetContainer> holder, const Kind& kind,
                                                   std::shared_ptr<ScreenServices> services)
    : _kind(kind), _holder(std::move(holder))
{
    useServices(std::move(services));
    assetForm = _holder;
}

// exit does nothing the second time, so it does not matter whether the form was already ended.
StudentLoginPasswordForm::~StudentLoginPasswordForm() { exit(); }

void StudentLoginPasswordForm::build()
{
    if (!_holder || bodyMC)
        return;
    std::string error;
    auto body = platform::ClassLibrary::instance().createAs<platform::Clip>(BODY_CLASS, &error);
    // The design is checked before anything is hidden, so a failure leaves the holder's children
    // as they were.
    if (!body) {
        Debug::msg(std::string("StudentLoginPasswordForm: no design ") + BODY_CLASS + ": " + error);
        return;
    }
    std::shared_ptr<PageHeaderUI> header;
    if (_kind.parent)
        header = std::make_shared<ParentPageHeader>();
    else
        header = std::make_shared<StudentPageHeader>(services().online);
    headerMC = header;
    bodyMC = body;
    // The locked selector stays behind the form, out of sight.
    for (const auto& child : _holder->children())
        if (child->visible()) {
            // Only children visible at this moment are remembered, so exit does not reveal one
            // that was hidden before. This happens before header and body are added, or the form
            // would hide itself.
            child->setVisible(false);
            _covered.push_back(child);
        }
    _holder->addChild(header);
    _holder->addChild(body);
    useEffect();

    _toggleMC = body->childAs<platform::Clip>("togglePassMC");
    if (_toggleMC) {
        _toggle = std::make_shared<ShowPasswordButton>(_toggleMC);
        // The inputs are created further down, and not at all without a stage, so the callback
        // checks for them on each use. The button's first state means the password is masked.
        _toggle->setCallbackFunction([this](bool firstState) {
            if (_inputs)
                _inputs->revealPasswords(!firstState);
        });
    }
    _btnBack = header->getLeftButton();
    _listeners.listen(*_btnBack, platform::InputEvents::CLICK, [this](platform::Event&) { onBack(); });
    _btnNextMC = body->childAs<platform::Clip>("btnNext");
    if (_btnNextMC) {
        _btnNext = std::make_shared<UIButtonRightArrow>(_btnNextMC);
        _btnNext->say("Next");
        _btnNext->dye(_kind.parent ? Colors::COLORDATA_PARENT_BUTTON : Colors::COLORDATA_STUDENT_BUTTON);
        _listeners.listen(*_btnNextMC, platform::InputEvents::CLICK, [this](platform::Event&) { enterRule(); });
    }
    _txtInstructions = body->childAs<platform::TextBox>("txtInstructions");
    if (auto frame = body->childAs<platform::Clip>("mcFrame")) {
        _paper = std::make_shared<RuledPaperOnFrame>(frame);
        _paper->dye(_kind.parent ? Colors::PARENT_PAPER_BACKGROUND : Colors::STUDENT_PAPER_BACKGROUND);
    }
    // The reset link is the parent's: a student's password is reset by the parent.
    if (auto forgot = body->childByName("forgotBtn")) {
        if (_kind.parent) {
            _forgotMC = forgot;
            forgot->setMouseEnabled(true);
            forgot->setButtonMode(true);
            forgot->setUseHandCursor(true);
            _listeners.listen(*forgot, platform::InputEvents::CLICK, [this](platform::Event&) { onForgotPassword(); });
        } else {
            forgot->setVisible(false);
        }
    }

    SoftKeyboardSource::source = std::string(_kind.keyboardSource);

    auto stage = _holder->stage() ? std::static_pointer_cast<platform::Stage>(_holder->stage()->sharedSelf()) : nullptr;
    auto box = body->childAs<platform::Clip>("passwordMC");
    // Without a stage or a box there are no inputs: getPassword then stays empty, Next stays
    // disabled and enterRule returns early.
    if (stage && box) {
        _inputs = std::make_shared<FauxTextInputs>(stage);
        _inputs->addInput(box, _kind.prompt, true, FauxTextInputProperties::MAX_CHARS);
        _listeners.listen(*_inputs, FauxTextInputs::EVENT_ENTER_PRESS, [this](platform::Event&) { enterRule(); });
        _listeners.listen(*_inputs, FauxTextInputs::EVENT_KEY_PRESS, [this](platform::Event&) { updateNext(); });
        _inputs->init();
        _inputs->manualSelect(0);
    } else {
        Debug::msg("StudentLoginPasswordForm: the password box needs the stage");
    }

    // Off the desktop the full keyboard opens at once; on the desktop just its icon is offered.
    if (!Config::DESKTOP_VERSION)
        showSoftKeyboard(true);
    else if (auto popups = services().popups())
        popups->showKeyboardIcon(true);
    updateNext();
    if (stage)
        stage->setFocus(nullptr);
    HeaderAndBodyScreen::layout();
}

void StudentLoginPasswordForm::setStudentName(const std::string& name)
{
    const std::string possessive = QVString::apostrophe(name);
    if (auto header = pageHeader())
        header->show(possessive + " " + Config::PRODUCT_NAME, std::string(UIMessages::BUTTON_BACK));
    if (_txtInstructions)
        _txtInstructions->setText(possessive + " Password:");
}

// Surrounding blanks are dropped here, so a password of spaces alone counts as empty and leaves
// Next disabled.
std::string StudentLoginPasswordForm::getPassword() const
{
    return _inputs ? trimmed(_inputs->getTextByIndex(0)) : std::string();
}

// While set, Back, the reset link and enterRule do nothing. enterRule does not set the lock
// itself: whoever starts the sign-in sets it and has to release it after a failed answer.
void StudentLoginPasswordForm::lock(bool flag)
{
    _locked = flag;
    if (_inputs)
        _inputs->setLock(flag);
}

// After exit the inputs are left alone. Next is refreshed either way, which disables it once the
// box is empty.
void StudentLoginPasswordForm::clearPassword()
{
    if (_inputs && !_exited)
        _inputs->clearText(0);
    updateNext();
}

void StudentLoginPasswordForm::onBack()
{
    // A sign-in in flight cannot be walked away from: its answer would land
    // on a form that is gone.
    if (_locked || _exited)
        return;
    if (_kind.parent) {
        // The parent's Back leaves the area: keyboard and icon go first.
        if (auto popups = services().popups()) {
            popups->showFullKeyboard(false);
            popups->showKeyboardIcon(false);
        }
        // A listener may drop the form while the event is being sent, so the holder is kept in a
        // local and no member is used afterwards. exit comes first, so listeners already find the
        // covered children visible again.
        auto keep = _holder;
        exit();
        keep->dispatch(std::string(QVEvents::EVENT_VIEW_PARENT_LOGIN_BACK));
        return;
    }
    if (auto popups = services().popups())
        popups->showKeyboardIcon(false);
    // The student's Back only announces the cancel. The form does not end itself here, so the
    // covered children stay hidden until exit runs, at the latest in the destructor.
    auto keep = _holder;
    platform::Event cancel(std::string(QVEvents::EVENT_VIEW_STUDENT_PASSWORD_CANCEL), false, true);
    keep->dispatchEvent(cancel);
}

void StudentLoginPasswordForm::onForgotPassword()
{
    // Not while a sign-in is out: the form must stay as the answer finds it.
    if (_locked || _exited || !services().popups())
        return;
    askForgotParentPassword(_holder);
}

// Enter on either keyboard gets here without passing the Next button, so the conditions are tested
// again and do not rely on Next being disabled. The full keyboard is closed before the event goes
// out, and the holder is kept in a local because the listener may destroy the form.
void StudentLoginPasswordForm::enterRule()
{
    if (_exited || _locked || !_inputs || _inputs->lock() || getPassword().empty())
        return;
    showSoftKeyboard(false);
    auto keep = _holder;
    keep->dispatch(std::string(_kind.enteredEvent));
}

void StudentLoginPasswordForm::updateNext()
{
    _nextEnabled = !getPassword().empty();
    if (_btnNextMC)
        ScreenUtils::enableButton(_btnNextMC.get(), _nextEnabled);
}

// The popup keyboard only reports that a key was pressed; the form fetches it and feeds it to the
// inputs. Delete and Tab go in as key codes with empty text, any other key as its character.
void StudentLoginPasswordForm::softKey()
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
    updateNext();
}

void StudentLoginPasswordForm::dropKeyboard()
{
    _keyboardListeners.clear();
    _keyboard.reset();
}

// The old listeners are dropped first in both directions: showing the keyboard twice would
// otherwise enter each key twice. Keyboard and icon take turns, so hiding one shows the other. The
// keyboard is kept as a weak pointer, and softKey does nothing once it is gone.
void StudentLoginPasswordForm::showSoftKeyboard(bool show)
{
    dropKeyboard();
    auto manager = services().popups();
    if (!manager)
        return;
    if (!show) {
        manager->showFullKeyboard(false);
        manager->showKeyboardIcon(true);
        return;
    }
    manager->showFullKeyboard(true);
    if (auto keyboard = manager->popupKeyboardFull()) {
        _keyboardListeners.listen(*keyboard, QVFullKeyboard::EVENT_KEYPRESS, [this](platform::Event&) { softKey(); });
        _keyboardListeners.listen(*keyboard, QVFullKeyboard::EVENT_ENTER_KEY,
                                  [this](platform::Event&) { enterRule(); });
        keyboard->setUseFauxInput(true);
        keyboard->start();
        _keyboard = keyboard;
    }
    manager->showKeyboardIcon(false);
}

// The flag is set before the rest, so a repeated call returns at once, and onBack, enterRule and
// clearPassword respect it. The covered children are held weakly: one destroyed in the meantime is
// skipped, the others become visible again.
void StudentLoginPasswordForm::exit()
{
    if (_exited)
        return;
    _exited = true;
    dropKeyboard();
    _listeners.clear();
    if (_inputs)
        _inputs->exit();
    for (const auto& weak : _covered)
        if (auto item = weak.lock())
            item->setVisible(true);
    _covered.clear();
}

} // namespace qv
