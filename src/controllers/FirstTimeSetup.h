#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/ISetupLogout.h"
#include "controllers/ISubscriptionSetupFactory.h"
#include "controllers/SetupDownloads.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "utils/Seam.h"

namespace qv {

class BoundedWait;
class IControllerSteps;
class QVModel;
class PopupManager;
class QVView;
class RoadContext;

// The first-run road of the controller: the splash, the parent's sign-in,
// the account download, the set-up wizard (with the course tables
// downloading meanwhile), the grade synchronisation, the mark that the device
// is set up, the app set-up choices; the first downloads and the way back to
// a fresh login screen are its SetupDownloads'; and the set-up log-out that empties the course
// database and starts again. Every wait for the server has a bound.
class FirstTimeSetup : public IControllerRoad, public ISubscriptionSetupFactory, public ISetupLogout {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.setupWizard";
    static constexpr int64_t DB_UPGRADE_DELAY_MS = 1000;
    static constexpr int64_t LEAVE_DELAY_MS = 500;
    static constexpr int64_t SERVER_WAIT_MS = 15000;
    static constexpr const char* PARENT_KEY = "parentkey";
    static constexpr const char* CONFIG_TABLES_KEY = "configtablesdownloaded";
    static constexpr const char* WIFI_ONLY_KEY = "WIFI_ONLY_DOWNLOADS";

    struct NetworkFacts {
        bool mobileData = false;
        bool wifi = false;
    };
    // Where the app set-up reads mobile data and Wi-Fi: the context's network
    // information while the seam is empty. No module fills it: only a test
    // does (a device with mobile data), and it empties it after.
    class NetworkFactsSource {
    public:
        virtual ~NetworkFactsSource() = default;
        virtual NetworkFacts current() = 0;
    };
    static Seam<NetworkFactsSource>& networkFacts();

    static const EventTable<FirstTimeSetup> EVENTS;

    explicit FirstTimeSetup(RoadContext& roads);
    ~FirstTimeSetup() override;

    // Takes the controller's model and view manager before a row runs.
    bool readyForRow() override;
    std::shared_ptr<platform::EventDispatcher> create(QVModel* model, QVView* view) override;

    // The set-up try-again dialog: "Try Again" runs onTryAgain, the second button onSecond.
    void showSetupTryAgain(std::function<void()> onTryAgain, const std::string& text = {},
                           std::function<void()> onSecond = nullptr, const std::string& secondLabel = "Logout");
    void eventSetupLogout();
    // The parent area's reset: the controller's model and view manager taken first.
    void logOutOfSetup() override
    {
        bind();
        eventSetupLogout();
    }
    // What the controller hands over: the first-time splash, the wizard's
    // log-out and saved students, and the keyboard icon of its forms.
    void onSplash(platform::Event&) { firstTimeSplashAndLogin(); }
    void onSetupLogout(platform::Event&) { eventSetupLogout(); }
    void onStudentsSaved(platform::Event&) { studentsSavedEvent(); }
    void onKeyboardIcon(platform::Event&) { showKeyboardOnForm(); }

private:
    friend class SetupDownloads;

    void onSplashStartClick(platform::Event&);
    void onFirstTimeLogin(platform::Event&);
    void onFirstTimeSubmit(platform::Event&);
    void onWifiOnly(platform::Event&) { _downloads.setWifiOnly(true); }
    void onOverData(platform::Event&) { _downloads.setWifiOnly(false); }
    void onStartDownload(platform::Event&) { _downloads.start(); }
    void onStartApp(platform::Event&) { _downloads.startApp(); }
    void onCheckWifi(platform::Event&) { _downloads.checkWifi(); }
    void bind();
    void firstTimeSplashAndLogin();
    void processFirstTimeSubmit();
    void parentLoginFirstTimeCallback(const Json& reply);
    void returnFromFirstTimeLoginError();
    void forgotPassword();
    void savedParentKey();
    void startSubscriptionView(bool ok, const std::string& message);
    void studentsSavedEvent();
    void syncStudentGrades();
    void allGradesSynced(bool ok);
    void tryGradeSyncAgain();
    void finishUpSelectorForm();
    void eventDatabaseCleared();
    void eventLocalDatabaseInitializedAfterReset();
    void showKeyboardOnForm();
    // The view manager's popups when there are any.
    std::shared_ptr<PopupManager> popups() const;
    void removePopup();
    int later(int64_t ms, std::function<void()> fn);
    NetworkFacts currentNetwork() const;
    template <typename F>
    auto guard(F fn)
    {
        return _life.guard(std::move(fn));
    }

    RoadContext& _roads;
    IControllerSteps* _controller = nullptr;
    QVModel* _model = nullptr;
    QVView* _view = nullptr;
    int _dbUpgradeTimeout = 0;
    bool _gradeSyncRetry = false;
    platform::ListenerScope _gradeListeners;
    platform::ListenerScope _dbListeners;
    platform::ListenerScope _viewListeners;
    // The first downloads, which borrow this road's model, view manager and popups.
    SetupDownloads _downloads{*this};
    std::shared_ptr<BoundedWait> _wait;
    LifeToken _life;
};

} // namespace qv
