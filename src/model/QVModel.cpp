/*
 * Ties the databases, account data, server commands and connectivity together behind one model
 * object. The constructor takes the accounts; init then opens both databases, makes the submodels
 * and the log recorder, and initCommunications starts the host monitor. Most database requests
 * store a callback in a member, and the database's success or failure event later moves it out and
 * answers it, so a second request of the same kind usually replaces the first one's callback. Work
 * that can end after the model is guarded by a life token. Subsystems built later are reached
 * through the seams in services().
 */
#include "model/QVModel.h"

#include <sodium.h>

#include <algorithm>
#include <any>
#include <cctype>
#include <stdexcept>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/Tracker.h"
#include "constants/UIMessages.h"
#include "events/EventExtended.h"
#include "model/Communications.h"
#include "model/ICommunicationsModel.h"
#include "model/IReportCardBuilder.h"
#include "model/LocalLogStore.h"
#include "model/LogRecorder.h"
#include "model/ModelLinks.h"
#include "model/QVServicesMonitor.h"
#include "model/data/NumberText.h"
#include "model/data/Parent.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/data/TableData.h"
#include "model/data/URIComponent.h"
#include "model/sqlite/BatchQueryNames.h"
#include "model/sqlite/DatabaseUpgrader.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "model/sqlite/KeyValueStorageConstants.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/sqlite/tables/KeyValueStorageTable.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/OfflineLessonsWorkVO.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "platform/core/RunLoop.h"
#include "platform/device/DeviceInfo.h"
#include "platform/media/SoundSystem.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "testing/IServerLog.h"
#include "utils/JsonNumber.h"
#include "utils/QVString.h"
#include "utils/QVUtils.h"
#include "utils/TimeStamp.h"

namespace qv {

using KV = KeyValueStorageConstants;
using LDB = LocalDatabase;

namespace {

// The constructor sets s_constructed, which keeps a second model out; init sets s_current, which
// the static getters use. Between the two calls getInstance still answers null.
QVModel* s_constructed = nullptr;
QVModel* s_current = nullptr;

// The result points into the given object, so it is valid only while that Json lives unchanged. A
// value that is no object and a missing key both give null, which lets callers chain lookups
// without checking the shape first.
const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Null becomes empty text, and an array or object becomes its JSON text, so any value gives some
// string and none throws for having the wrong type.
std::string textOf(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return NumberText::format(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    return value.is_null() ? std::string() : value.dump();
}

bool succeeded(const Json& reply)
{
    // Strict on purpose of type: the boolean true counts as success, while 1, "true" or a missing
    // field counts as failure.
    const Json* success = member(reply, "success");
    return success && success->is_boolean() && success->get<bool>();
}

bool statusIs(const Json& reply, std::string_view status)
{
    const Json* s = member(reply, "status");
    return s && s->is_string() && s->get_ref<const std::string&>() == status;
}

// The id of the first row, when it reads as a number.
std::optional<int> firstRowId(const std::shared_ptr<const Json>& rows)
{
    // A failed query may leave no rows at all, so null, a non-array and an empty array are ruled
    // out before front() is called, which needs an element.
    if (!rows || !rows->is_array() || rows->empty())
        return std::nullopt;
    const Json* id = member(rows->front(), "id");
    if (!id)
        return std::nullopt;
    // A stored id beyond an int names no record of ours; wrapped, it would
    // name another one.
    if (id->is_string())
        return JsonNumber::inRange(NumberText::parse(id->get<std::string>()));
    return JsonNumber::inRange(*id);
}

std::string upperCase(std::string text)
{
    // std::toupper is undefined for negative values other than EOF, hence the step through
    // unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void replaceFirst(std::string& text, std::string_view from, std::string_view to)
{
    size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
}

} // namespace

// ---- The model as the gateway and the debug log see it

class QVModel::Links : public ICommunicationsModel, public IServerLog {
public:
    // The model owns this adapter through _links, so the reference cannot outlive its target. The
    // destructor unlinks the adapter before the model's members go.
    explicit Links(QVModel& model) : _model(model) {}
    bool isConnected() override { return _model.isOnline(); }
    void dispatchCommError(const std::string& command, const std::string& detail,
        const std::string& shortDetail) override
    {
        _model.dispatchCommError(command, detail, shortDetail);
    }
    void sendLog(const std::string& category, const std::string& message) override
    {
        _model.sendLog(category, message);
    }
    bool databaseReady() const override { return _model._dbReady; }
    bool useLogging() const override { return _model._useLogging; }

private:
    QVModel& _model;
};

// ---- Construction and start-up

QVModel::QVModel(std::shared_ptr<StudentSubscriptionData> accounts) : _links(std::make_unique<Links>(*this))
{
    // Thrown before s_constructed is touched. A constructor that throws runs no destructor, so the
    // marker of the model that exists stays as it was.
    if (s_constructed)
        throw std::logic_error("QVModel: the model exists already");
    s_constructed = this;
    APP_DOMAIN = &platform::ClassLibrary::instance();
    _studentSubscriptionData = std::move(accounts);
}

QVModel::~QVModel()
{
    // The token ends first: callbacks that watch it then do nothing, while the members they would
    // have used are taken down below.
    _life.end();
    ModelLinks::unlink(_links.get());
    if (_reportCardAsync)
        _reportCardAsync->dispose();
    _reportCardAsync.reset();
    // The recorder holds a reference to the log store and the store one to the course database, so
    // they go in this order, well before the database is released.
    _logRecorder.reset();
    _logStore.reset();
    // The accounts object is shared and may live on elsewhere, so its pointer back to this model
    // is cleared before the model lets go of it.
    if (_studentSubscriptionData)
        _studentSubscriptionData->setModel(nullptr);
    _studentSubscriptionData.reset();
    StudentSubscriptionData::destroyInstance();
    _courseConfigData.reset();
    _lessonConfigData.reset();
    // The grade store is shared too. Its pointer is cleared only if it still names this model, so
    // a store that has since been given another one keeps it.
    if (_gradeData && _gradeData->model() == this)
        _gradeData->setModel(nullptr);
    _gradeData.reset();
    _assetDownloading.reset();
    // Listeners are dropped while the databases they listen to still exist; those are released
    // right after.
    _listeners.clear();
    _localDatabaseUpgrader.reset();
    _downloadsDatabaseUpgrader.reset();
    _localDatabase.reset();
    _downloadsDatabase.reset();
    if (s_current == this)
        s_current = nullptr;
    s_constructed = nullptr;
}

QVModel* QVModel::getInstance() { return s_current; }

std::shared_ptr<LocalDatabase> QVModel::getDB() { return s_current ? s_current->_localDatabase : nullptr; }

std::shared_ptr<DownloadsDatabase> QVModel::getDLDB() { return s_current ? s_current->_downloadsDatabase : nullptr; }

bool QVModel::databaseReady() { return s_current && s_current->_dbReady; }

bool QVModel::isConnected() { return s_current && s_current->isOnline(); }

ModelServices& QVModel::services()
{
    // A function-local static lives apart from any model, so subsystems can register before the
    // model is built, and their seams stay filled after it is gone.
    static ModelServices hooks;
    return hooks;
}

void QVModel::listenTo(platform::EventDispatcher& source, std::string_view name,
    std::function<void(platform::Event&)> fn)
{
    // Registrations are collected in _listeners so that the destructor can drop them together; the
    // handlers capture this without a watch of their own.
    _listeners.listen(source, std::string(name), std::move(fn));
}

void QVModel::init()
{
    // Comes before the databases open, because getDB, databaseReady and isConnected answer from
    // s_current and code run during the opening may ask them.
    s_current = this;
    // The gateway and the debug log reach this model from now on.
    ModelLinks::link(_links.get(), _links.get());
    _offlineLessonsWorkVO = std::make_unique<OfflineLessonsWorkVO>();

    auto& storage = platform::Storage::instance();
    openCourseDatabase(storage);
    openDownloadsDatabase(storage);
    // The submodels are made from both database objects, and the log recorder reads the accounts,
    // so this order has to stay. The databases need not have finished creating their tables by
    // now; their events tell when that is settled.
    makeSubmodels();
    makeLogRecorder();
}

void QVModel::openCourseDatabase(platform::Storage& storage)
{
    LifeToken::Watch alive = _life.watch();
    _localDatabase = std::make_shared<LocalDatabase>(storage);
    // The database is shared through getDB and can outlive the model, so the check looks at the
    // life token before it reads a member.
    _localDatabase->setAppShuttingDownCheck([this, alive] { return !alive.expired() && _appShuttingDown; });
    LocalDatabase& db = *_localDatabase;
    // Listeners and account context are in place before init runs, so an event raised during init
    // is heard and its handler finds the held records available.
    listenToCourseDatabase(db);
    shareHeldRecords(db);
    db.init();
}

void QVModel::listenToCourseDatabase(LocalDatabase& db)
{
    // Success and failure of one request end in the same handler, told apart by the flag, so a
    // waiting caller is answered either way.
    listenTo(db, LDB::EVENT_GET_KEY, [this](platform::Event&) { onGetKey(true); });
    listenTo(db, LDB::EVENT_GET_KEY_FAIL, [this](platform::Event&) { onGetKey(false); });
    listenTo(db, LDB::EVENT_SET_KEY, [this](platform::Event&) { onSetKey(true); });
    listenTo(db, LDB::EVENT_SET_KEY_FAIL, [this](platform::Event&) { onSetKey(false); });
    listenTo(db, LDB::EVENT_GET_USER_KEYS, [this](platform::Event&) { onUserKeys(true); });
    listenTo(db, LDB::EVENT_GET_USER_KEYS_FAIL, [this](platform::Event&) { onUserKeys(false); });
    listenTo(db, LDB::EVENT_GET_PARENT_ID, [this](platform::Event&) { onParentId(true); });
    listenTo(db, LDB::EVENT_GET_PARENT_ID_FAIL, [this](platform::Event&) { onParentId(false); });
    listenTo(db, LDB::EVENT_LOGIN_STUDENT, [this](platform::Event&) { onLogin(true); });
    listenTo(db, LDB::EVENT_LOGIN_STUDENT_FAIL, [this](platform::Event&) { onLogin(false); });
    listenTo(db, LDB::EVENT_EBOOK_LOADED, [this](platform::Event&) { onEbookLoaded(true); });
    listenTo(db, LDB::EVENT_EBOOK_LOADED_FAIL, [this](platform::Event&) { onEbookLoaded(false); });
    listenTo(db, LDB::EVENT_SET_USERS_ON_DEVICE, [this](platform::Event&) {
        // The callback is moved out and both slots are emptied before it is called. A callback
        // that starts another save can then fill the slots without having them wiped afterwards.
        auto callback = std::move(_saveStudentsOnDeviceCallback);
        _saveStudentsOnDeviceCallback = nullptr;
        _saveStudentsOnDeviceFailed = nullptr;
        if (callback)
            callback();
    });
    listenTo(db, LDB::EVENT_SET_USERS_ON_DEVICE_FAIL, [this](platform::Event&) {
        Debug::msg("QVModel> the students on this device were not stored");
        auto failed = std::move(_saveStudentsOnDeviceFailed);
        _saveStudentsOnDeviceFailed = nullptr;
        _saveStudentsOnDeviceCallback = nullptr;
        if (failed)
            failed();
    });
    listenTo(db, LDB::EVENT_DOWNLOAD_SUBS, [this](platform::Event&) { onAccountSaved(true); });
    listenTo(db, LDB::EVENT_DOWNLOAD_SUBS_FAIL, [this](platform::Event&) { onAccountSaved(false); });
    // saveTable and rebuildConfigTables share this one slot and these two events, so starting one
    // while the other runs replaces the waiting callback.
    auto answerSaveTable = [this](bool ok) {
        auto callback = std::move(_saveTableCallBack);
        _saveTableCallBack = nullptr;
        if (callback)
            callback(ok);
    };
    listenTo(db, LDB::EVENT_SAVE_CONFIG_TABLE_SUCCESS, [answerSaveTable](platform::Event&) { answerSaveTable(true); });
    listenTo(db, LDB::EVENT_SAVE_CONFIG_TABLE_FAIL, [answerSaveTable](platform::Event&) { answerSaveTable(false); });
    listenTo(db, LDB::EVENT_GET_LESSON_COUNTS, [this](platform::Event&) { onLessonCounts(true); });
    listenTo(db, LDB::EVENT_GET_LESSON_COUNTS_FAIL, [this](platform::Event&) { onLessonCounts(false); });
    listenTo(db, LDB::EVENT_DATABASE_INITIALIZED, [this](platform::Event&) { onDatabaseInitialized(); });
    listenTo(db, LDB::EVENT_DATABASE_ERROR_INIT, [this](platform::Event&) { onDatabaseInitFailed(); });
    listenTo(db, LDB::EVENT_WIPE_ALL_TABLES, [this](platform::Event&) { onWipeDone(true); });
    listenTo(db, LDB::EVENT_WIPE_ALL_TABLES_FAIL, [this](platform::Event&) { onWipeDone(false); });
    // Passed on unchanged, so listeners of the model hear these events without knowing the
    // database that raised them.
    for (std::string_view name : {LDB::EVENT_DB_RETRY_LOCK, LDB::EVENT_DB_RETRY_UNLOCK, LDB::EVENT_DB_RETRY_DONE,
             QVEvents::EVENT_VERIFY_CONFIG_TABLES_FAIL})
        listenTo(db, name, [this](platform::Event& e) { eventReDispatch(e); });
}

void QVModel::shareHeldRecords(LocalDatabase& db)
{
    LifeToken::Watch alive = _life.watch();
    LocalDatabase::AccountContext context;
    // These functions run when the database asks, not now, so they give the records held at that
    // moment. Without a model or accounts the lists are empty.
    context.heldStudentIds = [this, alive] {
        std::vector<int> ids;
        if (!alive.expired() && _studentSubscriptionData)
            for (const auto& s : _studentSubscriptionData->getStudents())
                ids.push_back(s->id);
        return ids;
    };
    context.heldSubscriptions = [this, alive] {
        std::vector<Subscription> held;
        if (!alive.expired() && _studentSubscriptionData)
            for (const auto& s : _studentSubscriptionData->getSubscriptions())
                held.push_back(*s);
        return held;
    };
    // Needs no watch, unlike its neighbours: it captures nothing and reads the static seams.
    context.loadedCourse = []() -> Course* {
        auto* courses = services().courseData.get();
        return courses ? courses->loadedCourse() : nullptr;
    };
    db.setAccountContext(std::move(context));
}

void QVModel::openDownloadsDatabase(platform::Storage& storage)
{
    LifeToken::Watch alive = _life.watch();
    _downloadsDatabase = std::make_shared<DownloadsDatabase>(storage);
    _downloadsDatabase->setAppShuttingDownCheck([this, alive] { return !alive.expired() && _appShuttingDown; });
    // A failed creation settles the downloads database as well as a good one. Work waiting for
    // both databases then goes on, and the upgrade reports its own result instead of hanging.
    auto downloadsSettled = [this](const char* line) {
        Debug::msg(line);
        _downloadsDatabaseSettled = true;
        runWhenDatabasesSettled();
    };
    listenTo(*_downloadsDatabase, DownloadsDatabase::EVENT_DATABASE_INITIALIZED,
        [downloadsSettled](platform::Event&) { downloadsSettled("downloads db created"); });
    listenTo(*_downloadsDatabase, DownloadsDatabase::EVENT_DATABASE_ERROR_INIT,
        [downloadsSettled](platform::Event&) { downloadsSettled("downloads db creation failed"); });
    _downloadsDatabase->init();
}

void QVModel::makeSubmodels()
{
    // A seam without an implementation leaves its submodel null, which is why later code checks
    // the grade store before using it. The accounts are not made here; they came with the
    // constructor.
    auto* courses = services().courseData.get();
    if (courses)
        _courseConfigData = courses->makeCourseConfigData(_localDatabase, _downloadsDatabase);
    _studentSubscriptionData->setLocalDB(_localDatabase);
    _studentSubscriptionData->setModel(this);
    if (courses)
        _lessonConfigData = courses->makeLessonConfigData(_localDatabase);
    if (auto* grades = services().grades.get())
        _gradeData = grades->makeGradeData(_localDatabase);
    if (_gradeData)
        _gradeData->setModel(this);
}

void QVModel::makeLogRecorder()
{
    LocalDatabase& db = *_localDatabase;
    LogRecorder::Context logContext;
    // The recorder gets functions rather than values, so it reads the online state, the parent and
    // the student when it asks. They capture this unguarded, which holds because the destructor
    // drops the recorder early.
    logContext.isOnline = [this] { return isOnline(); };
    logContext.parentEmail = [this]() -> std::optional<std::string> {
        if (!_studentSubscriptionData || !_studentSubscriptionData->hasData())
            return std::nullopt;
        return _studentSubscriptionData->getParentData()->email;
    };
    logContext.loggedInStudent = [this]() -> std::optional<LogRecorder::LoggedInStudent> {
        // hasData is asked first; without data or without a logged-in student the context has no
        // student to give, and nothing is dereferenced.
        if (!_studentSubscriptionData || !_studentSubscriptionData->hasData())
            return std::nullopt;
        const auto& student = _studentSubscriptionData->loggedInStudent();
        if (!student)
            return std::nullopt;
        return LogRecorder::LoggedInStudent{
            student->userName(), student->id, _studentSubscriptionData->getSubscriptionIDByStudentID(student->id)};
    };
    logContext.shownProblemLti = []() -> std::optional<std::string> {
        auto* navigator = services().navigator.get();
        return navigator ? navigator->shownProblemLti() : std::nullopt;
    };
    logContext.activeGradeLti = []() -> std::optional<std::string> {
        auto* lesson = services().lesson.get();
        return lesson ? lesson->activeGradeLti() : std::nullopt;
    };
    _logStore = std::make_unique<LocalLogStore>(db);
    _logRecorder = std::make_unique<LogRecorder>(*_logStore, std::move(logContext));
}

void QVModel::initCommunications()
{
    // Without a shell there are no activation events to hear, but the monitor is still started
    // below.
    if (_shell) {
        listenTo(*_shell, platform::ShellEvents::DEACTIVATE, [this](platform::Event&) {
            Debug::msg("The app has been deactivated");
            dispatch(std::string(QVEvents::EVENT_MODEL_APP_DEACTIVATE));
        });
        listenTo(*_shell, platform::ShellEvents::ACTIVATE, [](platform::Event&) {
            if (auto* device = services().device.get())
                device->keyboardActivate();
        });
    }
    createOrUpdateMonitor();
}

void QVModel::onDatabaseInitialized()
{
    // Later creations of the tables (after a reset) do not start the application again.
    if (!_initListening)
        return;
    // Cleared first, so the later table creations started by resetOutdatedDatabase and onWipeDone
    // end at the check above and do not announce a new session.
    _initListening = false;
    _localDatabaseSettled = true;
    Debug::msg("*** the DBs were initialized ");
    // Set before the event goes out, so a listener that asks databaseReady while handling it
    // already gets true.
    _dbReady = true;
    Debug::msg("------------------NEW SESSION--------" + platform::DeviceInfo::osName() + "------"
            + QVString::dateAndTimeStampString(),
        true);
    dispatch(std::string(QVEvents::EVENT_MODEL_INITIALIZED));
    runWhenDatabasesSettled();
}

void QVModel::onDatabaseInitFailed()
{
    Debug::msg("*** DB FAIL INIT ");
    // A failed database also counts as settled, otherwise a waiting upgrade would never be
    // answered. This handler is reached as well from onWipeDone once its retries are used up.
    _localDatabaseSettled = true;
    // Without its tables nothing can go on; the controller shows the restart message.
    EventExtended event(std::string(EVENT_MODEL_DB_INIT_FAIL), false, false,
        std::make_shared<Json>(Json{{"message", std::string(UIMessages::ERROR_DB_RESTART)}}));
    dispatchEvent(event);
    runWhenDatabasesSettled();
}

OfflineLessonsWorkVO& QVModel::getOfflineLessonsWorkVO()
{
    if (!_offlineLessonsWorkVO)
        _offlineLessonsWorkVO = std::make_unique<OfflineLessonsWorkVO>();
    return *_offlineLessonsWorkVO;
}

std::shared_ptr<StudentSubscriptionData> QVModel::getStudentSubscriptionData() const
{
    return _studentSubscriptionData;
}

std::shared_ptr<AssetDownloading> QVModel::getAssetDownloadingData()
{
    // Made at the first request and asked for again at later ones for as long as the seam gives
    // null, so a subsystem that registers late is still picked up.
    if (!_assetDownloading)
        if (auto* downloads = services().downloads.get())
            _assetDownloading = downloads->makeAssetDownloading(
                [this, alive = _life.watch()] { return alive.expired() ? nullptr : _studentSubscriptionData; });
    return _assetDownloading;
}

void QVModel::later(int64_t ms, std::function<void()> fn)
{
    // The life token goes along with the delayed call; the functions passed in here capture this
    // and have no watch of their own.
    _laters.later(_life, ms, std::move(fn));
}

QVModel::ReplyCallback QVModel::whileAlive(std::function<void(const Json&)> fn)
{
    // The wrapper holds a watch, not the token, so it does not keep the model alive. A reply that
    // comes after the model has ended is dropped, and the wrapped function is then not called at
    // all.
    LifeToken::Watch alive = _life.watch();
    return [alive, fn = std::move(fn)](const Json& reply) {
        if (!alive.expired())
            fn(reply);
    };
}

void QVModel::propertyChanged(std::string_view name)
{
    // With nobody listening the event is not even built. The event's value is the property's name,
    // not its new content, so a listener reads that from the model.
    if (!hasEventListener(std::string(EVENT_PROPERTY_CHANGE)))
        return;
    platform::ValueEvent event{std::string(EVENT_PROPERTY_CHANGE), std::any{std::string(name)}};
    dispatchEvent(event);
}

// ---- Connectivity

bool QVModel::deviceReachable() const
{
    // A reachability function that has been set takes the place of the seam. With neither one the
    // device counts as reachable, and the monitor's result alone decides.
    if (_reachable)
        return _reachable();
    auto* connectivity = services().connectivity.peek();
    return !connectivity || connectivity->networkReachable();
}

void QVModel::createOrUpdateMonitor()
{
    if (!_monitor) {
        _monitor = std::make_shared<QVServicesMonitor>();
        listenTo(*_monitor, QVServicesMonitor::EVENT_STATUS, [this](platform::Event&) { onMonitorStatus(); });
        _monitor->start();
    } else {
        _monitor->update();
    }
    // Takes the monitor's state without regard to forced offline. isOnline checks that flag by
    // itself first, so the application still counts as offline while it is set.
    _connected = _monitor->available();
}

void QVModel::onMonitorStatus()
{
    // Forced offline wins over the hosts: with available() true and the flag set, _connected
    // becomes false, so the marks show offline and listeners are told.
    _connected = !_isForcedOffline && _monitor && _monitor->available();
    switchIndicators();
    dispatch(std::string(QVEvents::EVENT_MODEL_CONNECTION_DETECTED));
}

void QVModel::switchIndicators()
{
    // The marks need both conditions, as isOnline does: the hosts answered and the device has a
    // network. One of them alone shows offline.
    if (auto* connectivity = services().connectivity.peek())
        connectivity->showMarks(_connected && deviceReachable());
}

void QVModel::setIsForcedOffline(bool value)
{
    // Handled like a status report from the monitor. Setting the flag switches marks and listeners
    // to offline; clearing it takes over whatever the monitor has available at that time.
    _isForcedOffline = value;
    onMonitorStatus();
}

void QVModel::networkChanged()
{
    Debug::msg(std::string("NETWORK change, connected: ") + (_connected ? "true" : "false")
        + " Network instance isConnected:" + (deviceReachable() ? "true" : "false"));
    // The monitor is updated before the marks and the event, so both work with a connected flag
    // read after the network change.
    createOrUpdateMonitor();
    switchIndicators();
    dispatch(std::string(QVEvents::EVENT_MODEL_CONNECTION_DETECTED));
}

bool QVModel::isOnline()
{
    // Answered before the monitor is looked at, so asking while forced offline does not start one.
    // Otherwise the first question creates the monitor, even if initCommunications has not run
    // yet.
    if (_isForcedOffline)
        return false;
    if (!_monitor)
        createOrUpdateMonitor();
    return deviceReachable() && _connected;
}

// ---- Communication errors

void QVModel::dispatchCommError(const std::string& command, const std::string& detail, const std::string& shortDetail)
{
    // The details are kept for a failed log upload too; just the event is held back for it.
    // Setting them before the dispatch lets a listener read them from the model.
    _commErrorCommand = command;
    _commErrorDetail = detail;
    _commErrorShortDetail = shortDetail;
    // A failing log upload must not make new log records.
    if (command != Communications::CALL_SEND_LOG_TO_SERVER)
        dispatch(std::string(QVEvents::EVENT_MODEL_COMM_ERROR));
}

const std::string& QVModel::getShortCommErrorDetail() const
{
    // Despite the name, the long detail is returned when it contains "request:"; in other cases
    // the short one is.
    return _commErrorDetail.find("request:") != std::string::npos ? _commErrorDetail : _commErrorShortDetail;
}

std::string QVModel::getCommandName(std::string_view command)
{
    // A command without a known constant name comes back as it was given, so the result is usable
    // in messages either way.
    auto name = Communications::constantNameOf(command);
    return std::string(name ? *name : command);
}

// ---- Version check, reset and upgrade

void QVModel::resetOutdatedDatabases(Callback callback)
{
    _resetOutdatedDBCallback = std::move(callback);
    // The check runs in stages: the server's minimum version, then the stored version, then the
    // reset. Whichever stage ends it answers through the one stored callback, with true only after
    // the old tables were dropped.
    auto answer = [this](bool reset) {
        auto cb = std::move(_resetOutdatedDBCallback);
        _resetOutdatedDBCallback = nullptr;
        if (cb)
            cb(reset);
    };
    // Without a connection there is no minimum to compare with, and a database file first made in
    // this run cannot be left over from an older version.
    if (!isOnline() || !_localDatabase || !_localDatabase->hadDBFileBeforeAppStarted()) {
        answer(false);
        return;
    }
    Communications::getAppInfo(whileAlive([this](const Json& reply) { versionCheckReply(reply); }));
}

void QVModel::versionCheckReply(const Json& reply)
{
    const Json* data = member(reply, "data");
    const Json* courseData = data ? member(*data, "courseData") : nullptr;
    const Json* minVersion = courseData ? member(*courseData, "MinVersion") : nullptr;
    if (!minVersion || !minVersion->is_string()) {
        // The offline reply, a failure or a reply without course data: nothing is reset.
        auto cb = std::move(_resetOutdatedDBCallback);
        _resetOutdatedDBCallback = nullptr;
        if (cb)
            cb(false);
        return;
    }
    // The text is kept next to the converted number because the comparisons in the next stages
    // work on version texts.
    _minVersionText = minVersion->get<std::string>();
    _appVersion = QVString::appVersionNumber(Config::VERSION_BUILD);
    _minVersion = QVString::appVersionNumber(_minVersionText);
    // getKey answers empty text for a failed read and KV::NONE for a missing entry; the next stage
    // treats the two differently.
    getKey(std::string(KV::DATABASE_VERSION), [this](const std::string& stored) { versionCheckStoredVersion(stored); });
}

void QVModel::versionCheckStoredVersion(const std::string& stored)
{
    auto answerNo = [this] {
        auto cb = std::move(_resetOutdatedDBCallback);
        _resetOutdatedDBCallback = nullptr;
        if (cb)
            cb(false);
    };
    // A failed read is no old version: it never empties the database.
    if (stored.empty()) {
        answerNo();
        return;
    }
    // A database without a stored version goes straight on to the reset, as if it were outdated. A
    // stored one is kept when it is at least the minimum: 2.1 against a minimum of 2.0 compares
    // above zero and ends with no reset.
    if (stored != KV::NONE) {
        _dbVersion = QVString::appVersionNumber(stored);
        if (QVString::compareVersions(stored, _minVersionText) >= 0) {
            answerNo();
            return;
        }
    }
    resetOutdatedDatabase();
}

void QVModel::resetOutdatedDatabase()
{
    LifeToken::Watch alive = _life.watch();
    auto answer = [this, alive](bool reset) {
        if (alive.expired())
            return;
        auto cb = std::move(_resetOutdatedDBCallback);
        _resetOutdatedDBCallback = nullptr;
        if (cb)
            cb(reset);
    };
    // An application older than the server's minimum must not empty its database.
    if (QVString::compareVersions(Config::VERSION_BUILD, _minVersionText) < 0) {
        answer(false);
        return;
    }
    // The lambdas hold this copy, so the database stays alive through schema read, drop and
    // creation even if the model lets go of it in between.
    auto db = _localDatabase;
    db->getSchema([db, alive, answer] {
        if (alive.expired())
            return;
        db->resetDatabaseForUpgrade([db, alive, answer](bool dropped) {
            if (alive.expired())
                return;
            if (!dropped)
                Debug::msg("QVModel:resetOutdatedDatabases> a table could not be dropped");
            // The tables are created even after a failed drop, so that the application has tables
            // to work with; the caller still hears false. The resetting mark is set before
            // createTables, as in onWipeDone.
            db->setResettingDB(true);
            db->createTables();
            answer(dropped);
        });
    });
}

void QVModel::upgradeTables(Callback callback)
{
    _upgradeTablesCallback = std::move(callback);
    // Runs side by side would both add the same columns, and the later one fail.
    if (_upgradeRunning) {
        // The running upgrade goes on to its end, and finishUpgrade then starts another run
        // instead of answering the newer callback with the old result.
        _upgradeAgain = true;
        return;
    }
    startUpgradeRun();
}

void QVModel::startUpgradeRun()
{
    _upgradeRunning = true;
    _upgradeAgain = false;
    if (!_localDatabase || !_downloadsDatabase) {
        // Goes through finishUpgrade rather than answering directly, so the running flag is
        // cleared and the callback slot is emptied in the one place that does so.
        finishUpgrade(false);
        return;
    }
    auto local = std::make_shared<DatabaseUpgrader>(*_localDatabase);
    local->queueUpgrades(DatabaseUpgrader::courseDatabaseUpgrades());
    auto downloads = std::make_shared<DatabaseUpgrader>(*_downloadsDatabase);
    downloads->queueUpgrades(DatabaseUpgrader::downloadsDatabaseUpgrades());
    // The members own the upgraders and the callbacks below hold weak pointers. If a member is
    // replaced or the model goes, the lock fails and the chain stops.
    _localDatabaseUpgrader = local;
    _downloadsDatabaseUpgrader = downloads;
    LifeToken::Watch alive = _life.watch();
    std::weak_ptr<DatabaseUpgrader> weakLocal = local;
    std::weak_ptr<DatabaseUpgrader> weakDownloads = downloads;
    // A schema is read at once, outside the statement queue: before a file's
    // tables are made it lists none, and every column would look missing.
    whenDatabasesSettled([this, alive, weakLocal, weakDownloads] {
        auto first = weakLocal.lock();
        if (!first)
            return;
        first->start([this, alive, weakDownloads](bool localOk) {
            auto next = weakDownloads.lock();
            if (alive.expired() || !next)
                return;
            // The downloads database is upgraded even when the course database failed, and the
            // overall result is true only if both succeeded.
            next->start([this, alive, localOk](bool downloadsOk) {
                if (!alive.expired())
                    finishUpgrade(localOk && downloadsOk);
            });
        });
    });
}

void QVModel::whenDatabasesSettled(std::function<void()> fn)
{
    _afterDatabasesSettled.push_back(std::move(fn));
    // Runs the function at once when both databases are settled already; otherwise it waits for
    // the event of the later one.
    runWhenDatabasesSettled();
}

void QVModel::runWhenDatabasesSettled()
{
    if (!_localDatabaseSettled || !_downloadsDatabaseSettled)
        return;
    // The list is moved out before its functions run, since one of them may queue another through
    // whenDatabasesSettled and so change the member during the loop.
    auto waiting = std::move(_afterDatabasesSettled);
    _afterDatabasesSettled.clear();
    for (auto& fn : waiting)
        fn();
}

void QVModel::finishUpgrade(bool success)
{
    _upgradeRunning = false;
    // A call made meanwhile took the callback; it hears a run of its own.
    if (_upgradeAgain) {
        // startUpgradeRun clears the repeat mark, so several calls made during one run lead to a
        // single further run, and the latest callback hears its result.
        startUpgradeRun();
        return;
    }
    auto cb = std::move(_upgradeTablesCallback);
    _upgradeTablesCallback = nullptr;
    if (cb)
        cb(success);
}

void QVModel::rebuildConfigTables(Callback callback)
{
    // The answer comes through the save-table events, the same ones saveTable uses.
    _saveTableCallBack = std::move(callback);
    _localDatabase->rebuildConfigTables();
}

void QVModel::saveTable(const TableData& table, Callback callback)
{
    _saveTableCallBack = std::move(callback);
    _localDatabase->saveTable(table);
}

void QVModel::resetApp()
{
    // Each reset asked for from outside starts with its full number of retries; the retries
    // themselves call clearDB directly and so do not renew the count.
    _wipeRetries = 0;
    _localDatabase->clearDB();
}

void QVModel::onWipeDone(bool success)
{
    if (success) {
        _localDatabase->setResettingDB(true);
        _localDatabase->createTables();
        createOrUpdateMonitor();
        return;
    }
    // A wipe that keeps failing is not tried for ever: the database is unusable then.
    if (++_wipeRetries <= WIPE_RETRY_MAX) {
        later(WIPE_RETRY_DELAY_MS, [this] { _localDatabase->clearDB(); });
        return;
    }
    Debug::msg("QVModel:resetApp> the database could not be wiped");
    onDatabaseInitFailed();
}

void QVModel::clearScores()
{
    // Does nothing unless the debug button is shown, so a normal run cannot clear scores this way.
    if (!_showDebugButton)
        return;
    auto student = _studentSubscriptionData ? _studentSubscriptionData->loggedInStudent() : nullptr;
    if (!student)
        return;
    // The id is copied, so the reply clears the lessons of the student who was current at the
    // call, even if another has logged in since. The device's lessons are cleared once a reply has
    // come, without reading it.
    int id = student->id;
    Communications::clearLessons(id, whileAlive([this, id](const Json&) {
        if (_localDatabase)
            _localDatabase->clearLessons(id);
    }));
}

// ---- Key-value store

void QVModel::getKey(const std::string& key, KeyCallback callback, bool highPriority)
{
    // Callers tell three answers apart: empty text when there is no database or the read failed,
    // KV::NONE when no row was found, and otherwise the stored text.
    if (!_localDatabase) {
        if (callback)
            callback("");
        return;
    }
    // One read runs at a time, because the database's event does not say which key it answers; the
    // single stored callback is what matches them.
    if (_getKeyBusy) {
        // Each waiting read retries on its own timer.
        later(GET_KEY_RETRY_MS, [this, key, callback, highPriority] { getKey(key, callback, highPriority); });
        return;
    }
    _getKeyBusy = true;
    _getKeyCallback = std::move(callback);
    _localDatabase->getKey(key, highPriority);
}

void QVModel::onGetKey(bool success)
{
    // Cleared before the callback runs, so a callback that reads another key starts that read at
    // once instead of waiting for the retry timer.
    _getKeyBusy = false;
    auto callback = std::move(_getKeyCallback);
    _getKeyCallback = nullptr;
    std::string value;
    if (success) {
        // Assumed until a row with a text value turns up, so a good read without a usable row is
        // told apart from a failed one.
        value = std::string(KV::NONE);
        auto rows = _localDatabase->getQueryResult();
        if (rows && rows->is_array() && !rows->empty())
            if (const Json* v = member(rows->front(), "valuestring"); v && v->is_string())
                value = v->get<std::string>();
    }
    if (callback)
        callback(value);
}

void QVModel::setKey(const std::string& key, const std::string& value, Callback callback, bool highPriority)
{
    if (!_localDatabase) {
        if (callback)
            callback(false);
        return;
    }
    if (highPriority) {
        // High-priority statements end in the order they were queued.
        _setKeyCallbacks.push_back(std::move(callback));
        _localDatabase->setKey(key, value, true);
        return;
    }
    // Normal writes go through callbackCall, which brings a callback of its own, so they need no
    // place in the queue that onSetKey works off.
    static const KeyValueStorageTable table;
    LifeToken::Watch alive = _life.watch();
    _localDatabase->callbackCall({table.insertOrReplace(key, value)}, [alive, callback](bool ok) {
        if (!alive.expired() && callback)
            callback(ok);
    });
}

void QVModel::onSetKey(bool success)
{
    // An event with nothing queued belongs to no waiting high-priority write and is ignored.
    if (_setKeyCallbacks.empty())
        return;
    auto callback = std::move(_setKeyCallbacks.front());
    _setKeyCallbacks.pop_front();
    if (callback)
        callback(success);
}

void QVModel::getUserKey(const std::string& userName, const std::string& key, KeyCallback callback)
{
    // A student's entries share the table with the general ones and are told apart by the name in
    // front: user "ann" and key "sound" give "ann@sound".
    getKey(userName + std::string(KEY_SEPARATOR) + key, std::move(callback));
}

void QVModel::setUserKey(const std::string& userName, const std::string& key, const std::string& value)
{
    setKey(userName + std::string(KEY_SEPARATOR) + key, value);
}

void QVModel::getAllUserKeys(const std::string& userName, UserKeysCallback callback)
{
    _getAllUserKeysCallback = std::move(callback);
    // The event does not name the user, so the names are queued in the order of the requests, and
    // onUserKeys matches them up.
    _userKeysRequests.push_back(userName);
    _localDatabase->getUserKeys(userName);
}

void QVModel::onUserKeys(bool success)
{
    // With reads for "ann" and then "bob" under way, the first result takes "ann" off the queue
    // and stops, as "bob" still waits. The second empties the queue and answers the callback.
    if (_userKeysRequests.empty())
        return;
    std::string userName = std::move(_userKeysRequests.front());
    _userKeysRequests.pop_front();
    // A newer bulk read replaced the callback: this result is not for it.
    if (!_userKeysRequests.empty())
        return;
    auto callback = std::move(_getAllUserKeysCallback);
    _getAllUserKeysCallback = nullptr;
    // A failed read answers none and leaves the remembered set of the last good read in place,
    // along with its user name.
    if (!success) {
        if (callback)
            callback(std::nullopt);
        return;
    }
    UserKeys keys;
    auto rows = _localDatabase->getQueryResult();
    if (rows && rows->is_array())
        for (const auto& row : *rows) {
            const Json* k = member(row, "keystring");
            const Json* v = member(row, "valuestring");
            // The map keeps the full stored key, user name included, which is why getLastUserKey
            // puts the name in front again. A value that is not text is turned into text, and a
            // missing one becomes empty.
            if (k && k->is_string())
                keys[k->get<std::string>()] = v ? textOf(*v) : std::string();
        }
    _lastUserName = userName;
    _lastLoadedUserKeys = keys;
    if (callback)
        callback(keys);
}

std::optional<std::string> QVModel::getLastUserKey(const std::string& key) const
{
    // Looks only at the set remembered by the last good bulk read and does not touch the database,
    // so none can mean either no such entry or no bulk read so far.
    if (!_lastLoadedUserKeys)
        return std::nullopt;
    auto it = _lastLoadedUserKeys->find(_lastUserName + std::string(KEY_SEPARATOR) + key);
    if (it == _lastLoadedUserKeys->end())
        return std::nullopt;
    return it->second;
}

void QVModel::setLastUserKey(const std::string& key, const std::string& value, Callback callback)
{
    // Without a bulk read there is no student: "@" + key would be nobody's entry.
    if (!_lastLoadedUserKeys) {
        if (callback)
            callback(false);
        return;
    }
    std::string fullKey = _lastUserName + std::string(KEY_SEPARATOR) + key;
    // Copied, because another student's bulk read may finish before this write does. The
    // remembered set is then left alone, though the write itself still counts for the caller.
    const std::string userName = _lastUserName;
    setKey(fullKey, value, [this, userName, fullKey, value, callback = std::move(callback)](bool ok) {
        // A later bulk read of another student has replaced the remembered set.
        if (ok && _lastLoadedUserKeys && _lastUserName == userName)
            (*_lastLoadedUserKeys)[fullKey] = value;
        if (callback)
            callback(ok);
    });
}

void QVModel::checkParentEmail(Callback callback)
{
    _parentIdCallback = std::move(callback);
    getKey(std::string(KV::PARENTKEY), [this](const std::string& key) {
        // The key read comes first, because onParentEmailReply compares this value with the
        // server's. An empty text or KV::NONE simply does not match an address, so the server's
        // one gets stored.
        _parentKey = key;
        _localDatabase->getParentId();
    });
}

void QVModel::onParentId(bool success)
{
    // The parent id may have been read for something else; without a waiting check the event is
    // ignored.
    if (!_parentIdCallback)
        return;
    auto answer = [this](bool ok) {
        auto cb = std::move(_parentIdCallback);
        _parentIdCallback = nullptr;
        if (cb)
            cb(ok);
    };
    std::optional<int> id = success ? firstRowId(_localDatabase->getQueryResult()) : std::nullopt;
    // No row, an unreadable id and an id of zero or below are treated alike: there is no parent to
    // ask the server about.
    if (!id || *id <= 0) {
        answer(false);
        return;
    }
    // The command has no offline reply: offline, nothing would ever answer.
    if (!isOnline()) {
        answer(false);
        return;
    }
    Communications::checkParentEmail(*id, whileAlive([this](const Json& reply) { onParentEmailReply(reply); }));
}

void QVModel::onParentEmailReply(const Json& reply)
{
    auto answer = [this](bool ok) {
        auto cb = std::move(_parentIdCallback);
        _parentIdCallback = nullptr;
        if (cb)
            cb(ok);
    };
    const Json* data = member(reply, "data");
    const Json* email = data ? member(*data, "email") : nullptr;
    // A reply must be a success and carry the address as text. Otherwise the stored key stays
    // untouched and the caller hears false.
    if (!succeeded(reply) || !email || !email->is_string()) {
        answer(false);
        return;
    }
    const std::string serverEmail = email->get<std::string>();
    if (_parentKey && *_parentKey == serverEmail) {
        answer(true);
        return;
    }
    _parentKey = serverEmail;
    // The updated mark is written only once the new key is stored, so it cannot announce a change
    // that did not reach the device. The caller is answered by the key's result and does not wait
    // for the mark.
    setKey(std::string(KV::PARENTKEY), serverEmail, [this, answer](bool written) {
        if (written)
            setKey(std::string(KV::EMAIL_UPDATED), std::string(KV::YES));
        answer(written);
    });
}

// ---- Logs

void QVModel::sendLog(const std::string& category, const std::string& message, Callback callback, int code)
{
    // The recorder exists from the end of init until the destructor drops it. A log sent outside
    // that time is not kept, and its caller hears false at once.
    if (!_logRecorder) {
        if (callback)
            callback(false);
        return;
    }
    _logRecorder->sendLog(category, message, std::move(callback), code);
}

void QVModel::uploadLogs(Callback callback)
{
    if (!_logRecorder) {
        if (callback)
            callback(false);
        return;
    }
    _logRecorder->uploadLogs(std::move(callback));
}

void QVModel::logFailedDownloads(const std::vector<std::string>& localPaths)
{
    if (_logRecorder)
        _logRecorder->logFailedDownloads(localPaths);
}

void QVModel::setUseLogging(bool value)
{
    if (_useLogging == value)
        return;
    _useLogging = value;
    propertyChanged("useLogging");
}

// ---- Student login and the offline-lessons record

void QVModel::loginStudent(const std::string& userName, const std::string& password, std::function<void(int)> callback)
{
    // One slot is kept for the login, so a second attempt before the first is answered replaces
    // its callback.
    _loginStudentCallback = std::move(callback);
    _localDatabase->loginStudent(userName, password);
}

void QVModel::onLogin(bool success)
{
    auto callback = std::move(_loginStudentCallback);
    _loginStudentCallback = nullptr;
    std::optional<int> id = success ? firstRowId(_localDatabase->getQueryResult()) : std::nullopt;
    // The caller hears the id first, with -1 for a failed login, and can make that student the
    // current one. readOfflineLessons comes after it because it reads for whoever is current then.
    if (callback)
        callback(id.value_or(-1));
    if (id)
        readOfflineLessons();
}

void QVModel::readOfflineLessons()
{
    // The record belongs to the student who logged in last, whatever the read gives.
    getOfflineLessonsWorkVO().reset();
    auto student = getStudentSubscriptionData()->loggedInStudent();
    if (!student)
        return;
    // Held weakly to recognise the student later: if another one has logged in by the time the
    // read ends, the value belongs to the wrong student and is dropped.
    std::weak_ptr<StudentSubscription> reader = student;
    getUserKey(student->userName(), std::string(KV::OFFLINE_LESSONS_STARTED), [this, reader](const std::string& value) {
        if (getStudentSubscriptionData()->loggedInStudent() != reader.lock())
            return;
        // A failed read and a missing entry both give an empty record. KV::NONE is also what
        // resetOfflineLessonsWorkVO stores to mark it empty.
        if (value.empty() || value == KV::NONE)
            getOfflineLessonsWorkVO().reset();
        else
            getOfflineLessonsWorkVO().setData(value);
    });
}

void QVModel::registerOfflineProblem(const LessonInfo& lesson)
{
    // Only work done offline is recorded, and a lesson is written once: a second problem in lesson
    // 12 finds it in the record and returns without another write.
    if (isOnline())
        return;
    auto& record = getOfflineLessonsWorkVO();
    const int number = static_cast<int>(lesson.id);
    if (record.checkLesson(number))
        return;
    record.fixLesson(number);
    if (auto student = getStudentSubscriptionData()->loggedInStudent())
        setUserKey(student->userName(), std::string(KV::OFFLINE_LESSONS_STARTED), record.toJSONString());
}

void QVModel::resetOfflineLessonsWorkVO()
{
    // Offline the record is kept, since it tells which lessons were worked on without a
    // connection. Online, both the copy in memory and the stored entry are emptied.
    if (!isOnline())
        return;
    auto student = getStudentSubscriptionData()->loggedInStudent();
    if (!student)
        return;
    getOfflineLessonsWorkVO().reset();
    setUserKey(student->userName(), std::string(KV::OFFLINE_LESSONS_STARTED), std::string(KV::NONE));
}

// ---- Account download

void QVModel::downloadSubscriptions(MessageCallback callback, bool force)
{
    // Copied rather than moved, because the same callback is passed on when the call starts over
    // after loading the records.
    _downloadSubscriptionsCallback = callback;
    auto accounts = getStudentSubscriptionData();
    auto withKey = [this](const std::string& key) { downloadSubscriptionsWithKey(key); };
    if (accounts->hasData() || force) {
        getKey(std::string(KV::PARENTKEY), withKey);
        return;
    }
    // The download needs the held records first (which rows it replaces or removes).
    LifeToken::Watch alive = _life.watch();
    accounts->loadAndNotify([this, alive, callback, withKey](bool loaded) {
        if (alive.expired())
            return;
        if (loaded)
            downloadSubscriptions(callback);
        else
            getKey(std::string(KV::PARENTKEY), withKey);
    });
}

void QVModel::downloadSubscriptionsWithKey(const std::string& key)
{
    // Asked here because the key read, and possibly a load before it, took time in which the
    // connection may have gone.
    if (!isOnline()) {
        answerDownloadSubscriptions(false, std::string(UIMessages::SUBSCRIPTIONS_DOWNLOAD_FAILED));
        return;
    }
    Communications::getAllSubscriptions(key, whileAlive([this](const Json& reply) { onAccountReply(reply); }));
}

void QVModel::onAccountReply(const Json& reply)
{
    const std::string failed(UIMessages::SUBSCRIPTIONS_DOWNLOAD_FAILED);
    if (!isOnline() || statusIs(reply, Communications::CONDITION_OFFLINE)) {
        answerDownloadSubscriptions(false, failed);
        return;
    }
    // The gateway has recorded why no usable reply came.
    if (statusIs(reply, Communications::CONDITION_COMM_ERROR)) {
        answerDownloadSubscriptions(false, failed);
        return;
    }
    // A refused reply is remembered as such and still goes to the save below. onAccountSaved then
    // reports failure to the caller even if the save itself succeeded.
    _accountReplyFailed = !succeeded(reply);
    if (_accountReplyFailed) {
        const Json* command = member(reply, "command");
        std::string name = command && command->is_string() ? command->get<std::string>() : std::string();
        const Json* code = member(reply, "conditioncode");
        // The condition code follows a fixed text, and a missing or null code reads as "NONE". A
        // reply that names no command is reported as "UNKNOWN".
        std::string detail =
            std::string(UIMessages::CONDITION_CODE) + (code && !code->is_null() ? textOf(*code) : "NONE");
        dispatchCommError(name.empty() ? "UNKNOWN" : upperCase(name), detail, detail);
    }
    // Left-overs of an earlier download are dropped before this reply is looked at, so preferences
    // are not sent twice.
    _preferencesNotTaken.clear();
    if (!_accountReplyFailed)
        notePreferencesNotTaken(reply);
    // A refused reply may still carry the parent key, which the save keeps.
    _accountSavePending = true;
    // Comes after notePreferencesNotTaken, which has to compare the reply with the held records as
    // they were before this save.
    _localDatabase->saveDownloadSubscriptionsResponse(reply);
}

void QVModel::onAccountSaved(bool success)
{
    // The save event counts only while a download from here waits for it; the mark is cleared at
    // once so that it answers one event.
    if (!_accountSavePending)
        return;
    _accountSavePending = false;
    const std::string failed(UIMessages::SUBSCRIPTIONS_DOWNLOAD_FAILED);
    if (!success || _accountReplyFailed) {
        _preferencesNotTaken.clear();
        answerDownloadSubscriptions(false, failed);
        return;
    }
    sendPreferencesNotTaken();
    // Failure is told at once, success after a delay. The slot is emptied when the answer is
    // given, not now, so a download started meanwhile gets its callback taken by this timer.
    later(DOWNLOAD_SUBSCRIPTIONS_DELAY_MS, [this] { answerDownloadSubscriptions(true, ""); });
}

void QVModel::notePreferencesNotTaken(const Json& reply)
{
    const Json* data = member(reply, "data");
    const Json* listed = data ? member(*data, "subscriptions") : nullptr;
    auto accounts = getStudentSubscriptionData();
    if (!listed || !listed->is_array() || !accounts)
        return;
    auto heldPreferences = [&accounts](std::int32_t id) -> std::optional<DataContainer::HeldPreferences> {
        if (auto held = accounts->getSubscriptionById(id))
            return DataContainer::HeldPreferences{held->app_sync, held->app_prefs};
        return std::nullopt;
    };
    for (const auto& object : *listed) {
        // The same choice as the account save's: where it keeps the held
        // preferences (a later stamp), the server gets them again until it
        // has taken them.
        Subscription server, stored;
        // The same object is read twice, once as the server sent it and once with the held
        // preferences offered. With a server stamp of 100 and a held one of 250 the second keeps
        // 250 and the entry is noted; with a held 90 both read 100 and it is not.
        server.setFieldsAndConvertDatesFromObject(object);
        stored.setFieldsAndConvertDatesFromObject(object, heldPreferences);
        if (server.status != Subscription::STATUS_DELETED && stored.app_sync > server.app_sync)
            _preferencesNotTaken.push_back({stored.id, stored.app_prefs, stored.app_sync});
    }
}

void QVModel::sendPreferencesNotTaken()
{
    // The list is emptied even when the application is offline. Nothing is lost by that: the held
    // stamp is still the later one, so the next download notes the entry again.
    auto pending = std::move(_preferencesNotTaken);
    _preferencesNotTaken.clear();
    if (!isOnline())
        return;
    for (const auto& p : pending) {
        // A refusal leaves the stamp later than the server's: the next download sends it again.
        Communications::savePreferences(p.subscriptionId, QVString::conditionalEncode(p.prefs), p.stamp,
            [id = p.subscriptionId](const Json& reply) {
                if (!succeeded(reply))
                    Debug::msg("The preferences of enrolment " + std::to_string(id) + " are not on the server yet");
            });
    }
}

void QVModel::answerDownloadSubscriptions(bool ok, const std::string& message)
{
    // Emptying the slot first makes this answer once per request and leaves room for a callback
    // that starts a new download.
    auto callback = std::move(_downloadSubscriptionsCallback);
    _downloadSubscriptionsCallback = nullptr;
    if (callback)
        callback(ok, message);
}

// ---- Students on this device and the current student

void QVModel::saveStudentsOnDevice(const std::vector<std::shared_ptr<StudentSubscription>>& students,
    std::function<void()> callback, std::function<void()> failed)
{
    _saveStudentsOnDeviceCallback = std::move(callback);
    _saveStudentsOnDeviceFailed = std::move(failed);
    // While no parent is logged in, the first student of the list becomes the current one. This
    // happens at once and does not wait for the write to succeed.
    if (!_isParentLoggedIn && !students.empty() && students.front())
        setID(students.front()->id);
    // Rows are copied, so later changes to the student objects do not reach the write, and null
    // entries are left out.
    std::vector<StudentSubscription> rows;
    for (const auto& student : students)
        if (student)
            rows.push_back(*student);
    if (rows.empty()) {
        // Nothing to write, and the database reports nothing for it.
        later(0, [this] {
            auto cb = std::move(_saveStudentsOnDeviceCallback);
            _saveStudentsOnDeviceCallback = nullptr;
            if (cb)
                cb();
        });
        return;
    }
    _localDatabase->saveStudentsOnDevice(rows);
}

void QVModel::setID(int studentId)
{
    // The id is stored even without accounts; with them the logged-in student follows it.
    _id = studentId;
    if (_studentSubscriptionData)
        _studentSubscriptionData->setLoggedInStudentByID(studentId);
}

// ---- Preferences

void QVModel::updatePreferences(StudentSubscription& student, OptionalReplyCallback callback)
{
    // Done is told once the device holds the new text (a kill before that
    // would lose a save reported done) and, online, the server has answered.
    struct Save {
        OptionalReplyCallback callback;
        std::optional<bool> written;
        std::optional<Json> reply;
        bool waitsForReply = false;
    };
    // Shared by the device write and the server reply, which may end in either order. Whichever
    // comes last finds both results there and answers.
    auto save = std::make_shared<Save>();
    save->callback = std::move(callback);
    auto finish = [save] {
        if (!save->written || (save->waitsForReply && !save->reply) || !save->callback)
            return;
        // The callback is taken out before the call, so later runs of finish stop at the check
        // above and the caller hears once.
        auto cb = std::move(save->callback);
        save->callback = nullptr;
        // The reply is passed only if the device write succeeded as well; offline or after a
        // failed write the caller gets null. The pointer is good for the length of the call.
        cb(*save->written && save->reply ? &*save->reply : nullptr);
    };
    // One stamp goes to the device and to the server, so that a later download does not take the
    // device's copy for a newer one.
    const double stamp = getSyncID(true);
    const int subscriptionId = getStudentSubscriptionData()->getSubscriptionIDByStudentID(student.id);
    // Decided before the write starts, because finish reads it. Without an enrolment there is
    // nothing the server could store, so the device's result alone is waited for.
    save->waitsForReply = isOnline() && subscriptionId > 0;
    storePreferences(student, subscriptionId, stamp, [save, finish](bool ok) {
        save->written = ok;
        finish();
    });
    if (!save->waitsForReply)
        return;
    Communications::savePreferences(subscriptionId, QVString::conditionalEncode(student.preferencesRawData), stamp,
        whileAlive([save, finish](const Json& reply) {
            save->reply = reply;
            finish();
        }));
}

void QVModel::updatePreferencesOnceTaken(std::shared_ptr<StudentSubscription> student,
    OptionalReplyCallback callback)
{
    // Goes the other way round from updatePreferences: the server has to accept the text before
    // the device stores it, and otherwise the student's record gets its former text back.
    if (!student) {
        if (callback)
            callback(nullptr);
        return;
    }
    auto accounts = getStudentSubscriptionData();
    const int subscriptionId = accounts->getSubscriptionIDByStudentID(student->id);
    auto held = accounts->getSubscriptionById(subscriptionId);
    // What the device still stores goes back on the record the editor changed.
    const std::string stored = held ? QVString::conditionalDecode(held->app_prefs) : student->preferencesRawData;
    if (!isOnline() || subscriptionId <= 0) {
        student->preferencesRawData = stored;
        if (callback)
            callback(nullptr);
        return;
    }
    const double stamp = getSyncID(true);
    // Copied, because the record may be edited again before the reply comes. What is then stored
    // is the text the server accepted, not the later one.
    const std::string sent = student->preferencesRawData;
    Communications::savePreferences(subscriptionId, QVString::conditionalEncode(sent), stamp,
        whileAlive([this, student, subscriptionId, stamp, sent, stored, callback](const Json& reply) {
            if (!succeeded(reply)) {
                // Put back before the caller is told, so a caller that redraws from the record
                // shows what the device still holds.
                student->preferencesRawData = stored;
                if (callback)
                    callback(&reply);
                return;
            }
            student->preferencesRawData = sent;
            // Told once the device holds it too.
            storePreferences(*student, subscriptionId, stamp, [callback, reply](bool) {
                if (callback)
                    callback(&reply);
            });
        }));
}

void QVModel::storePreferences(StudentSubscription& student, int subscriptionId, double stamp,
    std::function<void(bool)> written)
{
    // The stamp goes onto the student before the row is written, so text and stamp reach the
    // database together.
    student.prefSyncID = stamp;
    // The held enrolment follows the stored row, so an account save before
    // the next load keeps these newer preferences over the server's.
    if (auto held = getStudentSubscriptionData()->getSubscriptionById(subscriptionId)) {
        held->app_prefs = student.preferencesRawData;
        held->app_sync = stamp;
    }
    _localDatabase->updatePreferences(subscriptionId, student, std::move(written));
}

double QVModel::getSyncID(bool now) { return now ? TimeStamp::now() : -1; }

// ---- Reader data

void QVModel::loadEBook(const std::string& userId, std::function<void(const Json* data)> callback)
{
    // A second load before the first is answered replaces the callback, and the first event then
    // answers the newer caller.
    _loadEbookCallback = std::move(callback);
    _localDatabase->loadEBook(userId);
}

void QVModel::onEbookLoaded(bool success)
{
    auto callback = std::move(_loadEbookCallback);
    _loadEbookCallback = nullptr;
    if (!callback)
        return;
    auto rows = success ? _localDatabase->getQueryResult() : nullptr;
    // No row, a missing field and a value that is not text all end in null, the caller's sign that
    // there is nothing stored to open.
    const Json* data = rows && rows->is_array() && !rows->empty() ? member(rows->front(), "data") : nullptr;
    if (!data || !data->is_string()) {
        callback(nullptr);
        return;
    }
    // A damaged row opens the reader with its defaults.
    Json parsed = platform::parseJson(QVString::unescape(data->get<std::string>()));
    // Points to a local value, so the caller must copy what it wants to keep. Text that does not
    // parse gives null, like a missing row.
    callback(parsed.is_discarded() ? nullptr : &parsed);
}

void QVModel::saveEBook(const std::string& userId, const Json& data)
{
    // The JSON is escaped on the way in; onEbookLoaded unescapes it before parsing, so the two
    // have to change together.
    _localDatabase->saveEBook(userId, QVString::escape(data.dump()), getSyncID(true));
}

// ---- Parent state and the student being added

void QVModel::forgetParentPassword()
{
    // clear() just sets the length to zero and may leave the bytes in memory, so they are
    // overwritten first. sodium_memzero is used because a compiler may leave out an ordinary fill
    // of memory that is not read again.
    if (!_parentPassword.empty())
        sodium_memzero(_parentPassword.data(), _parentPassword.size());
    _parentPassword.clear();
}

bool QVModel::verifyParentPassword(const std::string& text) const
{
    // sodium_memcmp takes one length for both buffers, so unequal lengths are turned away first.
    // Empty text does not match either, so nothing verifies once the password has been forgotten.
    if (text.empty() || _parentPassword.empty() || text.size() != _parentPassword.size())
        return false;
    // Its running time does not depend on where the texts differ, unlike an ordinary comparison,
    // which stops at the first difference.
    return sodium_memcmp(text.data(), _parentPassword.data(), text.size()) == 0;
}

void QVModel::setNewStudentNames(const std::string& first, const std::string& last, const std::string& nick)
{
    _newStudentFirstName = first;
    _newStudentLastName = last;
    // An empty nickname falls back to the first name: "Ann", "Lee" and "" give the nickname "Ann".
    _newStudentNickName = nick.empty() ? first : nick;
}

void QVModel::clearNewStudent()
{
    _setupSubscriptionId = 0;
    // The optionals go back to unset, which is different from empty text: a reader can tell that
    // no student is being set up.
    _newStudentFirstName.reset();
    _newStudentLastName.reset();
    _newStudentNickName.reset();
    _newStudentBirthday.reset();
    _newStudentPassword.reset();
    _newStudentGender = 0;
}

// ---- Short forms of server commands

void QVModel::commGetTable(const std::string& tableName, ReplyCallback callback, int firstLesson, int lastLesson)
{
    // These short forms pass the callback on without the life-token guard, so whatever it captures
    // has to be kept valid by the caller.
    Communications::getTable(tableName, Config::COURSE_NUMBER, std::move(callback), firstLesson, lastLesson);
}

void QVModel::commGetSubscriptions(const std::string& parentEmail, ReplyCallback callback)
{
    Communications::getAllSubscriptions(parentEmail, std::move(callback));
}

void QVModel::commLoginParentByEmail(const std::string& email, const std::string& password, ReplyCallback callback)
{
    Communications::loginParentByEmail(email, password, std::move(callback));
}

void QVModel::commUpdateStudentPassword(const std::string& newPassword, int studentKey, ReplyCallback callback)
{
    Communications::changeStudentPassword(newPassword, studentKey, std::move(callback));
}

void QVModel::commUpdateParentPassword(const std::string& currentPassword, const std::string& newPassword,
    int parentId, ReplyCallback callback)
{
    Communications::changeParentPassword(currentPassword, newPassword, parentId, std::move(callback));
}

void QVModel::commForgotParentPassword(const std::string& email, ReplyCallback callback)
{
    Communications::forgotParentPassword(email, std::move(callback));
}

void QVModel::commResetBonusRound(int studentId, int subscriptionId, int bonusRound, ReplyCallback callback)
{
    auto subscription = getStudentSubscriptionData()->getSubscriptionById(subscriptionId);
    // An unknown enrolment is refused like one the parent may not change. The refusal has the
    // shape of a failed server reply, so callers need no separate case, but it comes before this
    // call returns.
    if (!subscription || !subscription->parentHasWriteAccess()) {
        Debug::msg("QVModel:commResetBonusRound> refused: the parent may not change this enrolment");
        if (callback)
            callback(Json{{"success", false}});
        return;
    }
    const auto& parent = getStudentSubscriptionData()->getParentData();
    Communications::resetBonusGrade(parent ? parent->email : std::string(), studentId, subscriptionId, bonusRound,
                                    std::move(callback));
}

void QVModel::commClearLessons(ReplyCallback callback)
{
    auto student = getStudentSubscriptionData()->loggedInStudent();
    // Without a current student no command is sent, and the caller gets the same kind of failed
    // reply at once.
    if (!student) {
        if (callback)
            callback(Json{{"success", false}});
        return;
    }
    Communications::clearLessons(student->id, std::move(callback));
}

// ---- Lesson queries

std::optional<LessonInfo> QVModel::activeLesson()
{
    auto* lesson = services().lesson.get();
    return lesson ? lesson->activeLesson() : std::nullopt;
}

std::optional<ModelServices::GridItem> QVModel::selectedGridItem()
{
    auto* navigator = services().navigator.get();
    return navigator ? navigator->selectedGridItem() : std::nullopt;
}

int QVModel::getLessonIndex() const
{
    auto lesson = activeLesson();
    // -1 means that no lesson is active, and callers that build names from it carry the -1 along.
    return lesson ? static_cast<int>(lesson->id) : -1;
}

bool QVModel::isQuizLesson() const
{
    auto lesson = activeLesson();
    // Any type other than LESSONTYPE counts as a quiz, while having no lesson at all does not.
    return lesson && lesson->type != LessonInfo::LESSONTYPE;
}

std::string QVModel::getLessonSpecificPrefix() const
{
    // Lesson 12 gives "L12_" and a quiz with number 3 gives "Q3_"; without an active lesson the
    // result is "L-1_".
    return std::string(isQuizLesson() ? "Q" : "L") + std::to_string(getLessonIndex()) + "_";
}

// Makes no difference between lesson and quiz: number 12 gives "LEC12_" for both.
std::string QVModel::getLectureSpecificPrefix() const { return "LEC" + std::to_string(getLessonIndex()) + "_"; }

std::string QVModel::getFrameLabel(bool numberOnly, bool withType) const
{
    auto item = selectedGridItem();
    if (!item)
        return {};
    // The lecture has neither number nor letter, so both flags are ignored for it. Problem 5 gives
    // "problem5" or just "5", and practice B gives "practiceB" or "B".
    if (item->type == "lecture")
        return "lecture";
    std::string part = item->type == "problem" ? std::to_string(item->typenum) : item->practiceLetter;
    if (numberOnly || !withType)
        return part;
    return item->type + part;
}

std::string QVModel::getCurrentSolutionFileName() const
{
    auto item = selectedGridItem();
    if (!item)
        return {};
    auto* paths = services().contentPaths.get();
    if (!paths)
        return {};
    if (item->type == "practice" && !item->practiceLetter.empty()) {
        // Turns the letter into an index from 0, upper or lower case alike: 'A' gives 0 and 'b'
        // gives 1.
        int index = std::toupper(static_cast<unsigned char>(item->practiceLetter.front())) - 'A';
        return paths->practiceSolutionFileName(Config::COURSE_ID, isQuizLesson(), getLessonIndex(), index);
    }
    // Problem numbers start at 1 and the paths count from 0, so problem 5 asks for index 4. The
    // lecture has no solution file and ends with empty text.
    if (item->type == "problem")
        return paths->lessonSolutionFileName(Config::COURSE_ID, isQuizLesson(), getLessonIndex(), item->typenum - 1);
    return {};
}

// ---- Report card, lesson counts, problem types and the Bonus Round

std::shared_ptr<ReportCard> QVModel::getReportCard(bool async, platform::Stage* stage, ReportCardCallback callback)
{
    if (_reportCardAsync) {
        // A build still running stops; its callback never comes.
        _reportCardAsync->dispose();
        _reportCardAsync.reset();
    }
    auto* cards = services().reportCards.get();
    if (!cards)
        return nullptr;
    auto builder = cards->makeReportCardBuilder(async, QVUtils::isMathProduct(Config::COURSE_ID));
    if (!builder)
        return nullptr;
    // The online state is read once, at the launch. The card is kept in the model as well as
    // returned, so an asynchronous build has it held while it is filled.
    _latestReportCard = builder->launch(stage, isOnline(), std::move(callback));
    // A finished builder is disposed of at once. One still running is kept, so that the next call
    // or the destructor can stop it.
    if (!async || builder->isDone())
        builder->dispose();
    else
        _reportCardAsync = std::move(builder);
    return _latestReportCard;
}

std::optional<ModelServices::ProblemClass> QVModel::createProblemClass(std::string_view name) const
{
    auto* types = services().problemTypes.get();
    return types ? types->problemClass(name) : std::nullopt;
}

void QVModel::getLessonCounts(const LessonInfo& lesson, LessonCountsCallback callback)
{
    // One slot again: a newer request replaces the callback of one that is still waiting.
    _getLessonCountsCallback = std::move(callback);
    _localDatabase->getLessonCounts(lesson);
}

void QVModel::onLessonCounts(bool success)
{
    auto callback = std::move(_getLessonCountsCallback);
    _getLessonCountsCallback = nullptr;
    if (!callback)
        return;
    // A failed batch answers an empty list, so the caller is not left waiting.
    std::vector<platform::SqlResult> results;
    // Results are fetched from the batch by its name, and a batch without results gives an empty
    // list, just like a failed one.
    if (success)
        results = _localDatabase->getBatchQueryResults(std::string(BatchQueryNames::LESSON_COUNTS))
                      .value_or(std::vector<platform::SqlResult>{});
    callback(results);
}

void QVModel::setTrackerShowHintAnim(bool flag) { Tracker::showHintAnim = flag; }

bool QVModel::getTrackerVisitDeviceStudents() { return Tracker::visitDeviceStudents; }

void QVModel::setTrackerVisitDeviceStudents(bool flag) { Tracker::visitDeviceStudents = flag; }

void QVModel::createBonusRound()
{
    auto* lesson = services().lesson.get();
    // Without a lesson seam the round number is 0, the same as for a lesson without a Bonus Round.
    // The former round's state is replaced in every case, with null if nothing can make a new one.
    int round = lesson ? lesson->bonusRoundNumber() : 0;
    auto* bonus = services().bonusRound.get();
    _bonusQuestions = bonus ? bonus->makeBonusQuestions(round) : nullptr;
}

std::vector<std::string> QVModel::getBonusRoundQuestionData(int) const
{
    std::vector<std::string> out;
    auto* lesson = services().lesson.get();
    if (!lesson)
        return out;
    for (const auto& stored : lesson->bonusProblemTexts()) {
        // Decoding leaves operators with a plus sign on both sides, which are stripped next:
        // "12+++5" becomes "12+5" and "12+-+5" becomes "12-5". Just the first match of each
        // pattern is replaced.
        std::string text = URIComponent::decode(stored);
        replaceFirst(text, "+++", "+");
        replaceFirst(text, "+-+", "-");
        replaceFirst(text, "+x+", "x");
        replaceFirst(text, "+\u00F7+", "\u00F7");
        out.push_back(std::move(text));
    }
    return out;
}

// ---- Run flags

void QVModel::setShowDebugButton(bool value)
{
    if (_showDebugButton == value)
        return;
    _showDebugButton = value;
    // The marks are moved to the place for the new layout before listeners hear of the change, so
    // they find the marks already there.
    if (auto* connectivity = services().connectivity.peek())
        connectivity->placeMarks(value);
    dispatch(std::string(QVEvents::EVENT_MODEL_SHOW_DEBUG_UPDATED));
    propertyChanged("showDebugButton");
}

bool QVModel::useS3() const
{
    // A configured value decides alone, and any text but exactly "true" means no. Without one the
    // answer follows the debug button.
    if (Config::USE_S3_CONFIG)
        return *Config::USE_S3_CONFIG == "true";
    return _showDebugButton;
}

void QVModel::setDebugCanUnAnswer(bool value)
{
    if (_debugCanUnAnswer == value)
        return;
    _debugCanUnAnswer = value;
    propertyChanged("debugCanUnAnswer");
}

void QVModel::setSoundsMuted(bool value)
{
    // Set without comparing to the old value, so a repeated call applies the volume again, for
    // instance once a sound system exists that was missing at the first call.
    _soundsMuted = value;
    if (auto* sound = platform::SoundSystem::currentOrNull())
        sound->setVolume(value ? 0 : 1);
}

bool QVModel::isAndroidDesktop() const
{
    auto* info = services().device.get();
    std::string device = info ? info->deviceName() : std::string();
    // Both texts have to be found, with case respected. An empty device name, as when no device
    // seam is filled, therefore gives false.
    return platform::DeviceInfo::manufacturer().find("Android") != std::string::npos
        && device.find("cheets") != std::string::npos;
}

} // namespace qv
