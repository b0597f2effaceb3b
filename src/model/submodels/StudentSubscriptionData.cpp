/*
 * Keeps the account's parent, enrolments and students in memory, filled from one database batch,
 * and sends account requests to the server. A load empties the lists and starts the batch; its
 * success event rebuilds them, links students to enrolments by id and answers the waiting
 * callbacks. A refresh runs from server reply to database save to an ordinary load, so the lists
 * are built from the device's rows and not from the reply. Refresh, creation and assignment take
 * their replies through a weak reference and empty their callback slot before calling it.
 */
#include "model/submodels/StudentSubscriptionData.h"

#include "constants/Config.h"
#include "constants/UIMessages.h"
#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/data/Parent.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/sqlite/BatchQueryNames.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "utils/DateUtils.h"
#include "utils/QVString.h"

namespace qv {

namespace {

std::shared_ptr<StudentSubscriptionData>& holder()
{
    static std::shared_ptr<StudentSubscriptionData> instance;
    return instance;
}

Json failureReply() { return Json{{"success", false}}; }

} // namespace

std::shared_ptr<StudentSubscriptionData> StudentSubscriptionData::getInstance()
{
    auto& instance = holder();
    if (!instance)
        instance.reset(new StudentSubscriptionData());
    return instance;
}

void StudentSubscriptionData::destroyInstance() { holder().reset(); }

StudentSubscriptionData::StudentSubscriptionData() : _parent(std::make_shared<Parent>()) {}

StudentSubscriptionData::~StudentSubscriptionData() = default;

// shared_from_this needs an owning shared_ptr, which getInstance provides, so this must not be
// called from the constructor.
std::weak_ptr<StudentSubscriptionData> StudentSubscriptionData::weakSelf()
{
    return std::static_pointer_cast<StudentSubscriptionData>(shared_from_this());
}

void StudentSubscriptionData::setLocalDB(const std::shared_ptr<LocalDatabase>& db)
{
    _dbListeners.clear();
    _db = db;
    // The records came from the earlier database, so they go even when the new one is null.
    _subscriptions.clear();
    _students.clear();
    if (!db)
        return;
    _dbListeners.listen(*db, std::string(LocalDatabase::EVENT_GET_SUBSCRIPTION_DATA),
        [this](platform::Event&) { onSubscriptionData(); });
    _dbListeners.listen(*db, std::string(LocalDatabase::EVENT_GET_SUBSCRIPTION_DATA_FAIL),
        [this](platform::Event&) { failLoad(); });
    _dbListeners.listen(*db, std::string(LocalDatabase::EVENT_DOWNLOAD_SUBS),
        [this](platform::Event&) { onAccountSaved(true); });
    _dbListeners.listen(*db, std::string(LocalDatabase::EVENT_DOWNLOAD_SUBS_FAIL),
        [this](platform::Event&) { onAccountSaved(false); });
}

// ---- Loading

void StudentSubscriptionData::loadAndNotify(DataReadyCallback callback)
{
    setHasData(false);
    _dataReadyCallback = std::move(callback);
    _subscriptions.clear();
    _students.clear();
    _deviceStudentsQueue.clear();
    // Until the batch arrives the parent is a fresh default record, so requests that read its
    // email belong after a finished load.
    _parent = std::make_shared<Parent>();
    if (auto db = _db.lock())
        db->getSubscriptionData();
}

// Ends a load, a refresh or both with failure; with no callback waiting it does nothing. The
// load's callback runs before the refresh's.
void StudentSubscriptionData::failLoad()
{
    // Both slots are emptied before either runs: a callback may start a new request.
    auto refresh = std::move(_refreshCallback);
    auto ready = std::move(_dataReadyCallback);
    // A moved-from std::function is in an unspecified state, so the slots are set to null
    // explicitly.
    _refreshCallback = nullptr;
    _dataReadyCallback = nullptr;
    if (ready)
        ready(false);
    if (refresh)
        refresh(false, std::string(UIMessages::SUBSCRIPTIONS_DOWNLOAD_FAILED));
}

void StudentSubscriptionData::onSubscriptionData()
{
    auto db = _db.lock();
    auto results = db ? db->getBatchQueryResults(std::string(BatchQueryNames::GET_SUBSCRIPTION_DATA)) : std::nullopt;
    // Null stands for a missing batch, a batch with too few results, or rows that are no array;
    // the blocks below then skip that part.
    auto rowsOf = [&results](int index) -> const Json* {
        if (!results || static_cast<int>(results->size()) <= index || !(*results)[index].rows)
            return nullptr;
        const Json& rows = *(*results)[index].rows;
        return rows.is_array() ? &rows : nullptr;
    };

    _subscriptions.clear();
    _students.clear();
    if (const Json* rows = rowsOf(SUBSCRIPTIONS_RESULT)) {
        for (const auto& row : *rows) {
            auto subscription = std::make_shared<Subscription>();
            subscription->setFieldsFromObject(row);
            // The table keeps no status: a stored enrolment is in use once it
            // has a student, and open before.
            if (!row.is_object() || !row.contains("status"))
                subscription->status = subscription->student_id > UNASSIGNED_STUDENT_ID
                    ? Subscription::STATUS_CURRENT
                    : Subscription::STATUS_UNASSIGNED;
            // Deleted enrolments never enter the list, so an account that has no others is treated
            // below like one without enrolments.
            if (subscription->status != Subscription::STATUS_DELETED)
                _subscriptions.push_back(std::move(subscription));
        }
    }
    // Without a usable enrolment the load counts as failed, even though the database reported
    // success; students and parent are not read then.
    if (_subscriptions.empty()) {
        failLoad();
        return;
    }
    if (const Json* rows = rowsOf(STUDENTS_RESULT)) {
        for (const auto& row : *rows) {
            auto student = std::make_shared<StudentSubscription>();
            student->setFieldsFromObject(row);
            _students.push_back(std::move(student));
        }
    }
    _parent = std::make_shared<Parent>();
    if (const Json* rows = rowsOf(PARENT_RESULT); rows && !rows->empty())
        _parent->setFieldsFromObject(rows->front());
    // This has to come before applyDebugButton, which may ask isDevAccount, and that answers false
    // until the flag is set.
    _devModeEstablished = true;
    applyDebugButton();
    if (const Json* rows = rowsOf(DEVICE_USERS_RESULT)) {
        for (const auto& row : *rows) {
            if (!row.is_object() || !row.contains("student_id"))
                continue;
            // The id may be stored as a number or as text: 42 and "42" both mark student 42. The
            // students must already be read, since the mark is set on the matching list entry.
            const Json& id = row["student_id"];
            setStudentOnDevice(id.is_string() ? id.get<std::string>() : id.dump(), true);
        }
    }

    // Linking and the ready mark come before the callbacks, so a callback can query enrolled
    // students at once.
    linkStudentsAndSubscriptions();
    setHasData(true);
    auto refresh = std::move(_refreshCallback);
    _refreshCallback = nullptr;
    if (refresh)
        refresh(true, "");
    auto ready = std::move(_dataReadyCallback);
    _dataReadyCallback = nullptr;
    if (ready)
        ready(true);
}

void StudentSubscriptionData::applyDebugButton()
{
    QVModel* model = _model;
    if (!model)
        return;
    // A non-empty setting wins: "true" shows the button and other text hides it. An unset or empty
    // one leaves the choice to the account's dev value.
    const auto& configured = Config::SHOW_DEBUG_CONFIG;
    model->setShowDebugButton(configured && !configured->empty() ? *configured == "true" : isDevAccount());
}

void StudentSubscriptionData::linkStudentsAndSubscriptions()
{
    for (const auto& subscription : _subscriptions) {
        if (subscription->student_id <= UNASSIGNED_STUDENT_ID)
            continue;
        for (size_t i = 0; i < _students.size(); ++i) {
            auto& student = _students[i];
            if (student->id != subscription->student_id)
                continue;
            // The link is a position in _students, so that list must not be reordered or shortened
            // without linking again. With students 7 and 9 in that order, an enrolment for student
            // 9 gets index 1.
            subscription->studentIndex = static_cast<int>(i);
            // When two enrolments name the same student, both keep the index, but the later one
            // sets subscriptionId and, if it has any, the preferences.
            student->subscriptionId = subscription->id;
            // Stored preferences are escaped; after a load the student holds plain JSON.
            if (!subscription->app_prefs.empty())
                student->preferencesRawData = QVString::conditionalDecode(subscription->app_prefs);
            break;
        }
    }
}

// ---- Selections

std::vector<StudentSubscriptionData::StudentPtr> StudentSubscriptionData::getStudentsThatCanLogIn() const
{
    // Logging in takes both an enrolment and a device mark.
    return getSubscribedStudentsOnDevice(true);
}

std::vector<StudentSubscriptionData::StudentPtr> StudentSubscriptionData::getSubscribedStudentsOnDevice(
    bool onDevice) const
{
    std::vector<StudentPtr> out;
    for (const auto& student : getAllSubscribedStudents())
        if (student->onDevice == onDevice)
            out.push_back(student);
    return out;
}

std::vector<StudentSubscriptionData::StudentPtr> StudentSubscriptionData::getAllSubscribedStudents() const
{
    std::vector<StudentPtr> out;
    for (const auto& subscription : _subscriptions) {
        // The result follows the order of the enrolments. An index outside the list is skipped,
        // and a student linked from two enrolments appears twice.
        int index = subscription->studentIndex;
        if (index >= 0 && index < static_cast<int>(_students.size()))
            out.push_back(_students[index]);
    }
    return out;
}

std::vector<StudentSubscriptionData::StudentPtr> StudentSubscriptionData::getUnassignedStudents() const
{
    std::vector<StudentPtr> out;
    for (const auto& student : _students)
        if (student->subscriptionId == 0)
            out.push_back(student);
    return out;
}

std::vector<StudentSubscriptionData::SubscriptionPtr> StudentSubscriptionData::getUnassignedSubscriptions() const
{
    std::vector<SubscriptionPtr> out;
    for (const auto& subscription : _subscriptions)
        if (subscription->student_id == UNASSIGNED_STUDENT_ID
            && subscription->status == Subscription::STATUS_UNASSIGNED)
            out.push_back(subscription);
    return out;
}

bool StudentSubscriptionData::isNewCourseSetupAvailable(const StudentSubscriptionData& data)
{
    for (const auto& subscription : data._subscriptions)
        if (subscription->status == Subscription::STATUS_UNASSIGNED)
            return true;
    return false;
}

StudentSubscriptionData::SubscriptionPtr StudentSubscriptionData::getSubscriptionByStudentID(int studentId) const
{
    // The first match in load order wins if several enrolments hold the same student.
    for (const auto& subscription : _subscriptions)
        if (subscription->student_id == studentId)
            return subscription;
    return nullptr;
}

int StudentSubscriptionData::getSubscriptionIDByStudentID(int studentId) const
{
    auto subscription = getSubscriptionByStudentID(studentId);
    // -1 says that the student has no enrolment.
    return subscription ? subscription->id : -1;
}

StudentSubscriptionData::SubscriptionPtr StudentSubscriptionData::getSubscriptionById(int subscriptionId) const
{
    for (const auto& subscription : _subscriptions)
        if (subscription->id == subscriptionId)
            return subscription;
    return nullptr;
}

StudentSubscriptionData::StudentPtr StudentSubscriptionData::getStudentById(int studentId) const
{
    for (const auto& student : _students)
        if (student->id == studentId)
            return student;
    return nullptr;
}

// ---- Device marks

void StudentSubscriptionData::setStudentOnDevice(const std::string& studentId, bool onDevice, bool queue)
{
    for (const auto& student : _students) {
        // Ids are compared as text, so "042" does not match student 42. An unknown id changes
        // nothing and queues nothing.
        if (std::to_string(student->id) != studentId)
            continue;
        student->onDevice = onDevice;
        // The queue shares the object with the student list, so a mark changed again before the
        // save is saved with its latest value.
        if (queue)
            _deviceStudentsQueue.push_back(student);
        return;
    }
}

void StudentSubscriptionData::saveStudentsOnDevice()
{
    // The database gets copies that hold each student's state at this moment; the queue then
    // starts empty for the next round of marks.
    std::vector<StudentSubscription> students;
    for (const auto& student : _deviceStudentsQueue)
        students.push_back(*student);
    _deviceStudentsQueue.clear();
    if (auto db = _db.lock())
        db->saveStudentsOnDevice(students);
}

// ---- Logged-in student

void StudentSubscriptionData::setLoggedInStudentByID(int studentId)
{
    // An unknown id leaves the previous student logged in. The chosen object is held apart from
    // the list: a load builds new student objects and does not replace this one until it is set
    // again.
    if (auto student = getStudentById(studentId))
        _loggedInStudent = std::move(student);
}

UserPreference StudentSubscriptionData::getLoggedInStudentPreferences() const
{
    return UserPreference::fromURLEncodedJSON(_loggedInStudent ? _loggedInStudent->preferencesRawData : std::string());
}

bool StudentSubscriptionData::isDevAccount() const { return _devModeEstablished && _parent && _parent->dev > 0; }

// ---- Server requests

void StudentSubscriptionData::refreshDataFromServer(RefreshCallback callback)
{
    // The callback waits here through the save and the reload. With an empty callback the reply is
    // still saved, but onAccountSaved returns at once and the lists are not reloaded.
    _refreshCallback = std::move(callback);
    auto self = weakSelf();
    Communications::getAllSubscriptions(_parent->email, [self](const Json& reply) {
        if (auto me = self.lock())
            me->onAccountReply(reply);
    });
}

void StudentSubscriptionData::onAccountReply(const Json& reply)
{
    auto db = _db.lock();
    if (db && Communications::replySucceeded(reply)) {
        // The outcome of the save comes back as one of these two events, which the listeners from
        // setLocalDB pass to onAccountSaved.
        db->saveSubsAndStudentsServerResponse(reply, LocalDatabase::EVENT_DOWNLOAD_SUBS,
            LocalDatabase::EVENT_DOWNLOAD_SUBS_FAIL);
        return;
    }
    // A refused reply, or a database that is gone, ends the refresh without a save.
    onAccountSaved(false);
}

void StudentSubscriptionData::onAccountSaved(bool success)
{
    // The model's own account download saves through the same events; only a
    // refresh of this submodel listens for them.
    if (!_refreshCallback)
        return;
    if (success) {
        // The refresh callback stays in its slot, so the end of this load answers it:
        // onSubscriptionData with true, failLoad with false and the message.
        loadAndNotify();
        return;
    }
    auto refresh = std::move(_refreshCallback);
    _refreshCallback = nullptr;
    refresh(false, std::string(UIMessages::SUBSCRIPTIONS_DOWNLOAD_FAILED));
}

void StudentSubscriptionData::createStudent(int subscriptionId, const std::string& firstName,
    const std::string& lastName, const std::string& nickname, double birthday, const std::string& password,
    int gender, ReplyCallback callback)
{
    _addStudentCallback = std::move(callback);
    if (subscriptionId <= 0) {
        // A reply-shaped failure: the wizard reads data.Message of what it gets.
        auto answer = std::move(_addStudentCallback);
        _addStudentCallback = nullptr;
        if (answer)
            answer(failureReply());
        return;
    }
    auto self = weakSelf();
    Communications::createStudent(_parent->email, subscriptionId, firstName, lastName, nickname,
        DateUtils::getDateStringForServerCalls(birthday), password, gender, [self](const Json& reply) {
            auto me = self.lock();
            // By the time the reply comes the store may be gone or the slot already emptied;
            // either way nobody is left to answer.
            if (!me || !me->_addStudentCallback)
                return;
            // Taking the callback out first lets it start the next creation, whose own callback
            // then stays in the slot.
            auto answer = std::move(me->_addStudentCallback);
            me->_addStudentCallback = nullptr;
            answer(reply);
        });
}

void StudentSubscriptionData::mayAssignStudent(int subscriptionId, const std::string& firstName,
    const std::optional<std::string>& nickname, ReplyCallback callback)
{
    // Unusable input is answered at once and never reaches the server.
    if (subscriptionId <= 0 || firstName.empty()) {
        if (callback)
            callback(failureReply());
        return;
    }
    // The callback travels with the request instead of waiting in a slot, so overlapping checks do
    // not replace each other's callbacks. A missing nickname is sent as empty text.
    Communications::mayAssignStudent(subscriptionId, firstName, nickname.value_or(""), std::move(callback));
}

void StudentSubscriptionData::assignSubscription(int studentId, int subscriptionId, const std::string& userName,
    const std::optional<std::string>& newPassword, ReplyCallback callback)
{
    // One pending answer: a second request replaces the first one's callback.
    _assignCallback = std::move(callback);
    // No password at all is allowed and passed on as none, while one that is present but empty is
    // refused here. Student 5, enrolment 8 and a user name pass without a password; the same call
    // with "" gets the failure reply.
    if (studentId <= 0 || subscriptionId <= 0 || userName.empty() || (newPassword && newPassword->empty())) {
        auto answer = std::move(_assignCallback);
        _assignCallback = nullptr;
        if (answer)
            answer(failureReply());
        return;
    }
    auto self = weakSelf();
    Communications::assignSubscription(_parent->email, studentId, subscriptionId, userName, newPassword,
        [self](const Json& reply) {
            auto me = self.lock();
            if (!me || !me->_assignCallback)
                return;
            auto answer = std::move(me->_assignCallback);
            me->_assignCallback = nullptr;
            answer(reply);
        });
}

} // namespace qv
