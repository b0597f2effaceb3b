#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"
#include "popups/AlertInfo.h"
#include "views/QVBaseClass.h"
#include "popups/IHintContentBuilder.h"
#include "utils/Seam.h"
#include "popups/PopupDialog.h"

namespace qv::platform {
class Container;
class DisplayItem;
class Shape;
class TextBox;
} // namespace qv::platform

namespace qv {

class Alert;
class DownloadAnimation;
class IAlert;
class IDialogPopup;
class IPopupView;
class ParentAlert;
class QVFullKeyboard;
class QVSmallKeyPad;
class SoftKeyboardPopups;
class ToggleButtonContainer;

// The one slot through which the application puts popups up and takes them
// down: at most one popup, placed on the active screen, which is greyed out
// while anything modal covers it; every removal ends with
// EVENT_VIEW_POPUP_REMOVED from the manager. The loading and download
// animations have slots of their own beside it. A new popup or animation
// always takes the shown one down first, so nothing is left on screen that
// the manager no longer knows.
//
// The popups of other families (dialogs, lesson popups, hint and
// congratulation popups) are built through the builder slots; the view
// manager is reached through IPopupView.
class PopupManager : public QVBaseClass {
public:
    static constexpr const char* ALERT = "ALERT";
    static constexpr const char* PARENT_ALERT = "PARENT_ALERT";
    static constexpr const char* HINT_ALERT = "HINT_ALERT";
    static constexpr const char* THEOREM_ALERT = "THEOREM_ALERT";
    static constexpr const char* CONGRATS = "CONGRATS";
    static constexpr const char* HINT = "HINT";
    static constexpr const char* PARENT = "PARENT";
    static constexpr const char* WAITMESSAGE = "WAITMESSAGE";
    static constexpr const char* PARENT_DIALOG = "PARENT_DIALOG";
    static constexpr const char* STUDENT_DIALOG = "STUDENT_DIALOG";

    static constexpr platform::Rect popupNormalDefaultSize{0, 0, 400, 207};
    static constexpr platform::Rect popupAlertDefaultSize{0, 0, 480, 263};
    static constexpr platform::Rect popupAlertLargeSize{0, 0, 585, 316};
    static constexpr platform::Rect popupHintDefaultSize{0, 0, 505, 261};
    static constexpr platform::Rect popupHintMiddleSize{0, 0, 555, 307};
    static constexpr platform::Rect popupHintLargeSize{0, 0, 610, 315};
    static constexpr platform::Rect popupHintHugeSize{0, 0, 665, 370};
    static constexpr double FADE_IN_TIME = 0.75;
    static constexpr double KeyboardIconScale = 0.5;
    static constexpr double KEYBOARD_ICON_MARGIN = 10;
    static constexpr platform::Rect DEFAULT_NOTEPAD{227, 32, 529, 481};
    static constexpr double KEYPAD_INSET = -14;
    static constexpr double KEYPAD_OFFSET_X = -6;
    static constexpr const char* NO_CONTAINER_MESSAGE =
        "the loading animation did not show because the container was null";

    // Builders of the popups of other families; a kind without a builder is
    // not put up (the screen is enabled again).
    struct Builders {
        std::function<std::shared_ptr<platform::DisplayItem>(const std::string& label, const std::any& navigator)>
            lessonPopup;
        std::function<std::shared_ptr<platform::DisplayItem>(const std::string& text, bool studentColours)> dialog;
        std::function<std::shared_ptr<platform::DisplayItem>(const std::shared_ptr<platform::DisplayItem>& hintClip)>
            hint;
        std::function<std::shared_ptr<platform::DisplayItem>()> congrats;
        std::function<std::shared_ptr<platform::DisplayItem>(const std::shared_ptr<platform::DisplayItem>& title)>
            customDownloadAnimation;
    };

    static std::shared_ptr<PopupManager> getInstance();
    static bool exists();
    // Drops the single manager (tests, and the end of the application).
    static void destroyInstance();
    // Every screen calls it as it leaves.
    static void onRemovingView(platform::DisplayItem* view);
    // The hint picture of the class prefix + "hint" + label, looked up only
    // among the classes of the loaded (validated) movies; nullptr when there
    // is none or the name is not a plain class name. The builder wraps the
    // clip into the lesson screen's hint content; without one the clip is
    // returned as it is.
    static Seam<IHintContentBuilder>& hintContent();
    // A fresh instance of a content class by a plain class name, or nullptr.
    static std::shared_ptr<platform::DisplayItem> createContentClass(const std::string& className);
    static std::shared_ptr<platform::DisplayItem> grabHintContent(const std::string& prefix, int index,
                                                                  const std::string& label, double scale = 2);

    ~PopupManager() override;

    void setView(std::shared_ptr<IPopupView> view);
    // Whether a view was ever given: the dialogs' keyboard and the parent
    // alert's removal reach the manager only from then on.
    bool viewGiven() const { return _viewGiven; }
    void setBuilders(Builders builders) { _builders = std::move(builders); }
    // Runs when a hint alert is taken down, with the lesson kept on it: the
    // lesson screen stops and reloads its problem sound and unlocks the input.
    void setHintAlertRemovedHandler(std::function<void(const std::any& userData)> handler)
    {
        _hintAlertRemoved = std::move(handler);
    }

    bool isActive() const { return _popupWindow != nullptr; }
    bool showingPopup() const { return isActive(); }

    void showWithData(const std::string& kind, AlertData data = {}, std::shared_ptr<platform::DisplayItem> content = nullptr,
                      bool autoSize = true, std::shared_ptr<platform::Container> container = nullptr,
                      const std::string& size = {});
    using Callback = std::function<void()>;
    void show(const std::string& kind, const std::string& text = {}, std::function<void(const std::string&)> callback1 = nullptr,
              Callback callback2 = nullptr);

    // A student's or parent's dialog of markup text with its buttons.
    void showDialog(const std::string& html, bool parent, const PopupDialog::Parameters& parameters);
    void setDialogErrorCode(const std::string& category, int id, const std::vector<std::string>& extras = {});
    // For a caller that adds formatted lines to the alert on show; none does yet.
    void updatePopupHtmlText(const std::string& html);
    void setPopupInsetText(const std::string& text, const std::string& align = "center");
    IDialogPopup* dialogPopup() const;
    IAlert* alertPopup() const;
    platform::Rect getRootRelativeCoordinatesFor(const platform::DisplayItem& item) const;

    // Lesson popups.
    void showPopupNormal(const std::string& label, std::any navigator = {}, bool removeCurrent = true,
                         bool blackout = false);
    void showPopupNormalOnLayer(std::shared_ptr<platform::Container> container, const std::string& label,
                                std::any navigator = {}, bool removeCurrent = true);
    void showBlackout(bool show, std::shared_ptr<platform::Container> container = nullptr);

    // container: where the popup lies when it is not the current container.
    void removePopup(platform::Container* container = nullptr, bool withDialogExit = true);
    void removePopupWithoutKeyboard() { removePopup(nullptr, false); }
    void storeHintInfo(std::shared_ptr<platform::DisplayItem> clip) { _hintContainer = std::move(clip); }
    // Takes the hint animation down when one is up (a leaving screen does).
    void removeHintAnim();
    void setHintAnimation(std::shared_ptr<platform::DisplayItem> animation) { _popupHintAnim = std::move(animation); }
    const std::shared_ptr<platform::DisplayItem>& hintAnimation() const { return _popupHintAnim; }
    // For a caller that shows the alert after a pause; none does yet.
    void delayShowPopup(int64_t delayMs, Callback callback = nullptr);
    void updatePopupText(const std::string& text);
    platform::Rect getDragBound(const platform::Rect& size);
    platform::Rect getHintDragBound(const platform::DisplayItem& popup);

    bool allowPopupRemoval() const { return _allowPopupRemoval; }
    void setAllowPopupRemoval(bool allow) { _allowPopupRemoval = allow; }

    // Waiting animations.
    void showLoadingAnimation(bool show);
    bool showingLoading() const { return _isShowingLoading; }
    void showCustomDownloadAnimation(bool show, std::shared_ptr<platform::DisplayItem> title = nullptr,
                                     std::shared_ptr<platform::Container> container = nullptr);
    void showDownloadAnimation(bool show, int character = 1, std::shared_ptr<platform::Container> container = nullptr);
    void updateDownloadAnimationPercent(double percent);
    int getDownloadAnimationPercent() const;
    void enableDebug();

    // Keyboards. A keyboard or icon asked for while another is up replaces it.
    // For the wallpaper refit on the lesson screen, which reopens the keypad when it was shown.
    bool isSmallKeyboardActive() const { return _smallKeyboardActive; }
    bool isFullKeyboardActive() const;
    bool isKeyboardRestoreRequired() const;
    // Greys (false) or colours the full keyboard and the icon; the icon also
    // stops taking taps while greyed.
    void enableKeyboardAppearance(bool enabled);
    void showFullKeyboard(bool show, const platform::DisplayItem* below = nullptr,
                          std::shared_ptr<platform::Container> container = nullptr);
    void showKeyboardIcon(bool show);
    // Which fields the keypad types into, asked when a keypad is made for a
    // field: faux inputs, or the field and the further fields of its problem.
    struct KeypadFields {
        bool fauxInput = false;
        std::vector<std::shared_ptr<platform::TextBox>> moreFields;
    };
    using KeypadFieldSource = std::function<KeypadFields(const std::shared_ptr<platform::TextBox>& field)>;
    void setKeypadFieldSource(KeypadFieldSource source) { _keypadFields = std::move(source); }
    void showSmallKeypadNumeric(std::shared_ptr<platform::TextBox> field, bool left = false,
                                std::optional<std::vector<int>> inputLengths = std::nullopt);
    void showSmallKeypadAlpha(std::shared_ptr<platform::TextBox> field, bool left = false,
                              std::optional<std::vector<int>> inputLengths = std::nullopt);
    void removeSmallKeyboard();
    std::optional<platform::Rect> keypadRect;

    platform::Rect popupNormalBound;
    platform::Rect popupHintBound;

    // For tests and the view manager.
    const std::shared_ptr<platform::DisplayItem>& popupWindow() const { return _popupWindow; }
    const std::shared_ptr<ParentAlert>& loadingAnimation() const { return _popupLoadingAnimation; }
    const std::shared_ptr<platform::DisplayItem>& downloadAnimation() const { return _popupDownloaderAnimation; }
    std::shared_ptr<platform::Container> currentContainer() const { return _topApplication.lock(); }
    const std::shared_ptr<QVFullKeyboard>& popupKeyboardFull() const;
    const std::shared_ptr<QVSmallKeyPad>& popupKeyboardSmall() const { return _popupKeyboardSmall; }
    const std::shared_ptr<ToggleButtonContainer>& keyboardIcon() const { return _keyboardIcon; }
    const std::shared_ptr<platform::Container>& keyboardIconContainer() const { return _keyboardIconContainer; }

private:
    struct Passkey {};

public:
    explicit PopupManager(Passkey);

private:
    std::shared_ptr<platform::Container> activeScreen() const;
    std::shared_ptr<platform::Container> activeOrApplication() const;
    void greyScreen();
    // Makes the popup the one shown, handing it this manager.
    void putUp(std::shared_ptr<platform::DisplayItem> popup);
    // Enables the screen when nothing modal is left over it.
    void restoreScreenIfClear();
    void fadeIn(const std::shared_ptr<platform::DisplayItem>& popup);
    void resizeWithBG(platform::DisplayItem& popup, const platform::Rect& size);
    void resize(platform::DisplayItem& popup);
    // Takes the shown popup down whatever the lock says, with its event.
    void takeDown(platform::Container* container, bool withDialogExit);
    void hideDownloadAnimation();
    void putUpDownloadAnimation(std::shared_ptr<platform::DisplayItem> animation,
                                std::shared_ptr<platform::Container> container);
    platform::Point center(const platform::Rect& size) const;
    double minScaleRatio() const;
    void showSmallKeypad(std::shared_ptr<platform::TextBox> field, bool left,
                         std::optional<std::vector<int>> inputLengths);
    void layoutSoftKeyboard(bool left);

    std::shared_ptr<IPopupView> _view;
    bool _viewGiven = false;
    Builders _builders;
    std::function<void(const std::any&)> _hintAlertRemoved;
    bool _allowPopupRemoval = true;
    std::weak_ptr<platform::Container> _topApplication;
    std::weak_ptr<platform::Container> _containerLoadingAnimation;
    std::shared_ptr<platform::DisplayItem> _popupWindow;
    std::shared_ptr<ParentAlert> _popupLoadingAnimation;
    std::shared_ptr<platform::DisplayItem> _popupDownloaderAnimation;
    std::weak_ptr<platform::Container> _containerDownloaderAnimation;
    platform::RunLoop::TimerId _delayShowPopupTimer = 0;
    Callback _delayTimerCallback;
    std::shared_ptr<platform::DisplayItem> _hintContainer;
    bool _isShowingLoading = false;
    std::shared_ptr<platform::Shape> _blackOutSprite;
    std::unique_ptr<SoftKeyboardPopups> _keyboards;
    std::shared_ptr<ToggleButtonContainer> _keyboardIcon;
    std::shared_ptr<platform::Container> _keyboardIconContainer;
    std::shared_ptr<QVSmallKeyPad> _popupKeyboardSmall;
    bool _smallKeyboardActive = false;
    KeypadFieldSource _keypadFields;
    std::shared_ptr<platform::DisplayItem> _popupHintAnim;
    platform::ListenerScope _keyboardIconListener;
};

} // namespace qv
