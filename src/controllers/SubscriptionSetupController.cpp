/*
 * Runs the wizard that assigns enrolments to students and chooses which students are kept on the
 * device. View events drive it: the enrolments are loaded, the selector or the new-student steps
 * are shown, then the confirmation, and at last the students are saved and control passes to the
 * login or the parent area. Alongside this a course configuration download may run in its own
 * controller, and a step that needs its tables can be parked until it reports that it has
 * finished. Most branches depend on whether the wizard was opened on a first run or from the
 * parent area. Delayed work holds a watch on _life and does nothing once this controller has
 * ended.
 */
#include "controllers/SubscriptionSetupController.h"

#include <ctime>

#include "constants/Config.h"
#include "constants/LoggingCodes.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/CourseConfigController.h"
#include "controllers/GuardedDialog.h"
#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "popups/AlertHtml.h"
#include "popups/DialogBox.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/base/ISoftKeyboardContainer.h"
#include "views/QVView.h"
#include "views/screens/AddBirthdayForm.h"
#include "views/screens/AddNewStudentForm.h"
#include "views/screens/AddPasswordForm.h"
#include "views/screens/SetupStudentInfo.h"
#include "views/screens/SetupStudentSelect.h"
#include "views/screens/SubscriptionStudentSelectForm.h"
#include "views/screens/SubscriptionsView.h"
#include "views/screens/parent/ParentView.h"

namespace qv {

namespace {

using Q = QVEvents;
constexpr const char* NO_SUBSCRIPTIONS_TEXT =
    "We could not find a current enrollment for this course in your account.\nPlease check your account, or reset "
    "the app and sign in with another account.";
constexpr const char* SETUP_LATER_TEXT =
    "No problem. We will ask you again the next time you sign in to the parent area.";
constexpr const char* SAVE_FAILED_TEXT = "Sorry, the students for this device could not be saved.\nPlease try again.";

// The question whether to set up the open enrolments now, with their number.
std::string setUpNowText(size_t open)
{
    // Only exactly 1 takes the singular: 1 gives "1 new ... enrollment" and "set it up", while 0
    // and 2 both give "enrollments" and "them".
    const bool one = open == 1;
    return "You have " + std::to_string(open) + " new " + Config::PRODUCT_NAME + (one ? " enrollment" : " enrollments") +
           " without a student.\nWould you like to set " + (one ? "it" : "them") + " up now?";
}

} // namespace

using S = SubscriptionSetupController;

// The last row has no handler. The constructor skips such rows, so that event is listed here
// without being listened for.
const S::Rows S::EVENTS = {
    {Q::EVENT_VIEW_SUBSCRIPTION_CREATION_COMPLETE, &S::eventViewSubscriptionCreationComplete},
    {Q::EVENT_VIEW_SUBSCRIPTION_INITIALIZED, &S::eventViewSubscriptionInitialized},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_SELECT_UNASSIGNED, &S::eventSelectUnassigned},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_SELECT_PREVIEW, &S::eventSelectPreview},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_CANCEL, &S::eventParentCancelSetup},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_GET_STARTED, &S::eventGetStarted},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_STUDENTS_ADDED, &S::eventStudentsAdded},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_ON_DEVICE_CANCEL},
};

SubscriptionSetupController::SubscriptionSetupController(QVModel* model, QVView* view) : _model(model), _view(view)
{
    if (!_view)
        return;
    // Binds each row to its owner by reference, so one loop serves both this controller and
    // _students. The listeners must therefore not outlive either of them; they are kept in
    // _viewListeners, a member of this object.
    auto hear = [this](auto& owner, const auto& rows) {
        for (const auto& row : rows)
            if (row.handler)
                _viewListeners.listen(*_view, std::string(row.event),
                                      [&owner, handler = row.handler](platform::Event&) { (owner.*handler)(); });
    };
    hear(*this, EVENTS);
    hear(_students, SubscriptionSetupStudents::EVENTS);
}

SubscriptionSetupController::~SubscriptionSetupController()
{
    // Ended first, so that a callback arriving from now on finds its watch expired before it can
    // touch the members.
    _life.end();
    cancelDoneTimers();
}

std::shared_ptr<SubscriptionsView> SubscriptionSetupController::screen() const
{
    return _view ? _view->getSubscriptionsView() : nullptr;
}

std::shared_ptr<StudentSubscriptionData> SubscriptionSetupController::accounts() const
{
    return _model ? _model->getStudentSubscriptionData() : nullptr;
}

// Without account data this counts as a first run, so callers need no separate check for null.
bool SubscriptionSetupController::firstRun() const
{
    auto a = accounts();
    return !a || !a->setupFromParentView();
}

// Reads data.Message from a server reply. A missing level or a value of the wrong type gives an
// empty string, so callers treat a malformed reply like one without a message.
std::string SubscriptionSetupController::messageOf(const Json& reply)
{
    if (!reply.is_object())
        return {};
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_object())
        return {};
    auto m = data->find("Message");
    return m != data->end() && m->is_string() ? m->get<std::string>() : std::string();
}

bool SubscriptionSetupController::isSuccessfulResponse(const Json& reply)
{
    if (!reply.is_object())
        return false;
    auto ok = reply.find("success");
    // The flag must be a real boolean true; a reply with "success": 1 or "success": "true" is
    // refused. A success without a message is refused as well.
    if (ok == reply.end() || !ok->is_boolean() || !ok->get<bool>())
        return false;
    return !messageOf(reply).empty();
}

// Takes the ID from behind the first bar of the message: "Added|417" gives 417. "Added", "Added|",
// "Added|0" and "Added|4|17" all give nothing, the last because the second bar is not a digit.
std::optional<int> SubscriptionSetupController::newStudentId(const Json& reply)
{
    const std::string message = messageOf(reply);
    const auto bar = message.find('|');
    if (bar == std::string::npos)
        return std::nullopt;
    const std::string digits = message.substr(bar + 1);
    // At most nine digits keeps the value within int, as 999999999 is below 2147483647, so
    // std::stoi cannot throw for being out of range.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int id = std::stoi(digits);
    return id > 0 ? std::optional<int>(id) : std::nullopt;
}

bool SubscriptionSetupController::hasSubscriptionsThatCouldBeAdded(const StudentSubscriptionData& accounts,
                                                                   bool firstRun)
{
    if (!accounts.getUnassignedSubscriptions().empty())
        return true;
    // On a first run, students known to the account but not yet on the device count too. With 3
    // subscribed and 2 on the device the answer is true on a first run; from the parent area it
    // stays false unless an enrolment is unassigned.
    return firstRun && accounts.getAllSubscribedStudents().size() > accounts.getSubscribedStudentsOnDevice().size();
}

void SubscriptionSetupController::cancelDoneTimers()
{
    // The destructor also comes through here, possibly when the run loop no longer exists, hence
    // the lookup that may return null. The IDs are forgotten either way.
    if (auto* loop = platform::RunLoop::currentOrNull())
        for (int id : _doneTimers)
            loop->clearTimer(id);
    _doneTimers.clear();
}

// Null when there is no view or no popup manager yet, which lets the callers below skip their work
// instead of creating a manager.
std::shared_ptr<PopupManager> SubscriptionSetupController::popups() const
{
    return _view && PopupManager::exists() ? _view->getPopupManager() : nullptr;
}

void SubscriptionSetupController::removePopup()
{
    if (popups())
        alerts().remove();
}

void SubscriptionSetupController::removePopupAndRestoreKeyboard()
{
    auto manager = popups();
    if (!manager)
        return;
    // Read before the popup is removed, while the manager still describes the popup on show. A
    // build that is not for the desktop opens the keyboard regardless.
    const bool openAgain = manager->isKeyboardRestoreRequired() || !Config::DESKTOP_VERSION;
    manager->removePopupWithoutKeyboard();
    if (auto s = screen())
        if (auto form = s->getCurrentForm())
            if (auto* container = form->getSoftKeyboardContainer())
                container->showSoftKeyboard(openAgain);
}

// Both button steps are wrapped by GuardedDialog on _life, which is why callers pass lambdas that
// capture this without checking a watch themselves. An empty second step gives a dialog with one
// button.
PopupDialog::Parameters SubscriptionSetupController::guardedDialog(std::string_view label1, std::function<void()> first,
                                                                   std::string_view label2,
                                                                   std::function<void()> second) const
{
    GuardedDialog dialogs(_life);
    if (!second)
        return dialogs.dialog({label1, std::move(first)});
    return dialogs.dialog({label1, std::move(first)}, {label2, std::move(second)});
}

void SubscriptionSetupController::oops(const std::string& text, const std::string& category, int number,
                                       std::vector<std::string> extras, bool footer, std::function<void()> onOk)
{
    // Without onOk the button closes the popup and restores the keyboard. A given onOk replaces
    // that completely, so it has to take care of the popup and the keyboard itself.
    auto p = guardedDialog(UIMessages::BUTTON_OK, [this, onOk = std::move(onOk)] {
        if (onOk)
            onOk();
        else
            removePopupAndRestoreKeyboard();
    });
    p.header = "oops";
    p.footer = footer;
    alerts().dialog(AlertHtml::escape(text), true, p);
    alerts().errorCode(category, number, extras);
}

// ---- Start and the first form

void SubscriptionSetupController::eventViewSubscriptionCreationComplete()
{
    auto a = accounts();
    if (!a)
        return;
    LifeToken::Watch alive = _life.watch();
    a->loadAndNotify([this, alive](bool ok) {
        if (alive.expired())
            return;
        // A failed load and an empty list end in the same dialog, whose one button asks for a
        // logout, since the wizard has nothing to offer in either case.
        if (ok && !accounts()->getSubscriptions().empty()) {
            if (auto s = screen())
                s->init();
            return;
        }
        auto p = guardedDialog(UIMessages::BUTTON_RESET_APP, [this] { dispatch(std::string(Q::EVENT_SETUP_LOGOUT)); });
        p.header = "oops";
        p.layout = "small";
        p.footer = true;
        alerts().dialog(AlertHtml::escape(NO_SUBSCRIPTIONS_TEXT), true, p);
        alerts().errorCode("d", 1, {"4"});
    });
}

void SubscriptionSetupController::eventViewSubscriptionInitialized()
{
    auto a = accounts();
    if (!a)
        return;
    // The shortcut question is asked once: the flag is set before the dialog goes up, so a later
    // initialization passes on to the normal start. While it is being asked, neither the selector
    // nor the download is started.
    if (a->setupFromParentView() && a->parentHomeSetupShortcut() && !a->shortcutDialogShown()) {
        a->setShortcutDialogShown(true);
        askToSetUpNow(a->getUnassignedSubscriptions().size());
        return;
    }
    auto subs = a->getSubscriptions();
    // A single enrolment that is still unassigned leaves nothing to select, so the wizard goes
    // straight to its student. Both the student ID and the status must say so; otherwise the
    // selector is shown.
    if (subs.size() == 1 && subs.front()->student_id == StudentSubscriptionData::UNASSIGNED_STUDENT_ID &&
        subs.front()->status == Subscription::STATUS_UNASSIGNED)
        _students.start(subs.front()->id);
    else
        showStudentSelector(a->forceSetupSubscription());
    auto config = _model->getCourseConfigData();
    // The download is started only when the configuration has no data yet; tables already on the
    // device are upgraded in place.
    if (config && !config->hasData())
        startCourseConfig(true);
    else
        _model->upgradeTables();
}

void SubscriptionSetupController::askToSetUpNow(size_t open)
{
    // Both answers go to the parent area's road from the wizard screen; a
    // wizard already gone takes nobody anywhere.
    auto answer = [this](std::string_view event) {
        removePopup();
        if (auto s = screen())
            s->dispatch(std::string(event));
    };
    // Yes is passed on at once. Not now first shows a second dialog, and the refusal is dispatched
    // only when that one is acknowledged.
    auto p = guardedDialog(
        UIMessages::BUTTON_YES, [answer] { answer(EVENT_SETUP_NOW_YES); }, UIMessages::BUTTON_NOT_NOW,
        [this, answer] {
            removePopup();
            auto later = guardedDialog(UIMessages::BUTTON_OK, [answer] { answer(EVENT_SETUP_NOW_NO); });
            alerts().dialog(AlertHtml::escape(SETUP_LATER_TEXT), true, later);
        });
    p.layout = "spread";
    alerts().dialog(AlertHtml::escape(setUpNowText(open)), true, p);
}

void SubscriptionSetupController::showStudentSelector(bool forceSetup)
{
    if (auto s = screen())
        s->showStudentSelectorForm(accounts(), !firstRun(), forceSetup);
}

// ---- The configuration download

void SubscriptionSetupController::startCourseConfig(bool started)
{
    // Listeners on the former controller go before it is replaced, so its late events cannot be
    // taken for those of the new one.
    _configListeners.clear();
    _courseConfigController = std::make_shared<CourseConfigController>(_model, _view);
    auto& c = *_courseConfigController;
    _configListeners.listen(c, std::string(Q::EVENT_SETUP_LOGOUT),
                            [this](platform::Event&) { dispatch(std::string(Q::EVENT_SETUP_LOGOUT)); });
    _configListeners.listen(c, std::string(CourseConfigController::EVENT_DONE),
                            [this](platform::Event&) { eventConfigDone(); });
    _configListeners.listen(c, std::string(CourseConfigController::EVENT_ERROR),
                            [this](platform::Event&) { eventConfigError(); });
    _configListeners.listen(c, std::string(CourseConfigController::EVENT_FINISHED),
                            [this](platform::Event&) { eventConfigFinished(); });
    // Set before start(). With started true the first configuration counts as unfinished and
    // mustWaitForConfig() holds steps back; with false the controller exists but idles, and nobody
    // has to wait for it.
    c.setIsFirstTimeConfigFinished(!started);
    if (started)
        c.start();
}

bool SubscriptionSetupController::mustWaitForConfig() const
{
    return _courseConfigController && !_courseConfigController->isFirstTimeConfigFinished();
}

// Parks one step and shows the wait popup; a second call replaces the step parked before. The step
// is run by eventConfigFinished, not from here.
void SubscriptionSetupController::waitForFirstTimeSyncWith(std::function<void()> step)
{
    _waitForFirstTimeSyncFunction = std::move(step);
    alerts().wait(std::string(UIMessages::TEXT_CONFIGURING));
    if (_courseConfigController)
        _courseConfigController->enableUpdates();
}

void SubscriptionSetupController::eventConfigFinished()
{
    if (!_waitForFirstTimeSyncFunction)
        return;
    // Taken out and cleared before it runs, so the step may park another one without losing it.
    // The explicit null is needed because a moved-from std::function is not guaranteed to be
    // empty.
    auto step = std::move(_waitForFirstTimeSyncFunction);
    _waitForFirstTimeSyncFunction = nullptr;
    removePopup();
    step();
}

void SubscriptionSetupController::eventConfigDone()
{
    cancelDoneTimers();
    auto form = screen() ? screen()->getStudentSelectForm() : nullptr;
    // The selector's own data is preferred, as it holds what the parent picked there; the model's
    // accounts serve when that form does not exist.
    auto a = form ? form->getData() : accounts();
    if (auto s = screen())
        s->showConfirmation(a, !firstRun());
    if (_courseConfigController)
        _courseConfigController->dispose();
    _configListeners.clear();
    // With the controller gone, mustWaitForConfig() answers false and a later preview goes
    // directly to the confirmation or sets up a new controller.
    _courseConfigController.reset();
    auto& loop = platform::RunLoop::current();
    LifeToken::Watch alive = _life.watch();
    // Cancelled when the parent moves on; and only the wait popup shown now
    // is taken down, never a message that came up meanwhile.
    auto manager = popups();
    // Held weakly, so the timer neither keeps a closed popup alive nor mistakes a new one for it.
    // Without a manager it is empty and the timer does nothing.
    std::weak_ptr<platform::DisplayItem> waitPopup = manager ? manager->popupWindow() : nullptr;
    _doneTimers.push_back(loop.setTimeout(DONE_POPUP_MS, [this, alive, waitPopup] {
        if (alive.expired())
            return;
        auto shown = waitPopup.lock();
        if (auto manager = popups(); shown && manager && manager->popupWindow() == shown)
            removePopup();
    }));
    _doneTimers.push_back(loop.setTimeout(DONE_LOADING_ON_MS, [this, alive] {
        if (!alive.expired())
            alerts().loading(true);
    }));
    _doneTimers.push_back(loop.setTimeout(DONE_LOADING_OFF_MS, [this, alive] {
        if (alive.expired())
            return;
        // The IDs are dropped on the assumption that this is the last of the three timers. Its
        // delay must stay the longest, or a timer still pending could no longer be cancelled.
        _doneTimers.clear();
        alerts().loading(false);
    }));
}

void SubscriptionSetupController::eventConfigError()
{
    // The parent can leave the message; closing it asks for the failed table again.
    alerts().message("Error Configuring!", GuardedDialog(_life).guard([this] {
        if (!_courseConfigController)
            return;
        // A parked step means the parent is still waiting, so the wait popup goes up again before
        // the retry. The controller may have been released while the message was open, which is
        // checked first.
        if (_waitForFirstTimeSyncFunction)
            alerts().wait(std::string(UIMessages::TEXT_CONFIGURING));
        _courseConfigController->retryFailedTable();
    }));
}

// ---- The selection and the confirmation

void SubscriptionSetupController::eventSelectUnassigned()
{
    cancelDoneTimers();
    auto s = screen();
    if (!s || !s->getStudentSelectForm())
        return;
    _students.start(s->getStudentSelectForm()->selectedSubscriptionId());
}

void SubscriptionSetupController::eventSelectPreview()
{
    cancelDoneTimers();
    // With no download around and the parent's email not verified, an idle controller is created
    // just to handle the end of the selection. The confirmation then comes through eventConfigDone
    // once that controller reports it is done.
    if (!_courseConfigController && !_model->isParentEmailVerified())
        startCourseConfig(false);
    if (_courseConfigController) {
        _courseConfigController->finishStudentSelection();
        return;
    }
    // Nothing to wait for: the tables are on the device.
    auto form = screen() ? screen()->getStudentSelectForm() : nullptr;
    if (auto s = screen())
        s->showConfirmation(form ? form->getData() : accounts(), !firstRun());
}

void SubscriptionSetupController::eventGetStarted()
{
    cancelDoneTimers();
    // A second tap while a save is running is ignored; otherwise two saves would each continue to
    // the next screen.
    if (_saving)
        return;
    LifeToken::Watch alive = _life.watch();
    saveStudentsOnDevice([this, alive] {
        if (alive.expired())
            return;
        if (firstRun())
            dispatch(std::string(Q::EVENT_SUBSCRIPTION_SETUP_STUDENTS_SAVED));
        else
            addParentView();
    });
    // Cleared as soon as the save has been requested, not when it succeeds. From then on a cancel
    // no longer takes the forced branch in eventParentCancelSetup.
    if (auto a = accounts())
        a->setForceSetupSubscription(false);
}

void SubscriptionSetupController::saveStudentsOnDevice(std::function<void()> done)
{
    auto form = screen() ? screen()->getStudentSelectForm() : nullptr;
    // On a first run the students come from the selector's data, which holds the choice made
    // there; from the parent area the model's accounts are saved as they are.
    auto a = firstRun() && form ? form->getData() : accounts();
    if (!a)
        return;
    _saving = true;
    LifeToken::Watch alive = _life.watch();
    // The save reports only success: no report in time counts as a failure,
    // and the parent is told and may try again.
    auto wait = BoundedWait::start(SAVE_WAIT_MS, [this, alive, done] {
        if (alive.expired())
            return;
        // Released before the dialog appears, so the parent can start the save again. Try again
        // passes the same done on and gets a new time limit.
        _saving = false;
        auto p = guardedDialog(UIMessages::BUTTON_TRY_AGAIN, [this, done] {
            removePopup();
            saveStudentsOnDevice(done);
        });
        p.header = "oops";
        alerts().dialog(AlertHtml::escape(SAVE_FAILED_TEXT), true, p);
    });
    _model->saveStudentsOnDevice(a->getStudents(), [this, alive, wait, done] {
        // A success reported after the limit finds the wait already settled and is dropped, so
        // done does not run behind the failure dialog.
        if (alive.expired() || !wait->settle())
            return;
        _saving = false;
        done();
    });
}

void SubscriptionSetupController::eventStudentsAdded()
{
    auto a = accounts();
    // Back to the parent area only when no enrolment is left to assign. A first run returns to the
    // selector even then, because the students for the device are still to be chosen.
    if (!firstRun() && a && a->getUnassignedSubscriptions().empty()) {
        addParentView();
        return;
    }
    showStudentSelector();
}

void SubscriptionSetupController::eventParentCancelSetup()
{
    cancelDoneTimers();
    auto a = accounts();
    removePopup();
    // The order of the cases matters: a forced setup cannot be left, so the wizard is built anew
    // even if a student was added. After that, a shortcut setup that has added a student goes to
    // the confirmation, and the rest return to the parent area.
    if (a && a->forceSetupSubscription()) {
        _view->addSubscriptionsView();
        return;
    }
    if (a && a->parentHomeSetupShortcut() && a->studentAdded()) {
        auto s = screen();
        auto form = s ? s->getStudentSelectForm() : nullptr;
        if (s)
            s->showConfirmation(form ? form->getData() : a, !firstRun());
        return;
    }
    addParentView();
}

void SubscriptionSetupController::addParentView()
{
    // The parent area comes back anew; its road picks the panel it opens on.
    _view->addView<ParentView>();
}

// ---- Requests: one at a time, each bounded

bool SubscriptionSetupController::beginRequest(std::function<void()> onTimeout)
{
    if (_requestInFlight)
        return false;
    _requestInFlight = true;
    LifeToken::Watch alive = _life.watch();
    _requestWait = BoundedWait::start(REQUEST_WAIT_MS, [this, alive, onTimeout = std::move(onTimeout)] {
        if (alive.expired())
            return;
        // Cleared before onTimeout is called, so that the handler can begin a new request itself.
        _requestInFlight = false;
        onTimeout();
    });
    return true;
}

// True means the reply came while the wait was open, and the caller may use it. False means that
// no request was begun or that its wait has already ended, so the reply is to be dropped.
bool SubscriptionSetupController::endRequest()
{
    if (!_requestWait || !_requestWait->settle())
        return false;
    _requestInFlight = false;
    return true;
}

} // namespace qv
