#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "constants/LoggingCodes.h"
#include "model/ModelServices.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "platform/sqlite/SqlResult.h"
#include "utils/LaterTimers.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class ClassLibrary;
class Storage;
class Event;
class EventDispatcher;
class Stage;
} // namespace qv::platform

namespace qv {

class AssetDownloading;
class BonusQuestions;
class CourseConfigData;
class DatabaseUpgrader;
class DownloadThreadManager;
class DownloadsDatabase;
class GradeData;
class LessonConfigData;
class LocalDatabase;
class LocalLogStore;
class LogRecorder;
class OfflineLessonsWorkVO;
class QVServicesMonitor;
class ReportCard;
class IReportCardBuilder;
class StudentSubscription;
class StudentSubscriptionData;
class TableData;

// The one model of the application: the two local databases, the submodels,
// the connectivity state, the last communication error, the key-value store,
// diagnostic logs, student login, the account download, preferences, reader
// data and the run flags. It decides little itself: it forwards to the
// storage layer, the server gateway and the submodels, keeps the pending
// callback of each kind of operation in one slot (a second call of a kind
// replaces the first callback; key writes each keep their own), and
// announces state changes by named events.
//
// Construct, init(), then initCommunications(). Only one model lives at a
// time; a second construction throws.
class QVModel : public QVBaseClass {
public:
    // Sent when the course database cannot be opened or its tables made: the
    // controller shows the restart message (data: {"message": the text}).
    static constexpr std::string_view EVENT_MODEL_DB_INIT_FAIL = "EVENT_MODEL_DB_INIT_FAIL";
    // A ValueEvent holding the property's name, for showDebugButton,
    // useLogging and debugCanUnAnswer; sent only on a real change.
    static constexpr std::string_view EVENT_PROPERTY_CHANGE = "propertyChange";

    static constexpr std::string_view KEY_SEPARATOR = "@";
    static constexpr int64_t GET_KEY_RETRY_MS = 200;
    static constexpr int64_t DOWNLOAD_SUBSCRIPTIONS_DELAY_MS = 500;
    static constexpr int WIPE_RETRY_MAX = 16;
    static constexpr int64_t WIPE_RETRY_DELAY_MS = 500;

    using Callback = std::function<void(bool)>;
    using KeyCallback = std::function<void(const std::string& value)>;
    using UserKeys = std::map<std::string, std::string>;
    using UserKeysCallback = std::function<void(const std::optional<UserKeys>& keys)>;
    using ReplyCallback = std::function<void(const Json& reply)>;
    using MessageCallback = std::function<void(bool ok, const std::string& message)>;
    using OptionalReplyCallback = std::function<void(const Json* reply)>;
    using LessonCountsCallback = std::function<void(const std::vector<platform::SqlResult>& results)>;
    using ReportCardCallback = std::function<void(const std::shared_ptr<ReportCard>& card)>;

    // The running application's class namespace, into which content movies
    // load and in which their classes are found by name; set by the constructor.
    static inline platform::ClassLibrary* APP_DOMAIN = nullptr;

    // accounts: the accounts submodel, there from the start (screens ask for it before init).
    explicit QVModel(std::shared_ptr<StudentSubscriptionData> accounts);
    ~QVModel() override;
    QVModel(const QVModel&) = delete;
    QVModel& operator=(const QVModel&) = delete;

    // ---- Start-up, events and connectivity

    // The current model: the one that ran init; null before.
    static QVModel* getInstance();
    static std::shared_ptr<LocalDatabase> getDB();
    static std::shared_ptr<DownloadsDatabase> getDLDB();
    static bool databaseReady();
    // The current model's isOnline; false without a model. The gateway asks it.
    static bool isConnected();
    // The hooks of the later subsystems; see ModelServices.
    static ModelServices& services();

    // Opens both databases (files in Storage::instance()) and makes the submodels.
    void init();
    // Listens to the shell's notices and starts connectivity watching.
    void initCommunications();
    // The application shell whose activate and deactivate notices the model
    // hears; set before initCommunications.
    void setApplicationShell(platform::EventDispatcher* shell) { _shell = shell; }
    // Whether the device reports a network; NetworkUtil unless replaced.
    void setNetworkReachability(std::function<bool()> reachable) { _reachable = std::move(reachable); }

    // Not forced offline, the device reports a network and both hosts answered.
    bool isOnline();
    bool connected() const { return _connected; }
    void forceOnlineCheck() { createOrUpdateMonitor(); }
    bool isForcedOffline() const { return _isForcedOffline; }
    void setIsForcedOffline(bool value);
    // The device reported a change of its networks.
    void networkChanged();
    const std::shared_ptr<QVServicesMonitor>& monitor() const { return _monitor; }

    void dispatchCommError(const std::string& command, const std::string& detail, const std::string& shortDetail);
    const std::string& getCommErrorCommand() const { return _commErrorCommand; }
    const std::string& getCommErrorDetail() const { return _commErrorDetail; }
    // The full detail when it quotes the request, else the short one.
    const std::string& getShortCommErrorDetail() const;
    // The gateway's public constant naming the command; the text itself when none does.
    static std::string getCommandName(std::string_view command);

    std::shared_ptr<CourseConfigData> getCourseConfigData() const { return _courseConfigData; }
    std::shared_ptr<StudentSubscriptionData> getStudentSubscriptionData() const;
    std::shared_ptr<LessonConfigData> getLessonConfigData() const { return _lessonConfigData; }
    std::shared_ptr<GradeData> getGradeData() const { return _gradeData; }
    std::shared_ptr<AssetDownloading> getAssetDownloadingData();

    bool appShuttingDown() const { return _appShuttingDown; }
    void setAppShuttingDown(bool value) { _appShuttingDown = value; }
    const std::shared_ptr<DownloadThreadManager>& threadManager() const { return _threadManager; }
    void setThreadManager(std::shared_ptr<DownloadThreadManager> manager) { _threadManager = std::move(manager); }

    // ---- Database version check, reset and column upgrade

    // Empties an outdated course database (all but answers and views) when
    // the server's minimum version is newer than the one that made it and
    // this build meets that minimum; callback(true) when it did.
    void resetOutdatedDatabases(Callback callback);
    void upgradeTables(Callback callback = {});
    void rebuildConfigTables(Callback callback);
    void saveTable(const TableData& table, Callback callback);
    // Wipes the whole course database and makes its user tables again.
    void resetApp();
    // Developer aid (developer panel only): the server clears the logged-in student's lessons.
    void clearScores();
    long long appVersion() const { return _appVersion; }
    long long minVersion() const { return _minVersion; }
    long long dbVersion() const { return _dbVersion; }

    // ---- Key-value store

    // "NONE" for a missing key, "" when the read failed. One read at a time:
    // a read asked meanwhile tries again every 200 ms.
    void getKey(const std::string& key, KeyCallback callback = {}, bool highPriority = true);
    void setKey(const std::string& key, const std::string& value, Callback callback = {}, bool highPriority = true);
    void getUserKey(const std::string& userName, const std::string& key, KeyCallback callback);
    void setUserKey(const std::string& userName, const std::string& key, const std::string& value);
    // Every entry of the student, by full key; no map when the read failed.
    void getAllUserKeys(const std::string& userName, UserKeysCallback callback);
    std::optional<std::string> getLastUserKey(const std::string& key) const;
    // Writes the entry of the student read last; false, and nothing written,
    // before any bulk read. A stored write is seen by getLastUserKey too.
    void setLastUserKey(const std::string& key, const std::string& value, Callback callback = {});
    // Whether the stored parent key still is the e-mail the server holds;
    // a changed e-mail is stored and marked EMAIL_UPDATED.
    void checkParentEmail(Callback callback);
    const std::optional<std::string>& parentKey() const { return _parentKey; }
    void setParentKey(std::optional<std::string> key) { _parentKey = std::move(key); }
    bool isParentEmailVerified() const { return _isParentEmailVerified; }
    void setIsParentEmailVerified(bool value) { _isParentEmailVerified = value; }

    // ---- Diagnostic logs (passed on to the log recorder)

    void sendLog(const std::string& category, const std::string& message, Callback callback = {},
        int code = LoggingCodes::UNCAUGHT_ERROR_IN_APP);
    void uploadLogs(Callback callback = {});
    void logFailedDownloads(const std::vector<std::string>& localPaths);
    bool useLogging() const { return _useLogging; }
    void setUseLogging(bool value);
    LogRecorder* logRecorder() const { return _logRecorder.get(); }

    // ---- Student login, accounts, preferences and reader data

    // The matching student's id, or -1. The caller makes that student the
    // logged-in one in the callback; the student's offline-lessons record is
    // read after it.
    void loginStudent(const std::string& userName, const std::string& password, std::function<void(int)> callback);
    // Offline only: the lesson joins the logged-in student's offline record.
    void registerOfflineProblem(const LessonInfo& lesson);
    OfflineLessonsWorkVO& getOfflineLessonsWorkVO();
    // Online with a student logged in: empties the record and its key.
    void resetOfflineLessonsWorkVO();
    // Downloads the parent's account data and stores it; ok false with the
    // download-failed text when offline, refused or not stored.
    void downloadSubscriptions(MessageCallback callback = {}, bool force = false);
    // callback once stored; failed, when given, once the store failed.
    void saveStudentsOnDevice(const std::vector<std::shared_ptr<StudentSubscription>>& students,
        std::function<void()> callback, std::function<void()> failed = {});
    void setID(int studentId);
    int id() const { return _id; }
    // Stores the student's preference text locally and, online, on the
    // server; the callback gets the server's reply, or none, and comes only
    // once the local write has landed.
    void updatePreferences(StudentSubscription& student, OptionalReplyCallback callback = {});
    // The parent's save: the server first, and the device keeps the new text
    // only once the server took it. Otherwise the student's record gets the
    // stored text back, and the callback gets the reply, or none offline.
    void updatePreferencesOnceTaken(std::shared_ptr<StudentSubscription> student, OptionalReplyCallback callback);
    static double getSyncID(bool now = false);
    void loadEBook(const std::string& userId, std::function<void(const Json* data)> callback);
    void saveEBook(const std::string& userId, const Json& data);

    // The parent password accepted last in this run, memory only.
    void setLastParentPassword(const std::string& password) { _parentPassword = password; }
    // Wipes the kept parent password (the parent area was left).
    void forgetParentPassword();
    // False for an empty entry and while no password was accepted in this run.
    bool verifyParentPassword(const std::string& text) const;
    bool isParentLoggedIn() const { return _isParentLoggedIn; }
    void setIsParentLoggedIn(bool value) { _isParentLoggedIn = value; }

    // The set-up wizard's student being added; an empty nickname takes the first name.
    void setNewStudentNames(const std::string& first, const std::string& last, const std::string& nick);
    void setStudentGender(int gender) { _newStudentGender = gender; }
    void setStudentBirthday(std::optional<double> date) { _newStudentBirthday = date; }
    void setStudentPassword(const std::string& password) { _newStudentPassword = password; }
    const std::optional<std::string>& newStudentFirstName() const { return _newStudentFirstName; }
    const std::optional<std::string>& newStudentLastName() const { return _newStudentLastName; }
    const std::optional<std::string>& newStudentNickName() const { return _newStudentNickName; }
    int newStudentGender() const { return _newStudentGender; }
    std::optional<double> newStudentBirthday() const { return _newStudentBirthday; }
    const std::optional<std::string>& newStudentPassword() const { return _newStudentPassword; }
    int setupStudentId() const { return _setupStudentId; }
    void setSetupStudentId(int id) { _setupStudentId = id; }
    int setupSubscriptionId() const { return _setupSubscriptionId; }
    void setSetupSubscriptionId(int id) { _setupSubscriptionId = id; }
    void clearNewStudent();

    // Short forms of server commands; the reply goes to the callback.
    void commGetTable(const std::string& tableName, ReplyCallback callback, int firstLesson = -1, int lastLesson = -1);
    // For a caller that wants the raw account reply; the account download goes through downloadSubscriptions.
    void commGetSubscriptions(const std::string& parentEmail, ReplyCallback callback);
    void commLoginParentByEmail(const std::string& email, const std::string& password, ReplyCallback callback);
    void commUpdateStudentPassword(const std::string& newPassword, int studentKey, ReplyCallback callback);
    void commUpdateParentPassword(const std::string& currentPassword, const std::string& newPassword, int parentId,
        ReplyCallback callback);
    void commForgotParentPassword(const std::string& email, ReplyCallback callback);
    // Refused ({"success": false}, nothing sent) without write access to that enrolment.
    void commResetBonusRound(int studentId, int subscriptionId, int bonusRound, ReplyCallback callback);
    // The server call under clearScores, for the developer panel.
    void commClearLessons(ReplyCallback callback);

    // ---- Lesson queries, report card, Bonus Round and run flags

    int getLessonIndex() const;
    int getLessonNum() const { return getLessonIndex(); }
    bool isQuizLesson() const;
    std::string getLessonSpecificPrefix() const;
    std::string getLectureSpecificPrefix() const;
    std::string getFrameLabel(bool numberOnly = false, bool withType = true) const;
    // For the lesson's solution step, which still works the name out in its road.
    std::string getCurrentSolutionFileName() const;
    // For the hint road; the grade store marks hints viewed itself.
    void markHintViewed(bool) {}
    std::shared_ptr<ReportCard> getReportCard(bool async, platform::Stage* stage, ReportCardCallback callback);
    const std::shared_ptr<ReportCard>& getLatestReportCard() const { return _latestReportCard; }
    void resetLatestReportCard() { _latestReportCard.reset(); }
    // For the answer road, which still asks the navigator's own factory for the type.
    std::optional<ModelServices::ProblemClass> createProblemClass(std::string_view name) const;
    void getLessonCounts(const LessonInfo& lesson, LessonCountsCallback callback);
    static void setTrackerShowHintAnim(bool flag);
    // For the parent area, to know whether the device-students panel was opened since sign-in.
    static bool getTrackerVisitDeviceStudents();
    static void setTrackerVisitDeviceStudents(bool flag);
    void createBonusRound();
    const std::shared_ptr<BonusQuestions>& getBonusRound() const { return _bonusQuestions; }
    std::vector<std::string> getBonusRoundQuestionData(int round = 0) const;

    bool showDebugButton() const { return _showDebugButton; }
    void setShowDebugButton(bool value);
    bool useS3() const;
    bool debugCanUnAnswer() const { return _debugCanUnAnswer; }
    void setDebugCanUnAnswer(bool value);
    bool debugBypassBonusRoundRestrictions = false;
    bool traceProbConfig = false;
    bool failLocalSaveConfig = false;
    bool failOnlineSaveConfig = false;
    bool soundsMuted() const { return _soundsMuted; }
    void setSoundsMuted(bool value);
    bool allWallPapersAvailable = false;
    bool allStickersAvailable = false;
    bool ebookAvailable = false;
    bool isPrintingSupported() const { return true; }
    // For the print road's device report; no build of ours runs on such a device.
    bool isAndroidDesktop() const;

private:
    // The model as the gateway and the debug log see it.
    class Links;

    void listenTo(platform::EventDispatcher& source, std::string_view name, std::function<void(platform::Event&)> fn);
    // The wiring steps of init, in their order.
    void openCourseDatabase(platform::Storage& storage);
    void listenToCourseDatabase(LocalDatabase& db);
    // What the account save reads of the records held in memory.
    void shareHeldRecords(LocalDatabase& db);
    void openDownloadsDatabase(platform::Storage& storage);
    void makeSubmodels();
    void makeLogRecorder();
    void onDatabaseInitialized();
    void onDatabaseInitFailed();
    void onWipeDone(bool success);
    void createOrUpdateMonitor();
    void onMonitorStatus();
    void switchIndicators();
    bool deviceReachable() const;
    // Runs fn after ms unless the model is gone.
    void later(int64_t ms, std::function<void()> fn);
    // fn guarded by the model's life, for gateway callbacks that may come late.
    ReplyCallback whileAlive(std::function<void(const Json&)> fn);
    void propertyChanged(std::string_view name);
    static std::optional<LessonInfo> activeLesson();
    static std::optional<ModelServices::GridItem> selectedGridItem();

    void onGetKey(bool success);
    void onSetKey(bool success);
    void onUserKeys(bool success);
    void onParentId(bool success);
    void onParentEmailReply(const Json& reply);

    void versionCheckReply(const Json& reply);
    void versionCheckStoredVersion(const std::string& stored);
    void resetOutdatedDatabase();
    void startUpgradeRun();
    // fn runs once both files are open with their tables (or failed to be).
    void whenDatabasesSettled(std::function<void()> fn);
    void runWhenDatabasesSettled();
    void finishUpgrade(bool success);

    void onLogin(bool success);
    void readOfflineLessons();
    void downloadSubscriptionsWithKey(const std::string& key);
    void onAccountReply(const Json& reply);
    void onAccountSaved(bool success);
    void notePreferencesNotTaken(const Json& reply);
    void sendPreferencesNotTaken();
    void storePreferences(StudentSubscription& student, int subscriptionId, double stamp,
        std::function<void(bool)> written);
    void answerDownloadSubscriptions(bool ok, const std::string& message);
    void onEbookLoaded(bool success);

    void onLessonCounts(bool success);

    // ---- Start-up and connectivity
    std::shared_ptr<LocalDatabase> _localDatabase;
    std::shared_ptr<DownloadsDatabase> _downloadsDatabase;
    bool _localDatabaseSettled = false;
    bool _downloadsDatabaseSettled = false;
    std::vector<std::function<void()>> _afterDatabasesSettled;
    bool _dbReady = false;
    bool _initListening = true;
    std::shared_ptr<QVServicesMonitor> _monitor;
    bool _connected = true;
    bool _isForcedOffline = false;
    bool _appShuttingDown = false;
    std::string _commErrorCommand;
    std::string _commErrorDetail;
    std::string _commErrorShortDetail;
    std::shared_ptr<DownloadThreadManager> _threadManager;
    platform::EventDispatcher* _shell = nullptr;
    std::function<bool()> _reachable;
    int _wipeRetries = 0;

    std::shared_ptr<CourseConfigData> _courseConfigData;
    std::shared_ptr<StudentSubscriptionData> _studentSubscriptionData;
    std::shared_ptr<LessonConfigData> _lessonConfigData;
    std::shared_ptr<GradeData> _gradeData;
    std::shared_ptr<AssetDownloading> _assetDownloading;

    // ---- Version check and upgrade
    long long _appVersion = 0;
    long long _minVersion = 0;
    long long _dbVersion = 0;
    std::string _minVersionText;
    Callback _resetOutdatedDBCallback;
    Callback _upgradeTablesCallback;
    bool _upgradeRunning = false;
    bool _upgradeAgain = false;
    Callback _saveTableCallBack;
    std::shared_ptr<DatabaseUpgrader> _localDatabaseUpgrader;
    std::shared_ptr<DatabaseUpgrader> _downloadsDatabaseUpgrader;

    // ---- Key-value store
    bool _getKeyBusy = false;
    KeyCallback _getKeyCallback;
    std::deque<Callback> _setKeyCallbacks; // high-priority writes, in queue order
    std::deque<std::string> _userKeysRequests;
    std::string _lastUserName;
    std::optional<UserKeys> _lastLoadedUserKeys;
    UserKeysCallback _getAllUserKeysCallback;
    std::optional<std::string> _parentKey;
    Callback _parentIdCallback;
    bool _isParentEmailVerified = false;

    // ---- Logs
    std::unique_ptr<LocalLogStore> _logStore;
    std::unique_ptr<LogRecorder> _logRecorder;
    bool _useLogging = false;

    // ---- Login, accounts, preferences, reader data
    int _id = -1;
    std::function<void(int)> _loginStudentCallback;
    std::unique_ptr<OfflineLessonsWorkVO> _offlineLessonsWorkVO;
    MessageCallback _downloadSubscriptionsCallback;
    bool _accountSavePending = false;
    bool _accountReplyFailed = false;
    // Enrolments whose stored preferences the server has not taken yet
    // (their stamp is later than the server's): sent once the download is stored.
    struct PreferencesNotTaken {
        int subscriptionId = 0;
        std::string prefs;
        double stamp = 0;
    };
    std::vector<PreferencesNotTaken> _preferencesNotTaken;
    std::function<void()> _saveStudentsOnDeviceCallback;
    std::function<void()> _saveStudentsOnDeviceFailed;
    std::function<void(const Json*)> _loadEbookCallback;
    std::string _parentPassword;
    bool _isParentLoggedIn = false;
    int _setupStudentId = 0;
    int _setupSubscriptionId = 0;
    std::optional<std::string> _newStudentFirstName;
    std::optional<std::string> _newStudentLastName;
    std::optional<std::string> _newStudentNickName;
    std::optional<std::string> _newStudentPassword;
    int _newStudentGender = -1;
    std::optional<double> _newStudentBirthday;

    // ---- Lesson queries and flags
    std::shared_ptr<ReportCard> _latestReportCard;
    std::unique_ptr<IReportCardBuilder> _reportCardAsync;
    std::shared_ptr<BonusQuestions> _bonusQuestions;
    LessonCountsCallback _getLessonCountsCallback;
    bool _showDebugButton = false;
    bool _debugCanUnAnswer = false;
    bool _soundsMuted = false;

    std::unique_ptr<Links> _links;
    LaterTimers _laters;
    LifeToken _life;
    platform::ListenerScope _listeners; // on the shell, the monitor and the two databases
};

} // namespace qv
