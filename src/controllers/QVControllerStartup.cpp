// The fork at the login screen and the road of later runs to the student
// selector: one chain of callbacks, each step starting the next. Every step
// that waits for the server has one bounded wait; when it runs out the chain
// goes on as if that answer had been offline.

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/FirstTimeSetup.h"
#include "controllers/GuardedDialog.h"
#include "controllers/IDownloadController.h"
#include "controllers/QVController.h"
#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/ServerSettings.h"
#include "model/data/TableData.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "popups/AlertHtml.h"
#include "testing/Debug.h"
#include "utils/FirstCall.h"
#include "views/QVView.h"
#include "views/screens/AppDownloader.h"
#include "views/screens/CountdownPopup.h"
#include "views/screens/LoginView.h"
#include "views/screens/StudentLoginSelectorScreen.h"

namespace qv {

namespace {

std::string str(std::string_view v) { return std::string(v); }

// Read by determineIfFirstTime, where the value "NONE" sends the run to the first-time set-up and
// other values send it to the login road.
constexpr const char* CONFIG_TABLES_KEY = "configtablesdownloaded";

} // namespace

// ---- The fork

void QVController::eventViewLoginCreationComplete(platform::Event&)
{
    // The flag is cleared before the selector is posted, so it serves a single return from the
    // parent area. The start-up chain is not run again in this case.
    if (_returningFromParentLogin) {
        _returningFromParentLogin = false;
        // The screen tells of its creation while it is still being pushed:
        // the selector goes on it once it is the screen shown.
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->post(guard([this] { showStudentLoginScreen(); }));
        else
            showStudentLoginScreen();
        return;
    }
    if (_databasesReady) {
        determineIfFirstTime();
        return;
    }
    // The screen may report its creation again before the model is ready. A second listener would
    // start the chain twice.
    if (_loginScreenWaiting)
        return; // the road starts once, when the model is ready
    _loginScreenWaiting = true;
    // Added after the controller's own listener, so databasesReady is set first.
    _modelListeners.listen(*_model, str(QVEvents::EVENT_MODEL_INITIALIZED),
        firstCallOnly([this](platform::Event&) {
            _loginScreenWaiting = false;
            determineIfFirstTime();
        }));
}

void QVController::determineIfFirstTime()
{
    step("determineIfFirstTime");
    // The key arrives through a callback, so the choice is made there and the method itself
    // returns before any screen is picked.
    _model->getKey(CONFIG_TABLES_KEY, guard([this](const std::string& value) {
        auto db = QVModel::getDB();
        // The damaged-file message comes before the splash, and only while it has not been told.
        // After that the same "NONE" goes straight to the splash.
        if (value == "NONE" && db && !db->damagedFileKeptAs().empty() && !_damagedFileTold)
            showDamagedFileMessage();
        else if (value == "NONE")
            showFirstTimeSplash();
        else
            later(LOGIN_ROAD_DELAY_MS, [this] { readyForLoginScreen(); });
        // Independent of the branch taken above: on a server other than production the warning is
        // timed to follow whichever screen was chosen.
        if (!ServerSettings::onProductionServer())
            later(TESTING_SERVER_WARNING_MS, [this] { showTestingURLWarning(); });
    }));
}

void QVController::showDamagedFileMessage()
{
    step("damagedFileMessage");
    // Set before the dialog opens, so that a later pass through determineIfFirstTime goes to the
    // splash and does not repeat the message.
    _damagedFileTold = true;
    auto p = GuardedDialog(_life).dialog({"Set Up", [this] {
                                              eventRemovePopup();
                                              showFirstTimeSplash();
                                          }});
    auto db = QVModel::getDB();
    // One kept row is enough for the text that says answers were kept; no database or a count of 0
    // gives the other text.
    const bool answersKept = db && db->rowsKeptFromDamagedFile("answers") > 0;
    _roads.alerts().dialog(AlertHtml::escape(answersKept ? UIMessages::ERROR_DB_DAMAGED_ANSWERS_KEPT
                                                          : UIMessages::ERROR_DB_DAMAGED_SET_UP_AGAIN),
        false, p);
}

void QVController::showTestingURLWarning()
{
    _roads.alerts().message(std::string(UIMessages::TESTING_SERVER_WARNING));
}

void QVController::showFirstTimeSplash()
{
    step("firstTimeSplash");
    platform::Event splash("showFirstTimeSplash");
    runMember(*road<FirstTimeSetup>(), &FirstTimeSetup::onSplash, splash);
}

// ---- The later-run road

bool QVController::roadOnline() const { return !_roadOffline && _model->isOnline(); }

// The caller starts the wait before its request and lets the reply's callback capture it. That
// callback asks settle() first and drops the reply when it gets false, so a late answer cannot
// start the next step a second time.
std::shared_ptr<BoundedWait> QVController::serverWait(int64_t ms, std::function<void()> onTimeout)
{
    return BoundedWait::start(ms, guard([this, onTimeout = std::move(onTimeout)] {
        // A server that gave no answer in time is not waited for again on this road.
        Debug::msg("no answer from the server at " + _startupStep + "; going on offline");
        // Set before onTimeout runs, because the step called there tests roadOnline() or
        // _roadOffline to choose its way. In the other order checkParentEmailResult could still go
        // on to the server.
        _roadOffline = true;
        _model->forceOnlineCheck();
        onTimeout();
    }));
}

void QVController::readyForLoginScreen()
{
    step("readyForLoginScreen");
    // A new pass, for instance after "Try Again", asks the server again even if the last pass
    // timed out.
    _roadOffline = false;
    // A second call within the delay replaces the pending timer, so the chain is not started
    // twice.
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _dbUpgradeTimeout)
        loop->clearTimer(_dbUpgradeTimeout);
    _dbUpgradeTimeout = later(DB_UPGRADE_DELAY_MS, [this] {
        // The timer has fired, so its id is forgotten; a later call would otherwise clear a timer
        // that is gone.
        _dbUpgradeTimeout = 0;
        step("resetOutdatedDatabases");
        // When the time runs out the chain goes on as if no database had been reset.
        auto wait = serverWait(SERVER_WAIT_MS, [this] { resumeAfterDBUpgradeCheck(false); });
        _model->resetOutdatedDatabases(guard([this, wait](bool reset) {
            if (wait->settle())
                resumeAfterDBUpgradeCheck(reset);
        }));
    });
}

void QVController::resumeAfterDBUpgradeCheck(bool reset)
{
    if (reset) {
        // The user data is gone: the device is set up again from the splash.
        showFirstTimeSplash();
        return;
    }
    step("loadCourseConfig");
    _model->getStudentSubscriptionData()->clearRefreshCallback();
    // Without a config object, or with one already loaded, the road moves on at once; otherwise
    // the load's callback continues it, whatever its result.
    auto config = _model->getCourseConfigData();
    if (config && !config->isReady()) {
        // A missing table never calls back: the model raises the table failure instead.
        config->loadAndNotify(guard([this](bool) { performDatabaseUpgrades(); }));
        return;
    }
    performDatabaseUpgrades();
}

void QVController::performDatabaseUpgrades()
{
    step("upgradeTables");
    // The result is not looked at: the login screen is prepared after the upgrade either way.
    _model->upgradeTables(guard([this](bool) { prepForLoginScreen(); }));
}

void QVController::prepForLoginScreen()
{
    step("prepForLoginScreen");
    if (auto config = _model->getCourseConfigData())
        _view->initBuddies(config->getBuddies());
    // Offline the parent e-mail, wallpaper and subscription steps are all skipped, and the
    // verified state stays as the model has it.
    if (!roadOnline()) {
        updateEtags();
        return;
    }
    step("checkParentEmail");
    auto wait = serverWait(SERVER_WAIT_MS, [this] { checkParentEmailResult(false); });
    _model->checkParentEmail(guard([this, wait](bool verified) {
        if (wait->settle())
            checkParentEmailResult(verified);
    }));
}

void QVController::checkParentEmailResult(bool verified)
{
    _model->setIsParentEmailVerified(verified);
    // Tested again, since the connection may have gone during the check. After a timeout this
    // branch is certain, because serverWait has already marked the road offline.
    if (!roadOnline()) {
        updateEtags();
        return;
    }
    verifyWallpapers();
}

void QVController::verifyWallpapers()
{
    step("verifyWallpapers");
    // The ids are joined without spaces: 3, 7 and 12 become "3,7,12". With no config or no ids the
    // request goes out with an empty list.
    std::string idcsv;
    if (auto config = _model->getCourseConfigData())
        for (int id : config->getWallpaperImageIDs())
            idcsv += (idcsv.empty() ? "" : ",") + std::to_string(id);
    auto wait = serverWait(SERVER_WAIT_MS, [this] { verifyWallpapersResult(nullptr); });
    Communications::verifyWallpapers(idcsv, guard([this, wait](const Json& reply) {
        if (wait->settle())
            verifyWallpapersResult(&reply);
    }));
}

// Called with null when the wait ran out. Otherwise the pointer refers to the reply held by the
// caller and is good for the length of this call, as is the data pointer taken from it.
void QVController::verifyWallpapersResult(const Json* reply)
{
    // A missing key or a value that is not a boolean counts as false. The type is tested before
    // get, which would throw on a mismatch.
    auto flag = [](const Json& object, const char* key) {
        auto it = object.find(key);
        return it != object.end() && it->is_boolean() && it->get<bool>();
    };
    const Json* data = nullptr;
    if (reply && reply->is_object())
        if (auto it = reply->find("data"); it != reply->end() && it->is_object())
            data = &*it;
    // New wallpaper rows are taken only when both flags are true. The next step then waits for the
    // table to be saved, though not on whether the save succeeded.
    if (reply && flag(*reply, "success") && data && flag(*data, "shouldUpdateData")) {
        TableData table;
        table.parseServerData(*reply);
        if (auto config = _model->getCourseConfigData())
            config->updateMissingWallpapers(table);
        _model->saveTable(table, guard([this](bool) { downloadSubscriptionsThenEtags(); }));
        return;
    }
    std::string status;
    if (reply && reply->is_object())
        if (auto it = reply->find("status"); it != reply->end() && it->is_string())
            status = it->get<std::string>();
    // No answer in time counts as an offline answer.
    if (!reply || !roadOnline() || status == "CONDITION_OFFLINE") {
        updateEtags();
        return;
    }
    downloadSubscriptionsThenEtags();
}

void QVController::downloadSubscriptionsThenEtags()
{
    step("downloadSubscriptions");
    // A failed download leaves the accounts stored before; the road goes on.
    auto wait = serverWait(SERVER_WAIT_MS, [this] { updateEtags(); });
    _model->downloadSubscriptions(guard([this, wait](bool, const std::string&) {
        if (wait->settle())
            updateEtags();
    }));
}

void QVController::updateEtags()
{
    step("updateEtags");
    auto config = _model->getCourseConfigData();
    if (!config) {
        loadSubscriptionDataForMainLoginScreen();
        return;
    }
    // This tests the timeout flag alone, not roadOnline(), so a device that is offline without a
    // timeout still goes through config->updateEtags.
    if (_roadOffline) {
        // The check would ask the server that did not answer.
        loadSubscriptionDataForMainLoginScreen();
        return;
    }
    // Five tables in turn, each with its own request: one bound for all of them.
    auto wait = serverWait(2 * SERVER_WAIT_MS, [this] { loadSubscriptionDataForMainLoginScreen(); });
    config->updateEtags(guard([this, wait] {
        if (wait->settle())
            loadSubscriptionDataForMainLoginScreen();
    }));
}

void QVController::loadSubscriptionDataForMainLoginScreen()
{
    step("loadAccounts");
    _model->getStudentSubscriptionData()->loadAndNotify(guard([this](bool) { subscriptionConfigLoadedForStudentLogin(); }));
}

void QVController::subscriptionConfigLoadedForStudentLogin()
{
    step("selector");
    // The selector is shown from the stored accounts before the upload begins, so a slow server
    // delays the sync and not the screen.
    showStudentLoginScreen();
    if (roadOnline()) {
        step("uploadAnswersAndViews");
        _roads.alerts().loading(true);
        auto wait = serverWait(SERVER_WAIT_MS, [this] { loginScreenSyncComplete(false); });
        _model->getGradeData()->uploadAnswersAndViews(guard([this, wait](bool ok) {
            if (wait->settle())
                loginScreenSyncComplete(ok);
        }));
    }
    // Reached online and offline alike, and without waiting for the upload's answer.
    ensureDownloadController();
    if (_downloadController)
        _downloadController->prepareBackgroundDownloads();
}

// Runs on the online road alone, with false for a failed upload or a timeout. The update check and
// the log upload therefore follow only a sync that succeeded.
void QVController::loginScreenSyncComplete(bool success)
{
    _roads.alerts().loading(false);
    if (success) {
        checkForUdpates();
        _model->uploadLogs();
    } else {
        Debug::msg("did not check for updates because sync failed");
    }
    step("loginScreenReady");
    Debug::msg("App reached login screen in " + std::to_string(getElapsedTime()) + " ms");
}

// ---- The student selector

void QVController::showStudentLoginScreen()
{
    auto accounts = _model->getStudentSubscriptionData();
    auto login = _view->getLoginView();
    if (!accounts || !login)
        return;
    auto students = accounts->getStudentsThatCanLogIn();
    const bool newCourse = StudentSubscriptionData::isNewCourseSetupAvailable(*accounts);
    login->useWallpaper();
    // No student can log in and the parent's e-mail is not verified. An offline device that had a
    // database file before this start gets the dialog; otherwise the first-time login shows, with
    // the selector as well if a new course can be set up.
    if (students.empty() && !_model->isParentEmailVerified()) {
        auto db = QVModel::getDB();
        if (db && db->hadDBFileBeforeAppStarted() && !_model->isOnline()) {
            auto p = GuardedDialog(_life).dialog({"Try Again", [this] { offlineReconfigureTryAgain(); }});
            p.header = "oops";
            p.footer = true;
            _roads.alerts().dialog(AlertHtml::escape(UIMessages::ALERT_OFFLINE_RECONFIG_CALL), true, p);
            _roads.alerts().errorCode("a", 6);
            return;
        }
        login->showFirstTimeLogin();
        accounts->setLoggedInStudent(nullptr);
        if (newCourse)
            login->showStudentLoginScreen(students, accounts, newCourse);
        return;
    }
    accounts->setLoggedInStudent(nullptr);
    // With no student and nothing to set up the selector still shows, with
    // only the Parent entry: the way into the parent area is never lost.
    login->showStudentLoginScreen(students, accounts, newCourse);
}

void QVController::offlineReconfigureTryAgain()
{
    eventRemovePopup();
    // Back to the fork: the stored key is read again and the whole road starts over, server steps
    // included.
    determineIfFirstTime();
}

// ---- The update check and its dialogs

void QVController::checkForUdpates()
{
    auto login = _view->getLoginView();
    auto config = _model->getCourseConfigData();
    if (!login || !login->getStudentLoginScreen() || !config)
        return;
    // A required update wins over an available one, so "available" is set only when the app may
    // still be used as it is.
    if (config->mustUpdate()) {
        login->getStudentLoginScreen()->setUpdateTag("required");
        auto p = GuardedDialog(_life).dialog({"Update", [this] { updateDialogUpdateButton(); }},
                                             {"Not Now", [this] { eventViewRequiredUpdateSecondMessage(); }});
        // "Not Now" does not let the student carry on: it opens the second message, whose two
        // buttons both lead to the app's exit.
        _roads.alerts().dialog(AlertHtml::escape(UIMessages::VERSION_MUST_UPDATE1), true, p);
        return;
    }
    if (config->canUpdate())
        login->getStudentLoginScreen()->setUpdateTag("available");
}

void QVController::eventViewRequiredUpdateSecondMessage()
{
    auto p = GuardedDialog(_life).dialog({"Update now", [this] { updateDialogUpdateButton(); }},
                                         {"OK", [this] { eventViewRequiredUpdateSecondMessageOK(); }});
    _roads.alerts().dialog(AlertHtml::escape(UIMessages::VERSION_MUST_UPDATE2.str()), true, p);
}

void QVController::eventViewRequiredUpdateSecondMessageOK() { exitApplication(); }

void QVController::eventViewLoginUpdateClick(platform::Event&)
{
    auto p = GuardedDialog(_life).dialog({"Update", [this] { updateDialogUpdateButton(); }},
                                         {"No, thanks", [this] { eventRemovePopup(); }});
    _roads.alerts().dialog(AlertHtml::escape(UIMessages::VERSION_CAN_UPDATE.str()), true, p);
}

void QVController::updateDialogUpdateButton()
{
    // The old dialog goes first, so that this removal cannot take down the countdown started next.
    eventRemovePopup();
    CountdownPopup::start("Downloading in a browser window. Closing this app in", UPDATE_COUNTDOWN_SECONDS,
                          guard([this] { doneUpdateCountdown(); }), *_view);
    AppDownloader::download();
}

void QVController::doneUpdateCountdown() { exitApplication(); }

} // namespace qv
