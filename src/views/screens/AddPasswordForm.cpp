/*
 * Takes a student's password twice and lets the wizard go on only when the two entries agree.
 * After layout has built the boxes, inputs and keyboard, keyCheck enables Next while the entries
 * match. The keyboard's enter passes through a length test before passwordCheck, whereas a Next
 * tap goes there directly. That method sends either the next or the mismatch event from the
 * holder, and back closes the form before sending its own.
 */
#include "views/screens/AddPasswordForm.h"

#include "components/FauxTextInputProperties.h"
#include "components/FauxTextInputs.h"
#include "components/PageHeader/ParentPageHeader.h"
#include "components/ShowPasswordButton.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "utils/SoftKeyboardSource.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/FormKeyboard.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

AddPasswordForm::AddPasswordForm(std::shared_ptr<AssetContainer> holder, std::string studentName,
                                 std::optional<std::string> fillPassword)
    : _holder(std::move(holder)), _studentName(std::move(studentName)), _fillPassword(std::move(fillPassword))
{
    assetForm = _holder;
}

// Releases the keyboard and inputs if neither back nor removeFromAssetForm did so before.
AddPasswordForm::~AddPasswordForm() { exit(); }

void AddPasswordForm::layout()
{
    // Builds once: a missing holder or an existing body ends the call.
    if (!_holder || bodyMC)
        return;
    auto header = SetupFormKit::header("Set Student Password", std::string(UIMessages::BUTTON_BACK));
    headerMC = header;
    // Back is handled by the form and not just sent by the header, because the keyboard must be
    // released first.
    SetupFormKit::onHeaderTap(_taps, header->getLeftButton(), [this] { back(); });
    auto body = SetupFormKit::paperBody();
    body->setName("ChangePasswordBody");
    body->keyboardRule = [this](bool show) { showSoftKeyboard(show); };
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);

    SetupFormKit::label(*body,
                        UIMessages::replace(UIMessages::SUBSCRIPTIONS_SET_PASSWORD, "{STUDENT}",
                                            UIMessages::possessiveName(_studentName)),
                        25, 60, 14, 821, 40);
    // Clear of the on-screen keyboard.
    SetupFormKit::label(*body, "Password:", 25, 90, 64, 260, 34, "right");
    SetupFormKit::label(*body, "Confirm Password:", 25, 90, 114, 260, 34, "right");
    auto first = SetupFormKit::inputBox(*body, "passwordMC", 370, 60);
    auto second = SetupFormKit::inputBox(*body, "passwordConfirmMC", 370, 110);
    // Without the clip the page works on, only lacking the reveal toggle.
    if (auto toggleClip = platform::ClassLibrary::instance().createAs<platform::Clip>("ShowPasswordButtonAsset")) {
        toggleClip->setName("togglePassMC");
        toggleClip->setX(370);
        toggleClip->setY(160);
        body->addChild(toggleClip);
        _toggle = std::make_shared<ShowPasswordButton>(toggleClip);
        _toggle->setCallbackFunction([this](bool firstState) {
            // The toggle exists before the inputs, which are made further down, hence the test.
            // The button's first state hides the passwords, the other one reveals them.
            if (_inputs)
                _inputs->revealPasswords(!firstState);
        });
    }
    _next = SetupFormKit::nextButton(*body, 740, 108);
    SetupFormKit::onTap(_taps, _next, [this] { passwordCheck(); });

    useEffect();
    HeaderAndBodyScreen::layout();

    _inputs = std::make_shared<FauxTextInputs>(SetupFormKit::stageOf(*_holder));
    // Order matters: index 0 is the password that getPassword returns, index 1 the confirmation.
    _inputs->addInput(first, PASSWORD_PROMPT, true, FauxTextInputProperties::MAX_CHARS);
    _inputs->addInput(second, CONFIRM_PROMPT, true, FauxTextInputProperties::MAX_CHARS);
    _keyboard = std::make_unique<FormKeyboard>(_inputs, [this] { keyCheck(); }, [this] { enter(); },
                                             sharedServices());
    _inputs->init();
    _inputs->manualSelect(0);
    // A known password goes into both boxes, so a returning user need not confirm it again.
    // fillString works on the selected box, which is why box 1 is selected in between.
    if (_fillPassword && !_fillPassword->empty()) {
        _inputs->fillString(*_fillPassword);
        _inputs->manualSelect(1);
        _inputs->fillString(*_fillPassword);
    }
    // Prefilled boxes produce no key press here, so Next is set by hand.
    keyCheck();
    SoftKeyboardSource::source = std::string(SoftKeyboardSource::ADD_NEW_STUDENT_PASSWORD);
    showSoftKeyboard(!Config::DESKTOP_VERSION);
}

std::string AddPasswordForm::getPassword() const
{
    // Before layout there are no inputs and the result is empty. Only the first box is read, so
    // call it once matches holds.
    return _inputs ? SetupFormKit::trimmed(_inputs->getTextByIndex(0)) : std::string();
}

// The first test matters because two empty boxes would otherwise count as equal.
bool AddPasswordForm::matches() const { return _inputs && _inputs->allFieldsUsed() && _inputs->allFieldsMatch(); }

void AddPasswordForm::keyCheck()
{
    if (_next)
        _next->enable(matches());
}

void AddPasswordForm::enter()
{
    // Enter stays silent while the lengths differ, as the confirmation is probably still being
    // typed. With 6 and 4 characters nothing happens; with 6 and 6 that differ, passwordCheck
    // sends the mismatch event.
    if (_exited || !_inputs || !_inputs->allFieldsUsed() || !_inputs->allFieldsLengthsMatch())
        return;
    passwordCheck();
}

void AddPasswordForm::passwordCheck()
{
    if (_exited)
        return;
    if (matches()) {
        // The next step takes the screen: neither keyboard nor icon stays.
        if (_keyboard)
            _keyboard->show(false, false);
        SetupFormKit::send(_holder, QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_PASSWORD_NEXT);
        return;
    }
    // On a mismatch the keyboard is left as it is and the form stays active, so the user can
    // correct the entry.
    SetupFormKit::send(_holder, QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_PASSWORD_OOPS);
}

void AddPasswordForm::back()
{
    // Sent before the page goes, while the holder still bubbles to the screen.
    auto holder = _holder;
    // The local copy keeps the holder alive through the send, even if a listener destroys the
    // form. After exit, a late enter or Next tap does nothing.
    exit();
    SetupFormKit::send(holder, QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_PASSWORD_BACK);
}

void AddPasswordForm::showSoftKeyboard(bool show)
{
    // Closed, the keyboard leaves its icon: a family without a hardware
    // keyboard opens it again with a tap.
    if (_keyboard && !_exited)
        _keyboard->show(show);
}

void AddPasswordForm::removeFromAssetForm()
{
    // The form's own keyboard and inputs go before the base class removes the page.
    exit();
    HeaderAndBodyScreen::removeFromAssetForm();
}

void AddPasswordForm::exit()
{
    if (_exited)
        return;
    // Set first, so exit runs its releases once however many of back, removal and destruction
    // follow.
    _exited = true;
    // Released explicitly before the pointer is dropped; showSoftKeyboard tests both the pointer
    // and _exited.
    if (_keyboard)
        _keyboard->release();
    _keyboard.reset();
    if (_inputs)
        _inputs->exit();
}

} // namespace qv
