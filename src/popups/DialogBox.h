#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"
#include "utils/Seam.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class AlertCheckbox;
class DynamicButton;
class FauxTextInputs;
class QVFullKeyboard;
class ShowPasswordButton;

// The message dialog over its design clip DialogBoxAsset: a message in one
// of three size tiers (chosen by its length), an optional header picture,
// none to three labelled buttons, an optional checkbox or customer-service
// footer and an error-code line. The password and nickname forms turn it
// into an entry dialog typed through FauxTextInputs and the full keyboard.
// It decides nothing: the owner wires the buttons and reads the entries.
// The message is markup; outside values in it must be escaped by the caller.
class DialogBox : public platform::Container {
public:
    static constexpr const char* OOPS = "oops";
    static constexpr const char* WARNING = "warning";
    static constexpr const char* SORRY = "sorry";
    static constexpr const char* LAYOUT_MIDDLE = "middle";
    static constexpr const char* LAYOUT_SPREAD = "spread";
    static constexpr const char* LAYOUT_STACKED = "stacked";
    static constexpr const char* LAYOUT_SMALLER_BUTTON = "SMALLER_BUTTON";
    static constexpr double CHECKBOX_GAP = 10;
    static constexpr const char* ASSET_CLASS = "DialogBoxAsset";
    static constexpr const char* PASSWORD_PROMPT = "Enter new password";
    static constexpr const char* CONFIRM_PROMPT = "Confirm new password";
    static constexpr const char* NICKNAME_PROMPT = "Enter new Nickname";

    // How a dialog reaches the full keyboard and its icon (the popup
    // manager's keyboard side); while the seam is empty a dialog shows neither.
    class KeyboardHooks {
    public:
        virtual ~KeyboardHooks() = default;
        // true shows a new keyboard and returns it; false closes it.
        virtual std::shared_ptr<QVFullKeyboard> showFullKeyboard(bool show) = 0;
        virtual void showKeyboardIcon(bool show) = 0;
    };
    static Seam<KeyboardHooks>& keyboardHooks();

    // asset: the design clip, or a new DialogBoxAsset from the class library.
    DialogBox(std::string message, bool isStudent, std::shared_ptr<platform::Clip> asset = nullptr);
    ~DialogBox() override;

    void initialize(const std::string& message, bool isStudent);
    void setTextAndLayout(const std::string& message);
    void checkbox(const std::string& label, bool selected = false);
    void footer();
    void header(const std::string& kind);
    void oneBtn(const std::string& label, const std::string& layout = {});
    void noneBtn();
    void twoBtn(const std::string& layout, const std::string& label1, const std::string& label2);
    void threeBtn(const std::string& label1, const std::string& label2, const std::string& label3);
    void threeMultilineBtn(const std::string& label1, const std::string& label2, const std::string& label3);
    void password();
    void nickname();
    void showSoftKeyboard(bool show);
    void exit();
    void setupBtn1(const std::string& label, bool smaller = false);
    void setupBtn2(const std::string& label);
    void setupBtn3(const std::string& label);
    void setBGColor(bool isStudent);
    std::string getPassword() const;
    std::string getNickname() const;
    // nullopt writes the empty text.
    void setErrorCode(const std::optional<std::string>& code);

    std::shared_ptr<platform::Clip> btn1;
    std::shared_ptr<platform::Clip> btn2;
    std::shared_ptr<platform::Clip> btn3;
    std::shared_ptr<DynamicButton> btn1Component;
    std::shared_ptr<DynamicButton> btn2Component;
    std::shared_ptr<DynamicButton> btn3Component;
    std::shared_ptr<AlertCheckbox> checkboxMC;

    // The parts, for the owner and for tests.
    const std::shared_ptr<platform::Clip>& asset() const { return _asset; }
    const std::shared_ptr<platform::Clip>& buttonArea() const { return _btnLayout; }
    const std::shared_ptr<platform::Clip>& headerClip() const { return _header; }
    const std::shared_ptr<platform::Clip>& footerClip() const { return _footer; }
    const std::shared_ptr<platform::TextBox>& messageField() const { return _messageField; }
    const std::shared_ptr<platform::TextBox>& errorField() const { return _errorField; }
    const std::shared_ptr<platform::TextBox>& matchText() const { return _matchText; }
    const std::shared_ptr<FauxTextInputs>& textInputs() const { return _inputs; }
    const std::shared_ptr<ShowPasswordButton>& passwordToggle() const { return _toggle; }
    // The character count the last layout pass chose the tier by.
    int layoutCount() const { return _layoutCount; }
    bool isStudent() const { return _isStudent; }

protected:
    void eventEnterKey();
    void eventFauxKeyPress();
    void eventSoftKeyboardKeypress();
    void showPasswordClick(bool firstState);
    // Disposes the old checkbox and makes a new hidden one over the asset,
    // which stays where it is in the design.
    static std::shared_ptr<AlertCheckbox> getCheckbox(const std::shared_ptr<AlertCheckbox>& old,
                                                      const std::shared_ptr<platform::Clip>& asset);

private:
    // Two buttons side by side that came to share a spot (a long label)
    // stand apart, centred where they stood.
    void keepPairApart();
    enum class Form { None, Password, Nickname };

    void gotoDialogFrame(int frame);
    void gotoButtonFrame(int frame);
    void findTierParts();
    std::shared_ptr<DynamicButton> makeButton(const std::shared_ptr<platform::Clip>& clip, const std::string& label);
    void startInputs(Form form);
    void keyCheck();
    bool entriesComplete() const;
    void dropKeyboardListeners();

    std::shared_ptr<platform::Clip> _asset;
    std::string _message;
    std::shared_ptr<platform::Clip> _btnLayout;
    std::shared_ptr<platform::Clip> _header;
    std::shared_ptr<platform::TextBox> _messageField;
    std::shared_ptr<platform::Clip> _footer;
    std::shared_ptr<platform::Clip> _passwordClip;
    std::shared_ptr<platform::Clip> _password2Clip;
    std::shared_ptr<platform::Clip> _nicknameClip;
    std::shared_ptr<platform::TextBox> _errorField;
    std::shared_ptr<platform::DisplayItem> _bgColor1;
    std::shared_ptr<platform::DisplayItem> _bgColor2;
    std::shared_ptr<platform::Clip> _paper;
    std::shared_ptr<platform::Clip> _checkboxAsset;
    std::shared_ptr<platform::Clip> _toggleClip;
    std::shared_ptr<ShowPasswordButton> _toggle;
    std::shared_ptr<platform::TextBox> _matchText;
    std::shared_ptr<FauxTextInputs> _inputs;
    std::weak_ptr<QVFullKeyboard> _keyboard;
    bool _isStudent = true;
    bool _footerShown = false;
    Form _form = Form::None;
    int _layoutCount = 0;
    int _tierFrame = 1;
    platform::ListenerScope _inputListeners;    // on the faux inputs
    platform::ListenerScope _keyboardListeners; // on the full keyboard shown
};

} // namespace qv
