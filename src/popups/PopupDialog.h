#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"
#include "popups/ILessonPopup.h"
#include "popups/IPopup.h"
#include "popups/OwnedPopup.h"
#include "utils/Seam.h"

namespace qv::platform {
class Event;
class Shape;
} // namespace qv::platform

namespace qv {

class DialogBox;

// The dialog popup: a white sheet at 0.4 over the whole stage that takes the
// touches, and a DialogBox over it. The caller gives the buttons, header,
// layout, checkbox and footer through setParameters; the popup only wires
// them. A labelled button without a callback closes the dialog, so a modal
// dialog never has a button that does nothing.
class PopupDialog : public platform::Container, public IPopup, public IDialogPopup, public OwnedPopup {
public:
    using ButtonCallback = std::function<void(platform::Event&)>;
    struct Checkbox {
        std::string label;
        bool selected = false;
        std::function<void(bool checked)> callback;
    };
    // Every field is optional; an empty label counts as none.
    struct Parameters {
        std::string label1;
        ButtonCallback callback1;
        std::string label2;
        ButtonCallback callback2;
        std::string label3;
        ButtonCallback callback3;
        std::string header;
        std::string layout;
        bool footer = false;
        bool enabled1 = true;
        bool enabled2 = true;
        bool enabled3 = true;
        std::optional<Checkbox> checkbox;
        bool multilineButtons = false;
    };

    static constexpr double BG_ALPHA = 0.4;

    // message: markup, with outside values escaped by the caller.
    PopupDialog(const std::string& message, bool isStudent);
    ~PopupDialog() override;

    void setParameters(const Parameters& parameters);
    // nullptr once unloaded.
    const std::shared_ptr<DialogBox>& getBox() const { return _popup; }
    const std::shared_ptr<platform::Shape>& backdrop() const { return _bg; }

    void unload(bool exitBox = true) override;
    void setErrorCode(const std::string& text) override;
    void scaleBG(double ratioX, double ratioY) override;
    void scalePopup(platform::Point point, double ratio) override;

    // How a button without a callback closes the dialog; while the seam is
    // empty the dialog takes itself down.
    class Closer {
    public:
        virtual ~Closer() = default;
        virtual void close(PopupDialog& dialog) = 0;
    };
    static Seam<Closer>& closer();
    // Off the popup manager when the dialog is its shown popup, else the
    // dialog unloads and leaves its parent.
    void takeDown();

private:
    void wire(int index, const std::string& label, ButtonCallback callback);
    void close();
    void unwire();

    std::shared_ptr<DialogBox> _popup;
    std::shared_ptr<platform::Shape> _bg;
    ButtonCallback _button1Callback;
    ButtonCallback _button2Callback;
    ButtonCallback _button3Callback;
    std::optional<Checkbox> _checkboxData;
    platform::ListenerScope _listeners; // on the buttons and the checkbox
};

} // namespace qv
