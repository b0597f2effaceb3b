/*
 * Declares a screen that holds its forms through two sorts of pointer: one to the current form and
 * one for each form class. A show method sets both, so right after it they point to the same
 * object. Showing a form of another class moves only the current pointer and leaves the earlier
 * field as it was.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/base/QVScreenView.h"
#include "views/screens/AddBirthdayForm.h"

namespace qv {

// Forward declarations are enough for the shared_ptr members and references below. AddBirthdayForm
// is included in full because its nested BirthDate type appears in a signature.
class AddNewStudentForm;
class AddPasswordForm;
class AppSetupForm;
class AssetContainer;
class ConfirmationForm;
class HeaderAndBodyScreen;
class SetupStudentInfo;
class SetupStudentSelect;
class StudentAddedForm;
class StudentSubscription;
class StudentSubscriptionData;
class SubscriptionStudentSelectForm;

// The full screen of the set-up wizard: one form at a time on one holder.
// It decides nothing; the wizard's controller picks the forms and reads them
// through the getters, which keep the last form of each kind after it was
// replaced. The forms' events bubble from their clips to the navigator.
class SubscriptionsView : public QVScreenView {
public:
    static constexpr const char* TITLE = "SubscriptionsView";

    SubscriptionsView();
    ~SubscriptionsView() override;

    // The holder goes onto the content; the initialised event follows once.
    void init();
    // false greys the content, the wallpaper and a full keyboard standing on this screen; true
    // restores them, and the keyboard even if it stands elsewhere.
    void enable(bool flag) override;

    void showStudentSelectorForm(const std::shared_ptr<StudentSubscriptionData>& accounts, bool showBackButton = false,
                                 bool forceSetupCase = false);
    // students is taken by value and moved on into the form, so a caller that is done with its
    // vector can move it in.
    void showStudentSetupSelect(std::vector<std::shared_ptr<StudentSubscription>> students,
                                const std::shared_ptr<StudentSubscriptionData>& accounts, bool showBackButton = false);
    void showStudentSetupInfo(const std::shared_ptr<StudentSubscription>& student, bool showBackButton = false);
    // accounts may be null; otherwise the form gets the accounts together with their subscribed
    // students on this device.
    void showConfirmation(const std::shared_ptr<StudentSubscriptionData>& accounts, bool setUpHeader = false);
    void showStudentAddNewForm(const std::string& firstName, const std::string& lastName, const std::string& nickName,
                               bool hideBack = false, bool setUpHeader = false);
    void showStudentAddBirthdayForm(const std::string& studentName,
                                    std::optional<AddBirthdayForm::BirthDate> birthday = std::nullopt, int gender = -1,
                                    bool setUpHeader = false);
    void showStudentAddPassword(const std::string& studentName, std::optional<std::string> password = std::nullopt);
    void showStudendAddedForm(const std::vector<std::string>& names, int gender, bool hideBackButton = false,
                              std::function<void()> callback = nullptr, bool setUpHeader = false);
    void showAppSetup(bool hasMobileData, bool isWifi);
    // Takes the current form's clips off the holder and hides the wallpaper.
    void hideForDownload();

    // Null until a form of this kind is first shown. The reference is to the member itself, so
    // after the next form of this kind it gives the new one; copy the shared_ptr to hold on to the
    // old.
    const std::shared_ptr<SubscriptionStudentSelectForm>& getStudentSelectForm() const { return _subscriptionSelectForm; }
    const std::shared_ptr<SetupStudentSelect>& getStudentSetupSelect() const { return _setupSubscriptionForm; }
    const std::shared_ptr<SetupStudentInfo>& getStudentStudentSetupInfo() const { return _setupStudentInfoForm; }
    const std::shared_ptr<AddNewStudentForm>& getStudentAddNewForm() const { return _addNewStudentForm; }
    const std::shared_ptr<AddBirthdayForm>& getStudentAddBirthdayForm() const { return _addBirthdayForm; }
    const std::shared_ptr<AddPasswordForm>& getStudentAddPasswordForm() const { return _addPasswordForm; }
    const std::shared_ptr<StudentAddedForm>& studentAddedForm() const { return _studentAddedForm; }
    const std::shared_ptr<ConfirmationForm>& confirmationForm() const { return _confirmationForm; }
    const std::shared_ptr<AppSetupForm>& getAppSetupForm() const { return _appSetupForm; }
    // Null before the first form and while a new one is being laid out. After hideForDownload it
    // still gives the form that left the holder.
    const std::shared_ptr<HeaderAndBodyScreen>& getCurrentForm() const { return _currentForm; }
    // Null until init or a show method creates it.
    const std::shared_ptr<AssetContainer>& holder() const { return _assetForm; }
    // Can be dereferenced for the screen's whole life: the constructor creates the container and
    // nothing replaces it.
    platform::Container& wallpaper() const { return *_wallpaper; }

protected:
    void onCreationComplete() override;
    void onRemoving() override;

private:
    // Has to run before a form is constructed, because the forms take _assetForm as their first
    // argument.
    void ensureHolder();
    void replaceForm(std::shared_ptr<HeaderAndBodyScreen> form);

    std::shared_ptr<platform::Container> _wallpaper;
    std::shared_ptr<platform::Container> _screenContent;
    std::shared_ptr<AssetContainer> _assetForm;
    // Shares ownership with the field of the form's kind, so clearing it does not destroy a form
    // that is followed by another kind. If the next form is of the same kind, that field already
    // holds the new one and clearing this drops the screen's last hold on the old.
    std::shared_ptr<HeaderAndBodyScreen> _currentForm;
    std::shared_ptr<SubscriptionStudentSelectForm> _subscriptionSelectForm;
    std::shared_ptr<SetupStudentSelect> _setupSubscriptionForm;
    std::shared_ptr<SetupStudentInfo> _setupStudentInfoForm;
    std::shared_ptr<ConfirmationForm> _confirmationForm;
    std::shared_ptr<AddNewStudentForm> _addNewStudentForm;
    std::shared_ptr<AddBirthdayForm> _addBirthdayForm;
    std::shared_ptr<AddPasswordForm> _addPasswordForm;
    std::shared_ptr<StudentAddedForm> _studentAddedForm;
    std::shared_ptr<AppSetupForm> _appSetupForm;
    // Does not go back to false, which limits the initialised event to one per screen object.
    bool _initialised = false;
};

} // namespace qv
