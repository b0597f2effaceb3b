#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/data/Course.h"
#include "model/data/Subscription.h"
#include "model/sqlite/Database.h"
#include "model/sqlite/tables/AnswerRefusalsTable.h"
#include "model/sqlite/tables/AnswersTable.h"
#include "model/sqlite/tables/BonusProbTable.h"
#include "model/sqlite/tables/CourseTable.h"
#include "model/sqlite/tables/DeviceUsersTable.h"
#include "model/sqlite/tables/EbookTable.h"
#include "model/sqlite/tables/HintSoundTable.h"
#include "model/sqlite/tables/KeyValueStorageTable.h"
#include "model/sqlite/tables/LectProbTable.h"
#include "model/sqlite/tables/LessonTable.h"
#include "model/sqlite/tables/LogTable.h"
#include "model/sqlite/tables/LssnGradeTable.h"
#include "model/sqlite/tables/LssnProbTable.h"
#include "model/sqlite/tables/ParentTable.h"
#include "model/sqlite/tables/PraxProbTable.h"
#include "model/sqlite/tables/ProblemTypesLcTable.h"
#include "model/sqlite/tables/ProblemTypesPsTable.h"
#include "model/sqlite/tables/QuizGradeTable.h"
#include "model/sqlite/tables/QuizProbTable.h"
#include "model/sqlite/tables/QuizTable.h"
#include "model/sqlite/tables/SketchesQTable.h"
#include "model/sqlite/tables/SketchesTable.h"
#include "model/sqlite/tables/StickerTable.h"
#include "model/sqlite/tables/StudentTable.h"
#include "model/sqlite/tables/SubscriptionsTable.h"
#include "model/sqlite/tables/ViewsTable.h"
#include "model/sqlite/tables/WallpaperTable.h"
#include "platform/worker/TaskThread.h"

namespace qv {

class AnswerData;
class Grade;
class LessonInfo;
class LessonInfoConfig;
class LogData;
class Sketch;
class StudentSubscription;
class TableData;
class ViewsData;

// The course database "qv_" + course code + ".db": accounts, grades, the
// queues of answers, views, sketches and log records, reader data, the
// key-value store and the 13 course-configuration tables. Every operation
// queues its statements and announces its outcome by the pair of event
// names given beside it.
class LocalDatabase : public Database {
public:
    // Key-value store.
    static constexpr std::string_view EVENT_GET_KEY = "EVENT_GET_KEY";
    static constexpr std::string_view EVENT_GET_KEY_FAIL = "EVENT_GET_KEY_FAIL";
    static constexpr std::string_view EVENT_GET_USER_KEYS = "EVENT_GET_USER_KEYS";
    static constexpr std::string_view EVENT_GET_USER_KEYS_FAIL = "EVENT_GET_USER_KEYS_FAIL";
    static constexpr std::string_view EVENT_SET_KEY = "EVENT_SET_KEY";
    static constexpr std::string_view EVENT_SET_KEY_FAIL = "EVENT_SET_KEY_FAIL";
    // Grades.
    static constexpr std::string_view EVENT_SAVE_GRADE = "EVENT_SAVE_GRADE";
    static constexpr std::string_view EVENT_SAVE_GRADE_FAIL = "EVENT_SAVE_GRADE_FAIL";
    static constexpr std::string_view EVENT_SAVE_LSSNGRADES = "EVENT_SAVE_LSSNGRADEs";
    static constexpr std::string_view EVENT_SAVE_LSSNGRADES_FAIL = "EVENT_SAVE_LSSNGRADES_FAIL";
    static constexpr std::string_view EVENT_SAVE_QUIZGRADES = "EVENT_SAVE_QUIZGRADES";
    static constexpr std::string_view EVENT_SAVE_QUIZGRADES_FAIL = "EVENT_SAVE_QUIZGRADES_FAIL";
    static constexpr std::string_view EVENT_GET_GRADE_DATA = "EVENT_GET_GRADE_DATA";
    static constexpr std::string_view EVENT_GET_GRADE_DATA_FAIL = "EVENT_GET_GRADE_DATA_FAIL";
    static constexpr std::string_view EVENT_GET_LESSON_GRADE_SYNC_INFO = "EVENT_GET_LESSON_GRADE_SYNC_INFO";
    static constexpr std::string_view EVENT_GET_LESSON_GRADE_SYNC_INFO_FAIL = "EVENT_GET_LESSON_GRADE_SYNC_INFO_FAIL";
    static constexpr std::string_view EVENT_GET_QUIZ_GRADE_SYNC_INFO = "EVENT_GET_QUIZ_GRADE_SYNC_INFO";
    static constexpr std::string_view EVENT_GET_QUIZ_GRADE_SYNC_INFO_FAIL = "EVENT_GET_QUIZ_GRADE_SYNC_INFO_FAIL";
    static constexpr std::string_view EVENT_GET_ALL_GRADE_TIMESTAMPS = "EVENT_GET_ALL_GRADE_TIMESTAMPS";
    static constexpr std::string_view EVENT_GET_ALL_GRADE_TIMESTAMPS_FAIL = "EVENT_GET_ALL_GRADE_TIMESTAMPS_FAIL";
    static constexpr std::string_view EVENT_WIPE_GRADE_TABLES = "EVENT_WIPE_GRADE_TABLES";
    static constexpr std::string_view EVENT_WIPE_GRADE_TABLES_FAIL = "EVENT_WIPE_GRADE_TABLES_FAIL";
    // Answers and views.
    static constexpr std::string_view EVENT_ANSWER_SAVED = "EVENT_ANSWER_SAVED";
    static constexpr std::string_view EVENT_ANSWER_SAVE_FAIL = "EVENT_ANSWER_UPDATE_FAIL";
    static constexpr std::string_view EVENT_ANSWER_SELECT = "EVENT_ANSWER_SELECT";
    static constexpr std::string_view EVENT_ANSWER_SELECT_FAIL = "EVENT_ANSWER_SELECT_FAIL";
    static constexpr std::string_view EVENT_ANSWER_DELETED = "EVENT_ANSWER_DELETED";
    static constexpr std::string_view EVENT_ANSWER_DELETE_FAIL = "EVENT_ANSWER_DELETE_FAIL";
    static constexpr std::string_view EVENT_ANSWER_GET_ALL = "EVENT_ANSWER_GET_ALL";
    static constexpr std::string_view EVENT_ANSWER_GET_ALL_FAIL = "EVENT_ANSWER_GET_ALL_FAIL";
    static constexpr std::string_view EVENT_VIEWS_DATA_SAVED = "EVENT_VIEWS_DATA_SAVED";
    static constexpr std::string_view EVENT_VIEWS_DATA_SAVE_FAIL = "EVENT_VIEWS_DATA_UPDATE_FAIL";
    static constexpr std::string_view EVENT_VIEWS_DATA_DELETED = "EVENT_VIEWS_DATA_DELETED";
    static constexpr std::string_view EVENT_VIEWS_DATA_DELETE_FAIL = "EVENT_VIEWS_DATA_DELETE_FAIL";
    static constexpr std::string_view EVENT_VIEWS_DATA_GET_ALL = "EVENT_VIEWS_DATA_GET_ALL";
    static constexpr std::string_view EVENT_VIEWS_DATA_GET_ALL_FAIL = "EVENT_VIEWS_DATA_GET_ALL_FAIL";
    // Sketches.
    static constexpr std::string_view EVENT_GET_SKETCH = "EVENT_GET_SKETCH";
    static constexpr std::string_view EVENT_GET_SKETCH_FAIL = "EVENT_GET_SKETCH_FAIL";
    static constexpr std::string_view EVENT_SKETCH_UPDATED = "EVENT_SKETCH_UPDATED";
    static constexpr std::string_view EVENT_SKETCH_UPDATE_FAIL = "EVENT_SKETCH_UPDATE_FAIL";
    static constexpr std::string_view EVENT_GET_SKETCH_SYNC_INFO = "EVENT_GET_SKETCH_SYNC_INFO";
    static constexpr std::string_view EVENT_GET_SKETCH_SYNC_INFO_FAIL = "EVENT_GET_SKETCH_SYNC_INFO_FAIL";
    static constexpr std::string_view EVENT_SKETCHQ_DELETE = "EVENT_SKETCHQ_DELETE";
    static constexpr std::string_view EVENT_SKETCHQ_DELETE_FAIL = "EVENT_SKETCHQ_DELETE_FAIL";
    static constexpr std::string_view EVENT_GET_SKETCHQ = "EVENT_GET_SKETCHQ";
    static constexpr std::string_view EVENT_GET_SKETCHQ_FAIL = "EVENT_GET_SKETCHQ_FAIL";
    // Log records and reader data.
    static constexpr std::string_view EVENT_LOG_SAVE = "EVENT_LOG_SAVE";
    static constexpr std::string_view EVENT_LOG_SAVE_FAIL = "EVENT_LOG_SAVE_FAIL";
    static constexpr std::string_view EVENT_GET_FIRST_LOG = "EVENT_GET_FIRST_LOG";
    static constexpr std::string_view EVENT_GET_FIRST_LOG_FAIL = "EVENT_GET_FIRST_LOG_FAIL";
    static constexpr std::string_view EVENT_DELETE_LOG = "EVENT_DELETE_LOG";
    static constexpr std::string_view EVENT_DELETE_LOG_FAIL = "EVENT_DELETE_LOG_FAIL";
    static constexpr std::string_view EVENT_EBOOK_UPDATED = "EVENT_EBOOK_UPDATED";
    static constexpr std::string_view EVENT_EBOOK_UPDATED_FAIL = "EVENT_EBOOK_UPDATED_FAIL";
    static constexpr std::string_view EVENT_EBOOK_LOADED = "EVENT_EBOOK_LOADED";
    static constexpr std::string_view EVENT_EBOOK_LOADED_FAIL = "EVENT_EBOOK_LOADED_FAIL";
    // Accounts.
    static constexpr std::string_view EVENT_DOWNLOAD_SUBS = "EVENT_DOWNLOAD_SUBS";
    static constexpr std::string_view EVENT_DOWNLOAD_SUBS_FAIL = "EVENT_DOWNLOAD_SUBS_FAIL";
    static constexpr std::string_view EVENT_GET_SUBSCRIPTION_DATA = "EVENT_GET_SUBSCRIPTION_DATA";
    static constexpr std::string_view EVENT_GET_SUBSCRIPTION_DATA_FAIL = "EVENT_GET_SUBSCRIPTION_DATA_FAIL";
    static constexpr std::string_view EVENT_GET_PARENT_ID = "EVENT_GET_PARENT_ID";
    static constexpr std::string_view EVENT_GET_PARENT_ID_FAIL = "EVENT_GET_PARENT_ID_FAIL";
    static constexpr std::string_view EVENT_SET_USERS_ON_DEVICE = "EVENT_SET_USERS_ON_DEVICE";
    static constexpr std::string_view EVENT_SET_USERS_ON_DEVICE_FAIL = "EVENT_SET_USERS_ON_DEVICE_FAIL";
    static constexpr std::string_view EVENT_UPDATE_PREFERENCES = "EVENT_UPDATE_PREFERENCES";
    static constexpr std::string_view EVENT_UPDATE_PREFERENCES_FAIL = "EVENT_UPDATE_PREFERENCES_FAIL";
    static constexpr std::string_view EVENT_LOGIN_STUDENT = "EVENT_LOGIN_STUDENT";
    static constexpr std::string_view EVENT_LOGIN_STUDENT_FAIL = "EVENT_LOGIN_STUDENT_FAIL";
    // Course configuration.
    static constexpr std::string_view EVENT_SAVE_CONFIG_TABLE_SUCCESS = "EVENT_SAVE_CONFIG_TABLE_SUCCESS";
    static constexpr std::string_view EVENT_SAVE_CONFIG_TABLE_FAIL = "EVENT_SAVE_CONFIG_TABLE_FAIL";
    static constexpr std::string_view EVENT_GET_CONFIG_DATA = "EVENT_GET_CONFIG_DATA";
    static constexpr std::string_view EVENT_GET_CONFIG_DATA_FAIL = "EVENT_GET_CONFIG_DATA_FAIL";
    static constexpr std::string_view EVENT_GET_LESSON_PROBS = "EVENT_GET_LESSON_PROBS";
    static constexpr std::string_view EVENT_GET_LESSON_PROBS_FAIL = "EVENT_GET_LESSON_PROBS_FAIL";
    static constexpr std::string_view EVENT_GET_LESSON_COUNTS = "EVENT_GET_LESSON_COUNTS";
    static constexpr std::string_view EVENT_GET_LESSON_COUNTS_FAIL = "EVENT_GET_LESSON_COUNTS_FAIL";

    // The suffix of the file's name while the developer lock is on.
    static constexpr std::string_view LOCKED_SUFFIX = "-RENAMED";

    // What the account save reads of the model's state held in memory.
    struct AccountContext {
        // Ids of the students and the enrolments the accounts submodel holds.
        std::function<std::vector<int>()> heldStudentIds;
        std::function<std::vector<Subscription>()> heldSubscriptions;
        // The course record of the loaded course configuration; null while none is loaded.
        std::function<Course*()> loadedCourse;
    };

    explicit LocalDatabase(platform::Storage& storage);
    ~LocalDatabase() override;

    void setAccountContext(AccountContext context) { _accounts = std::move(context); }

    std::string getDBFileName() const override;
    void createTables() override;
    std::vector<std::string> allTables() const override;

    // Rows kept from a damaged file are the family's that made them. Once the
    // account's children are stored at a set-up: the rows of those children
    // from every owed copy go into the file, the others' leave it (kept, unsent,
    // in their copy), and a copy with nobody else's rows is owed no more.
    void claimRowsKeptFromDamagedFiles(Callback done);

    // ---- Lifecycle
    bool isLocked() const { return _renamed; }
    void lockDB(std::function<void()> onDone, std::function<void()> onError);
    void unlockDB(std::function<void()> onDone = {}, std::function<void()> onError = {});
    // Removes everything in the storage folder but the database files and
    // their journals, then announces EVENT_LOCAL_FILES_DELETED.
    void deleteLocalFiles();

    // ---- Key-value store
    void getKey(const std::string& key, bool highPriority = true);
    void getUserKeys(const std::string& userName);
    void setKey(const std::string& key, const std::string& value, bool highPriority = true);

    // ---- Grades
    void saveGrade(const Grade& grade);
    void saveLessonGrades(const std::vector<Grade>& grades);
    void saveQuizGrades(const std::vector<Grade>& grades);
    void getGradeData(int studentId);
    void getLessonGradeSyncInfo(int studentId);
    void getQuizGradeSyncInfo(int studentId);
    void getAllGradeTimestamps();
    void clearGradeData(bool withSketches);
    // Clearing a student's lessons happens on the server only.
    void clearLessons(int studentId) {}

    // ---- Answers and views
    // A row already holding the answer's key stays unless replace is set
    // (see AnswersTable); selectAnswerKey then shows whose row it is.
    void saveAnswer(const AnswerData& answer, bool replace = false);
    // The row of the answer's key: {"answer", "trynumber", "correct"} in lastAnswerResult.
    void selectAnswerKey(const AnswerData& answer, Callback callback);
    // Counts a refusal of the server; callback(count) with the new count, 0 on a failure.
    void countAnswerRefusal(const AnswerData& answer, const std::string& reason, std::function<void(int)> callback);
    // Moves the answer's row to the time (its count of refusals goes), then
    // reads the row holding the new key as selectAnswerKey does: the moved
    // one, another that held the key already, or none when the answer had
    // left the queue.
    void moveAnswer(const AnswerData& answer, const std::string& time, Callback callback);
    // The read-back and the removal match the answer's row alone: its try and its time.
    void selectAnswer(const AnswerData& answer);
    void deleteAnswer(const AnswerData& answer);
    // The same, reporting to the callback instead of events, so that overlapping
    // requests (a removal nobody waits for, then another) each hear their own outcome.
    void selectAnswer(const AnswerData& answer, Callback callback);
    void deleteAnswer(const AnswerData& answer, Callback callback);
    void getAllAnswers();
    // The first row of the latest answer read-back ({"answer": ...}); null when it found none.
    std::shared_ptr<const Json> lastAnswerResult() const;
    void saveView(const ViewsData& view);
    void deleteViewData(const ViewsData& view);
    void getAllViewsData();

    // ---- Sketches
    void getSketch(int subId, const std::string& lti);
    void updateSketch(const Sketch& sketch, bool queueForUpload = false);
    // The same, reporting to the callback instead of events (a sketch stored
    // by the synchronisation must not answer a pending save of the student's).
    void updateSketch(const Sketch& sketch, bool queueForUpload, Callback callback);
    void getSketchSyncInfo(int studentId);
    void deleteSketchFromQueue(const Sketch& sketch);
    void getSketchQueueForStudent(int studentId);

    // ---- Log records and reader data
    void saveLog(const LogData& log);
    void getFirstLog();
    void deleteLog(const std::string& id);
    void saveEBook(const std::string& userID, const std::string& data, double syncID);
    void loadEBook(const std::string& userID);

    // ---- Accounts
    void saveSubsAndStudentsServerResponse(const Json& reply, std::string_view eventNameSuccess,
        std::string_view eventNameFail);
    void saveDownloadSubscriptionsResponse(const Json& reply);
    void getSubscriptionData();
    void getParentId();
    void saveStudentsOnDevice(const std::vector<StudentSubscription>& students);
    void updatePreferences(int subscriptionId, const StudentSubscription& student);
    // The same, reporting to the callback once the row is written (no event).
    void updatePreferences(int subscriptionId, const StudentSubscription& student, Callback callback);
    // Rows of the matching students reduced to their id; a student whose
    // password was still stored in plain text gets it hashed now.
    void loginStudent(const std::string& userName, const std::string& password);

    // ---- Course configuration
    void rebuildConfigTables();
    void saveTable(const TableData& table);
    // The callback of a schema load: EVENT_VERIFY_CONFIG_TABLES_FAIL when a
    // configuration table is missing, else getCourseConfigData.
    void verifyConfigTables();
    void getCourseConfigData();
    // What getCourseConfigData reads: the course, its lessons, tests,
    // wallpapers, stickers and hint sounds, then the one-chance problems.
    std::vector<SQLiteStatement> courseConfigStatements() const;
    void getLessonProblemsData(const LessonInfoConfig& lesson);
    void getLessonCounts(const LessonInfo& entry);

    // The course-configuration tables in rebuild order.
    std::vector<const SQLiteTable*> configTables() const;
    // The user-data tables in creation order.
    std::vector<const SQLiteTable*> userDataTables() const;

protected:
    void eventCallResult(const std::string& successName, platform::SqlResult& result) override;
    // Whether the connection must be closed around a rename (Windows keeps open files from moving).
    virtual bool closesFileBeforeRename() const;
    // The accounts, grades and queued answers exist nowhere else until sent.
    bool keepsDamagedFileAside() const override { return true; }
    std::vector<const SQLiteTable*> tablesKeptFromDamagedFile() const override;

private:
    std::string lockedFileName() const { return getDBFileName() + std::string(LOCKED_SUFFIX); }
    // Closes the connection, moves the file, reopens "qv_PC.db" and reports.
    void renameWithClosedConnection(bool lock, std::function<void()> onDone, std::function<void()> onError);
    bool moveFile(bool lock);
    bool sparedByFileRemoval(const std::string& name) const;
    void claimRowsOf(const std::set<std::string>& children, Callback done);
    struct LoginCheck;
    // On the hashing thread: which of the rows match the typed password.
    static LoginCheck checkLogin(const std::shared_ptr<const Json>& rows, const std::string& typedPassword);
    // Back on the loop: the rehashes queued, the matches made the query result, the outcome announced.
    void finishLogin(const LoginCheck& check);
    // The save itself, once the students' passwords are hashed (in the order
    // of the reply's student objects).
    void saveAccountReply(const Json& reply, const std::vector<std::string>& hashedPasswords,
        std::string_view eventNameSuccess, std::string_view eventNameFail);
    // A stored hash kept by a save and the password the server replied; after
    // the check, the new hash in place of the password.
    struct PasswordCheck {
        int id = 0;
        std::string stored;
        std::string password;
    };
    // On the hashing thread: rehashes the kept hashes that no longer match or were made at other costs.
    void checkKeptPasswords(const std::vector<PasswordCheck>& checks);
    // One account save's passwords are settled: the sign-ins waiting for the last one go on.
    void accountSaveSettled();
    // Account saves whose passwords are not settled yet, and the sign-ins that wait for them.
    int _accountSaves = 0;
    std::vector<std::function<void()>> _waitingSignIns;

    AccountContext _accounts;
    bool _renamed = false;
    std::shared_ptr<const Json> _answerQueryResult;

    DeviceUsersTable _deviceUsers;
    StudentTable _student;
    ParentTable _parent;
    SubscriptionsTable _subscriptions;
    LssnGradeTable _lssnGrade;
    QuizGradeTable _quizGrade;
    // Runs a read of the answers queue; its rows become lastAnswerResult.
    void readAnswerRow(SQLiteStatement statement, Callback callback);

    AnswersTable _answers;
    AnswerRefusalsTable _answerRefusals;
    ViewsTable _views;
    SketchesTable _sketches;
    SketchesQTable _sketchesQ;
    LogTable _log;
    EbookTable _ebook;
    KeyValueStorageTable _keyValue;
    CourseTable _course;
    LessonTable _lesson;
    QuizTable _quiz;
    ProblemTypesPsTable _problemTypesPs;
    ProblemTypesLcTable _problemTypesLc;
    LssnProbTable _lssnProb;
    PraxProbTable _praxProb;
    QuizProbTable _quizProb;
    LectProbTable _lectProb;
    BonusProbTable _bonusProb;
    WallpaperTable _wallpaper;
    StickerTable _sticker;
    HintSoundTable _hintSound;
    // Hashes the students' passwords off the loop; last, so that it stops first.
    std::unique_ptr<platform::TaskThread> _hashing;
};

} // namespace qv
