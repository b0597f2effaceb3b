/*
 * Runs the names page, from prefilled boxes to the event that moves the wizard on. The layout
 * method places the controls first, then creates the inputs and the keyboard that reports to
 * keyCheck and enterRule. The keyCheck method keeps Next in step with the two required names,
 * while enterRule serves both the Next button and the keyboard. Once exit has run, _exited stops
 * further keyboard and Next actions.
 */
#include "views/screens/AddNewStudentForm.h"

#include "components/FauxTextInputProperties.h"
#include "components/FauxTextInputs.h"
#include "components/PageHeader/ParentPageHeader.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "utils/SoftKeyboardSource.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/FormKeyboard.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

namespace {

// An active prompt means the box shows its hint and not an entry, so it reads as empty. The index
// follows the addInput order: 0 first name, 1 last name, 2 nickname.
std::string typed(const std::shared_ptr<FauxTextInputs>& inputs, int index)
{
    if (!inputs || inputs->getTextFieldPropertiesByIndex(index).promptActive)
        return {};
    return SetupFormKit::trimmed(inputs->getTextByIndex(index));
}

// The shown part of a long name.
constexpr double SCROLL_WIDTH = 326;

} // namespace

AddNewStudentForm::AddNewStudentForm(std::shared_ptr<AssetContainer> holder, std::string firstName,
                                     std::string lastName, std::string nickName, bool hideBack, bool setUpHeader)
    : _holder(std::move(holder)), _fillFirstName(std::move(firstName)), _fillLastName(std::move(lastName)),
      _hideBack(hideBack), _setUpHeader(setUpHeader)
{
    assetForm = _holder;
    // The wizard stores the first name as the nickname when none was typed.
    if (nickName != _fillFirstName)
        _fillNickName = std::move(nickName);
}

// Covers a form destroyed without removeFromAssetForm; after an earlier exit this does nothing.
AddNewStudentForm::~AddNewStudentForm() { exit(); }

void AddNewStudentForm::layout()
{
    // Builds once: without a holder, or with the body already made, nothing happens.
    if (!_holder || bodyMC)
        return;
    headerMC = SetupFormKit::backHeader(_setUpHeader ? "Set Up" : "Enrollment Selection", !_hideBack,
                                        QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_BACK);
    auto body = SetupFormKit::paperBody();
    body->setName("AddNewStudentBody");
    // The body passes keyboard requests through this rule, so they meet the same _exited test as
    // the form's own.
    body->keyboardRule = [this](bool show) { showSoftKeyboard(show); };
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);

    // Everything sits in the upper half, clear of the on-screen keyboard.
    // Everything right of the paper's margin line; each label's box a whole
    // line high and ending above the box it names.
    // The name row sits high enough that Next fits between the last name's
    // box and the keyboard.
    SetupFormKit::label(*body, UIMessages::TEXT_COMPLETE_NEW_STUDENT.str(), 25, 100, 4, 810, 36);
    SetupFormKit::label(*body, std::string(UIMessages::TEXT_FIRST_NAME) + ":", 21, 110, 40, 340, 30, "left");
    SetupFormKit::label(*body, std::string(UIMessages::TEXT_LAST_NAME) + ":", 21, 510, 40, 340, 30, "left");
    auto first = SetupFormKit::inputBox(*body, "firstName", 110, 74);
    auto last = SetupFormKit::inputBox(*body, "lastName", 510, 74);
    SetupFormKit::label(*body, std::string(UIMessages::TEXT_NICKNAME) + ":", 21, 110, 128, 118, 30, "left");
    SetupFormKit::label(*body, std::string(UIMessages::TEXT_OPTIONAL), 16, 110, 156, 118, 26, "left");
    auto nick = SetupFormKit::inputBox(*body, "nickName", 300, 136);
    _help = SetupFormKit::button(*body, "whatsThis", "?", 230, 136, 0.75);
    // Weak, so the tap handler does not keep the body alive.
    std::weak_ptr<platform::Container> weakBody = body;
    SetupFormKit::onTap(_taps, _help, [weakBody] {
        SetupFormKit::send(weakBody.lock(), QVEvents::EVENT_VIEW_SUBSCRIPTIONS_WHATSTHIS_NICKNAME);
    });
    // Beside the nickname box and wholly above the on-screen keyboard.
    _next = SetupFormKit::nextButton(*body, 720, 116);
    _next->enable(false);
    // The button takes the same path as the keyboard's enter, so both check the names and close
    // the keyboard before sending.
    SetupFormKit::onTap(_taps, _next, [this] { enterRule(); });

    useEffect();
    HeaderAndBodyScreen::layout();

    _inputs = std::make_shared<FauxTextInputs>(SetupFormKit::stageOf(*_holder));
    // The order of these three calls fixes the indexes that the getters and manualSelect use.
    _inputs->addInput(first, std::string(UIMessages::TEXT_FIRST_NAME), false, FauxTextInputProperties::MAX_CHARS, SCROLL_WIDTH);
    _inputs->addInput(last, std::string(UIMessages::TEXT_LAST_NAME), false, FauxTextInputProperties::MAX_CHARS, SCROLL_WIDTH);
    _inputs->addInput(nick, std::string(UIMessages::TEXT_NICKNAME), false, FauxTextInputProperties::MAX_CHARS, SCROLL_WIDTH);
    _keyboard = std::make_unique<FormKeyboard>(_inputs, [this] { keyCheck(); }, [this] { enterRule(); },
                                             sharedServices());
    _inputs->init();
    // fillString takes no index and fills the selected box, so each box is selected before its
    // text goes in. With nothing to prefill, the first name stays selected.
    _inputs->manualSelect(0);
    if (!_fillFirstName.empty())
        _inputs->fillString(_fillFirstName);
    if (!_fillLastName.empty()) {
        _inputs->manualSelect(1);
        _inputs->fillString(_fillLastName);
    }
    if (!_fillNickName.empty()) {
        _inputs->manualSelect(2);
        _inputs->fillString(_fillNickName);
    }
    // Prefilled names must enable Next without a key being pressed.
    keyCheck();
    // Named before the keyboard is asked for, so the source is already this page when it opens.
    SoftKeyboardSource::source = std::string(SoftKeyboardSource::ADD_NEW_STUDENT_SCREEN);
    showSoftKeyboard(!Config::DESKTOP_VERSION);
}

std::string AddNewStudentForm::firstName() const { return typed(_inputs, 0); }

std::string AddNewStudentForm::lastName() const { return typed(_inputs, 1); }

std::string AddNewStudentForm::nickName() const
{
    std::string nick = typed(_inputs, 2);
    // The box's own label word is not accepted as a nickname.
    return nick == UIMessages::TEXT_NICKNAME ? std::string() : nick;
}

// Built on the trimmed getters, so a first name of blanks counts as missing. The nickname plays no
// part.
bool AddNewStudentForm::namesComplete() const { return !firstName().empty() && !lastName().empty(); }

void AddNewStudentForm::keyCheck()
{
    if (_next)
        _next->enable(namesComplete());
}

void AddNewStudentForm::enterRule()
{
    // The keyboard's enter can arrive while Next is disabled, so the names are tested again here.
    if (_exited || !namesComplete())
        return;
    // Closed first, as listeners run during send and may take this page away.
    showSoftKeyboard(false);
    SetupFormKit::send(bodyMC, QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_NEXT);
}

void AddNewStudentForm::showSoftKeyboard(bool show)
{
    if (_keyboard && !_exited)
        _keyboard->show(show);
}

void AddNewStudentForm::removeFromAssetForm()
{
    // Keyboard and inputs are let go before the base class takes the page down.
    exit();
    HeaderAndBodyScreen::removeFromAssetForm();
}

void AddNewStudentForm::exit()
{
    if (_exited)
        return;
    // Set before the releases, so a call that comes back into the form during them finds it
    // already closed.
    _exited = true;
    if (_keyboard)
        _keyboard->release();
    _keyboard.reset();
    // The inputs object is told to exit but is kept, so the name getters still have something to
    // read from.
    if (_inputs)
        _inputs->exit();
}

} // namespace qv
