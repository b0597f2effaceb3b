/*
 * Builds the wizard's screen from two layers, a wallpaper and a content container, and swaps forms
 * on a holder that is created when first needed. The show methods share one path: make sure the
 * holder exists, construct a form on it with its data, store it in the field of its kind, then
 * pass it to replaceForm. That method takes the previous form's parts off the holder before it
 * lays out the new one. onCreationComplete asks the services for the online indicator, and
 * onRemoving ends that watch.
 */
#include "views/screens/SubscriptionsView.h"

#include "constants/EmbedAssets.h"
#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"
#include "views/screens/AddNewStudentForm.h"
#include "views/screens/AddPasswordForm.h"
#include "views/screens/AppSetupForm.h"
#include "views/screens/ConfirmationForm.h"
#include "views/screens/SetupStudentInfo.h"
#include "views/screens/SetupStudentSelect.h"
#include "views/screens/StudentAddedForm.h"
#include "views/screens/SubscriptionStudentSelectForm.h"

namespace qv {

SubscriptionsView::SubscriptionsView()
    : QVScreenView(TITLE), _wallpaper(std::make_shared<platform::Container>()),
      _screenContent(std::make_shared<platform::Container>())
{
    setTitle(TITLE);
    setName(TITLE);
    _wallpaper->setName("wallpaper");
    _screenContent->setName("screenContent");
    // Without an embedded picture the wallpaper container stays empty, and later calls on it still
    // work.
    if (auto picture = EmbedAssets::systemWallpaper.newDisplay())
        _wallpaper->addChild(picture);
    // The wallpaper is added first, so the content and the forms in it lie over it.
    addChild(_wallpaper);
    addChild(_screenContent);
}

SubscriptionsView::~SubscriptionsView() = default;

void SubscriptionsView::onCreationComplete()
{
    dispatch(std::string(QVEvents::EVENT_VIEW_SUBSCRIPTION_CREATION_COMPLETE));
    // shared_from_this needs a shared_ptr that already owns this screen, so the watch cannot be
    // set up in the constructor. A std::exception here costs only the indicator: it is logged and
    // the screen goes on.
    try {
        services().watch(std::static_pointer_cast<platform::Container>(shared_from_this()));
    } catch (const std::exception& e) {
        Debug::msg(std::string("SubscriptionsView: no online indicator: ") + e.what());
    }
}

void SubscriptionsView::onRemoving()
{
    PopupManager::onRemovingView(this);
    services().unwatch(*this);
    // The form only leaves the holder; _currentForm and the fields by kind keep their pointers.
    if (_currentForm)
        _currentForm->removeFromAssetForm();
}

// Creates the holder once and returns at once afterwards, so init and the show methods can call it
// in any order. A form can therefore be shown before init has run.
void SubscriptionsView::ensureHolder()
{
    if (_assetForm)
        return;
    _assetForm = std::make_shared<AssetContainer>();
    _assetForm->setName("assetForm");
    _screenContent->addChild(_assetForm);
}

void SubscriptionsView::init()
{
    if (_initialised)
        return;
    // Set before the event goes out, so a listener that calls init again returns at once and the
    // event is not sent twice.
    _initialised = true;
    ensureHolder();
    dispatch(std::string(QVEvents::EVENT_VIEW_SUBSCRIPTION_INITIALIZED));
}

void SubscriptionsView::enable(bool flag)
{
    // The forms' keyboard stands on this screen outside its content: it greys
    // with the screen under a popup, and is never left grey once it went.
    platform::DisplayItem* keyboard = nullptr;
    if (auto popups = services().popups())
        if (const auto& full = popups->popupKeyboardFull(); full && full->asset()) {
            bool here = false;
            for (auto* p = full->asset()->parent(); p && !here; p = p->parent())
                here = p == this;
            // When greying, a keyboard outside this screen is left alone; when enabling, it is
            // included wherever it stands. Example: for a keyboard without a parent, enable(false)
            // passes null to greyParts and enable(true) passes the keyboard.
            if (here || flag)
                keyboard = full->asset().get();
        }
    greyParts({_screenContent.get(), _wallpaper.get(), keyboard}, flag);
}

// The form must not be null, since layout is called on it unchecked. The show methods store it in
// its own field first, so during layout it can be reached through that getter while getCurrentForm
// still gives null.
void SubscriptionsView::replaceForm(std::shared_ptr<HeaderAndBodyScreen> form)
{
    if (_currentForm)
        _currentForm->removeFromAssetForm();
    _currentForm = nullptr;
    ensureHolder();
    // Runs after the old form has left the holder, because both forms use the same one.
    form->layout();
    _currentForm = std::move(form);
}

void SubscriptionsView::showStudentSelectorForm(const std::shared_ptr<StudentSubscriptionData>& accounts,
                                                bool showBackButton, bool forceSetupCase)
{
    ensureHolder();
    auto form = std::make_shared<SubscriptionStudentSelectForm>(_assetForm, showBackButton, forceSetupCase);
    form->setData(accounts, showBackButton);
    _subscriptionSelectForm = form;
    replaceForm(form);
}

void SubscriptionsView::showStudentSetupSelect(std::vector<std::shared_ptr<StudentSubscription>> students,
                                               const std::shared_ptr<StudentSubscriptionData>& accounts,
                                               bool showBackButton)
{
    ensureHolder();
    auto form = std::make_shared<SetupStudentSelect>(_assetForm, showBackButton);
    form->setData(std::move(students), accounts);
    _setupSubscriptionForm = form;
    replaceForm(form);
}

void SubscriptionsView::showStudentSetupInfo(const std::shared_ptr<StudentSubscription>& student, bool showBackButton)
{
    ensureHolder();
    auto form = std::make_shared<SetupStudentInfo>(_assetForm, showBackButton);
    // Its dialogs' keyboard is the popups'.
    form->useServices(sharedServices());
    // Comes after useServices, so the form already has its services when it takes its data.
    form->setData(student);
    _setupStudentInfoForm = form;
    replaceForm(form);
}

void SubscriptionsView::showConfirmation(const std::shared_ptr<StudentSubscriptionData>& accounts, bool setUpHeader)
{
    ensureHolder();
    auto form = std::make_shared<ConfirmationForm>(_assetForm, setUpHeader);
    // With null accounts the form is still shown, only without setData.
    if (accounts)
        form->setData(accounts->getSubscribedStudentsOnDevice(), accounts);
    _confirmationForm = form;
    replaceForm(form);
}

void SubscriptionsView::showStudentAddNewForm(const std::string& firstName, const std::string& lastName,
                                              const std::string& nickName, bool hideBack, bool setUpHeader)
{
    ensureHolder();
    auto form = std::make_shared<AddNewStudentForm>(_assetForm, firstName, lastName, nickName, hideBack, setUpHeader);
    // Its keyboard is the popups'.
    form->useServices(sharedServices());
    _addNewStudentForm = form;
    replaceForm(form);
}

void SubscriptionsView::showStudentAddBirthdayForm(const std::string& studentName,
                                                   std::optional<AddBirthdayForm::BirthDate> birthday, int gender,
                                                   bool setUpHeader)
{
    ensureHolder();
    auto form = std::make_shared<AddBirthdayForm>(_assetForm, studentName, birthday, gender, setUpHeader);
    _addBirthdayForm = form;
    replaceForm(form);
}

void SubscriptionsView::showStudentAddPassword(const std::string& studentName, std::optional<std::string> password)
{
    ensureHolder();
    auto form = std::make_shared<AddPasswordForm>(_assetForm, studentName, std::move(password));
    // Its keyboard is the popups'.
    form->useServices(sharedServices());
    _addPasswordForm = form;
    replaceForm(form);
}

void SubscriptionsView::showStudendAddedForm(const std::vector<std::string>& names, int gender, bool hideBackButton,
                                             std::function<void()> callback, bool setUpHeader)
{
    ensureHolder();
    auto form = std::make_shared<StudentAddedForm>(_assetForm, names, gender, hideBackButton, std::move(callback),
                                                   setUpHeader);
    _studentAddedForm = form;
    replaceForm(form);
}

void SubscriptionsView::showAppSetup(bool hasMobileData, bool isWifi)
{
    ensureHolder();
    auto form = std::make_shared<AppSetupForm>(_assetForm, hasMobileData, isWifi);
    _appSetupForm = form;
    replaceForm(form);
}

void SubscriptionsView::hideForDownload()
{
    // _currentForm is not cleared here, so the next replaceForm calls removeFromAssetForm on the
    // same form again; that call has to bear repetition.
    if (_currentForm)
        _currentForm->removeFromAssetForm();
    // No method of this class makes the wallpaper visible again; a caller that wants it back can
    // use wallpaper().
    _wallpaper->setVisible(false);
}

} // namespace qv
