#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class TextBox;
}

namespace qv {

class AssetContainer;
class DynamicButton2;
class FauxTextInputs;
class FormKeyboard;
class ShowPasswordButton;

// The form for one password on the change-password screen: in parent mode
// the current and the new password, in student mode the new password twice.
// It checks nothing beyond enabling Done; the controller checks and sends.
class ChangePasswordForm : public HeaderAndBodyScreen {
public:
    static constexpr const char* STUDENT_HEADER = "Change a Password";
    static constexpr const char* PARENT_HEADER = "Change Your Parent Password";
    static constexpr const char* TITLE_PATTERN = "Please enter new password for <USER>:";

    // services: the password screen's (ScreenServices.h).
    ChangePasswordForm(bool parentMode, std::shared_ptr<AssetContainer> holder,
                       std::shared_ptr<ScreenServices> services = nullptr);
    ~ChangePasswordForm() override;

    void layout() override;
    void removeFromAssetForm() override;
    void setStudentName(const std::string& name);
    bool isParentMode() const { return _parentMode; }
    // Box 0 and box 1 hold exactly the same text (as typed).
    bool isPasswordValid() const;
    // Box i's text as typed; empty before the boxes exist.
    std::string getTextByIndex(int index) const;
    std::string getPassword() const;
    std::string getCurrentPassword() const { return getPassword(); }
    std::string getNewPassword() const;
    void showSoftKeyboard(bool show);
    void lock(bool flag);
    // Stops the boxes; signed in, the form slides out and sends its Back.
    void exit();
    bool exited() const { return _exited; }
    bool nextEnabled() const;

    const std::shared_ptr<FauxTextInputs>& inputs() const { return _inputs; }
    const std::shared_ptr<DynamicButton2>& nextButton() const { return _next; }
    const std::shared_ptr<platform::TextBox>& instructions() const { return _instructions; }

private:
    void keyCheck();
    void enter();
    void back();

    bool _parentMode;
    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<FauxTextInputs> _inputs;
    std::unique_ptr<FormKeyboard> _keyboard;
    std::shared_ptr<DynamicButton2> _next;
    std::shared_ptr<ShowPasswordButton> _toggle;
    std::shared_ptr<platform::TextBox> _instructions;
    bool _exited = false;
    bool _backTapped = false;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
