/*
 * Keeps a course's local data in one SQLite file: accounts, grades, answers, sketches, logs,
 * key-value pairs and the course configuration. Most methods build statements through the table
 * objects and give them to the Database base class, which reports by event name or by callback;
 * rows are then read from the last query or the batch results. Account replies and sign-ins also
 * pass through a hashing thread, and sign-ins wait until account saves have settled. Start-up can
 * also take back rows from damaged files, and the file can be renamed for a lock.
 */
#include "model/sqlite/LocalDatabase.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "model/data/AnswerData.h"
#include "model/data/Grade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/LogData.h"
#include "model/data/Parent.h"
#include "model/data/Sketch.h"
#include "model/data/Student.h"
#include "model/data/StudentSubscription.h"
#include "model/data/TableData.h"
#include "model/data/ViewsData.h"
#include "model/sqlite/BatchQueryNames.h"
#include "model/sqlite/KeyValueStorageConstants.h"
#include "model/sqlite/StudentPassword.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/codec/Json.h"
#include "platform/device/DeviceInfo.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "utils/JsonNumber.h"

namespace qv {

using platform::SqlResult;
using Folder = platform::Storage::Folder;

namespace {

// Folds text alone, so the suffix must be given in lower case: "A.DB" ends with ".db", but nothing
// ends with ".DB".
bool endsWithNoCase(const std::string& text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        // Through unsigned char, because std::tolower is undefined for negative values, which a
        // plain char can hold for non-ASCII bytes.
        unsigned char a = static_cast<unsigned char>(text[text.size() - suffix.size() + i]);
        if (std::tolower(a) != static_cast<unsigned char>(suffix[i]))
            return false;
    }
    return true;
}

// Returns a pointer into object, valid while that Json lives unchanged. Null stands for a value
// that is no object, a missing key or a field that is not text.
const std::string* textField(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return nullptr;
    return &it->get_ref<const std::string&>();
}

} // namespace

LocalDatabase::LocalDatabase(platform::Storage& storage) : Database(storage) {}

LocalDatabase::~LocalDatabase() = default;

// One file per course, so two courses on a device do not share rows.
std::string LocalDatabase::getDBFileName() const { return "qv_" + Config::COURSE_ID + ".db"; }

// The tables createTables() makes at start. They hold what belongs to the users and are left alone
// when the configuration is rebuilt.
std::vector<const SQLiteTable*> LocalDatabase::userDataTables() const
{
    return {&_deviceUsers, &_student, &_parent, &_lssnGrade, &_quizGrade, &_keyValue, &_ebook, &_sketches,
        &_sketchesQ, &_subscriptions, &_log, &_answers, &_answerRefusals, &_views};
}

// The tables rebuildConfigTables() drops and makes again, so nothing that cannot be downloaded
// again belongs here. saveTable() accepts these names alone.
std::vector<const SQLiteTable*> LocalDatabase::configTables() const
{
    return {&_bonusProb, &_course, &_hintSound, &_lectProb, &_lesson, &_lssnProb, &_praxProb, &_problemTypesLc,
        &_problemTypesPs, &_quizProb, &_quiz, &_sticker, &_wallpaper};
}

// Holds the tables of both lists above in an order of its own. It is written out separately, so a
// table added to either list has to be added here too.
std::vector<std::string> LocalDatabase::allTables() const
{
    const SQLiteTable* order[] = {&_answers, &_answerRefusals, &_bonusProb, &_course, &_deviceUsers, &_ebook, &_hintSound, &_lectProb,
        &_lesson, &_keyValue, &_log, &_lssnGrade, &_lssnProb, &_parent, &_praxProb, &_problemTypesLc,
        &_problemTypesPs, &_quizGrade, &_quizProb, &_quiz, &_sketchesQ, &_sketches, &_sticker, &_student,
        &_subscriptions, &_views, &_wallpaper};
    std::vector<std::string> names;
    for (const auto* table : order)
        names.push_back(table->tableName());
    return names;
}

// Makes the user tables and their indexes. The configuration tables are not made here; on a new
// file verifyConfigTables() finds them missing and reports that.
void LocalDatabase::createTables()
{
    std::vector<SQLiteStatement> statements;
    for (const auto* table : userDataTables()) {
        statements.push_back(table->createStatement());
        for (const auto& index : table->indexes())
            statements.push_back(index.createStatement());
    }
    // A file made at this start, even one that takes rows of a damaged
    // file, is of this version: the version check would drop what it holds.
    if (!hadDBFileBeforeAppStarted() || resettingDB() || newAtThisStart())
        statements.push_back(_keyValue.insertOrIgnore(
            std::string(KeyValueStorageConstants::DATABASE_VERSION), std::string(Config::VERSION_BUILD)));
    // Cleared after the test above, which still needs the flag.
    setResettingDB(false);
    // Without kept rows the batch announces its own outcome. With them the outcome is announced by
    // hand below, once the rescue step has been recorded.
    auto kept = takeKeptRows();
    if (kept.empty()) {
        callBatch(std::move(statements), EVENT_DATABASE_INITIALIZED, EVENT_DATABASE_ERROR_INIT);
        return;
    }
    // The tables and the rows kept from a damaged file in one transaction:
    // a stop before its end leaves the copy owed and the file as it was.
    for (auto& row : kept)
        statements.push_back(std::move(row));
    // The callback may come after this object is gone. The watch tells it so, and nothing of this
    // may be touched before the check.
    LifeToken::Watch alive = lifeWatch();
    callbackCallInOneTransaction(std::move(statements), [this, alive](bool ok) {
        if (alive.expired())
            return;
        // Recorded before the announcement, so listeners that start work on the event find the
        // rescue already noted.
        if (ok)
            rescueStep(RescueStep::RowsWritten);
        announce(ok ? EVENT_DATABASE_INITIALIZED : EVENT_DATABASE_ERROR_INIT);
    });
}

std::vector<const SQLiteTable*> LocalDatabase::tablesKeptFromDamagedFile() const
{
    // The answer queue first; then what the device alone holds. The account,
    // the grades and the set-up's keys come again from the server.
    return {&_answers, &_answerRefusals, &_views, &_sketchesQ, &_sketches, &_ebook};
}

namespace {

// The column naming the child a kept table's row is of.
std::string_view ownerColumn(std::string_view table) { return table == "ebook" ? "userID" : "student_id"; }

// Brings an id to one text form whatever type the damaged file stored: the integer 42, the text
// "42" and the real 42.0 all give "42". Any other value gives empty text.
std::string ownerText(const platform::SqlValue& value)
{
    if (const auto* n = std::get_if<std::int64_t>(&value))
        return std::to_string(*n);
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* d = std::get_if<double>(&value))
        return std::to_string(static_cast<std::int64_t>(*d));
    return "";
}

} // namespace

// Settles which rows in owed copies of damaged files belong to this account: it reads the student
// ids, then claimRowsOf() does the writing. If the ids cannot be read, done gets false, nothing is
// changed and the copies stay owed.
void LocalDatabase::claimRowsKeptFromDamagedFiles(Callback done)
{
    if (owedCopies().empty()) {
        // Through later(), so done does not run inside this call when there is nothing to claim.
        later(0, [done] {
            if (done)
                done(true);
        });
        return;
    }
    LifeToken::Watch alive = lifeWatch();
    callbackCall({SQLiteStatement("SELECT id FROM " + _student.tableName())}, [this, alive, done](bool ok) {
        if (alive.expired())
            return;
        // The same text as the batch name given at the end of the call below; it picks out that
        // batch's results.
        auto results = getBatchQueryResults("claim owners");
        if (!ok || !results || results->empty()) {
            if (done)
                done(false);
            return;
        }
        std::set<std::string> children;
        if (const Json* rows = results->front().rows.get(); rows && rows->is_array())
            for (const auto& row : *rows)
                if (row.is_object() && !row.empty()) {
                    // The query selects id alone, so the row's first member is the id. Text is
                    // taken as it is because dump() would put quotes round it: 42 becomes 42, but
                    // "42" would keep its quotes and match no owner.
                    const Json& id = *row.begin();
                    children.insert(id.is_string() ? id.get<std::string>() : id.dump());
                }
        claimRowsOf(children, std::move(done));
    }, "claim owners");
}

// Gathers from each owed copy the rows of these children, adds the removal of foreign rows already
// taken in, and runs both in one transaction. The inserted rows belong to the children, so the
// removals that follow do not touch them.
void LocalDatabase::claimRowsOf(const std::set<std::string>& children, Callback done)
{
    std::vector<SQLiteStatement> statements;
    std::vector<std::string> claimed;
    for (const auto& copy : owedCopies()) {
        KeptRows kept = readKeptRows(copy, [&](std::string_view table, const std::vector<std::string>& columns,
                                               const std::vector<platform::SqlValue>& row) {
            // Finds the owner by column name, as the copy's own column order counts. A table
            // without that column gives no rows.
            auto at = std::find(columns.begin(), columns.end(), ownerColumn(table));
            return at != columns.end() && children.count(ownerText(row[at - columns.begin()])) > 0;
        });
        for (auto& insert : kept.inserts)
            statements.push_back(std::move(insert));
        // A copy with another family's rows stays owed, those rows in it alone.
        if (kept.everyRowKept)
            claimed.push_back(copy);
    }
    // Rows the start took before the account was known that are not this
    // family's: never sent from here, never shown.
    for (const auto* table : tablesKeptFromDamagedFile()) {
        // Compared as text, to fit ids stored as numbers or as text. Children 7 and 12 give "NOT
        // IN (?, ?)" with both ids bound. With no children the list is empty, which SQLite accepts
        // and which holds for every row, so all rows of these tables would go: the account's
        // students must be stored before a claim.
        SQLiteClause remove("DELETE FROM " + table->tableName() + " WHERE CAST(" + std::string(ownerColumn(table->tableName()))
            + " AS TEXT) NOT IN (");
        bool first = true;
        for (const auto& child : children) {
            remove.append(first ? "" : ", ");
            remove.appendParam(child, "?");
            first = false;
        }
        remove.append(")");
        statements.emplace_back(remove);
    }
    LifeToken::Watch alive = lifeWatch();
    callbackCallInOneTransaction(std::move(statements), [this, alive, claimed, done](bool ok) {
        if (alive.expired())
            return;
        if (ok)
            for (const auto& copy : claimed) {
                // After the transaction succeeded, not before: a copy marked done too early would
                // lose its rows if the write failed. After a failure the copies stay owed for
                // another try.
                rescueStep(RescueStep::CopyClaimed);
                markCopyDone(copy);
            }
        if (done)
            done(ok);
    });
}

// Keeps the rows of the event form of selectAnswer(), so that lastAnswerResult() serves it as well
// as the callback forms.
void LocalDatabase::eventCallResult(const std::string& successName, SqlResult& result)
{
    if (successName == EVENT_ANSWER_SELECT)
        _answerQueryResult = result.rows;
}

// ---- Developer lock

bool LocalDatabase::closesFileBeforeRename() const
{
    // Windows refuses to rename a file that is open in the ordinary way, while on the other
    // systems an open handle stays with the moved file.
    return platform::DeviceInfo::osName().find("Windows") != std::string::npos;
}

// Swaps the database file between its own name and the locked one. On failure it logs, returns
// false and leaves _renamed as it was.
bool LocalDatabase::moveFile(bool lock)
{
    std::string from = lock ? getDBFileName() : lockedFileName();
    std::string to = lock ? lockedFileName() : getDBFileName();
    platform::FileResult moved = storage().move(Folder::Storage, from, Folder::Storage, to);
    if (!moved.ok) {
        Debug::msg(std::string(lock ? " – LocalDatabase.lockDB: Lock error " : " – LocalDatabase.unlockDB: Unlock error ") +
            moved.message);
        return false;
    }
    // sparedByFileRemoval() relies on this flag to know that the locked name is the live database.
    _renamed = lock;
    return true;
}

// Without the close, onDone or onError runs before this call returns; on the other path it comes
// after the connection has closed and, as a rule, opened again. Callers must cope with both.
void LocalDatabase::lockDB(std::function<void()> onDone, std::function<void()> onError)
{
    if (closesFileBeforeRename()) {
        renameWithClosedConnection(true, std::move(onDone), std::move(onError));
        return;
    }
    // The open connection goes on working on the moved file.
    if (moveFile(true)) {
        if (onDone)
            onDone();
    } else if (onError) {
        onError();
    }
}

// The reverse of lockDB(), with the same two paths and the same timing of the callbacks.
void LocalDatabase::unlockDB(std::function<void()> onDone, std::function<void()> onError)
{
    if (closesFileBeforeRename()) {
        renameWithClosedConnection(false, std::move(onDone), std::move(onError));
        return;
    }
    if (moveFile(false)) {
        if (onDone)
            onDone();
    } else if (onError) {
        onError();
    }
}

void LocalDatabase::renameWithClosedConnection(bool lock, std::function<void()> onDone, std::function<void()> onError)
{
    // The rename waits for the close to finish, since the file is still held until then.
    connection().close([this, lock, onDone, onError] {
        bool moved = moveFile(lock);
        // Held back until the connection is open again, so a caller told of success can query at
        // once.
        auto report = [moved, onDone, onError] {
            if (moved && onDone)
                onDone();
            else if (!moved && onError)
                onError();
        };
        // At shutdown nothing will use the connection again, so the outcome is told without
        // reopening.
        if (appShuttingDown()) {
            report();
            return;
        }
        // Reopening under the database's own name creates an empty file while the lock is on.
        openConnection(report, [onError](const platform::SqlError&) {
            if (onError)
                onError();
        });
    });
    // The statement in flight lost its outcome with the connection.
    failStatementInFlight("DB CALL FAIL: the connection was closed for a rename");
}

// ---- Removal of local files

bool LocalDatabase::sparedByFileRemoval(const std::string& name) const
{
    // Database files, and the journals SQLite keeps beside open ones.
    for (std::string_view suffix : {".db", ".db-wal", ".db-shm", ".db-journal"})
        if (endsWithNoCase(name, suffix))
            return true;
    // While locked, the database and its journals go under the locked name, which the endings
    // above need not cover. Here the name has to match exactly, letter case included.
    if (_renamed) {
        std::string locked = lockedFileName();
        for (std::string_view companion : {"", "-wal", "-shm", "-journal"})
            if (name == locked + std::string(companion))
                return true;
    }
    return false;
}

// Empties the storage folder except for database files and announces EVENT_LOCAL_FILES_DELETED
// once at the end. Failed removals are logged and do not hold the event back, so it means that the
// work is over, not that each file is gone.
void LocalDatabase::deleteLocalFiles()
{
    struct Progress {
        // Number of entries listed.
        size_t entries = 0;
        // Entries whose timer has run, whether they were spared or their removal was started.
        size_t handled = 0;
        // Removals started whose callback has not come yet.
        size_t running = 0;
        bool announced = false;
    };
    // Shared, because the timers and removal callbacks use it long after this function has
    // returned.
    auto progress = std::make_shared<Progress>();
    LifeToken::Watch alive = lifeWatch();
    auto finishIfDone = [this, progress] {
        // Both tests are needed: with three entries, the first may be gone (handled 1, running 0)
        // before the second timer runs, and the last timer may run (handled 3) while a removal is
        // still out.
        if (!progress->announced && progress->handled == progress->entries && progress->running == 0) {
            progress->announced = true;
            announce(QVEvents::EVENT_LOCAL_FILES_DELETED);
        }
    };
    storage().list(Folder::Storage, ".", [this, alive, progress, finishIfDone](const platform::FileResult& listed,
                                               std::vector<platform::DirEntry> entries) {
        if (alive.expired())
            return;
        if (!listed.ok) {
            Debug::msg("File deletion error: " + listed.message + " " +
                storage().nativePath(Folder::Storage, ".").value_or(""));
            // A failed listing counts as an empty folder, so the event still comes.
            entries.clear();
        }
        progress->entries = entries.size();
        finishIfDone();
        for (size_t i = 0; i < entries.size(); ++i) {
            // One entry per millisecond: a large folder does not start every removal in one turn.
            later(static_cast<int64_t>(i), [this, alive, progress, finishIfDone, entry = entries[i]] {
                ++progress->handled;
                // A directory is removed even if its name ends in ".db"; the exception is for
                // files.
                if (!entry.isDirectory && sparedByFileRemoval(entry.name)) {
                    finishIfDone();
                    return;
                }
                // Counted before the removal starts, so a callback made within the call does not
                // bring the number below zero.
                ++progress->running;
                auto done = [this, alive, progress, finishIfDone, name = entry.name](
                                const platform::FileResult& removed) {
                    if (alive.expired())
                        return;
                    if (!removed.ok)
                        Debug::msg("File deletion error: " + removed.message + " " +
                            storage().nativePath(Folder::Storage, name).value_or(name));
                    --progress->running;
                    finishIfDone();
                };
                if (entry.isDirectory)
                    storage().deleteDirectory(Folder::Storage, entry.name, done);
                else
                    storage().deleteFile(Folder::Storage, entry.name, done);
            });
        }
    });
}

// ---- Key-value store

void LocalDatabase::getKey(const std::string& key, bool highPriority)
{
    call(_keyValue.selectUsingKey(key), EVENT_GET_KEY, EVENT_GET_KEY_FAIL, highPriority);
}

// Reads the keys of one student, stored as user name, "@" and key.
void LocalDatabase::getUserKeys(const std::string& userName)
{
    call(_keyValue.selectUsingUsername(userName), EVENT_GET_USER_KEYS, EVENT_GET_USER_KEYS_FAIL);
}

void LocalDatabase::setKey(const std::string& key, const std::string& value, bool highPriority)
{
    call(_keyValue.insertOrReplace(key, value), EVENT_SET_KEY, EVENT_SET_KEY_FAIL, highPriority);
}

// ---- Grades

void LocalDatabase::saveGrade(const Grade& grade)
{
    // Lesson and quiz grades lie in separate tables but share these events.
    call(grade.isQuiz ? _quizGrade.insertUsingObject(grade) : _lssnGrade.insertUsingObject(grade), EVENT_SAVE_GRADE,
        EVENT_SAVE_GRADE_FAIL);
}

// One batch for the whole list, so the caller gets one event instead of one per grade.
void LocalDatabase::saveLessonGrades(const std::vector<Grade>& grades)
{
    std::vector<SQLiteStatement> statements;
    for (const auto& grade : grades)
        statements.push_back(_lssnGrade.insertUsingObject(grade));
    callBatch(std::move(statements), EVENT_SAVE_LSSNGRADES, EVENT_SAVE_LSSNGRADES_FAIL);
}

void LocalDatabase::saveQuizGrades(const std::vector<Grade>& grades)
{
    std::vector<SQLiteStatement> statements;
    for (const auto& grade : grades)
        statements.push_back(_quizGrade.insertUsingObject(grade));
    callBatch(std::move(statements), EVENT_SAVE_QUIZGRADES, EVENT_SAVE_QUIZGRADES_FAIL);
}

// The batch results come in this order: lesson grades, then quiz grades. The batch name lets the
// reader ask for these results.
void LocalDatabase::getGradeData(int studentId)
{
    callBatch({_lssnGrade.selectUsingStudent(studentId), _quizGrade.selectUsingStudent(studentId)},
        EVENT_GET_GRADE_DATA, EVENT_GET_GRADE_DATA_FAIL, std::string(BatchQueryNames::GET_GRADE_DATA));
}

void LocalDatabase::getLessonGradeSyncInfo(int studentId)
{
    call(_lssnGrade.selectSyncInfo(studentId), EVENT_GET_LESSON_GRADE_SYNC_INFO, EVENT_GET_LESSON_GRADE_SYNC_INFO_FAIL);
}

void LocalDatabase::getQuizGradeSyncInfo(int studentId)
{
    call(_quizGrade.selectSyncInfo(studentId), EVENT_GET_QUIZ_GRADE_SYNC_INFO, EVENT_GET_QUIZ_GRADE_SYNC_INFO_FAIL);
}

// Covers all students, with the lesson grades' timestamps first and the quiz grades' second.
void LocalDatabase::getAllGradeTimestamps()
{
    callBatch({_lssnGrade.selectTimestamps(), _quizGrade.selectTimestamps()}, EVENT_GET_ALL_GRADE_TIMESTAMPS,
        EVENT_GET_ALL_GRADE_TIMESTAMPS_FAIL, std::string(BatchQueryNames::GET_ALL_GRADE_TIMESTAMPS));
}

void LocalDatabase::clearGradeData(bool withSketches)
{
    std::vector<SQLiteStatement> statements{_lssnGrade.remove(), _quizGrade.remove()};
    if (withSketches)
        statements.push_back(_sketches.remove());
    callBatch(std::move(statements), EVENT_WIPE_GRADE_TABLES, EVENT_WIPE_GRADE_TABLES_FAIL);
}

// ---- Answers and views

void LocalDatabase::saveAnswer(const AnswerData& answer, bool replace)
{
    // Both ways of writing report the same events, so a listener cannot tell a replaced answer
    // from a new one.
    call(replace ? _answers.replaceUsingObject(answer) : _answers.insertUsingObject(answer), EVENT_ANSWER_SAVED,
        EVENT_ANSWER_SAVE_FAIL);
}

// The row found is read with lastAnswerResult() from within the callback, as for the other
// callback reads.
void LocalDatabase::selectAnswerKey(const AnswerData& answer, Callback callback)
{
    readAnswerRow(_answers.selectKey(answer), std::move(callback));
}

// Counts one more refusal of this answer and gives the callback the count the statement returns.
void LocalDatabase::countAnswerRefusal(const AnswerData& answer, const std::string& reason,
    std::function<void(int)> callback)
{
    call(_answerRefusals.countRefusal(answer, reason), [this, callback = std::move(callback)](bool ok) {
        // Stays 0 when the call fails, no row comes back or the count is not a usable integer, so
        // 0 means that no count is known.
        int count = 0;
        const auto& rows = getLastQuery().rows;
        if (ok && rows && rows->is_array() && !rows->empty()) {
            const Json& row = (*rows)[0];
            if (row.is_object() && row.contains("refusals") && row["refusals"].is_number_integer())
                count = JsonNumber::inRange(row["refusals"], 0).value_or(0);
        }
        if (callback)
            callback(count);
    });
}

void LocalDatabase::moveAnswer(const AnswerData& answer, const std::string& time, Callback callback)
{
    // The same answer under the new time. It is needed to find the row again after the move, as
    // the old object no longer matches it.
    AnswerData moved(answer.student_id(), answer.sub_id(), answer.problem_set(), answer.problem(), answer.answer(),
        answer.correct(), answer.trynumber(), time, answer.datestarted());
    // Works in order: move the row, drop the refusals counted for the old time, then read the row
    // back. After a good move, the callback's flag is that of the final read, and
    // lastAnswerResult() then gives the moved row.
    call(_answers.moveUsingObject(answer, time), [this, answer, moved, callback = std::move(callback)](bool ok) {
        if (!ok) {
            if (callback)
                callback(false);
            return;
        }
        // The empty callback means that nobody waits for this outcome; a failure here does not
        // undo the move.
        call(_answerRefusals.removeUsingObject(answer), Callback{});
        readAnswerRow(_answers.selectKey(moved), callback);
    });
}

// Asks with high priority; the rows are caught in eventCallResult() when the event's result
// arrives.
void LocalDatabase::selectAnswer(const AnswerData& answer)
{
    call(_answers.selectOne(answer), EVENT_ANSWER_SELECT, EVENT_ANSWER_SELECT_FAIL, true);
}

// The event reports the answer's removal alone; the refusal count is removed in a second call
// whose outcome is not reported.
void LocalDatabase::deleteAnswer(const AnswerData& answer)
{
    call(_answers.removeUsingObject(answer), EVENT_ANSWER_DELETED, EVENT_ANSWER_DELETE_FAIL);
    call(_answerRefusals.removeUsingObject(answer), Callback{});
}

void LocalDatabase::selectAnswer(const AnswerData& answer, Callback callback)
{
    readAnswerRow(_answers.selectOne(answer), std::move(callback));
}

void LocalDatabase::readAnswerRow(SQLiteStatement statement, Callback callback)
{
    // A failure clears the kept result, so lastAnswerResult() cannot hand out the row of an
    // earlier answer as if it were this one.
    call(std::move(statement),
        [this, callback = std::move(callback)](bool ok) {
            // The statement completed last is this one until its outcome is delivered.
            _answerQueryResult = ok ? getLastQuery().rows : nullptr;
            if (callback)
                callback(ok);
        },
        true);
}

void LocalDatabase::deleteAnswer(const AnswerData& answer, Callback callback)
{
    call(_answers.removeUsingObject(answer), std::move(callback));
    // Its count of refusals goes with it (the answer was taken or is given up).
    call(_answerRefusals.removeUsingObject(answer), Callback{});
}

void LocalDatabase::getAllAnswers()
{
    // The refusals table supplies the condition on the answers table, so which answers are left
    // out is decided there and not here.
    call(_answers.selectToUpload(_answerRefusals.notKeptAside(_answers.tableName())), EVENT_ANSWER_GET_ALL,
        EVENT_ANSWER_GET_ALL_FAIL);
}

// Gives a copy of the first row, which stays valid when the next read replaces the kept result.
// Null means that the read failed or found no row.
std::shared_ptr<const Json> LocalDatabase::lastAnswerResult() const
{
    if (!_answerQueryResult || !_answerQueryResult->is_array() || _answerQueryResult->empty())
        return nullptr;
    return std::make_shared<const Json>((*_answerQueryResult)[0]);
}

void LocalDatabase::saveView(const ViewsData& view)
{
    call(_views.insertUsingObject(view), EVENT_VIEWS_DATA_SAVED, EVENT_VIEWS_DATA_SAVE_FAIL);
}

void LocalDatabase::deleteViewData(const ViewsData& view)
{
    call(_views.removeUsingObject(view), EVENT_VIEWS_DATA_DELETED, EVENT_VIEWS_DATA_DELETE_FAIL);
}

void LocalDatabase::getAllViewsData() { call(_views.select(), EVENT_VIEWS_DATA_GET_ALL, EVENT_VIEWS_DATA_GET_ALL_FAIL); }

// ---- Sketches

void LocalDatabase::getSketch(int subId, const std::string& lti)
{
    call(_sketches.selectOne(subId, lti), EVENT_GET_SKETCH, EVENT_GET_SKETCH_FAIL);
}

void LocalDatabase::updateSketch(const Sketch& sketch, bool queueForUpload)
{
    // Keyed data goes to two tables: the drawing to _sketches, and to the upload queue just the
    // student id and lti.
    std::vector<SQLiteStatement> statements{
        _sketches.insertOrReplace(sketch.sub_id, sketch.student_id, sketch.lti, sketch.as_time, sketch.sketchdata)};
    if (queueForUpload)
        statements.push_back(_sketchesQ.insertOrReplace(sketch.student_id, sketch.lti));
    callBatch(std::move(statements), EVENT_SKETCH_UPDATED, EVENT_SKETCH_UPDATE_FAIL);
}

// Writes the same rows as the form above but reports to the callback instead of by event.
void LocalDatabase::updateSketch(const Sketch& sketch, bool queueForUpload, Callback callback)
{
    std::vector<SQLiteStatement> statements{
        _sketches.insertOrReplace(sketch.sub_id, sketch.student_id, sketch.lti, sketch.as_time, sketch.sketchdata)};
    if (queueForUpload)
        statements.push_back(_sketchesQ.insertOrReplace(sketch.student_id, sketch.lti));
    callbackCall(std::move(statements), std::move(callback));
}

void LocalDatabase::getSketchSyncInfo(int studentId)
{
    call(_sketches.selectSyncInfo(studentId), EVENT_GET_SKETCH_SYNC_INFO, EVENT_GET_SKETCH_SYNC_INFO_FAIL);
}

// Takes the sketch off the upload queue; the drawing itself stays in _sketches.
void LocalDatabase::deleteSketchFromQueue(const Sketch& sketch)
{
    call(_sketchesQ.removeUsingObject(sketch), EVENT_SKETCHQ_DELETE, EVENT_SKETCHQ_DELETE_FAIL);
}

void LocalDatabase::getSketchQueueForStudent(int studentId)
{
    call(_sketchesQ.selectOne(studentId), EVENT_GET_SKETCHQ, EVENT_GET_SKETCHQ_FAIL);
}

// ---- Log records and reader data

void LocalDatabase::saveLog(const LogData& log)
{
    call(_log.insertUsingObject(log), EVENT_LOG_SAVE, EVENT_LOG_SAVE_FAIL);
}

void LocalDatabase::getFirstLog() { call(_log.selectUsingFirstId(), EVENT_GET_FIRST_LOG, EVENT_GET_FIRST_LOG_FAIL); }

void LocalDatabase::deleteLog(const std::string& id)
{
    call(_log.removeUsingId(id), EVENT_DELETE_LOG, EVENT_DELETE_LOG_FAIL);
}

void LocalDatabase::saveEBook(const std::string& userID, const std::string& data, double syncID)
{
    call(_ebook.insertUsingValues(userID, data, syncID), EVENT_EBOOK_UPDATED, EVENT_EBOOK_UPDATED_FAIL);
}

void LocalDatabase::loadEBook(const std::string& userID)
{
    call(_ebook.selectUsingUserID(userID), EVENT_EBOOK_LOADED, EVENT_EBOOK_LOADED_FAIL);
}

// ---- Accounts

void LocalDatabase::saveSubsAndStudentsServerResponse(const Json& reply, std::string_view eventNameSuccess,
    std::string_view eventNameFail)
{
    // A password hash is slow on purpose (a tenth of a second or more and
    // 64 MiB each), and the account download runs at every start-up. A
    // student whose row already holds a hashed password keeps it in the save,
    // so the save does not wait for a hash; whether it still matches the
    // replied password is checked on the hashing thread afterwards, and a
    // changed one is rehashed then. Only passwords with no stored hash (a new
    // student, a plain-text row) are hashed before the save, on that thread.
    // Saves go in the order their replies came.
    std::vector<std::pair<int, std::string>> students; // id, password as replied
    // The flag has to be the boolean true; a number or text does not count. Otherwise the student
    // list stays empty, and the reply still goes on to saveAccountReply().
    const bool success = reply.is_object() && reply.contains("success") && reply["success"].is_boolean() &&
        reply["success"].get<bool>();
    if (success && reply.contains("data") && reply["data"].is_object() && reply["data"].contains("students") &&
        reply["data"]["students"].is_array())
        for (const auto& object : reply["data"]["students"]) {
            // saveAccountReply() must skip the same entries, because it pairs students and hashes
            // by position: a list of object, null, object yields two hashes, at 0 and 1.
            if (!object.is_object())
                continue;
            Student student;
            student.setFieldsAndConvertDatesFromObject(object);
            students.emplace_back(student.id, std::move(student.password));
        }
    // Made on first use, here or in loginStudent(). Both share the one thread, so their work
    // queues up in order.
    if (!_hashing)
        _hashing = std::make_unique<platform::TaskThread>(loop());
    // Lowered again in accountSaveSettled(). Each save has to reach that once, or sign-ins would
    // go on waiting.
    ++_accountSaves;
    // Captures copies, as it may run after the stored rows have been read, when the caller's reply
    // and event names may be gone.
    auto hashAndSave = [this, reply, students, success = std::string(eventNameSuccess),
                           fail = std::string(eventNameFail)](const std::map<int, std::string>& stored) {
        // One place per student; an empty text marks a password that still has to be hashed.
        std::vector<std::string> kept(students.size());
        std::vector<PasswordCheck> checks;
        for (size_t i = 0; i < students.size(); ++i)
            if (auto it = stored.find(students[i].first);
                it != stored.end() && StudentPassword::isStoredForm(it->second)) {
                // The stored form goes into the save unchanged, and the check afterwards compares
                // it with the replied password.
                kept[i] = it->second;
                checks.push_back({students[i].first, it->second, students[i].second});
            }
        // The first function runs on the hashing thread and works on its own copies alone; the
        // second receives the result and is the one that uses this object.
        _hashing->run<std::vector<std::string>>(
            [students, kept] {
                std::vector<std::string> hashed = kept;
                // A hash that fails stays empty, and saveAccountReply() then leaves that student's
                // row out.
                for (size_t i = 0; i < students.size(); ++i)
                    if (hashed[i].empty())
                        hashed[i] = StudentPassword::hash(students[i].second);
                return hashed;
            },
            [this, reply, success, fail, checks = std::move(checks)](std::vector<std::string> hashed) {
                // The save comes first: the check may issue an update that has to land after the
                // save's batch.
                saveAccountReply(reply, hashed, success, fail);
                checkKeptPasswords(checks);
            });
    };
    // With no students there is nothing to look up, but the reply still takes its turn on the
    // hashing thread, behind earlier ones.
    if (students.empty()) {
        hashAndSave({});
        return;
    }
    call(_student.select({"id", "password"}),
        [this, hashAndSave](bool ok) {
            // If the rows cannot be read the map stays empty, and all replied passwords are hashed
            // before the save.
            std::map<int, std::string> stored;
            if (auto rows = ok ? getQueryResult() : nullptr; rows && rows->is_array())
                for (const auto& row : *rows)
                    if (auto id = JsonNumber::member(row, "id"); id && row["id"].is_number_integer() &&
                        row.contains("password") && row["password"].is_string())
                        stored[*id] = row["password"].get<std::string>();
            hashAndSave(stored);
        });
}

// Finds kept hashes that no longer fit the replied password and replaces them. Both ways out lead
// to accountSaveSettled().
void LocalDatabase::checkKeptPasswords(const std::vector<PasswordCheck>& checks)
{
    _hashing->run<std::vector<PasswordCheck>>(
        [checks] {
            // In these entries password holds the new hash, while in checks it holds the password
            // as replied. If hashing fails the entry is left out and the stored hash stays.
            std::vector<PasswordCheck> changed;
            for (const auto& c : checks)
                if (StudentPassword::matches(c.stored, c.password) != StudentPassword::Match::Hashed)
                    if (std::string hashed = StudentPassword::hash(c.password); !hashed.empty())
                        changed.push_back({c.id, c.stored, std::move(hashed)});
            return changed;
        },
        [this](std::vector<PasswordCheck> changed) {
            if (changed.empty()) {
                accountSaveSettled();
                return;
            }
            // A batch of its own, so it runs after the save's batch; the new
            // hash replaces only the one the save kept: a later save or
            // sign-in that rewrote the row meanwhile wins.
            std::vector<SQLiteStatement> updates;
            for (const auto& c : changed)
                updates.push_back(
                    _student.update({SQLiteTable::getValueCondition("password", SQLiteValue::hidden(c.password))},
                        {SQLiteTable::getValueCondition("id", SQLiteValue(static_cast<std::int64_t>(c.id))),
                            SQLiteTable::getValueCondition("password", SQLiteValue::hidden(c.stored))}));
            // Settles whether or not the updates worked; a failure must not keep sign-ins waiting.
            callbackCall(std::move(updates), [this](bool) { accountSaveSettled(); });
        });
}

// Ends one account save. With two under way the first call brings the count to 1 and starts
// nothing; the second brings it to 0 and lets the waiting sign-ins go in the order they came.
void LocalDatabase::accountSaveSettled()
{
    // The list is taken out before it is walked, so a sign-in that has to wait again goes into the
    // fresh list and not into the one being walked.
    if (--_accountSaves == 0)
        for (auto& signIn : std::exchange(_waitingSignIns, {}))
            signIn();
}

// Turns a reply into one batch: course versions, parent, students, subscriptions and the parent
// key. hashedPasswords holds one entry for each student object of the reply, in the reply's order.
void LocalDatabase::saveAccountReply(const Json& reply, const std::vector<std::string>& hashedPasswords,
    std::string_view eventNameSuccess, std::string_view eventNameFail)
{
    std::vector<SQLiteStatement> statements;
    const bool success = reply.is_object() && reply.contains("success") && reply["success"].is_boolean() &&
        reply["success"].get<bool>();
    // Stays null for a refused or malformed reply, and then none of the account tables is touched.
    const Json* data = nullptr;
    if (success && reply.contains("data") && reply["data"].is_object())
        data = &reply["data"];

    if (data) {
        // Course versions, only while the course configuration is loaded.
        Course* course = _accounts.loadedCourse ? _accounts.loadedCourse() : nullptr;
        // The hook may be unset or give null; versions in the reply are then ignored.
        if (course && data->contains("courseData") && (*data)["courseData"].is_object()) {
            const Json& courseData = (*data)["courseData"];
            const std::string* minVersion = textField(courseData, "MinVersion");
            const std::string* newVersion = textField(courseData, "NewVersion");
            // A version the reply lacks keeps its held value: with "1.2" and "1.4" held and a
            // reply of NewVersion "1.5" alone, the pair becomes "1.2" and "1.5".
            std::string min = minVersion ? *minVersion : course->min_version;
            std::string max = newVersion ? *newVersion : course->new_version;
            if (min != course->min_version || max != course->new_version) {
                // The loaded course is changed at once, ahead of the batch, so a following reply
                // with the same versions adds no statement.
                course->min_version = min;
                course->new_version = max;
                statements.push_back(_course.updateVersions(*course));
            }
        }

        if (data->contains("parent") && (*data)["parent"].is_object()) {
            Parent parent;
            parent.setFieldsFromObject((*data)["parent"]);
            // A negative id counts as no parent, and nothing is stored.
            if (parent.id >= 0)
                statements.push_back(_parent.insertUsingObject(parent));
        }

        // A reply without a list leaves the held rows alone: it says nothing of them.
        if (data->contains("students") && (*data)["students"].is_array()) {
            // Ids named by the reply. Held students missing from it are removed below.
            std::set<int> replied;
            // Moves on once for each object entry, in step with how the passwords were collected.
            size_t hashedAt = 0;
            for (const auto& object : (*data)["students"]) {
                if (!object.is_object())
                    continue;
                Student student;
                student.setFieldsAndConvertDatesFromObject(object);
                // Noted before the password is tested: a student whose hash failed is not saved,
                // but counts as replied, so the row already held is not removed.
                replied.insert(student.id);
                student.password = hashedAt < hashedPasswords.size() ? hashedPasswords[hashedAt] : std::string();
                ++hashedAt;
                if (student.password.empty()) {
                    // Never store a row whose password would not be checked.
                    Debug::msg("Could not hash the password of student with id = " + std::to_string(student.id));
                    continue;
                }
                if (Config::TRACE_STUDENT_SUB_LOCAL_SAVES)
                    Debug::msg("Saving student with id = " + std::to_string(student.id));
                statements.push_back(_student.insertUsingObject(student));
            }
            // Held students 4 and 7 with a reply of 7 and 9 remove 4. Without the hook nothing is
            // held, so nothing is removed.
            for (int id : _accounts.heldStudentIds ? _accounts.heldStudentIds() : std::vector<int>{}) {
                if (replied.count(id))
                    continue;
                if (Config::TRACE_STUDENT_SUB_LOCAL_SAVES)
                    Debug::msg("Removing student with id: " + std::to_string(id));
                statements.push_back(_student.removeUsingId(id));
            }
        }

        if (data->contains("subscriptions") && (*data)["subscriptions"].is_array()) {
            // Read once and used twice: for the preferences handed to the parser and for finding
            // enrolments the reply no longer names.
            std::vector<Subscription> held = _accounts.heldSubscriptions ? _accounts.heldSubscriptions()
                                                                         : std::vector<Subscription>{};
            // Gives the parser the held sync mark and preferences of a subscription, or nothing
            // for one that is new to this device.
            auto heldPreferences = [&held](std::int32_t id) -> std::optional<DataContainer::HeldPreferences> {
                for (const auto& s : held)
                    if (s.id == id)
                        return DataContainer::HeldPreferences{s.app_sync, s.app_prefs};
                return std::nullopt;
            };
            std::set<int> replied;
            for (const auto& object : (*data)["subscriptions"]) {
                if (!object.is_object())
                    continue;
                Subscription subscription;
                subscription.setFieldsAndConvertDatesFromObject(object, heldPreferences);
                // Noted before the status test, so an enrolment marked deleted is not removed a
                // second time by the loop over the held ones.
                replied.insert(subscription.id);
                // The table keeps no status, so a deleted enrolment stored here
                // would come back as an open one: it goes instead.
                if (subscription.status == Subscription::STATUS_DELETED) {
                    statements.push_back(_subscriptions.removeUsingId(subscription.id));
                    continue;
                }
                if (Config::TRACE_STUDENT_SUB_LOCAL_SAVES)
                    Debug::msg("Saving subscription with id = " + std::to_string(subscription.id));
                statements.push_back(_subscriptions.insertUsingObject(subscription));
            }
            for (const auto& s : held) {
                if (replied.count(s.id))
                    continue;
                if (Config::TRACE_STUDENT_SUB_LOCAL_SAVES)
                    Debug::msg("Removing subscription with id: " + std::to_string(s.id));
                statements.push_back(_subscriptions.removeUsingId(s.id));
            }
        }
    }

    // A stored parent key is never replaced by an account save.
    if (const std::string* parentKey = textField(reply, "parentkey"); parentKey && !parentKey->empty())
        statements.push_back(_keyValue.insertOrIgnore(std::string(KeyValueStorageConstants::PARENTKEY), *parentKey));

    // Everything goes in one batch under the caller's event names, so one event covers the whole
    // reply.
    callBatch(std::move(statements), eventNameSuccess, eventNameFail);
}

void LocalDatabase::saveDownloadSubscriptionsResponse(const Json& reply)
{
    saveSubsAndStudentsServerResponse(reply, EVENT_DOWNLOAD_SUBS, EVENT_DOWNLOAD_SUBS_FAIL);
}

void LocalDatabase::getSubscriptionData()
{
    // The results come in this order: subscriptions, students, parent, active device users.
    callBatch({_subscriptions.select(), _student.select(), _parent.select(), _deviceUsers.selectActive()},
        EVENT_GET_SUBSCRIPTION_DATA, EVENT_GET_SUBSCRIPTION_DATA_FAIL,
        std::string(BatchQueryNames::GET_SUBSCRIPTION_DATA));
}

void LocalDatabase::getParentId() { call(_parent.select(), EVENT_GET_PARENT_ID, EVENT_GET_PARENT_ID_FAIL); }

void LocalDatabase::saveStudentsOnDevice(const std::vector<StudentSubscription>& students)
{
    // Nothing is announced for an empty list, so a caller must not wait for an event in that case.
    if (students.empty())
        return;
    std::vector<SQLiteStatement> statements;
    for (const auto& student : students)
        statements.push_back(_deviceUsers.insertOrReplace(student.id, student.onDevice));
    // One event for the whole list, however many students it holds.
    callBatch(std::move(statements), EVENT_SET_USERS_ON_DEVICE, EVENT_SET_USERS_ON_DEVICE_FAIL);
}

void LocalDatabase::updatePreferences(int subscriptionId, const StudentSubscription& student)
{
    // The row is picked by subscriptionId; student supplies just the raw preferences and their
    // sync mark.
    call(_subscriptions.updatePreferences(subscriptionId, student.preferencesRawData, student.prefSyncID),
        EVENT_UPDATE_PREFERENCES, EVENT_UPDATE_PREFERENCES_FAIL);
}

void LocalDatabase::updatePreferences(int subscriptionId, const StudentSubscription& student, Callback callback)
{
    call(_subscriptions.updatePreferences(subscriptionId, student.preferencesRawData, student.prefSyncID),
        std::move(callback));
}

// What the password check of a sign-in found: the matching students' ids,
// and the new stored forms of those whose password was kept in plain text.
struct LocalDatabase::LoginCheck {
    // One password to store in the current form. stored is the text the row held when it was
    // checked, and the update applies only while the row still holds it.
    struct Rehash {
        Json id;
        std::string stored;
        std::string hashed;
    };
    // Rows of the form {"id": ...} for the matching students. It starts as an empty array and
    // becomes the query result that listeners read.
    std::shared_ptr<Json> kept = std::make_shared<Json>(Json::array());
    std::vector<Rehash> rehashes;
};

void LocalDatabase::loginStudent(const std::string& userName, const std::string& password)
{
    // A sign-in reads the rows once the account saves under way have
    // settled their passwords, so a password changed on the server counts.
    if (_accountSaves > 0) {
        // Runs the whole sign-in again later, so the rows are read after the save and not before
        // it.
        _waitingSignIns.push_back([this, userName, password] { loginStudent(userName, password); });
        return;
    }
    // Checking a password is slow on purpose (a tenth of a second or more
    // each): the candidates' rows are checked on the hashing thread, after
    // any account save queued there, and the outcome is announced once done.
    call(_student.selectIdUsingLogin(userName),
        [this, password](bool ok) {
            if (!ok) {
                announce(EVENT_LOGIN_STUDENT_FAIL);
                return;
            }
            if (!_hashing)
                _hashing = std::make_unique<platform::TaskThread>(loop());
            // The rows are taken here, before the work is handed over, because the last query's
            // result may be replaced while the hashing thread is busy. checkLogin() is called
            // without this object.
            _hashing->run<LoginCheck>([rows = getQueryResult(), password] { return checkLogin(rows, password); },
                [this](LoginCheck check) { finishLogin(check); });
        },
        true);
}

// Compares the typed password with each candidate row and collects the ids that match. More than
// one row may match, and rows without an id are skipped; without rows the result is empty.
LocalDatabase::LoginCheck LocalDatabase::checkLogin(const std::shared_ptr<const Json>& rows,
    const std::string& typedPassword)
{
    LoginCheck check;
    if (!rows || !rows->is_array())
        return check;
    for (const auto& row : *rows) {
        if (!row.is_object() || !row.contains("id"))
            continue;
        std::string stored = row.contains("password") && row["password"].is_string()
            ? row["password"].get<std::string>()
            : std::string();
        StudentPassword::Match match = StudentPassword::matches(stored, typedPassword);
        if (match == StudentPassword::Match::None)
            continue;
        // Old forms still count as a match and are put down for rehashing. If the new hash fails,
        // the sign-in stands and the row keeps its old form.
        if (match == StudentPassword::Match::Legacy || match == StudentPassword::Match::Outdated)
            if (std::string hashed = StudentPassword::hash(typedPassword); !hashed.empty())
                check.rehashes.push_back({row["id"], stored, std::move(hashed)});
        // Passes on the id alone, so the password column does not reach the listeners.
        check.kept->push_back(Json{{"id", row["id"]}});
    }
    return check;
}

// Back from the hashing thread: stores new forms of old passwords, then presents the matching ids
// as if they were the result of a query.
void LocalDatabase::finishLogin(const LoginCheck& check)
{
    // Rehash at this sign-in, unless an account save rewrote the row meanwhile.
    for (const auto& r : check.rehashes)
        call(_student.update({SQLiteTable::getValueCondition("password", SQLiteValue::hidden(r.hashed))},
                 {SQLiteTable::getValueCondition("id", r.id.is_number_integer() ? SQLiteValue(r.id.get<std::int64_t>())
                                                                                : SQLiteValue(r.id.dump())),
                     SQLiteTable::getValueCondition("password", SQLiteValue::hidden(r.stored))}),
            "", "");
    platform::SqlResult result;
    // With no match the rows stay null and the event is the same. EVENT_LOGIN_STUDENT says that
    // the check was made; the rows say whether anyone matched, while the failure event stands for
    // a query that failed.
    if (!check.kept->empty())
        result.rows = check.kept;
    // Set before the announcement, because listeners read the ids from the last query result.
    setLastQueryResult(std::move(result));
    announce(EVENT_LOGIN_STUDENT);
}

// ---- Course configuration

void LocalDatabase::rebuildConfigTables()
{
    // Each table is dropped, made and indexed in that order; SQLite drops a table's indexes with
    // it, so they have to be made again. The outcome uses the same events as saveTable().
    std::vector<SQLiteStatement> statements;
    for (const auto* table : configTables()) {
        statements.push_back(table->dropStatement());
        statements.push_back(table->createStatement());
        for (const auto& index : table->indexes())
            statements.push_back(index.createStatement());
    }
    callBatch(std::move(statements), EVENT_SAVE_CONFIG_TABLE_SUCCESS, EVENT_SAVE_CONFIG_TABLE_FAIL);
}

void LocalDatabase::saveTable(const TableData& table)
{
    // Stays null when the name is not that of a configuration table; user tables cannot be written
    // this way.
    const SQLiteTable* target = nullptr;
    for (const auto* candidate : configTables())
        if (candidate->tableName() == table.tableName)
            target = candidate;
    std::vector<SQLiteStatement> statements;
    if (target) {
        statements.reserve(table.getRowCount());
        for (size_t i = 0; i < table.getRowCount(); ++i)
            statements.push_back(target->insertUsingRow(table.getRowAtIndex(i)));
    }
    // An unknown table and an empty one end alike: a log line and the success event, so a download
    // that saves table after table can go on.
    if (statements.empty()) {
        Debug::msg("no entries for downloaded table:" + table.tableName);
        announce(EVENT_SAVE_CONFIG_TABLE_SUCCESS);
        return;
    }
    // A table is downloaded again whole when its save fails, so its rows go in one transaction.
    callBatch(std::move(statements), EVENT_SAVE_CONFIG_TABLE_SUCCESS, EVENT_SAVE_CONFIG_TABLE_FAIL, "", true);
}

// Looks for each configuration table in the schema and stops at the first one missing. Without a
// schema all count as missing. If all are there it goes straight on to read the data, so success
// shows as the events of getCourseConfigData().
void LocalDatabase::verifyConfigTables()
{
    for (const auto* table : configTables()) {
        bool present = false;
        if (schema())
            for (const auto& t : schema()->tables)
                present = present || t.name == table->tableName();
        if (!present) {
            announce(QVEvents::EVENT_VERIFY_CONFIG_TABLES_FAIL);
            return;
        }
    }
    getCourseConfigData();
}

std::vector<SQLiteStatement> LocalDatabase::courseConfigStatements() const
{
    // The batch's results follow this order, so moving or inserting a statement changes what a
    // reader finds at each place.
    std::vector<SQLiteStatement> statements{_course.selectOne(), _lesson.selectAll(), _quiz.selectAll(),
        _wallpaper.select(), _sticker.select(), _hintSound.select(), _quizProb.selectIfOneChance(_problemTypesPs),
        _praxProb.selectIfOneChance(_problemTypesPs), _lssnProb.selectIfOneChance(_problemTypesPs)};
    // The course data fills its records from the rows as they are read.
    for (auto& statement : statements)
        statement.withRowForm(platform::SqlRowForm::Table);
    return statements;
}

void LocalDatabase::getCourseConfigData()
{
    callBatch(courseConfigStatements(), EVENT_GET_CONFIG_DATA, EVENT_GET_CONFIG_DATA_FAIL,
        std::string(BatchQueryNames::GET_CONFIG_DATA));
}

void LocalDatabase::getLessonProblemsData(const LessonInfoConfig& lesson)
{
    std::vector<SQLiteStatement> statements;
    if (lesson.isQuiz) {
        // Two results for a quiz: its problems, then its own row.
        statements = {_quizProb.selectAllForSet(lesson.qnum, _problemTypesPs), _quiz.selectUsingPrimaryKey(lesson.qnum)};
    } else {
        // For a lesson the results are practice, lesson and lecture problems, then the lesson's
        // row.
        statements = {_praxProb.selectAllForSet(lesson.lnum, _problemTypesPs),
            _lssnProb.selectAllForSet(lesson.lnum, _problemTypesPs),
            _lectProb.selectAllForSet(lesson.lnum, _problemTypesLc), _lesson.selectUsingPrimaryKey(lesson.lnum)};
        // The bonus round is added last, so the four results before it keep their places whether
        // or not there is one.
        if (lesson.hasBonus())
            statements.push_back(_bonusProb.selectUsingRoundNumber(lesson.thenbonus));
    }
    callBatch(std::move(statements), EVENT_GET_LESSON_PROBS, EVENT_GET_LESSON_PROBS_FAIL,
        std::string(BatchQueryNames::GET_LESSON_PROBS));
}

void LocalDatabase::getLessonCounts(const LessonInfo& entry)
{
    int n = static_cast<int>(entry.id);
    std::vector<SQLiteStatement> statements;
    // A quiz gives two results, a count and a hint check. Any other type gives five: three counts,
    // then the hint checks for practice and lesson problems; lecture problems have no hint check.
    if (entry.type == LessonInfo::QUIZTYPE)
        statements = {_quizProb.selectCountForSet(n), _quizProb.selectIfHint(n)};
    else
        statements = {_praxProb.selectCountForSet(n), _lssnProb.selectCountForSet(n), _lectProb.selectCountForSet(n),
            _praxProb.selectIfHint(n), _lssnProb.selectIfHint(n)};
    callBatch(std::move(statements), EVENT_GET_LESSON_COUNTS, EVENT_GET_LESSON_COUNTS_FAIL,
        std::string(BatchQueryNames::LESSON_COUNTS));
}

} // namespace qv
