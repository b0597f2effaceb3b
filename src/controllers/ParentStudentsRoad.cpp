/*
 * Runs the panels a parent opens from the parent area: student settings, the gradebook choice, the
 * answer key, the students kept on this device, and the reset of the application. Events arrive
 * through the EVENTS table, and the handlers look up the parent view and its panel afresh, since
 * either may be missing. Longer work goes to the model, the download controller or the databases,
 * and the replies come back in callbacks guarded by _life. The reset is a chain of such callbacks:
 * upload queued work, delete the local files, wipe the downloads database, then log out.
 */
#include "controllers/ParentStudentsRoad.h"

#include <string>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/GuardedDialog.h"
#include "controllers/IDownloadController.h"
#include "controllers/IParentGradebook.h"
#include "controllers/ISetupLogout.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "downloading/DownloadController.h"
#include "events/WifiToggleEvent.h"
#include "model/NetworkUtil.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/sqlite/Database.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "platform/shell/ScreenNavigator.h"
#include "popups/AlertHtml.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "utils/Later.h"
#include "views/QVView.h"
#include "views/screens/parent/ParentAnswerKey.h"
#include "views/screens/parent/ParentDeviceStudents2.h"
#include "views/screens/parent/ParentHomeScreen.h"
#include "views/screens/parent/ParentSelectStudentGradeBook.h"
#include "views/screens/parent/ParentSettings.h"
#include "views/screens/parent/ParentSettingsSelectStudent.h"
#include "views/screens/parent/ParentView.h"

namespace qv {

namespace {

using E = QVEvents;

// Taken from the panel that sends it, so the sender and the table row below share one string.
constexpr std::string_view EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET = ParentDeviceStudents2::RESET_EVENT;

// Plain text, not markup: it goes through AlertHtml::escape before it is shown.
constexpr std::string_view DEVICE_STUDENTS_NOT_SAVED =
    "The students on this device could not be changed: the device could not store them.\nWould you like to try "
    "again?";

} // namespace

const EventTable<ParentStudentsRoad> ParentStudentsRoad::EVENTS = {
    {E::EVENT_VIEW_PARENT_LINK_SETTINGS, &ParentStudentsRoad::linkSettings},
    {E::EVENT_VIEW_PARENT_SETTINGS_SELECT_STUDENT, &ParentStudentsRoad::settingsSelectStudent},
    {E::EVENT_VIEW_PARENT_SETTINGS_SELECT_STUDENT_SUBMIT, &ParentStudentsRoad::settingsSelectStudentSubmit},
    {E::EVENT_VIEW_PARENT_SETTINGS, &ParentStudentsRoad::settings},
    {E::EVENT_VIEW_PARENT_SETTINGS_CONFIRM, &ParentStudentsRoad::settingsConfirm},
    {WifiToggleEvent::TOGGLE, &ParentStudentsRoad::wifiToggled},
    {E::EVENT_VIEW_PARENT_LINK_GB, &ParentStudentsRoad::linkGradebook},
    {E::EVENT_VIEW_PARENT_SELECT_STUDENT, &ParentStudentsRoad::selectStudent},
    {E::EVENT_VIEW_PARENT_SELECT_STUDENT_SUBMIT, &ParentStudentsRoad::selectStudentSubmit},
    {E::EVENT_VIEW_PARENT_ANSWER_KEY, &ParentStudentsRoad::answerKey},
    {E::EVENT_VIEW_PARENT_ANSWER_KEY_ADDED, &ParentStudentsRoad::answerKeyAdded},
    {E::EVENT_VIEW_PARENT_LINK_DEVICE, &ParentStudentsRoad::linkDevice},
    {E::EVENT_VIEW_PARENT_DEVICE_STUDENTS, &ParentStudentsRoad::deviceStudents},
    {E::EVENT_VIEW_PARENT_DEVICE_STUDENTS_SUBMIT, &ParentStudentsRoad::deviceStudentsSubmit},
    {EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET, &ParentStudentsRoad::resetApp},
    // Relayed for listeners of their own.
    {E::EVENT_VIEW_GRADEBOOK_DETAILS_EDIT_DIALOG_CANCEL},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_EDIT_DIALOG},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_EDIT_DIALOG_CHANGE},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_EDIT_DIALOG_DELETE},
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY_DELETE_DIALOG},
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY_DELETE_DIALOG_CANCEL},
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY_DELETE_DIALOG_SUBMIT},
    {E::EVENT_VIEW_PARENT_ANSWER_KEY_BOOK_ADDED},
    {E::EVENT_VIEW_PARENT_DEVICE_STUDENTS_CANCEL},
    {E::EVENT_VIEW_PARENT_DEVICE_STUDENTS_CHANGE},
    {E::EVENT_VIEW_PARENT_SETTINGS_CHANGE_PASSWORD},
    {E::EVENT_VIEW_PARENT_SETTINGS_CONFIRM_PASSWORD},
};

// The controller hands these over itself.

ParentStudentsRoad::ParentStudentsRoad(RoadContext& roads)
    : _controller(roads.steps()), _roads(roads), _area(roads.steps())
{
}

// The callbacks handed to the model, the dialogs and the databases capture a bare this, so the
// token that guards them is ended before the members are destroyed.
ParentStudentsRoad::~ParentStudentsRoad() { _life.end(); }

// ---- Settings

void ParentStudentsRoad::linkSettings(platform::Event&)
{
    auto view = _area.parentView();
    auto accounts = _controller.model()->getStudentSubscriptionData();
    if (!view || !accounts)
        return;
    auto students = accounts->getSubscribedStudentsOnDevice();
    view->setStudentListRenderDataSettings(students);
    // One student leaves nothing to choose, so the settings open directly. Every other count, zero
    // included, goes to the selection panel, and front() is never called on an empty list.
    if (students.size() == 1) {
        showParentSettings(students.front());
        return;
    }
    view->gotoSettingsSelectStudent(students, accounts);
}

void ParentStudentsRoad::settingsSelectStudent(platform::Event&)
{
    if (auto view = _area.parentView(); view && view->getScreenSettingsSelectStudent())
        view->getScreenSettingsSelectStudent()->layout();
}

void ParentStudentsRoad::settingsSelectStudentSubmit(platform::Event&)
{
    auto view = _area.parentView();
    // A missing view, a missing panel and a missing selection all end as a null student, and the
    // submit is then ignored.
    auto choice = view ? view->getScreenSettingsSelectStudent() : nullptr;
    if (auto student = choice ? choice->getSelectedStudent() : nullptr)
        showParentSettings(student);
}

// Both ways into the settings meet here: the single student of linkSettings and the choice made in
// the selection panel. The mobile data connection is asked for at this moment, so the panel is
// given the state at opening.
void ParentStudentsRoad::showParentSettings(std::shared_ptr<StudentSubscription> student)
{
    if (auto view = _area.parentView())
        view->gotoSettingsOneStudent(std::move(student), _roads.network().hasMobileDataConnection());
}

void ParentStudentsRoad::settings(platform::Event&)
{
    if (auto view = _area.parentView(); view && view->getScreenSettings())
        view->getScreenSettings()->init();
}

// Collects the students whose settings are to be sent and leaves the sending to saveNext. The Try
// Again button of settingsSaved runs this method too, which is why an open popup is closed first
// and the queue is built anew from the panel.
void ParentStudentsRoad::settingsConfirm(platform::Event&)
{
    if (PopupManager::exists())
        _roads.alerts().remove();
    auto view = _area.parentView();
    auto panel = view ? view->getScreenSettings() : nullptr;
    if (!panel) {
        _area.returnHome();
        return;
    }
    auto record = panel->getStudentData();
    // Nothing is stored for a parent who may not change these settings.
    if (!panel->parentHasWriteAccess() || !record) {
        _area.returnHome();
        return;
    }
    // Shared, because the reply callbacks in saveNext go on using the queue after this method has
    // returned.
    auto queue = std::make_shared<std::vector<std::shared_ptr<StudentSubscription>>>();
    if (!panel->allStudents()) {
        queue->push_back(record);
    } else {
        // "Modify All": the parent's settings go to each student of this
        // device; each keeps the choices that are the student's own.
        const UserPreference chosen = UserPreference::fromURLEncodedJSON(record->preferencesRawData);
        for (const auto& student : panel->deviceStudents()) {
            if (!student)
                continue;
            // Starts from the student's own preferences, so whatever has no setter line below
            // stays as it was. If the parent chose 2 lessons per day, a student with 4 gets 2 but
            // keeps the preferences not listed. A new preference that should reach all students
            // needs its own line here.
            UserPreference prefs = UserPreference::fromURLEncodedJSON(student->preferencesRawData);
            prefs.setHintsAssignment(chosen.hintsAssignment());
            prefs.setHintsQuiz(chosen.hintsQuiz());
            prefs.setAnimationHintsParent(chosen.animationHintsParent());
            prefs.setSecondChanceAssignment(chosen.secondChanceAssignment());
            prefs.setSecondChanceQuiz(chosen.secondChanceQuiz());
            prefs.setScratchPadAllow(chosen.scratchPadAllow());
            prefs.setCompletionOrder(chosen.completionOrder());
            prefs.setLessonsPerDay(chosen.lessonsPerDay());
            prefs.setWallpapersAllowed(chosen.wallpapersAllowed());
            prefs.setMessagesAllowed(chosen.messagesAllowed());
            prefs.setStickersDisabled(chosen.stickersDisabled());
            prefs.setGender(chosen.gender());
            student->preferencesRawData = prefs.getEncodedJSON();
            queue->push_back(student);
        }
    }
    // Stays on for the whole queue; saveNext turns it off when the queue is empty. If "Modify All"
    // found no student, that happens at once and counts as saved.
    _roads.alerts().loading(true);
    saveNext(queue, false);
}

// Sends the first student and calls itself from the reply until the queue is empty, so one save is
// under way at a time. A refusal does not stop the rest, but failed remembers it: with three
// students and the second refused, the successive calls get false, false, true, true, and the last
// one reports the failure.
void ParentStudentsRoad::saveNext(std::shared_ptr<std::vector<std::shared_ptr<StudentSubscription>>> queue,
                                  bool failed)
{
    if (queue->empty()) {
        _roads.alerts().loading(false);
        settingsSaved(!failed);
        return;
    }
    auto student = queue->front();
    // Removed before the request is made, so that the call from the reply finds the next student
    // at the front.
    queue->erase(queue->begin());
    // Kept on the device only once the server took it: a save the parent is
    // told failed leaves device and server as they were.
    _controller.model()->updatePreferencesOnceTaken(student, _life.guard([this, queue, failed](const Json* reply) {
        // No reply at all counts as not saved, and so does an offline status, whatever the success
        // flag says.
        const bool saved = reply && ParentAreaContext::replyText(*reply, "status") != "CONDITION_OFFLINE" &&
                           ParentAreaContext::replyFlag(*reply, "success");
        saveNext(queue, failed || !saved);
    }));
}

void ParentStudentsRoad::settingsSaved(bool saved)
{
    if (saved) {
        _area.returnHome();
        return;
    }
    // Try Again repeats settingsConfirm as a whole, so with several students those already saved
    // are sent once more.
    auto p = GuardedDialog(_life).dialog(
        {UIMessages::BUTTON_TRY_AGAIN, [this](platform::Event& e) { settingsConfirm(e); }},
        {UIMessages::BUTTON_CANCEL, [this] { _area.returnHome(); }});
    p.header = "oops";
    p.footer = true;
    _roads.alerts().dialog(AlertHtml::escape(UIMessages::ALERT_SETTINGS_FAILED), true, p);
    _roads.alerts().errorCode("a", 1);
}

void ParentStudentsRoad::wifiToggled(platform::Event& e)
{
    // The pointer form of the cast yields null for any other event type instead of throwing, and
    // such an event is ignored. On the desktop version the toggle has no effect either.
    auto* toggle = dynamic_cast<WifiToggleEvent*>(&e);
    if (!toggle || Config::DESKTOP_VERSION)
        return;
    // The download controller is told from the callback and only if the key was stored, so it does
    // not take up a setting that the device failed to keep.
    _controller.model()->setKey("WIFI_ONLY_DOWNLOADS", toggle->toggled() ? "YES" : "NO",
                                _life.guard([this](bool stored) {
                                    if (auto* dc = _controller.downloadController(); dc && stored)
                                        dc->updateWifiDownloadsOnlySetting();
                                }));
}

// ---- Gradebook choice and answer key

void ParentStudentsRoad::linkGradebook(platform::Event&)
{
    auto view = _area.parentView();
    auto accounts = _controller.model()->getStudentSubscriptionData();
    if (!view || !accounts)
        return;
    auto students = accounts->getSubscribedStudentsOnDevice();
    // The same shortcut as in linkSettings: one student skips the selector, while none or several
    // lead to it.
    if (students.size() == 1) {
        showGradebook(students.front());
        return;
    }
    view->gotoStudentSelector(students, accounts);
}

void ParentStudentsRoad::selectStudent(platform::Event&)
{
    if (auto view = _area.parentView(); view && view->getScreenStudentSelector())
        view->getScreenStudentSelector()->layout();
}

void ParentStudentsRoad::selectStudentSubmit(platform::Event&)
{
    auto view = _area.parentView();
    auto choice = view ? view->getScreenStudentSelector() : nullptr;
    if (auto student = choice ? choice->getSelectedStudent() : nullptr)
        showGradebook(student);
}

// The gradebook link may be unset, in which case the request is reported as unanswered. The report
// names the selector's submit event even when linkGradebook came here directly with a single
// student.
void ParentStudentsRoad::showGradebook(std::shared_ptr<StudentSubscription> student)
{
    // The gradebook's road synchronises the student's grades and fills the area's gradebook panel.
    if (auto* gradebook = _roads.links().parentGradebook)
        gradebook->showParentGradebook(std::move(student));
    else
        RoadContext::unanswered("parentGradebook", QVEvents::EVENT_VIEW_PARENT_SELECT_STUDENT_SUBMIT);
}

void ParentStudentsRoad::answerKey(platform::Event&)
{
    auto view = _area.parentView();
    if (!view)
        return;
    // Without the ebook the panel is not opened and the parent only gets the download alert. The
    // reset clears this flag again in resetFilesDeleted.
    if (!_controller.model()->ebookAvailable) {
        _roads.alerts().ebookDownloading(_life.guard([this] {
            if (PopupManager::exists())
                _roads.alerts().remove();
        }));
        return;
    }
    if (auto home = view->getScreenHome())
        home->removeFromAssetForm();
    view->gotoAnswerKey();
}

void ParentStudentsRoad::answerKeyAdded(platform::Event&)
{
    if (auto view = _area.parentView(); view && view->getScreenAnswerKey())
        view->getScreenAnswerKey()->layout();
}

// ---- Students on this device

void ParentStudentsRoad::linkDevice(platform::Event&)
{
    // Set before the view is looked up, so the visit is noted even when no panel can be opened.
    QVModel::setTrackerVisitDeviceStudents(true);
    if (auto view = _area.parentView())
        view->gotoDeviceStudents(_controller.model()->getStudentSubscriptionData());
}

void ParentStudentsRoad::deviceStudents(platform::Event&)
{
    if (auto view = _area.parentView(); view && view->getScreenDeviceStudents())
        view->getScreenDeviceStudents()->layout();
}

void ParentStudentsRoad::deviceStudentsSubmit(platform::Event&)
{
    auto view = _area.parentView();
    auto panel = view ? view->getScreenDeviceStudents() : nullptr;
    if (!panel)
        return;
    // Only the question is asked here; nothing is saved until confirmDeviceStudents runs. The
    // other answer closes the popup and tells the panel through updateDone() that the change is
    // over.
    const RoadAlerts alerts = _roads.alerts();
    alerts.changeDeviceStudents(panel->getAlertMessage(), _life.guard([this] { confirmDeviceStudents(); }),
                                _life.guard([this] {
                                    if (PopupManager::exists())
                                        _roads.alerts().remove();
                                    // Looked up again, because the panel found above may be gone
                                    // by the time the parent answers.
                                    auto view = _area.parentView();
                                    if (auto panel = view ? view->getScreenDeviceStudents() : nullptr)
                                        panel->updateDone();
                                }));
}

// Saves the panel's students, marks the panel as saved, reloads the accounts, and only then
// refreshes the student lists and goes home. Try Again in the failure alert calls this method
// again, so getData() is read anew for each attempt.
void ParentStudentsRoad::confirmDeviceStudents()
{
    if (PopupManager::exists())
        _roads.alerts().remove();
    auto view = _area.parentView();
    auto panel = view ? view->getScreenDeviceStudents() : nullptr;
    if (!panel)
        return;
    _roads.alerts().loading(true);
    _controller.model()->saveStudentsOnDevice(
        panel->getData(), _life.guard([this] {
            auto view = _area.parentView();
            if (auto panel = view ? view->getScreenDeviceStudents() : nullptr)
                panel->confirmSaved();
            auto accounts = _controller.model()->getStudentSubscriptionData();
            // The common end of a successful save, with or without a reload. The loading indicator
            // goes off before the early return, so it cannot stay on when the view or the accounts
            // are missing.
            auto done = [this] {
                _roads.alerts().loading(false);
                auto view = _area.parentView();
                auto accounts = _controller.model()->getStudentSubscriptionData();
                if (!view || !accounts)
                    return;
                view->setStudentListRenderData(accounts->getSubscribedStudentsOnDevice());
                view->setStudentListRenderDataSettings(accounts->getSubscribedStudentsOnDevice());
                _area.returnHome();
            };
            if (!accounts) {
                done();
                return;
            }
            // The callback holds its own copy of done, which would otherwise be out of scope by
            // then. The flag it receives is ignored: the lists are refreshed and the home page
            // shown whatever the reload reports.
            accounts->loadAndNotify(_life.guard([done](bool) { done(); }));
        }),
        _life.guard([this] {
            // Not stored: the parent is told, and may try again.
            _roads.alerts().loading(false);
            auto p = GuardedDialog(_life).dialog({UIMessages::BUTTON_TRY_AGAIN, [this] { confirmDeviceStudents(); }},
                                                 {UIMessages::BUTTON_CANCEL, [this] {
                                                      if (PopupManager::exists())
                                                          _roads.alerts().remove();
                                                      auto view = _area.parentView();
                                                      // Unlike the successful save, Cancel does not go
                                                      // home: the panel stays and gets the same
                                                      // updateDone() as when the first question is
                                                      // declined.
                                                      if (auto panel = view ? view->getScreenDeviceStudents() : nullptr)
                                                          panel->updateDone();
                                                  }});
            p.header = "oops";
            _roads.alerts().dialog(AlertHtml::escape(DEVICE_STUDENTS_NOT_SAVED), true, p);
        }));
}

// ---- Reset of the application

void ParentStudentsRoad::resetApp(platform::Event& e)
{
    // Offline, the reset is not even offered, because it begins with an upload. Try Again closes
    // the alert and runs resetApp from the top, so the connection is tested again on each attempt.
    if (!_controller.model()->isOnline()) {
        auto p = GuardedDialog(_life).dialog({UIMessages::BUTTON_TRY_AGAIN,
                                              [this] {
                                                  if (PopupManager::exists())
                                                      _roads.alerts().remove();
                                                  // A new event is needed because e is only a
                                                  // reference, which need not be valid any more when
                                                  // the parent presses the button.
                                                  platform::Event again(
                                                      std::string(EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET), true);
                                                  resetApp(again);
                                              }},
                                             {UIMessages::BUTTON_CANCEL, [this] {
                                                  if (PopupManager::exists())
                                                      _roads.alerts().remove();
                                              }});
        p.header = "oops";
        p.footer = true;
        _roads.alerts().dialog(AlertHtml::escape(UIMessages::ALERT_OFFLINE_CONFIG_CALL), true, p);
        _roads.alerts().errorCode("a", 1);
        (void)e;
        return;
    }
    // Yes does not close the popup here; resetConfirmed does so once the upload has answered,
    // whether or not it was complete.
    auto p = GuardedDialog(_life).dialog({UIMessages::BUTTON_YES, [this] { resetConfirmed(); }},
                                         {UIMessages::BUTTON_CANCEL, [this] {
                                              if (PopupManager::exists())
                                                  _roads.alerts().remove();
                                          }});
    p.layout = "spread";
    _roads.alerts().dialog(AlertHtml::escape(UIMessages::DIALOG_RESET_CONFIRMATION_POPUP_TEXT), true, p);
}

// Has no row in EVENTS and skips the question that resetApp asks. The online check is still made,
// inside resetConfirmed.
void ParentStudentsRoad::syncAndReset(platform::Event&) { resetConfirmed(); }

// First half of the reset: uploads the stored answers and views, and starts deleting only if the
// upload was complete. The continuation is kept in uploaded so that every outcome, including the
// cases where no upload is tried, turns off the loading indicator and closes the popup in one
// place.
void ParentStudentsRoad::resetConfirmed()
{
    _roads.alerts().loading(true);
    auto grades = _controller.model()->getGradeData();
    auto uploaded = _life.guard([this](bool complete) {
        _roads.alerts().loading(false);
        if (!complete) {
            // Nothing is deleted while work is still queued on the device.
            if (PopupManager::exists())
                _roads.alerts().remove();
            _roads.alerts().message(std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE), _life.guard([this] {
                if (PopupManager::exists())
                    _roads.alerts().remove();
            }));
            return;
        }
        if (PopupManager::exists())
            _roads.alerts().remove();
        _roads.alerts().loading(true);
        auto db = QVModel::getDB();
        if (!db) {
            _roads.alerts().loading(false);
            return;
        }
        // Listeners left from an earlier attempt would start resetFilesDeleted a second time for
        // the same event.
        _resetListeners.clear();
        // Registered before the deletion starts, so that an event sent during that call is not
        // missed.
        _resetListeners.listen(*db, std::string(QVEvents::EVENT_LOCAL_FILES_DELETED),
                               _life.guard([this](platform::Event&) { resetFilesDeleted(); }));
        // The deletion goes through the download controller if there is one, and straight to the
        // database otherwise. Either way, only the event listened for above carries the reset on.
        auto* dc = _controller.downloadController();
        if (auto* downloads = dc ? dc->controller() : nullptr)
            downloads->stopAndReset();
        else
            db->deleteLocalFiles();
    });
    // Being offline or having no grade data is treated as an incomplete upload: the parent sees
    // the same message and nothing is deleted.
    if (!_controller.model()->isOnline() || !grades) {
        uploaded(false);
        return;
    }
    grades->uploadAnswersAndViews(uploaded);
}

// Second half of the reset. The usual path is clearDB(), then EVENT_WIPE_ALL_TABLES,
// createTables(), EVENT_DATABASE_INITIALIZED and finish, each step being started by the event of
// the one before.
void ParentStudentsRoad::resetFilesDeleted()
{
    _resetListeners.clear();
    // With the local files deleted, these must no longer read as available; otherwise answerKey,
    // for one, would open its panel without the ebook.
    _controller.model()->allStickersAvailable = false;
    _controller.model()->allWallPapersAvailable = false;
    _controller.model()->ebookAvailable = false;
    auto dldb = QVModel::getDLDB();
    // Copied into the listeners below, because the database events may come after this function
    // has returned. It forgets the parent's login and password before it takes the screens down.
    auto finish = [this] {
        _resetListeners.clear();
        _controller.model()->setIsParentLoggedIn(false);
        _controller.model()->forgetParentPassword();
        _controller.setDatabasesReady(false);
        _controller.setReturningFromChangePassword(false);
        auto& navigator = _controller.view()->getViewNavigator();
        // Leaves the first screen in place: with four screens, three are popped, and with one,
        // none.
        while (navigator.length() > 1)
            navigator.popScreen();
        // The logout runs RESET_LOGOUT_DELAY_MS after the screens were popped and is tied to
        // _life, as its callback uses this.
        qv::later(_life, RESET_LOGOUT_DELAY_MS, [this] {
            if (auto* setup = _roads.links().setupLogout)
                setup->logOutOfSetup();
            else
                RoadContext::unanswered("setupLogout", QVEvents::EVENT_SETUP_LOGOUT);
        });
    };
    // With no downloads database there is nothing to wipe and no event to wait for, so the reset
    // ends right away.
    if (!dldb) {
        finish();
        return;
    }
    // Shared, so that the count survives from one failure to the next. If WIPE_RETRIES were 2, the
    // first and second failures would call clearDB() again and the third would go on to
    // createTables().
    auto tries = std::make_shared<int>(0);
    _resetListeners.listen(*dldb, std::string(Database::EVENT_WIPE_ALL_TABLES_FAIL),
                           _life.guard([dldb, tries](platform::Event&) {
                               // Bounded: a file that cannot be wiped is set up again as it is.
                               if (++*tries <= WIPE_RETRIES)
                                   dldb->clearDB();
                               else
                                   dldb->createTables();
                           }));
    _resetListeners.listen(*dldb, std::string(Database::EVENT_WIPE_ALL_TABLES),
                           _life.guard([dldb](platform::Event&) { dldb->createTables(); }));
    _resetListeners.listen(*dldb, std::string(Database::EVENT_DATABASE_INITIALIZED),
                           _life.guard([finish](platform::Event&) { finish(); }));
    // A failed set-up of the tables also ends in finish; without this listener the reset would
    // stop here with the parent still logged in.
    _resetListeners.listen(*dldb, std::string(Database::EVENT_DATABASE_ERROR_INIT),
                           _life.guard([finish](platform::Event&) { finish(); }));
    // Comes last, since the listeners above must be in place before the first database event can
    // be sent.
    dldb->clearDB();
}

} // namespace qv
