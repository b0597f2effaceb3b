#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/base/QVScreenView.h"

namespace qv::platform {
class LayoutGroup;
}

namespace qv {

class AssetContainer;
class DebugPopup;
class FirstTimeLogin;
class FPSMonitor;
class IScreenHost;
class StudentLoginPasswordForm;
class StudentLoginSelectorScreen;
class StudentSubscription;
class StudentSubscriptionData;

// The first screen: the login wallpaper behind one form at a time (first-run
// sign-in, student selector, password form). The first login screen of a run
// times the rendering of the device once (FPSMonitor) and so decides on
// low-quality mode; every login screen then announces itself with the
// stress-test and creation events. The controller drives it and hears it
// only through the view manager.
class LoginView : public QVScreenView {
public:
    static constexpr const char* TITLE = "LoginView";
    static constexpr const char* WALLPAPER_CLASS = "LoginWallpaper";
    static constexpr const char* START_MESSAGE = "startMessage";
    static constexpr int64_t STRESS_TEST_DELAY_MS = 100;

    LoginView();
    ~LoginView() override;

    void showFirstTimeSplash(IScreenHost* view = nullptr);
    void showFirstTimeLogin();
    const std::shared_ptr<FirstTimeLogin>& getFirstTimeScreen() const { return _firstTimeLogin; }
    void exitFirstTimeScreen();
    // The wallpaper shows the system wallpaper instead of the login movie.
    void useWallpaper();
    void showStudentLoginScreen(std::vector<std::shared_ptr<StudentSubscription>> students,
                                std::shared_ptr<StudentSubscriptionData> accounts, bool newEnrolment = false);
    const std::shared_ptr<StudentLoginSelectorScreen>& getStudentLoginScreen() const { return _selector; }
    // A no-op hook for the step before the password form; the sign-in road doesn't call it.
    void studentLoginScreenExit() {}
    void showStudentPasswordForm(bool show = true);
    const std::shared_ptr<StudentLoginPasswordForm>& getStudentLoginPasswordForm() const { return _passwordForm; }
    void removeSoftKeyboardFull();
    void enable(bool flag) override;

    // The screen's parts.
    platform::Container& wallpaper() const { return *_loginWP; }
    // The wallpaper's content root, or nullptr when the movie is missing.
    const std::shared_ptr<platform::DisplayItem>& wallpaperContent() const { return _wallpaperContent; }
    platform::LayoutGroup& loginScreen() const { return *_loginScreen; }
    platform::LayoutGroup& loginVGroup() const { return *_loginVGroup; }
    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    const std::shared_ptr<FPSMonitor>& monitor() const { return _monitor; }
    // The developer panel: its open button while the developer switch is on.
    const std::shared_ptr<DebugPopup>& debugPopup() const { return _debugPopup; }
    bool splashArmed() const { return !_splashClick.empty(); }

protected:
    void onCreationComplete() override;
    void onRemoving() override;

private:
    void setWallpaperContent(std::shared_ptr<platform::DisplayItem> content);
    void stopAnimations();
    void restartAnimations();
    void startStressTest();
    void stressTestFinished();
    void qualityModeChanged();
    // Events, indicator and developer flag, after the test or at once.
    void finish(bool slow);
    void developerFlagUpdated();
    // A fresh holder in the form column in place of the old one.
    std::shared_ptr<AssetContainer> replaceHolder();
    void removeHolder();
    void clearTimers();

    std::shared_ptr<platform::Container> _loginWP;
    std::shared_ptr<platform::DisplayItem> _wallpaperContent;
    std::shared_ptr<platform::LayoutGroup> _loginScreen;
    std::shared_ptr<platform::LayoutGroup> _loginVGroup;
    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<FirstTimeLogin> _firstTimeLogin;
    std::shared_ptr<StudentLoginSelectorScreen> _selector;
    std::shared_ptr<StudentLoginPasswordForm> _passwordForm;
    std::shared_ptr<FPSMonitor> _monitor;
    std::shared_ptr<DebugPopup> _debugPopup;
    // The password form's cancel and entered events, heard on the holder.
    platform::ListenerScope _holderListeners;
    int _stressTimer = 0;
    int _splashTimer = 0;
    // The model's developer-flag event, heard until the flag changes once.
    platform::ListenerScope _modelListeners;
    platform::ListenerScope _monitorListeners;
    platform::ListenerScope _splashClick;
    bool _removed = false;
};

} // namespace qv
