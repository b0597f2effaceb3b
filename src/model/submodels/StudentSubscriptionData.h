#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/QVSubModel.h"
#include "platform/codec/JsonFwd.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class LocalDatabase;
class Parent;
class QVModel;
class StudentSubscription;
class Subscription;
class UserPreference;

// The account signed in on this device: the parent, the parent's students,
// the enrolments of this course, which students use this device and who is
// logged in. Loaded from the course database in one batch; every result goes
// back through a one-shot callback, one slot per kind (a second request of a
// kind replaces the pending callback). Every load makes new records; a
// record someone keeps (the logged-in student) stays the one it was.
class StudentSubscriptionData : public QVSubModel {
public:
    static constexpr std::string_view UNUSED_NAME = "Unassigned";
    static constexpr int SUBSCRIPTIONS_RESULT = 0;
    static constexpr int STUDENTS_RESULT = 1;
    static constexpr int PARENT_RESULT = 2;
    static constexpr int DEVICE_USERS_RESULT = 3;
    static constexpr int UNASSIGNED_STUDENT_ID = 0;

    using StudentPtr = std::shared_ptr<StudentSubscription>;
    using SubscriptionPtr = std::shared_ptr<Subscription>;
    using DataReadyCallback = std::function<void(bool success)>;
    using RefreshCallback = std::function<void(bool success, const std::string& message)>;
    using ReplyCallback = std::function<void(const Json& reply)>;

    // The one instance, made at the first call.
    static std::shared_ptr<StudentSubscriptionData> getInstance();
    // Drops the instance (the model's end); the next getInstance makes a new one.
    static void destroyInstance();

    ~StudentSubscriptionData() override;

    // Once, before anything else: the database whose account tables it reads.
    void setLocalDB(const std::shared_ptr<LocalDatabase>& db);
    // The model that holds the accounts, whose developer button a load sets.
    void setModel(QVModel* model) { _model = model; }
    void loadAndNotify(DataReadyCallback callback = {});

    // ---- Selections; an enrolment is linked when its studentIndex is 0 or more.
    const std::vector<StudentPtr>& getStudents() const { return _students; }
    std::vector<SubscriptionPtr> getSubscriptions() const { return _subscriptions; }
    std::vector<StudentPtr> getStudentsThatCanLogIn() const;
    std::vector<StudentPtr> getSubscribedStudentsOnDevice(bool onDevice = true) const;
    std::vector<StudentPtr> getAllSubscribedStudents() const;
    std::vector<StudentPtr> getUnassignedStudents() const;
    std::vector<SubscriptionPtr> getUnassignedSubscriptions() const;
    static bool isNewCourseSetupAvailable(const StudentSubscriptionData& data);
    SubscriptionPtr getSubscriptionByStudentID(int studentId) const;
    int getSubscriptionIDByStudentID(int studentId) const;
    SubscriptionPtr getSubscriptionById(int subscriptionId) const;
    StudentPtr getStudentById(int studentId) const;
    const std::shared_ptr<Parent>& getParentData() const { return _parent; }

    // ---- Device marks
    void setStudentOnDevice(const std::string& studentId, bool onDevice, bool queue = false);
    // Writes the queued marks (the database announces EVENT_SET_USERS_ON_DEVICE) and starts a new queue.
    void saveStudentsOnDevice();

    // ---- Logged-in student
    const StudentPtr& loggedInStudent() const { return _loggedInStudent; }
    void setLoggedInStudent(StudentPtr student) { _loggedInStudent = std::move(student); }
    void setLoggedInStudentByID(int studentId);
    // A new record each call, from the logged-in student's preference text
    // (the defaults when nobody is logged in).
    UserPreference getLoggedInStudentPreferences() const;

    // ---- Server requests
    void refreshDataFromServer(RefreshCallback callback);
    void clearRefreshCallback() { _refreshCallback = nullptr; }
    // birthday in milliseconds; gender a Gender integer code. An enrolment id
    // of 0 or less answers {"success": false} at once.
    void createStudent(int subscriptionId, const std::string& firstName, const std::string& lastName,
        const std::string& nickname, double birthday, const std::string& password, int gender,
        ReplyCallback callback);
    void mayAssignStudent(int subscriptionId, const std::string& firstName,
        const std::optional<std::string>& nickname, ReplyCallback callback);
    // Gives an open enrolment to a student the account has. The password goes
    // only when the parent typed a new one; without it the server keeps the
    // student's. An id of 0 or less, an empty user name or an empty new
    // password answers {"success": false} at once.
    void assignSubscription(int studentId, int subscriptionId, const std::string& userName,
        const std::optional<std::string>& newPassword, ReplyCallback callback);

    // ---- Run flags of the set-up wizard and the controller; never stored.
    bool devModeEstablished() const { return _devModeEstablished; }
    bool isDevAccount() const;
    bool setupFromParentView() const { return _setupFromParentView; }
    void setSetupFromParentView(bool value) { _setupFromParentView = value; }
    bool parentHomeSetupShortcut() const { return _parentHomeSetupShortcut; }
    void setParentHomeSetupShortcut(bool value) { _parentHomeSetupShortcut = value; }
    bool forceSetupSubscription() const { return _forceSetupSubscription; }
    void setForceSetupSubscription(bool value) { _forceSetupSubscription = value; }
    bool shortcutDialogShown() const { return _shortcutDialogShown; }
    void setShortcutDialogShown(bool value) { _shortcutDialogShown = value; }
    bool studentAdded() const { return _studentAdded; }
    void setStudentAdded(bool value) { _studentAdded = value; }

private:
    StudentSubscriptionData();

    std::weak_ptr<StudentSubscriptionData> weakSelf();
    void onSubscriptionData();
    void failLoad();
    void linkStudentsAndSubscriptions();
    void applyDebugButton();
    void onAccountReply(const Json& reply);
    void onAccountSaved(bool success);

    std::weak_ptr<LocalDatabase> _db;
    QVModel* _model = nullptr;
    std::vector<SubscriptionPtr> _subscriptions;
    std::vector<StudentPtr> _students;
    std::shared_ptr<Parent> _parent;
    StudentPtr _loggedInStudent;
    std::vector<StudentPtr> _deviceStudentsQueue;

    DataReadyCallback _dataReadyCallback;
    RefreshCallback _refreshCallback;
    ReplyCallback _addStudentCallback;
    ReplyCallback _assignCallback;

    bool _devModeEstablished = false;
    bool _setupFromParentView = false;
    bool _parentHomeSetupShortcut = false;
    bool _forceSetupSubscription = false;
    bool _shortcutDialogShown = false;
    bool _studentAdded = false;
    platform::ListenerScope _dbListeners;
};

} // namespace qv
