#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "controllers/ControllerEventGroup.h"
#include "controllers/EventRow.h"
#include "controllers/IControllerSteps.h"
#include "controllers/LessonRunState.h"
#include "controllers/RoadContext.h"
#include "controllers/RoadFactory.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class ApplicationShell;
class Event;
} // namespace qv::platform

namespace qv {

class BoundedWait;
class BonusRoundRoad;
class DebugPanelHost;
class EbookRoad;
class FirstTimeSetup;
class GradebookRoad;
class IDownloadController;
class LessonDownloadOnDemand;
class LessonNavigationRoad;
class LessonRoad;
class LessonSelectionRoad;
class LessonStartRoad;
class LessonPlayersRoad;
class LessonAnswerStepsRoad;
class MessagesRoad;
class QVModel;
class QVView;
class ScratchpadControl;
class ScratchpadRoad;
class StudentHomeRoad;
class AnswerRoad;
class ParentAreaRoad;
class ParentSetupRoad;
class ParentStudentsRoad;
class RewardsRoad;
class StudentLoginRoad;
class UserPreference;

// The one application controller: it listens to the model and, through the
// view manager, to every screen, and turns their events into model calls and
// screen changes. Screens and the model never call it. Built once by the
// application object after the login screen's stress test, then started.
//
// Each handler object owns one table of its screen events: the controller's
// own (EVENTS), each road's and the set-up wizard's. The controller builds
// every road of Roads once and wires each row to its member on the road it
// holds; the view manager relays exactly the events of these tables, each
// from the sender its row names.
class QVController : public QVBaseClass, public IControllerSteps {
public:
    static constexpr int FILES_DOWNLOAD_ANIMATION_INDEX = 7;
    static constexpr int64_t DOUBLE_ENTRY_LOCK_MS = 1500;
    static constexpr int64_t LOGIN_ROAD_DELAY_MS = 500;
    // After the first-time decision, on a core server outside the production domain.
    static constexpr int64_t TESTING_SERVER_WARNING_MS = 3000;
    static constexpr int64_t DB_UPGRADE_DELAY_MS = 1000;
    // The longest the start-up waits for any one answer of the server before
    // it goes on as if offline.
    static constexpr int64_t SERVER_WAIT_MS = 15000;
    static constexpr int UNCAUGHT_TEXT_LIMIT = 200;
    static constexpr int IGNORED_ERROR_ID = 3747;
    static constexpr int EXIT_AT_ONCE_COUNT = 5;
    // Handed to the login and parent-area roads when the communication
    // error's alert is closed: each unlocks the form or panel it left locked.
    static constexpr std::string_view COMM_ERROR_ACKNOWLEDGED = "acknowledgeCommError";
    static constexpr int UPDATE_COUNTDOWN_SECONDS = 10;

    using Rows = std::vector<EventRow<QVController, void (QVController::*)(platform::Event&)>>;
    // The controller's own screen events.
    static const Rows EVENTS;
    // Every road the controller builds, in the order it builds them; a new
    // road is its class and its place here.
    using Roads = std::tuple<std::shared_ptr<LessonSelectionRoad>, std::shared_ptr<LessonRoad>,
                             std::shared_ptr<GradebookRoad>, std::shared_ptr<LessonNavigationRoad>,
                             std::shared_ptr<FirstTimeSetup>, std::shared_ptr<EbookRoad>, std::shared_ptr<MessagesRoad>,
                             std::shared_ptr<BonusRoundRoad>, std::shared_ptr<RewardsRoad>,
                             std::shared_ptr<StudentLoginRoad>, std::shared_ptr<StudentHomeRoad>,
                             std::shared_ptr<ParentAreaRoad>, std::shared_ptr<ParentStudentsRoad>,
                             std::shared_ptr<ParentSetupRoad>, std::shared_ptr<LessonStartRoad>,
                             std::shared_ptr<LessonPlayersRoad>, std::shared_ptr<LessonAnswerStepsRoad>,
                             std::shared_ptr<AnswerRoad>, std::shared_ptr<ScratchpadRoad>>;

    // Every screen event of every table, each once with its sender: what the
    // view manager relays.
    static std::vector<RelayedEvent> screenEvents();

    // The commands whose communication errors are only logged.
    static const std::vector<std::string_view>& silentCommands();

    // shell: the application shell, whose background running is switched on;
    // may be null in tests. services: what the roads drive besides the model
    // and the view manager; they outlive the controller. factory: the roads a
    // test builds in place of the controller's own.
    QVController(QVModel* model, QVView* view, platform::ApplicationShell* shell,
                 const RoadContext::Services& services, RoadFactory factory = {});
    ~QVController() override;

    // Wires every listener, initialises the model and the view manager, starts
    // the server communications and reads the local configuration file. Once.
    void start();
    // Whole milliseconds since start ran.
    static int64_t getElapsedTime();

    void updateModel(QVModel* model) { _model = model; }
    void updateView(QVView* view) { _view = view; }
    QVModel* model() const override { return _model; }
    QVView* view() const override { return _view; }
    void removeCurrentView();
    // Ends the run at once; no exiting notice is sent for it.
    void exitApplication(platform::Event* event = nullptr);
    // Runs the action unless the 1500 ms lock is set, then sets it.
    void preventDoubleEntry(const std::function<void()>& action) override;
    // The application-wide handler of errors that no code caught.
    void uncaughtErrorHandler(std::exception_ptr error);
    // The text that the uncaught-error handler logs and shows (not cut).
    static std::string uncaughtErrorText(std::exception_ptr error);

    // The scratchpad over the lesson; its road is built at start.
    ScratchpadControl& scratchpadControl() override;
    // Saves the open scratchpad's settings and sketch, removes it, then runs
    // step (at once when none is open). The answer road calls this once the
    // grade is written, with its result display as the step.
    void saveScratchpad(std::function<void()> step = {}) override;
    // Goes on with an exit that waited for the scratchpad's sketch.
    void continueExit() override { exitHandler(nullptr); }

    // Shows the student selector from the accounts in memory.
    void showStudentLoginScreen() override;
    // The later-run road to the student selector.
    void readyForLoginScreen();
    // Pushes the student home of the logged-in student.
    void startMainView() override;
    // The preferences become the logged-in student's preference text, stored
    // on the device and, online, on the server; callback when that is done,
    // whatever the outcome.
    void saveUserPreferences(const UserPreference& preferences, std::function<void()> callback = nullptr) override;

    bool started() const { return _started; }
    // The start has finished: the configuration file is read or missed.
    bool startFinished() const { return _startFinished; }
    bool databasesReady() const { return _databasesReady; }
    void setDatabasesReady(bool ready) override { _databasesReady = ready; }
    int exitMessageLimit() const override { return _exitMessageLimit; }
    // Set when the parent backed out of the parent password form: the next
    // login screen shows the selector at once.
    void setReturningFromParentLogin(bool value) override { _returningFromParentLogin = value; }
    // Set while the change-password screens are over the parent area.
    bool returningFromChangePassword() const override { return _returningFromChangePassword; }
    void setReturningFromChangePassword(bool value) override { _returningFromChangePassword = value; }
    // Set when the parent leaves the textbook: the area opens on its answer-key page.
    bool returningFromEBook() const override { return _returningFromEBook; }
    void setReturningFromEBook(bool value) override { _returningFromEBook = value; }
    IDownloadController* downloadController() const override { return _downloadController; }
    // The on-demand download of the open lesson when its movie did not load.
    void downloadLesson() override;
    LessonDownloadOnDemand& lessonDownload() override;
    // The open lesson's flags that its roads share.
    LessonRunState& lessonRun() override { return _lessonRun; }
    // What the roads this controller builds reach: its model, view manager
    // and popups, and the roads they talk to (a test replaces one here).
    RoadContext& roads() override { return _roads; }
    // A road this controller built (none before start).
    template <typename Road>
    Road* road() const
    {
        return std::get<std::shared_ptr<Road>>(_built).get();
    }
    // What start wired on the view manager: the controller's own table
    // ("QVController"), then one group per road, named after the road.
    const std::vector<ControllerEventGroup>& eventGroups() const { return _groups; }
    // The last step the later-run road reached (diagnostics and tests).
    const std::string& startupStep() const { return _startupStep; }
    const std::vector<std::string>& startupSteps() const { return _startupSteps; }

protected:
    // ---- Wiring
    void initEvents();
    void initModelEvents();
    ControllerEventGroup& group(std::string name);

    void eventViewBackButton(platform::Event& event);
    void eventModelInitialized(platform::Event& event);
    // Runs once the local configuration file has been read or found missing.
    void creationCompleteApp();

    // ---- Failures, exit and popups
    void eventTablesFailResetApp(platform::Event* event = nullptr);
    void eventDBRetryLock(platform::Event& event);
    void eventDBRetryUnlock(platform::Event& event);
    void eventDBRetryDone(platform::Event& event);
    void errorDBRestartHandler();
    void eventModelDBInitFail(platform::Event& event);
    void eventModelCommError(platform::Event& event);
    void acknowledgeCommError();
    void exitHandler(platform::Event* event);
    void eventModelAppDeactivate(platform::Event& event);
    void eventViewSoftKeyboardIconButton(platform::Event& event);
    void eventViewPopupHintBtnClick(platform::Event& event);
    void eventViewPopupHintCloseBtnClick(platform::Event& event);
    void eventViewPopupRemoveNow(platform::Event& event);
    void eventViewPopupStartAssignment(platform::Event& event);
    // The message popup, large, with the further-assistance block under the text.
    void showAssistedMessage(std::string_view text, std::function<void()> onClose, const std::string& inset,
                             const std::string& insetAlign);

    // ---- The fork at the login screen and the later-run road
    void eventViewLoginCreationComplete(platform::Event& event);
    void determineIfFirstTime();
    void showFirstTimeSplash();
    // The course file was found damaged and kept aside: said once, then the set-up.
    void showDamagedFileMessage();
    void showTestingURLWarning();
    void resumeAfterDBUpgradeCheck(bool reset);
    void performDatabaseUpgrades();
    void prepForLoginScreen();
    void checkParentEmailResult(bool verified);
    void verifyWallpapers();
    void verifyWallpapersResult(const Json* reply);
    void downloadSubscriptionsThenEtags();
    void updateEtags();
    void loadSubscriptionDataForMainLoginScreen();
    void subscriptionConfigLoadedForStudentLogin();
    void loginScreenSyncComplete(bool success);
    void offlineReconfigureTryAgain();
    void checkForUdpates();
    void eventViewLoginUpdateClick(platform::Event& event);
    void eventViewRequiredUpdateSecondMessage();
    void eventViewRequiredUpdateSecondMessageOK();
    void updateDialogUpdateButton();
    void doneUpdateCountdown();
    void eventRemovePopup();
    // Online, and the server has answered every wait of this road in time.
    bool roadOnline() const;
    // A bounded wait for the server: when it runs out the rest of the road is offline.
    std::shared_ptr<BoundedWait> serverWait(int64_t ms, std::function<void()> onTimeout);
    // Takes the download controller that start built.
    void ensureDownloadController();

private:
    template <typename Road>
    void buildRoad(std::shared_ptr<Road>& slot);
    // The links in the roads' context that the road is.
    template <typename Road>
    void linkRoad(Road& road);
    template <size_t... I>
    void endRoads(std::index_sequence<I...>);
    // fn runs after ms on the run loop unless the controller is gone.
    int later(int64_t ms, std::function<void()> fn);
    // fn guarded by the controller's life, for answers that may come late.
    template <typename F>
    auto guard(F fn)
    {
        return _life.guard(std::move(fn));
    }
    void step(std::string name);

    static inline int64_t s_startDate = 0;

    QVModel* _model = nullptr;
    QVView* _view = nullptr;
    platform::ApplicationShell* _shell = nullptr;
    // Before the roads: it outlives them.
    RoadContext _roads;
    bool _loginScreenWaiting = false;
    bool _databasesReady = false;
    bool _returningFromEBook = false;
    bool _returningFromDeleteLesson = false;
    bool _returningFromChangePassword = false;
    bool _returningFromParentLogin = false;
    LessonRunState _lessonRun;
    int _exitMessageLimit = 0;
    bool _hasDownloadBeenInterrupted = false;
    IDownloadController* _downloadController = nullptr;
    std::unique_ptr<LessonDownloadOnDemand> _lessonDownload;
    std::shared_ptr<platform::EventDispatcher> _subscriptionSetupController;
    int _dbUpgradeTimeout = 0;

    std::vector<ControllerEventGroup> _groups;
    std::shared_ptr<DebugPanelHost> _debugPanelHost;
    RoadFactory _factory;
    // Built before the roads, which reach it through their links.
    std::shared_ptr<IDownloadController> _downloads;
    // Ended in the reverse order of their building.
    Roads _built;
    bool _started = false;
    bool _startFinished = false;
    bool _uncaughtHandlerInstalled = false;
    bool _exitHooked = false;
    bool _dbInitFailed = false;
    bool _damagedFileTold = false;
    bool _roadOffline = false;
    std::string _startupStep;
    std::vector<std::string> _startupSteps;
    LifeToken _life;
    platform::ListenerScope _screenListeners; // on the view manager and the set-up wizard
    platform::ListenerScope _modelListeners;  // on the model and the shell
};

} // namespace qv
