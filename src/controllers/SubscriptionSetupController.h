#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controllers/EventRow.h"
#include "controllers/RoadAlerts.h"
#include "controllers/SubscriptionSetupStudents.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "popups/PopupDialog.h"
#include "views/QVBaseClass.h"

namespace qv {

class BoundedWait;
class CourseConfigController;
class PopupManager;
class QVModel;
class QVView;
class StudentSubscriptionData;
class SubscriptionsView;

// Decides the course of the set-up wizard: which students of the account use
// this device, a new student for an enrolment that has none, and the
// confirmation. The wizard screen and its forms only show and send events;
// this controller hears them through the view manager, reads the forms,
// calls the accounts and the model, and drives the course configuration
// download of a first run. Requests to the server are sent one at a time and
// each has a bound, so a form never waits for ever. The students
// of the open enrolment are its SubscriptionSetupStudents.
class SubscriptionSetupController : public QVBaseClass {
public:
    // The wizard's screen events, heard on the view manager while it lives.
    using Rows = std::vector<EventRow<SubscriptionSetupController, void (SubscriptionSetupController::*)()>>;
    static const Rows EVENTS;

    static constexpr int64_t REQUEST_WAIT_MS = 15000;
    static constexpr int64_t SAVE_WAIT_MS = 10000;
    static constexpr int64_t DONE_POPUP_MS = 500;
    static constexpr int64_t DONE_LOADING_ON_MS = 501;
    static constexpr int64_t DONE_LOADING_OFF_MS = 2000;
    // The answers to the question whether to set up the open enrolments now,
    // sent from the wizard screen for the parent area's road: Yes, and the OK
    // of the notice after "Not right now".
    static constexpr std::string_view EVENT_SETUP_NOW_YES = "EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES";
    static constexpr std::string_view EVENT_SETUP_NOW_NO = "EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO";

    SubscriptionSetupController(QVModel* model, QVView* view);
    ~SubscriptionSetupController() override;

    const std::shared_ptr<CourseConfigController>& courseConfigController() const { return _courseConfigController; }
    void waitForFirstTimeSyncWith(std::function<void()> step);
    void eventViewSubscriptionInitialized();
    // A reply with success true and a data.Message that is a non-empty text.
    static bool isSuccessfulResponse(const Json& reply);
    // The id after the first "|" of the add-student reply; none when it is missing or not a number.
    static std::optional<int> newStudentId(const Json& reply);
    // The more-to-set-up test.
    static bool hasSubscriptionsThatCouldBeAdded(const StudentSubscriptionData& accounts, bool firstRun);
    bool requestInFlight() const { return _requestInFlight; }

private:
    // The students borrow the wizard's screen, popups and requests.
    friend class SubscriptionSetupStudents;

    // The reply's data.Message text; empty when it has none.
    static std::string messageOf(const Json& reply);
    std::shared_ptr<SubscriptionsView> screen() const;
    std::shared_ptr<StudentSubscriptionData> accounts() const;
    bool firstRun() const;
    bool mustWaitForConfig() const;
    void cancelDoneTimers();
    // The view manager's popups when there are any.
    std::shared_ptr<PopupManager> popups() const;
    // Its popups' one way up (the catalogue's on popups(), the rest through the view manager).
    RoadAlerts alerts() const { return RoadAlerts(_view, popups()); }
    void removePopup();
    void removePopupAndRestoreKeyboard();
    // A dialog whose buttons run only while this controller lives; no second
    // button without second.
    PopupDialog::Parameters guardedDialog(std::string_view label1, std::function<void()> first,
                                          std::string_view label2 = {}, std::function<void()> second = {}) const;
    void oops(const std::string& text, const std::string& category, int number, std::vector<std::string> extras = {},
              bool footer = false, std::function<void()> onOk = nullptr);

    void eventViewSubscriptionCreationComplete();
    // Asked once when the parent area opened the wizard without the set-up being required.
    void askToSetUpNow(size_t open);
    void startCourseConfig(bool started);
    void eventConfigFinished();
    void eventConfigDone();
    void eventConfigError();
    void showStudentSelector(bool forceSetup = false);
    void eventSelectUnassigned();
    void eventSelectPreview();
    void eventGetStarted();
    void saveStudentsOnDevice(std::function<void()> done);
    void eventStudentsAdded();
    void eventParentCancelSetup();
    // The parent area's side: pushing the parent area.
    void addParentView();

    // Starts one request's bound; false while another request is out.
    bool beginRequest(std::function<void()> onTimeout);
    bool endRequest();

    QVModel* _model = nullptr;
    QVView* _view = nullptr;
    // Made after the two above and gone after the listeners that reach it.
    SubscriptionSetupStudents _students{*this};
    std::shared_ptr<CourseConfigController> _courseConfigController;
    std::function<void()> _waitForFirstTimeSyncFunction;
    platform::ListenerScope _viewListeners;
    platform::ListenerScope _configListeners;
    std::vector<int> _doneTimers;
    std::shared_ptr<BoundedWait> _requestWait;
    bool _requestInFlight = false;
    bool _saving = false;
    LifeToken _life;
};

} // namespace qv
