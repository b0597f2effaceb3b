#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/base/ISoftKeyboardContainer.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class FauxTextInputs;
class QVFullKeyboard;
class RuledPaperOnFrame;
class ShowPasswordButton;
class UIButtonRightArrow;

// The student password panel, built on the selector's holder above the
// locked selector: one masked box, a show/hide toggle, Next, and Back in the
// header. It checks nothing about the password; any non-blank text goes to
// the controller with the entered event. The login screen relays its two
// events from the holder. Built whole on construction; the holder must be on
// the stage already (the text inputs live on the stage).
class StudentLoginPasswordForm : public HeaderAndBodyScreen, public ISoftKeyboardContainer {
public:
    static constexpr const char* BODY_CLASS = "ParentPasswordBody";
    static constexpr const char* PROMPT = "STUDENT PASSWORD";

    // services: the login screen's (ScreenServices.h).
    explicit StudentLoginPasswordForm(std::shared_ptr<AssetContainer> holder,
                                      std::shared_ptr<ScreenServices> services = nullptr);
    ~StudentLoginPasswordForm() override;

    // The header's title and Back button, and the label above the box.
    void setStudentName(const std::string& name);
    // The box's text without blanks at either end.
    std::string getPassword() const;
    // True: no typing, no Enter, no Next, no Back, the caret stops.
    void lock(bool flag);
    bool locked() const { return _locked; }
    // Empties the box after a refused password, so the next try starts fresh.
    void clearPassword();
    void showSoftKeyboard(bool show) override;
    // Stops listening and releases the inputs; safe to call twice.
    void exit();
    bool exited() const { return _exited; }

    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    const std::shared_ptr<FauxTextInputs>& inputs() const { return _inputs; }
    const std::shared_ptr<platform::Clip>& nextButton() const { return _btnNextMC; }
    const std::shared_ptr<platform::Clip>& toggleClip() const { return _toggleMC; }
    // The parent's "Forgot your password?" link; none on a student's form.
    const std::shared_ptr<platform::DisplayItem>& forgotLink() const { return _forgotMC; }
    const std::shared_ptr<platform::TextBox>& instructions() const { return _txtInstructions; }
    bool nextEnabled() const { return _nextEnabled; }

protected:
    // What tells the parent's password panel from the student's.
    struct Kind {
        const char* prompt;
        std::string_view enteredEvent;
        std::string_view keyboardSource;
        bool parent;
    };
    // Builds nothing until build() runs.
    StudentLoginPasswordForm(std::shared_ptr<AssetContainer> holder, const Kind& kind,
                             std::shared_ptr<ScreenServices> services = nullptr);
    void build();

private:
    void onBack();
    // Asks first, then sends the reset request for the controller to answer.
    void onForgotPassword();
    // Next, the keyboard's Enter or a hardware Enter in the box.
    void enterRule();
    void softKey();
    void updateNext();
    void dropKeyboard();

    Kind _kind;
    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<FauxTextInputs> _inputs;
    std::shared_ptr<ShowPasswordButton> _toggle;
    std::shared_ptr<UIButtonRightArrow> _btnNext;
    std::shared_ptr<RuledPaperOnFrame> _paper;
    std::shared_ptr<platform::Clip> _btnNextMC;
    std::shared_ptr<platform::Clip> _toggleMC;
    std::shared_ptr<platform::Clip> _btnBack;
    std::shared_ptr<platform::DisplayItem> _forgotMC;
    std::shared_ptr<platform::TextBox> _txtInstructions;
    std::weak_ptr<QVFullKeyboard> _keyboard;
    std::vector<std::weak_ptr<platform::DisplayItem>> _covered;
    bool _locked = false;
    bool _exited = false;
    bool _nextEnabled = false;
    platform::ListenerScope _listeners;
    platform::ListenerScope _keyboardListeners;
};

} // namespace qv
