#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv {

class AssetContainer;
class DynamicButton2;
class FauxTextInputs;
class FormKeyboard;
class ShowPasswordButton;

// The first-run parent sign-in panel on its holder: e-mail and masked
// password boxes, the show-password toggle, Next and the forgot-password
// link. The login screen builds it on a fresh holder and releases it through
// exit; the controller lays it out once the holder is on the stage. The form
// tests the address only for the reset request; the sign-in is the server's.
class FirstTimeLogin : public HeaderAndBodyScreen {
public:
    static constexpr const char* EMAIL_PROMPT = "E-MAIL";
    static constexpr const char* PASSWORD_PROMPT = "PARENT PASSWORD";
    static constexpr double EMAIL_SCROLL_WIDTH = 330;
    static constexpr double ENTRY_EFFECT_SECONDS = 1;

    // services: the login screen's (ScreenServices.h).
    explicit FirstTimeLogin(std::shared_ptr<AssetContainer> holder, std::shared_ptr<ScreenServices> services = nullptr);
    ~FirstTimeLogin() override;

    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    void layout() override;
    // The typed texts with blanks removed at both ends; an untouched box
    // gives the empty text, never its prompt.
    std::string getEmail() const;
    std::string getPassword() const;
    void lock(bool on);
    bool locked() const { return _locked; }
    void showSoftKeyboard(bool show);
    // Takes the form's parts off the holder; safe to call twice.
    void exit();
    bool exited() const { return _exited; }

    // Whether the address may go to the reset request (the pattern matches somewhere in it).
    static bool isResetAddress(const std::string& address);

    const std::shared_ptr<FauxTextInputs>& inputs() const { return _inputs; }
    const std::shared_ptr<DynamicButton2>& nextButton() const { return _next; }
    const std::shared_ptr<platform::DisplayItem>& forgotLink() const { return _forgot; }

private:
    bool filled() const;
    void keyCheck();
    void enterRule();
    void forgotPassword();

    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<FauxTextInputs> _inputs;
    std::unique_ptr<FormKeyboard> _keyboard;
    std::shared_ptr<DynamicButton2> _next;
    std::shared_ptr<ShowPasswordButton> _toggle;
    std::shared_ptr<platform::DisplayItem> _forgot;
    bool _locked = false;
    bool _exited = false;
    platform::ListenerScope _forgotListeners;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
