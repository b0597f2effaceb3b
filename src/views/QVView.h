#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"
#include "platform/shell/ScreenNavigator.h"
#include "popups/IDialogMessages.h"
#include "popups/IPopupView.h"
#include "popups/PopupDialog.h"
#include "views/QVBaseClass.h"
#include "views/base/RelayedEvent.h"
#include "views/base/ScreenServices.h"
#include "views/base/IScreenHost.h"
#include "views/base/IWaitPopupView.h"

namespace qv {

class BuddyListItem;
class LessonView;
class LoginView;
class PopupManager;
class QVModel;
class QVScreenView;
class SubscriptionsView;
class SettingsView;
class UserMainMenuView;
class UserPreference;
class WPController;

// The one view manager: it pushes and pops the full screens, hands out the
// active screen by type, opens every popup, dialog and wait message through
// the popup manager, and relays the named screen events to the controller by
// sending a copy of each from itself. The controller hears the screens only
// here. Built once by the application object; lives for the whole run.
// It enters itself and the model in the screens' services and hands them to
// every screen that goes on its navigator's stack (ScreenServices.h).
class QVView : public QVBaseClass,
              public IScreenHost,
              public IPopupView,
              public IDialogMessages,
              public IWaitPopupView {
public:
    // The package path that getViewID puts in front of a screen's type name.
    static constexpr const char* VIEW_PACKAGE = "com.qv.views";

    // services: the application's shared set; none makes a set of its own
    // holding only the view manager and the model.
    QVView(QVModel* model, std::shared_ptr<platform::ScreenNavigator> navigator,
           std::shared_ptr<ScreenServices> services = nullptr);
    ~QVView() override;

    static QVView* getInstance() { return s_instance; }
    static void setInstance(QVView* view) { s_instance = view; }

    void updateModel(QVModel* model) { _model = _services->model = model; }
    QVModel* model() const override { return _model; }
    const std::shared_ptr<ScreenServices>& screenServices() const { return _services; }
    // The screen events relayed to the controller: the rows of its handler
    // objects' tables, handed down before init (the view manager keeps no list).
    // Each is heard from the screen stack, and from its sender when that is
    // the popup manager, the problem navigator or the answer card.
    void setRelayedEvents(std::vector<RelayedEvent> events) { _relayed = std::move(events); }
    const std::vector<RelayedEvent>& relayedEvents() const { return _relayed; }
    // Popup manager, relay and the design rectangle; once, from the controller's start.
    void init();
    bool inited() const { return _inited; }

    // The lesson session's navigator and answer card relay their own groups
    // of names through these slots (each may be set before or after init).
    // They are held weakly: they go with their session, and a new one takes
    // the place of the last, which is heard no more.
    void setProblemNavigator(const std::shared_ptr<platform::EventDispatcher>& navigator) override;
    void setLessonViewMenuController(const std::shared_ptr<platform::EventDispatcher>& controller) override;
    // Nothing reads these two back: the slots serve the relay.
    std::shared_ptr<platform::EventDispatcher> getProblemNavi() const { return _problemNavi.lock(); }
    std::shared_ptr<platform::EventDispatcher> getLessonViewMenuController() const { return _menuController.lock(); }
    std::shared_ptr<PopupManager> getPopupManager() const override;
    std::shared_ptr<PopupManager> existingPopupManager() const override;
    void removePopup() override;
    WPController* wallpaperController() const override;

    // Screen stack. Every push has no data and no transition of its own.
    void addLoginView();
    template <typename T>
    std::shared_ptr<T> addView()
    {
        return _navigator->pushScreen<T>();
    }
    void removeCurrentView();
    platform::ScreenNavigator& getViewNavigator() const override { return *_navigator; }
    const std::shared_ptr<platform::ScreenNavigator>& viewNavigator() const { return _navigator; }
    void setViewNavigator(std::shared_ptr<platform::ScreenNavigator> navigator);
    platform::Screen* getActiveView() const { return _navigator->activeScreen(); }
    // "com.qv.views::" and the active screen's type name; empty with no screen.
    std::string getViewID() const;
    bool isLessonView() const { return activeTypeIs("LessonView"); }
    // Nothing calls it; beside isLessonView for a caller that checks the home.
    bool isMainMenuView() const { return activeTypeIs("UserMainMenuView"); }
    bool isParentMenuView() const { return activeTypeIs("ParentView"); }
    // Nothing calls it, and no screen hands the gradebook context back yet.
    // Whether the screen popped last handed back the gradebook context.
    bool isFromGradebook() const;

    std::shared_ptr<LoginView> getLoginView() const;

    // Nothing fills it: lessons always start plainly; kept for a resume of an interrupted lesson.
    std::any& restoreLesson() { return _restoreLesson; }

    // The course's buddy table, for the wallpaper buddies.
    void initBuddies(std::vector<std::shared_ptr<BuddyListItem>> buddies);
    const std::vector<std::shared_ptr<BuddyListItem>>& buddies() const { return _buddies; }

    // Popups, dialogs, waits; each through the popup manager. Message texts
    // are plain: they show as typed. Dialog texts are markup: outside values
    // in them must be escaped by the caller (AlertHtml).
    using Callback = std::function<void()>;
    void addPopupMessage(const std::string& text, Callback onClose = nullptr, bool large = false);
    void addPopupWaitMessage(const std::string& text) override;
    void updatePopupWaitMessage(const std::string& text) override;
    // Offered with the other parent alerts; no step asks this question yet.
    void addPopupYesNoMessage(const std::string& text, Callback yes, Callback no = nullptr);
    // Offered with the other parent alerts; no step asks this question yet.
    void addPopupLogoutLesson(const std::string& text, Callback logout, Callback chooseLesson = nullptr);
    // The dialog with its text (markup), then the open dialog's buttons,
    // header, layout, footer, enabled flags, checkbox and multi-line labels.
    void addDialogMessage(const std::string& html, bool parent, const PopupDialog::Parameters& parameters = {});
    void addDialogMessage(const DialogMessage& message) override;
    // The same dialog with a password pair (password true) or a nickname entry.
    void addDialogInputMessage(const std::string& html, bool parent, const PopupDialog::Parameters& parameters,
                               bool password = false);
    void setDialogErrorCode(const std::string& category, int id) override;
    void setDialogErrorCode(const std::string& category, int id, const std::vector<std::string>& extras);
    void addPopupLoadingAnimation();
    void removePopupLoadingAnimation();

    // IPopupView: the popup layer's view of the screens.
    std::shared_ptr<platform::Container> activeScreen() const override;
    std::shared_ptr<platform::Container> application() const override;
    // Records the flag and greys (false) or restores (true) the active
    // screen; a failing screen is logged, never passed on.
    void enable(bool flag) override;
    bool isEnabled() const override { return _isEnabled; }
    void setIsEnabled(bool flag) { _isEnabled = flag; }
    LayoutUtil::Ratios ratios() const override { return {minScaleRatio, ratioX, ratioY}; }

    const std::optional<platform::Rect>& originalAppSize() const { return _originalAppSize; }
    // Nothing calls these two; the screens lay out on the design size.
    double getWidth() const;
    double getHeight() const;
    static constexpr double ratioX = 1;
    static constexpr double ratioY = 1;
    static constexpr double minScaleRatio = 1;

    // Opens a plain http(s) address in the system's browser; anything else is
    // refused (false) and logged.
    bool goToURL(const std::string& address);

    // The set-up wizard's screen pushed on the stack.
    void addSubscriptionsView();
    // The wizard screen while it is the active screen, else nullptr.
    std::shared_ptr<SubscriptionsView> getSubscriptionsView() const;
    // ---- The student home, the hint settings and the student's wallpaper
    // Pushes the student home; onReturn runs when it is popped (Logout).
    std::shared_ptr<UserMainMenuView> addMainMenuView(std::function<void()> onReturn = nullptr);
    std::shared_ptr<UserMainMenuView> getMainMenuView() const;
    std::shared_ptr<SettingsView> addSettingsView();
    std::shared_ptr<SettingsView> getSettingsView() const;
    // Loads the student's wallpaper ("wallpaperimages/" + name + "." + ext in
    // the storage folder) and shows it on the home while the home is active.
    // A name that is not plain, or a file not yet downloaded, gives the
    // default: a plain sheet in the student's notecard colour. The wallpaper
    // controller loads the same choice for the lessons.
    void preloadWallpaper(const UserPreference& preferences);
    // The picture loaded last; null before any load.
    const std::shared_ptr<platform::DisplayItem>& getWallpaper() const { return _wallpaper; }
    // The storage name of the wallpaper file, or none when name or ext is not plain.
    static std::optional<std::string> wallpaperFile(const std::string& name, const std::string& ext);

    // ---- The lesson screen
    // Pushes a fresh lesson screen (a LessonView); it sends its creation
    // notice once it is the active screen.
    std::shared_ptr<QVScreenView> addLessonView();
    // The lesson screen that later steps reach while another screen lies
    // over it; held weakly, so a closed lesson screen is gone.
    void setGlobalLessonView(const std::shared_ptr<QVScreenView>& screen) override { _globalLessonView = screen; }
    std::shared_ptr<QVScreenView> getGlobalLessonView() const override { return _globalLessonView.lock(); }
    // The lesson screen on the stack, also while another screen lies over
    // it; none once it has been popped.
    std::shared_ptr<LessonView> lessonScreen() const;

private:
    bool activeTypeIs(const std::string& typeName) const;
    // Relays the events sent by sender from source; no sender: every event.
    void relayFrom(platform::ListenerScope& into, platform::EventDispatcher& source, std::optional<EventSender> sender);
    void relaySlot(std::weak_ptr<platform::EventDispatcher>& slot, platform::ListenerScope& relay,
                   const std::shared_ptr<platform::EventDispatcher>& source, EventSender sender);
    // Hands the services to the screens that go on the navigator's stack.
    void serveScreensOf(platform::ScreenNavigator& navigator);
    // Runs a callback of a popup button; a failure is logged, not passed on.
    static void runGuarded(const Callback& callback, const char* what);

    static inline QVView* s_instance = nullptr;

    QVModel* _model = nullptr;
    std::shared_ptr<platform::ScreenNavigator> _navigator;
    std::shared_ptr<ScreenServices> _services;
    std::vector<RelayedEvent> _relayed;
    std::weak_ptr<platform::EventDispatcher> _problemNavi;
    std::weak_ptr<platform::EventDispatcher> _menuController;
    std::optional<platform::Rect> _originalAppSize;
    std::any _restoreLesson;
    std::vector<std::shared_ptr<BuddyListItem>> _buddies;
    std::shared_ptr<platform::DisplayItem> _wallpaper;
    int _wallpaperLoad = 0;
    LifeToken _life;
    bool _isEnabled = true;
    bool _inited = false;
    std::weak_ptr<QVScreenView> _globalLessonView;
    // Last, so that they go first. The relay lives as long as the view
    // manager; the sources may outlive it.
    platform::ListenerScope _servesScreens;
    platform::ListenerScope _relay; // the navigator and the popup manager
    platform::ListenerScope _problemNaviRelay;
    platform::ListenerScope _menuControllerRelay;
};

} // namespace qv
