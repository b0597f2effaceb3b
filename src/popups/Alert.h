#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "constants/ColorData.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"
#include "popups/AlertInfo.h"
#include "popups/IAlert.h"
#include "popups/IPopup.h"
#include "popups/OwnedPopup.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class Shape;
class TextBox;
} // namespace qv::platform

namespace qv {

class AlertCheckbox;
class DynamicButton;
class MovieButton;
class RadioButtons;

// The modal alert of every kind: title, message or up to three radio options,
// checkbox, buttons with callbacks, close cross, error line, body content,
// copyable inset text and a drag handle, over a full-stage sheet that takes
// the touches outside it. Its design clip is drawn at twice the shown size,
// so the clip is scaled by half of the scale the manager gives. It never
// closes itself: buttons only call their callbacks.
class Alert : public UIAbstract, public IAlert, public IPopup, public OwnedPopup {
public:
    static constexpr const char* LARGE_SIZE = "large-alert";
    static constexpr const char* HINT_ALERT = "HINT_ALERT";
    static constexpr const char* THEOREM_ALERT = "THEOREM_ALERT";
    static constexpr double TITLE_GAP = 10;
    static constexpr int MAX_RADIO_BUTTONS = 3;
    static constexpr double RADIO_BUTTONS_PADDING_LEFT = 50;
    static constexpr double RADIO_BUTTONS_DY = 15;
    static constexpr double CHECKBOX_GAP = 5;
    static constexpr double SHOW_TIME = 0.2;
    static constexpr double HIDE_TIME = 0.1;
    static constexpr double INSET_TEXT_SIZE = 24;
    static constexpr double INSET_FONT_SIZE = 26;
    // The smallest an inset's code is set to keep clear of the buttons, and that room.
    static constexpr double MIN_INSET_FONT_SIZE = 12;
    static constexpr double INSET_BUTTONS_GAP = 8;

    // The design clip for a kind and size key when none is given.
    static std::string clipClassFor(const std::string& kind, const std::string& sizeKey);

    explicit Alert(std::string kind = {}, std::shared_ptr<platform::Clip> clip = nullptr, bool parentMode = false,
                   std::string sizeKey = {});
    ~Alert() override;

    // IAlert
    void setInfo(const std::optional<std::string>& title, const std::optional<std::string>& message,
                 const std::optional<AlertCheckboxInfo>& checkbox = std::nullopt,
                 const std::optional<std::vector<RadioButtonConfig>>& radioButtons = std::nullopt,
                 const std::optional<std::vector<AlertButtonInfo>>& buttons = std::nullopt, bool autoSize = true,
                 double fontSize = -1, std::optional<double> leading = std::nullopt,
                 std::optional<double> buttonsGap = std::nullopt) override;
    std::string getType() const override { return _type; }
    void setError(const std::string& text) override;
    void setContent(std::shared_ptr<platform::DisplayItem> content);
    void showQuick() override;
    double show(double delay = 0) override;
    void hideQuick() override;
    double hide(double delay = 0) override;
    bool isShowed() const override { return UIAbstract::isShowed(); }
    void move(double x, double y) override;
    void scale(double factor) override;
    void reset() override;
    void addCross(std::function<void()> callback, double x = 0, double y = 0) override;
    const RadioButtonConfig* getSelectedRadio() const override;
    void dispose() override;
    void setDraggable() override;
    void unload() override;
    int updateText(const std::string& text, bool autoSize = true) override;
    void setUserData(std::any data) override { _userData = std::move(data); }
    const std::any& getUserData() const override { return _userData; }
    double alertWidth() const override;
    double alertHeight() const override;
    void addHtmlMessage(const std::string& html) override;
    void setInsetMessage(const std::string& text, const std::string& alignment) override;

    // IPopup
    void scaleBG(double ratioX, double ratioY) override;
    void scalePopup(platform::Point point, double ratio) override;

    // What the last setInfo kept (the radio list cut to its first three).
    struct Info {
        std::optional<std::string> title;
        std::optional<std::string> message; // none in radio mode
        std::optional<AlertCheckboxInfo> checkbox;
        std::optional<std::vector<RadioButtonConfig>> radioButtons;
        std::vector<AlertButtonInfo> buttons;
    };
    const Info& info() const { return _info; }

    // The parts, for the parent alert and for tests.
    const std::shared_ptr<platform::Clip>& assets() const { return _assets; }
    const std::shared_ptr<platform::Shape>& overlay() const { return _overlay; }
    const std::shared_ptr<platform::TextBox>& titleField() const { return _title; }
    const std::shared_ptr<platform::TextBox>& messageField() const { return _message; }
    const std::shared_ptr<platform::TextBox>& errorField() const { return _error; }
    const std::shared_ptr<platform::TextBox>& insetField() const { return _errorText; }
    const std::shared_ptr<AlertCheckbox>& checkbox() const { return _checkbox; }
    // The button clips in creation order, and the copy button of the inset box.
    std::vector<std::shared_ptr<platform::Clip>> buttonClips() const;
    const std::shared_ptr<platform::Clip>& copyButtonClip() const { return _copyClip; }
    std::vector<std::shared_ptr<RadioButtons>> radioWidgets() const;
    const std::shared_ptr<MovieButton>& cross() const { return _cross; }
    platform::Rect bodyArea() const { return _bodyArea; }
    platform::Rect footerArea() const { return _footerArea; }
    // The body's top and height as the current content leaves them.
    double bodyTop() const;
    void liftOptionsClearOfButtons();
    double bodyHeight() const;
    bool isDragging() const { return _drag.frameListener != 0; }

protected:
    // A labelled button over a new alert_UIbutton clip.
    struct LabelledButton {
        std::shared_ptr<platform::Clip> clip;
        std::shared_ptr<DynamicButton> button;
    };
    LabelledButton makeButton(double scale, const std::string& label, const std::optional<ColorData>& color);
    void redrawOverlay(uint32_t rgb, double alpha);
    void hideHandler() override;
    void showHandler() override;

    bool _parentMode = false;

private:
    struct ButtonRecord {
        std::shared_ptr<platform::Clip> clip;
        std::shared_ptr<DynamicButton> button;
        std::function<void(const std::string&)> callback;
    };
    struct RadioRecord {
        std::shared_ptr<RadioButtons> widget;
        RadioButtonConfig config;
    };
    struct DragData {
        bool active = false;
        std::shared_ptr<platform::DisplayItem> handle;
        platform::Rect bounds;
        platform::Point offset;
        int frameListener = 0;
    };

    void layoutButtons(std::optional<double> gap);
    void layoutMessage();
    void keepCrossOnTop();
    void switchOffContent();
    void startDrag(platform::Point stagePoint);
    void updateDrag();
    void stopDrag();
    void tapped(ButtonRecord& record);
    // A button or cross without a callback closes the alert: a modal alert
    // never has a control that does nothing.
    void closeSelf();
    void cancelTimersAndTweens();

    std::shared_ptr<platform::Clip> _assets;
    std::string _type;
    DragData _drag;
    std::any _userData;
    platform::Rect _bodyArea;
    platform::Rect _footerArea;
    std::shared_ptr<platform::DisplayItem> _back;
    std::shared_ptr<platform::Shape> _overlay;
    std::shared_ptr<platform::TextBox> _title;
    std::shared_ptr<platform::TextBox> _message;
    std::shared_ptr<platform::TextBox> _error;
    std::shared_ptr<platform::DisplayItem> _content;
    std::shared_ptr<AlertCheckbox> _checkbox;
    std::vector<RadioRecord> _radioButtons;
    std::vector<std::shared_ptr<ButtonRecord>> _buttons;
    std::shared_ptr<MovieButton> _cross;
    std::function<void()> _crossCallback;
    Info _info;
    bool _hasInfo = false;
    std::string _messageHtml;
    std::shared_ptr<platform::TextBox> _errorText;
    std::shared_ptr<platform::Shape> _insetBack;
    std::shared_ptr<platform::Clip> _copyClip;
    std::shared_ptr<DynamicButton> _copyButton;
    std::string _insetText;
    bool _crossUsed = false;
    platform::ListenerScope _checkboxListener;
    platform::ListenerScope _buttonListeners;
    platform::ListenerScope _crossListener;
    platform::ListenerScope _copyListener;
    platform::ListenerScope _dragListeners; // the press on the drag handle
    platform::ListenerScope _dragUp;        // the stage's release while a drag lasts
};

} // namespace qv
