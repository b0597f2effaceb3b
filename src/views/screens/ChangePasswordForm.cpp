#include "views/screens/ChangePasswordForm.h"

#include "components/FauxTextInputProperties.h"
#include "components/FauxTextInputs.h"
#include "components/PageHeader/ParentPageHeader.h"
#include "components/ShowPasswordButton.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Colors.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/QVModel.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/PopupManager.h"
#include "utils/SoftKeyboardSource.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/FormKeyboard.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

ChangePasswordForm::ChangePasswordForm(bool parentMode, std::shared_ptr<AssetContainer> holder,
                                       std::shared_ptr<ScreenServices> services)
    : _parentMode(parentMode), _holder(std::move(holder))
{
    useServices(std::move(services));
    assetForm = _holder;
    SoftKeyboardSource::source = std::string(SoftKeyboardSource::CHANGE_PASSWORDS);
}

ChangePasswordForm::~ChangePasswordForm()
{
    _exited = true;
    if (_keyboard)
        _keyboard->release();
    if (_inputs)
        _inputs->exit();
}

void ChangePasswordForm::layout()
{
    if (!_holder || bodyMC)
        return;
    auto header = SetupFormKit::header(_parentMode ? PARENT_HEADER : STUDENT_HEADER,
                                       std::string(UIMessages::BUTTON_BACK));
    headerMC = header;
    SetupFormKit::onHeaderTap(_taps, header->getLeftButton(), [this] { back(); });
    auto body = SetupFormKit::paperBody();
    body->setName(_parentMode ? "ChangePasswordBodyParent" : "ChangePasswordBody");
    body->keyboardRule = [this](bool show) { showSoftKeyboard(show); };
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);

    _instructions = SetupFormKit::label(*body, _parentMode ? "Change your parent password:" : "", 25, 60, 14, 821, 40);
    _instructions->setName("txtInstructions");
    SetupFormKit::label(*body, _parentMode ? "Current Password:" : "Password:", 25, 90, 64, 260, 34, "right");
    SetupFormKit::label(*body, _parentMode ? "New Password:" : "Confirm Password:", 25, 90, 114, 260, 34, "right");
    auto first = SetupFormKit::inputBox(*body, _parentMode ? "curPasswordMC" : "passwordMC", 370, 60);
    auto second = SetupFormKit::inputBox(*body, _parentMode ? "newPasswordMC" : "passwordConfirmMC", 370, 110);
    if (auto toggleClip = platform::ClassLibrary::instance().createAs<platform::Clip>("ShowPasswordButtonAsset")) {
        toggleClip->setName("togglePassMC");
        toggleClip->setX(370);
        toggleClip->setY(160);
        body->addChild(toggleClip);
        _toggle = std::make_shared<ShowPasswordButton>(toggleClip);
        _toggle->setCallbackFunction([this](bool firstState) {
            if (_inputs)
                _inputs->revealPasswords(!firstState);
        });
    }
    _next = SetupFormKit::nextButton(*body, 740, 108, "Done");
    if (_next->clip())
        _next->clip()->setName("btnNext");
    _next->dye(Colors::COLORDATA_STUDENT_BUTTON);
    SetupFormKit::onTap(_taps, _next, [this] { enter(); });

    useEffect();
    HeaderAndBodyScreen::layout();

    _inputs = std::make_shared<FauxTextInputs>(SetupFormKit::stageOf(*_holder));
    _inputs->addInput(first, _parentMode ? "Current password" : "Enter password", true,
                      FauxTextInputProperties::MAX_CHARS);
    _inputs->addInput(second, _parentMode ? "New password" : "Confirm password", true,
                      FauxTextInputProperties::MAX_CHARS);
    _keyboard = std::make_unique<FormKeyboard>(_inputs, [this] { keyCheck(); }, [this] { enter(); },
                                             sharedServices());
    _inputs->init();
    _inputs->manualSelect(0);
    keyCheck();
    showSoftKeyboard(!Config::DESKTOP_VERSION);
}

void ChangePasswordForm::setStudentName(const std::string& name)
{
    if (_instructions)
        _instructions->setText(UIMessages::replace(TITLE_PATTERN, "<USER>", name));
}

bool ChangePasswordForm::isPasswordValid() const { return getTextByIndex(0) == getTextByIndex(1); }

std::string ChangePasswordForm::getTextByIndex(int index) const
{
    return _inputs ? _inputs->getTextByIndex(index) : std::string();
}

std::string ChangePasswordForm::getPassword() const { return SetupFormKit::trimmed(getTextByIndex(0)); }
std::string ChangePasswordForm::getNewPassword() const { return SetupFormKit::trimmed(getTextByIndex(1)); }

bool ChangePasswordForm::nextEnabled() const
{
    const bool filled = !getPassword().empty() && !getNewPassword().empty();
    return _parentMode ? filled : filled && isPasswordValid();
}

void ChangePasswordForm::keyCheck()
{
    if (_next)
        _next->enable(nextEnabled());
}

void ChangePasswordForm::enter()
{
    if (_exited || !_inputs || _inputs->lock() || !nextEnabled())
        return;
    SetupFormKit::send(_holder, QVEvents::EVENT_VIEW_CHANGE_PASSWORD_SUBMIT);
}

void ChangePasswordForm::lock(bool flag)
{
    if (_inputs)
        _inputs->setLock(flag);
}

void ChangePasswordForm::showSoftKeyboard(bool show)
{
    if (_keyboard && !_exited)
        _keyboard->show(show, true);
}

void ChangePasswordForm::back()
{
    if (_backTapped)
        return;
    _backTapped = true;
    if (auto popups = services().popups()) {
        popups->showFullKeyboard(false);
        popups->showKeyboardIcon(false);
    }
    exit();
}

void ChangePasswordForm::exit()
{
    if (_exited)
        return;
    _exited = true;
    if (_keyboard)
        _keyboard->release();
    _keyboard.reset();
    if (_inputs)
        _inputs->exit();
    QVModel* model = services().model;
    if (model && model->isParentLoggedIn()) {
        removeSlideEvent = std::string(QVEvents::EVENT_VIEW_CHANGE_PASSWORD_BACK);
        removeSlide();
    } else {
        afterClick();
    }
}

void ChangePasswordForm::removeFromAssetForm()
{
    if (!_exited) {
        _exited = true;
        if (_keyboard)
            _keyboard->release();
        _keyboard.reset();
        if (_inputs)
            _inputs->exit();
    }
    HeaderAndBodyScreen::removeFromAssetForm();
}

} // namespace qv
