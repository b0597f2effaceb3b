// What the controller does when something goes wrong, how the run ends, and
// the popup events.

#include <regex>
#include <system_error>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/IDownloadController.h"
#include "controllers/GuardedDialog.h"
#include "controllers/ScratchpadRoad.h"
#include "controllers/ILessonScreenControl.h"
#include "controllers/FirstTimeSetup.h"
#include "controllers/LessonNavigationRoad.h"
#include "controllers/LessonPlayersRoad.h"
#include "controllers/ParentAreaRoad.h"
#include "controllers/ParentStudentsRoad.h"
#include "controllers/StudentLoginRoad.h"
#include "controllers/QVController.h"
#include "ebook/main/Ebook4View.h"
#include "events/EventExtended.h"
#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/sqlite/LocalDatabase.h"
#include "platform/codec/Json.h"
#include "platform/device/DeviceInfo.h"
#include "platform/events/Event.h"
#include "popups/AlertHtml.h"
#include "popups/IAlert.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/SoftKeyboardSource.h"
#include "views/QVView.h"

namespace qv {

namespace {

// Makes an owned string from a constant's view, for the calls below that take std::string or join
// text with +.
std::string str(std::string_view v) { return std::string(v); }

// Changes the text in place and touches the first match alone; without a match the text stays as
// it is. Replacing "Error" with "ERROR" in "Error: Error 5" gives "ERROR: Error 5".
void replaceFirst(std::string& text, std::string_view what, std::string_view with)
{
    if (auto at = text.find(what); at != std::string::npos)
        text.replace(at, what.size(), with);
}

// The values of the secret fields of a request quoted in an error text go,
// as the gateway's own copies do.
std::string redactSecrets(const std::string& text)
{
    // Group 1 keeps the field name, the colon and the spacing, and the value is swapped for an
    // empty string: "password": "ab\"c" becomes "password": "". The second alternative steps over
    // a backslash and the character after it, so a value holding an escaped quote goes whole. A
    // value without its closing quote does not match.
    static const std::regex secret(R"re(("(?:password|currentParentPass|newParentPass)"\s*:\s*)"(?:[^"\\]|\\.)*")re");
    return std::regex_replace(text, secret, "$1\"\"");
}

std::string furtherAssistanceHtml()
{
    // The message is escaped before it is set inside the font markup, so that a "<" or "&" in it
    // shows as text and leaves the layout alone.
    std::string text = AlertHtml::escape(UIMessages::TEXT_FURTHER_ASSISTANCE.str());
    return "<p align=\"center\"><font face=\"EBookComicSans\" size=\"32\" color=\"#000000\" leading=\"-2\" "
           "letterSpacing=\"0\" kerning=\"0\">\n" +
           text + "</font></p>";
}

} // namespace

// eventModelCommError looks a failed command up here; a command on the list is logged but opens no
// popup. The match is exact, case included: "VerifyEtags" is found, "verifyetags" is not.
const std::vector<std::string_view>& QVController::silentCommands()
{
    static const std::vector<std::string_view> commands = {
        "submit_bonus_round", "submit_student_view", "submit_student_answer", "getsubinfo",
        "VerifyWallpapers",   "check_lesson_priority", "VerifyEtags",       "getLessonGradeData",
        "getQuizGradeData",   "save_sketch",          "save_preferences",
    };
    return commands;
}

// ---- Uncaught errors

std::string QVController::uncaughtErrorText(std::exception_ptr error)
{
    std::string text;
    // The type behind an exception_ptr shows only when it is rethrown, so each catch builds the
    // text for one kind of error. The pointer must hold an exception: std::rethrow_exception has
    // no defined result for an empty one.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
        if (text.empty())
            text = "ERROR";
        else
            replaceFirst(text, "Error", "ERROR");
    } catch (const platform::Event& e) {
        text = "ERROR EVENT";
        if (!e.type().empty())
            text += " type: " + e.type();
    } catch (...) {
        text = "ERROR CUSTOM OBJECT";
    }
    // Tabs and line breaks become spaces one for one, so the text stays on a single line in the
    // log and in the popup's inset.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return redactSecrets(text);
}

void QVController::uncaughtErrorHandler(std::exception_ptr error)
{
    int id = 0;
    // The error is rethrown here for its numeric code and once more in uncaughtErrorText for its
    // words. Errors other than std::system_error keep the id 0.
    try {
        std::rethrow_exception(error);
    } catch (const std::system_error& e) {
        id = e.code().value();
    } catch (...) {
    }
    std::string text = uncaughtErrorText(error);
    Debug::msg(text);
    // The cut comes after uncaughtErrorText has blanked the secret fields. Cutting first could
    // drop a value's closing quote, and the pattern would then leave the rest of the value
    // readable. A shortened text is UNCAUGHT_TEXT_LIMIT characters plus three dots.
    if (text.size() > static_cast<size_t>(UNCAUGHT_TEXT_LIMIT))
        text = text.substr(0, UNCAUGHT_TEXT_LIMIT) + "...";
    // The ignored error has already been written to the debug log and merely gets no popup. The
    // view is tested as well, because showAssistedMessage uses it without a check.
    if (id == IGNORED_ERROR_ID || !_view)
        return;
    showAssistedMessage(UIMessages::RUNTIME_ERROR_POPUP, nullptr, text, "left");
    _roads.alerts().errorCode("e", 2);
}

void QVController::showAssistedMessage(std::string_view text, std::function<void()> onClose, const std::string& inset,
                                       const std::string& insetAlign)
{
    // The message has to be opened first: the assistance text and the inset are added to whichever
    // alert popup the manager then reports. If it reports none, the plain message stands alone.
    _roads.alerts().message(str(text), std::move(onClose), true);
    if (IAlert* alert = _view->getPopupManager()->alertPopup()) {
        alert->addHtmlMessage(furtherAssistanceHtml());
        alert->setInsetMessage(inset, insetAlign);
    }
}

// ---- Missing course-configuration tables

void QVController::eventTablesFailResetApp(platform::Event*)
{
    if (_model->isOnline()) {
        // The reset is the parent area's own, queued work uploaded first.
        auto p = GuardedDialog(_life).dialog(
            {"OK",
             [this] {
                 // syncAndReset takes an event by reference, so the button builds one that lives
                 // until runMember returns.
                 platform::Event reset{std::string(ParentStudentsRoad::SYNC_AND_RESET_EVENT)};
                 runMember(*road<ParentStudentsRoad>(), &ParentStudentsRoad::syncAndReset, reset);
             }},
            {"Cancel", [this] { eventRemovePopup(); }});
        p.header = "oops";
        p.footer = true;
        _roads.alerts().dialog(AlertHtml::escape(UIMessages::VERIFY_CONFIG_TABLES_RESET), true, p);
        _roads.alerts().errorCode("a", 6);
        return;
    }
    // "Try Again" runs this method anew, so the connection is tested again: if the device has come
    // online meanwhile, the reset dialog above opens in place of this one.
    auto p = GuardedDialog(_life).dialog({"Try Again", [this] { eventTablesFailResetApp(); }},
                                         {"Cancel", [this] { eventRemovePopup(); }});
    p.header = "oops";
    p.footer = true;
    _roads.alerts().dialog(AlertHtml::escape(UIMessages::ALERT_OFFLINE_CONFIG_CALL), true, p);
    _roads.alerts().errorCode("a", 1);
}

// ---- A busy or locked database file

void QVController::eventDBRetryLock(platform::Event&)
{
    _roads.alerts().loading(true);
    // The developer panel stays usable above the animation, so a locked file
    // can be unlocked from it.
    _view->getPopupManager()->enableDebug();
}

void QVController::eventDBRetryUnlock(platform::Event&) { _roads.alerts().loading(false); }

void QVController::eventDBRetryDone(platform::Event& event)
{
    std::string statement;
    // An event of another type, or one without data, leaves the statement empty, and the general
    // restart message is used.
    if (auto* extended = dynamic_cast<EventExtended*>(&event); extended && extended->data)
        statement = extended->data->value("text", std::string());
    const bool lessonGrade = statement.find("INSERT OR REPLACE INTO lssngrade VALUES") != std::string::npos;
    ILessonScreenControl* lesson = _roads.links().lessonScreen;
    // A grade statement counts as a proof only with a lesson screen to ask. Without that screen it
    // gets the ordinary answer message.
    const bool proof = lessonGrade && lesson && lesson->currentProblemIsProof();
    std::string message = str(UIMessages::ERROR_DB_RESTART);
    if (lessonGrade) {
        if (proof) {
            message = str(UIMessages::ERROR_DB_RESTART_ANSWER_PROOF);
        } else {
            message = str(UIMessages::ERROR_DB_RESTART_ANSWER);
            // The placeholder leaves the text here, since the answer is handed over through the
            // lesson screen's setPopupAnswer at the end, once the dialog has been opened.
            replaceFirst(message, "{ANSWER}", "");
        }
    }
    // Plain text in a dialog: escaped, so that the statement can never restyle it.
    _roads.alerts().loading(false);
    auto p = GuardedDialog(_life).dialog({"OK", [this] { errorDBRestartHandler(); }});
    _roads.alerts().dialog(AlertHtml::escape(message), false, p);
    _roads.alerts().errorCode("a", 4);
    if (lessonGrade && !proof && lesson)
        lesson->setPopupAnswer();
}

void QVController::errorDBRestartHandler()
{
    // The flag goes up before the unlock, so it already holds while unlockDB works and until the
    // exit.
    _model->setAppShuttingDown(true);
    auto db = QVModel::getDB();
    if (db && db->isLocked()) {
        // One callback serves as both arguments of unlockDB, so the app exits whichever of them is
        // called. exitHandler differs here: its second callback makes another attempt.
        auto done = guard([this] { exitApplication(); });
        db->unlockDB(done, done);
        return;
    }
    exitApplication();
}

void QVController::eventModelDBInitFail(platform::Event&)
{
    // Without a course database the start-up cannot go on: the restart
    // message in place of a frozen login wallpaper.
    _dbInitFailed = true;
    // "OK" leads to the same handler as the dialog of eventDBRetryDone, so a file that is locked
    // at that point is unlocked before the exit.
    auto p = GuardedDialog(_life).dialog({"OK", [this] { errorDBRestartHandler(); }});
    _roads.alerts().dialog(AlertHtml::escape(UIMessages::ERROR_DB_RESTART), false, p);
    _roads.alerts().errorCode("a", 4);
}

// ---- Communication errors

void QVController::eventModelCommError(platform::Event&)
{
    const std::string& command = _model->getCommErrorCommand();
    // This command has a dialog of its own, so it returns before the log upload and the general
    // popup below.
    if (command == Communications::CALL_FORGOT_PARENT_PASSWORD) {
        _roads.alerts().loading(false);
        _roads.alerts().forgotPasswordServerError(nullptr);
        return;
    }
    // Both details are the gateway's redacted copies.
    const std::string detail = _model->getCommErrorDetail();
    const std::string shortDetail = _model->getShortCommErrorDetail();
    const auto& silent = silentCommands();
    // A background call that fails is still logged with its full detail, but the student is not
    // interrupted and no acknowledgement follows.
    if (std::find(silent.begin(), silent.end(), command) != silent.end()) {
        Debug::msg("Silent comms error: " + command + " " + shortDetail);
        _model->sendLog("comm error", detail);
        return;
    }
    _model->sendLog("comm error", detail);
    const std::string name = QVModel::getCommandName(command);
    // With the short detail "timeout" and the command name "Login", the inset reads "CALL: timeout
    // Login" when the full detail says more, and "CALL: Login, timeout" when both details are the
    // same.
    std::string inset = "CALL: ";
    if (detail != shortDetail)
        inset += shortDetail + " " + name;
    else {
        inset += name;
        // Here the short detail equals the full one and may be just as long, so it is capped; no
        // dots mark the cut.
        if (!shortDetail.empty())
            inset += ", " + shortDetail.substr(0, UNCAUGHT_TEXT_LIMIT);
    }
    // The clean-up waits until the popup is closed: acknowledgeCommError then takes down the
    // loading animation and tells the roads.
    showAssistedMessage(UIMessages::ALERT_COMMS_ERROR, GuardedDialog(_life).guard([this] { acknowledgeCommError(); }),
                        inset, "center");
}

void QVController::acknowledgeCommError()
{
    _roads.alerts().loading(false);
    // The password forms and the parent gradebook are unlocked by their own roads.
    platform::Event acknowledged{std::string(COMM_ERROR_ACKNOWLEDGED)};
    runMember(*road<StudentLoginRoad>(), &StudentLoginRoad::commErrorAcknowledged, acknowledged);
    runMember(*road<ParentAreaRoad>(), &ParentAreaRoad::commErrorAcknowledged, acknowledged);
}

// ---- The exit request and the move to the background

void QVController::exitHandler(platform::Event* event)
{
    // Tested on the first request alone. Setting the count to 1 here stands in for the increment
    // below, so the next call skips this block and raises the count to 2.
    if (_exitMessageLimit == 0) {
        // Held back for the scratchpad's save; a saved drawing continues the
        // exit once the server has answered, settings alone do not.
        if (road<ScratchpadRoad>()->hasUnsavedChanges()) {
            _exitMessageLimit = 1;
            if (event)
                event->preventDefault();
            scratchpadControl().saveScratchpad();
            return;
        }
    }
    // Without unsaved changes the first request takes the count from 0 to 1 and returns further
    // down; a second one takes it to 2 and goes through with the exit.
    ++_exitMessageLimit;
    // Once the requests reach this count the app exits without waiting for the database to be
    // unlocked.
    if (_exitMessageLimit >= EXIT_AT_ONCE_COUNT) {
        if (_downloadController)
            _downloadController->closeWorker();
        exitApplication();
        return;
    }
    if (!Config::DESKTOP_VERSION && event)
        event->preventDefault();
    if (_exitMessageLimit <= 1)
        return; // refused: the downloads go on while the run does
    // The worker closes only now that the run really ends.
    if (_downloadController)
        _downloadController->closeWorker();
    Debug::msg("setting shut down state to lock out database activity");
    _model->setAppShuttingDown(true);
    auto db = QVModel::getDB();
    if (db && db->isLocked()) {
        // The second callback re-enters this method without an event and so raises the count
        // again. Repeated attempts therefore climb to EXIT_AT_ONCE_COUNT and end there instead of
        // going round for ever.
        db->unlockDB(guard([this] { exitApplication(); }), guard([this] { exitHandler(nullptr); }));
        return;
    }
    exitApplication();
}

void QVController::eventModelAppDeactivate(platform::Event&)
{
    Debug::msg("Controller detected The app has been deactivated");
    // The sound plays on under a desktop build or on a Mac; elsewhere it is stopped if the lesson
    // screen is the active view.
    if (Config::DESKTOP_VERSION || platform::DeviceInfo::osName().find("Mac") != std::string::npos)
        return;
    if (_view && _view->getViewID() == Config::LESSON_VIEW_ID)
        if (auto* lesson = _roads.links().lessonScreen)
            lesson->stopCurrentSound();
}

// ---- Popup events

void QVController::eventViewSoftKeyboardIconButton(platform::Event& event)
{
    _view->getPopupManager()->showKeyboardIcon(false);
    using S = SoftKeyboardSource;
    const std::string& source = S::source;
    const std::string name = str(QVEvents::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON);
    // The textbook's host screen opens its own search keyboard.
    if (source == S::EBOOK_SEARCH) {
        if (auto ebook = _view->activeViewAs<Ebook4View>())
            ebook->showSoftKeyboard(true);
        return;
    }
    auto login = [this](platform::Event& e) { runMember(*road<StudentLoginRoad>(), &StudentLoginRoad::keyboardIcon, e); };
    auto parent = [this](platform::Event& e) { runMember(*road<ParentAreaRoad>(), &ParentAreaRoad::keyboardIcon, e); };
    auto setup = [this](platform::Event& e) { runMember(*road<FirstTimeSetup>(), &FirstTimeSetup::onKeyboardIcon, e); };
    auto lesson = [this](platform::Event& e) {
        runMember(*road<LessonNavigationRoad>(), &LessonNavigationRoad::keyboardIcon, e);
    };
    // Several sources share one road: both lecture and lesson keyboards go to
    // LessonNavigationRoad, and the new-student and set-up screens to FirstTimeSetup. A new
    // keyboard source needs an entry here, or the click ends in the warning below.
    const std::pair<std::string_view, std::function<void(platform::Event&)>> routes[] = {
        {S::SCREEN_STUDENT_LOGIN, login},
        {S::PARENT_LOGIN_SCREEN, parent},
        {S::CHANGE_PASSWORDS, parent},
        {S::FIRST_TIME_LOGIN_SCREEN, setup},
        {S::LESSON_SCREEN, lesson},
        {S::LECTURE_PROBLEM, lesson},
        {S::ADD_NEW_STUDENT_SCREEN, setup},
        {S::ADD_NEW_STUDENT_PASSWORD, setup},
        {S::SETUP_STUDENT_CHANGE_PASSWORD, setup},
        {S::SETUP_STUDENT_CHANGE_NICKNAME, setup},
    };
    for (const auto& [from, handOver] : routes)
        if (from == source) {
            handOver(event);
            return;
        }
    Debug::msg(str(S::UNKNOWN_SOURCE_WARNING));
}

void QVController::eventViewPopupHintBtnClick(platform::Event& event)
{
    auto manager = _view->getPopupManager();
    // With a popup up, the hint button closes it and does not open the hint. If removal is not
    // allowed at that time, the click has no effect.
    if (manager->showingPopup()) {
        if (manager->allowPopupRemoval())
            _roads.alerts().remove();
        return;
    }
    runMember(*road<LessonPlayersRoad>(), &LessonPlayersRoad::onOpenHint, event);
}

void QVController::eventViewPopupHintCloseBtnClick(platform::Event& event)
{
    auto manager = _view->getPopupManager();
    // Removal is allowed again before the popup goes, so that the test in
    // eventViewPopupHintBtnClick does not hold back a later popup because of this one.
    manager->setAllowPopupRemoval(true);
    _roads.alerts().remove();
    // The problem-set player's sound stops on the lesson's road.
    runMember(*road<LessonPlayersRoad>(), &LessonPlayersRoad::onCloseHint, event);
}

void QVController::eventViewPopupRemoveNow(platform::Event&)
{
    auto manager = _view->getPopupManager();
    manager->setAllowPopupRemoval(true);
    _roads.alerts().remove();
}

void QVController::eventViewPopupStartAssignment(platform::Event& event)
{
    auto manager = _view->getPopupManager();
    manager->setAllowPopupRemoval(true);
    // The popup is taken down before the assignment starts, so that this removal cannot hit a
    // popup opened by startAssignment.
    _roads.alerts().remove();
    runMember(*road<LessonNavigationRoad>(), &LessonNavigationRoad::startAssignment, event);
}

// The shared action of the "Cancel" buttons. It does nothing when no popup is showing, and it does
// not ask allowPopupRemoval as the hint button does.
void QVController::eventRemovePopup()
{
    auto manager = _view->getPopupManager();
    if (manager->showingPopup())
        _roads.alerts().remove();
}

} // namespace qv
