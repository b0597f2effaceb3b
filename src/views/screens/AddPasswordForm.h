#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;
class DynamicButton2;
class FauxTextInputs;
class FormKeyboard;
class ShowPasswordButton;

// The third page of adding a new student: the password typed twice. Next is
// enabled while both boxes hold the same non-blank text; Enter with two
// different texts of the same trimmed length reports the mismatch.
class AddPasswordForm : public HeaderAndBodyScreen {
public:
    static constexpr const char* PASSWORD_PROMPT = "Enter password";
    static constexpr const char* CONFIRM_PROMPT = "Confirm password";

    AddPasswordForm(std::shared_ptr<AssetContainer> holder, std::string studentName,
                    std::optional<std::string> fillPassword = std::nullopt);
    ~AddPasswordForm() override;

    void layout() override;
    void removeFromAssetForm() override;
    // Box 0's password with blanks removed at both ends.
    std::string getPassword() const;
    void showSoftKeyboard(bool show);
    void exit();

    const std::shared_ptr<FauxTextInputs>& inputs() const { return _inputs; }
    const std::shared_ptr<DynamicButton2>& nextButton() const { return _next; }

private:
    bool matches() const;
    void keyCheck();
    void enter();
    void passwordCheck();
    void back();

    std::shared_ptr<AssetContainer> _holder;
    std::string _studentName;
    std::optional<std::string> _fillPassword;
    std::shared_ptr<FauxTextInputs> _inputs;
    std::unique_ptr<FormKeyboard> _keyboard;
    std::shared_ptr<DynamicButton2> _next;
    std::shared_ptr<ShowPasswordButton> _toggle;
    bool _exited = false;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
