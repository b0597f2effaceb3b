/*
 * Builds a sign-in panel with two text boxes and turns its input into events on the holder.
 * FormKeyboard is given keyCheck, which switches Next on when both boxes hold text and the form is
 * not locked, and enterRule, which Next's tap handler calls too and which dispatches the submit
 * event. The typed texts are read from the boxes on request. exit ends the panel for good: layout,
 * submission and the keyboard do nothing after it.
 */
#include "views/screens/FirstTimeLogin.h"

#include <regex>

#include "components/FauxTextInputProperties.h"
#include "components/FauxTextInputs.h"
#include "components/PageHeader/ParentPageHeader.h"
#include "components/ShowPasswordButton.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "utils/SoftKeyboardSource.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/FormKeyboard.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

namespace {

// The text typed into a box: an untouched box shows its prompt, which is no entry.
std::string typed(FauxTextInputs& inputs, int index)
{
    if (inputs.getTextFieldPropertiesByIndex(index).promptActive)
        return {};
    return inputs.getTextByIndex(index);
}

constexpr double BODY_WIDTH = 600;
constexpr double BODY_HEIGHT = 210;
// 600 / 960 = 0.625, so the 65-point header comes out 40.625 high here.
constexpr double HEADER_SCALE = BODY_WIDTH / 960;

} // namespace

FirstTimeLogin::FirstTimeLogin(std::shared_ptr<AssetContainer> holder, std::shared_ptr<ScreenServices> services)
    : _holder(std::move(holder))
{
    useServices(std::move(services));
    assetForm = _holder;
}

FirstTimeLogin::~FirstTimeLogin()
{
    // The keyboard is let go before the inputs it was built on. _inputs stays set after exit(), so
    // its own exit may be called a second time here.
    _keyboard.reset();
    if (_inputs)
        _inputs->exit();
}

bool FirstTimeLogin::isResetAddress(const std::string& address)
{
    static const std::regex pattern("[A-z0-9._%+-]+@[A-z0-9.-]+\\.[A-z]{2,4}");
    return !address.empty() && std::regex_search(address, pattern);
}

void FirstTimeLogin::layout()
{
    if (!_holder || _exited || bodyMC)
        return;
    // The holder is the login screen's form column: the header is shrunk to
    // its width, and the boxes sit high, clear of the on-screen keyboard.
    auto header = SetupFormKit::header("Welcome to " + Config::PRODUCT_NAME);
    header->setScaleX(HEADER_SCALE);
    header->setScaleY(HEADER_SCALE);
    headerMC = header;
    auto body = SetupFormKit::paperBody(BODY_WIDTH, BODY_HEIGHT);
    body->setName("FirstTimeBody2");
    body->keyboardRule = [this](bool show) { showSoftKeyboard(show); };
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);

    SetupFormKit::label(*body, "Please sign in with the e-mail address and password of your parent account.", 15, 20,
                        10, BODY_WIDTH - 40, 40);
    auto email = SetupFormKit::inputBox(*body, "mcEmail", 30, 54);
    auto password = SetupFormKit::inputBox(*body, "mcPassword", 30, 100);

    std::string error;
    if (auto toggleClip = platform::ClassLibrary::instance().createAs<platform::Clip>("ShowPasswordButtonAsset", &error)) {
        toggleClip->setName("togglePassMC");
        toggleClip->setX(30);
        toggleClip->setY(146);
        body->addChild(toggleClip);
        _toggle = std::make_shared<ShowPasswordButton>(toggleClip);
        _toggle->setCallbackFunction([this](bool firstState) {
            // The flag is inverted on the way: true calls revealPasswords(false).
            if (_inputs)
                _inputs->revealPasswords(!firstState);
        });
    }

    // Wholly above the on-screen keyboard, which takes the rows from 267 down.
    _next = SetupFormKit::nextButton(*body, 470, 88);
    _next->enable(false);
    SetupFormKit::onTap(_taps, _next, [this] { enterRule(); });

    // Beside the Show Password toggle and left of Next, so that a tap on
    // Next never lands on the reset link (the keyboard takes the row below).
    _forgot = SetupFormKit::label(*body, "Forgot your password?", 16, 200, 150, 260, 26, "right");
    _forgot->setName("forgotBtn");
    _forgot->setMouseEnabled(true);
    _forgot->setButtonMode(true);
    _forgot->setUseHandCursor(true);
    _forgotListeners.listen(*_forgot, platform::InputEvents::CLICK, [this](platform::Event&) { forgotPassword(); });

    _inputs = std::make_shared<FauxTextInputs>(SetupFormKit::stageOf(*_holder));
    // The order of the two calls fixes the indexes: 0 is the e-mail, 1 the password, as getEmail
    // and getPassword read them.
    _inputs->addInput(email, EMAIL_PROMPT, false, FauxTextInputProperties::MAX_CHARS, EMAIL_SCROLL_WIDTH);
    _inputs->addInput(password, PASSWORD_PROMPT, true, FauxTextInputProperties::MAX_CHARS);
    _keyboard = std::make_unique<FormKeyboard>(_inputs, [this] { keyCheck(); }, [this] { enterRule(); },
                                             sharedServices());
    _inputs->init();
    _inputs->manualSelect(0);
    SoftKeyboardSource::source = std::string(SoftKeyboardSource::FIRST_TIME_LOGIN_SCREEN);
    // Needs _keyboard, so it comes after the FormKeyboard is made; the desktop version asks for it
    // to be hidden.
    showSoftKeyboard(!Config::DESKTOP_VERSION);

    regularEffectTime = ENTRY_EFFECT_SECONDS;
    useEffect();
    HeaderAndBodyScreen::layout();
    // The base layout has just centred the body below a full-height header, so its place is set
    // again afterwards: y = 65 * 0.625 + 4 = 44.625. The running fade changes alpha only and
    // leaves this position alone.
    bodyMC->setX(0);
    bodyMC->setY(HEADER_HEIGHT * HEADER_SCALE + 4);
}

std::string FirstTimeLogin::getEmail() const
{
    return _inputs ? SetupFormKit::trimmed(typed(*_inputs, 0)) : std::string();
}

std::string FirstTimeLogin::getPassword() const
{
    return _inputs ? SetupFormKit::trimmed(typed(*_inputs, 1)) : std::string();
}

// Text made of blanks alone counts as empty, as both getters trim first.
bool FirstTimeLogin::filled() const { return !getEmail().empty() && !getPassword().empty(); }

void FirstTimeLogin::keyCheck()
{
    if (_next)
        _next->enable(filled() && !_locked);
}

void FirstTimeLogin::enterRule()
{
    // The keyboard's enter does not pass through the Next button, so the conditions that enable
    // the button are tested again here.
    if (_locked || !filled() || _exited)
        return;
    showSoftKeyboard(false);
    if (_holder)
        _holder->dispatch(std::string(QVEvents::EVENT_VIEW_FIRST_TIME_SUBMIT));
}

void FirstTimeLogin::lock(bool on)
{
    _locked = on;
    if (_inputs)
        _inputs->setLock(on);
    // Unlocking brings Next back only if both boxes still hold text.
    if (_next)
        _next->enable(!on && filled());
}

void FirstTimeLogin::showSoftKeyboard(bool show)
{
    if (_keyboard && !_exited)
        _keyboard->show(show);
}

void FirstTimeLogin::forgotPassword()
{
    if (_exited)
        return;
    const std::string address = getEmail();
    if (!isResetAddress(address)) {
        const AlertUtil alerts(services().popups());
        // The callback holds the shared services and not the form, so the alert can still be
        // closed after the form has gone.
        alerts.remindEnterEmail([services = sharedServices()] { ScreenServices::orNone(services).removePopup(); });
        return;
    }
    askForgotParentPassword(_holder);
}

void FirstTimeLogin::exit()
{
    if (_exited)
        return;
    // Set before the teardown, so a submission or keyboard request raised during it is ignored.
    _exited = true;
    if (_keyboard)
        _keyboard->release();
    if (_inputs)
        _inputs->exit();
    _forgotListeners.clear();
    if (_holder)
        _holder->removeChildren();
}

} // namespace qv
