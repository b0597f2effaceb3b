/*
 * Checks how LocalDatabase manages its file as a whole: creating, rebuilding, wiping and resetting
 * tables, deleting other local files, and moving the database aside under a lock. A test starts an
 * operation, waits for its event or callback, and then inspects the file through raw SQL or the
 * folder through the file system, so the verdict does not rest on the class's own reads. Table
 * definitions are compared as text, which is why declared statements first pass through
 * storedForm. The reset flag links several tests: it must be set before createTables for the
 * current version to be written over a wiped or reset database.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "LocalDatabaseTestSupport.h"
#include "constants/QVEvents.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "model/sqlite/KeyValueStorageConstants.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/sqlite/QueriesDL.h"
#include "platform/codec/Json.h"

using namespace qv;

namespace {

// The stored form of a create statement: SQLite keeps the text without
// "IF NOT EXISTS" and without the closing semicolon.
std::string storedForm(std::string text)
{
    // The trailing space is part of the searched text, so "CREATE TABLE IF NOT EXISTS x" becomes
    // "CREATE TABLE x" with one space. Only the first occurrence is removed, and a text without it
    // passes unchanged.
    const std::string ifNotExists = "IF NOT EXISTS ";
    if (auto at = text.find(ifNotExists); at != std::string::npos)
        text.erase(at, ifNotExists.size());
    // back() is undefined on an empty string, so emptiness is tested first.
    if (!text.empty() && text.back() == ';')
        text.pop_back();
    return text;
}

// The order matters: it is compared with the creation order as well as, turned into a set, with
// the names in the file. A new table has to be entered at its place.
const std::vector<std::string> kUserDataTables = {"deviceusers", "student", "parent", "lssngrade", "quizgrade",
    "keyvaluestorage", "ebook", "sketches", "sketchesQ", "subscriptions", "log", "answers", "answer_refusals", "views"};
// These tables do not exist after a plain start. They appear only once rebuildConfigTables has
// run, and this order is checked too.
const std::vector<std::string> kConfigTables = {"bonusprob", "course", "hintsound", "lectprob", "lesson", "lssnprob",
    "praxprob", "problemtypes_lc", "problemtypes_ps", "quizprob", "quiz", "sticker", "wallpaper"};

class LocalDatabaseTest : public testsupport::CourseDatabaseFixture {
protected:
    // Table names of the file, sorted.
    std::set<std::string> tableNames(sqlite3* on)
    {
        std::set<std::string> names;
        // SQLite joins all names into one text. Over no rows group_concat gives NULL, which
        // arrives here as the word "NULL" and must not be taken for a table name.
        std::string listed = rawQuery(on, "SELECT group_concat(name, ',') FROM sqlite_master WHERE type = 'table'");
        size_t start = 0;
        while (!listed.empty() && listed != "NULL") {
            size_t comma = listed.find(',', start);
            // For "quiz,lesson" the first pass takes 4 characters and moves start to 5. The second
            // finds no comma, and the then huge length is cut by substr to the rest, "lesson",
            // before the loop ends.
            names.insert(listed.substr(start, comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        return names;
    }

    // Compares the file's stored definition of each table and of its indexes
    // with the table's own statements.
    void expectTablesAsDeclared(sqlite3* on, const std::vector<const SQLiteTable*>& tables)
    {
        for (const auto* table : tables) {
            const std::string& name = table->tableName();
            // The comparison is by exact text, so even a difference in spacing or column order
            // counts as a mismatch.
            EXPECT_EQ(rawQuery(on, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '" + name + "'"),
                storedForm(table->createStatement().sql()))
                << name;
            // Several index statements are joined by semicolons, the form in which rawQuery
            // returns several rows. A table without declared indexes expects an empty text.
            std::string expectedIndexes;
            for (const auto& index : table->indexes())
                expectedIndexes += (expectedIndexes.empty() ? "" : ";") + storedForm(index.createStatement().sql());
            // Indexes that SQLite makes by itself for keys have no SQL text and are skipped.
            // Ordering by rowid gives the order of creation, which must match the declared order.
            EXPECT_EQ(rawQuery(on, "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = '" + name +
                                       "' AND sql IS NOT NULL ORDER BY rowid"),
                expectedIndexes)
                << name;
        }
    }
};

TEST_F(LocalDatabaseTest, aFreshStartCreatesBothFilesWithAllTheirTables)
{
    openDatabase();
    // The second database uses the same storage folder but its own file, so equal table names such
    // as "lesson" do not clash.
    DownloadsDatabase downloads(*storage);
    initAndWait(downloads);
    ASSERT_TRUE(std::filesystem::exists(storagePath("qv_PC.db")));
    ASSERT_TRUE(std::filesystem::exists(storagePath("downloads.db")));
    EXPECT_FALSE(db->hadDBFileBeforeAppStarted());

    // The course file: the thirteen user-data tables and nothing else yet.
    EXPECT_EQ(tableNames(raw()), std::set<std::string>(kUserDataTables.begin(), kUserDataTables.end()));
    // The set comparison above ignores order, so the names are collected once more in sequence.
    std::vector<std::string> created;
    for (const auto* table : db->userDataTables())
        created.push_back(table->tableName());
    EXPECT_EQ(created, kUserDataTables) << "creation order";
    expectTablesAsDeclared(raw(), db->userDataTables());
    EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"), "6");
    // A first start stores the current version without the reset flag having been set.
    EXPECT_EQ(sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'DATABASE_VERSION'"), "4.0.889");

    // The download-status file: its seven tables exactly as their texts create them.
    sqlite3* dl = rawConnection("downloads.db");
    // The inner query sorts by rowid before the texts are joined, so the order of creation is
    // compared along with the definitions.
    EXPECT_EQ(rawQuery(dl, "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master WHERE type = "
                           "'table' ORDER BY rowid)"),
        [] {
            std::string all;
            for (auto text : QueriesDL::CREATE_TABLES)
                all += (all.empty() ? "" : ";") + storedForm(std::string(text));
            return all;
        }());
    EXPECT_EQ(tableNames(dl),
        (std::set<std::string>{"ebookpages", "lesson", "quiz", "wallpaper", "sticker", "content", "congrats"}));
}

TEST_F(LocalDatabaseTest, rebuildingTheConfigurationTablesCreatesThemAsDeclared)
{
    openDatabase();
    // The old table has the same name but another column. If the rebuild only created missing
    // tables, this one would stay and the definition check would fail.
    sql("CREATE TABLE lesson (old)");
    sql("INSERT INTO lesson VALUES ('stale')");
    ASSERT_EQ(outcomeOf(*db, {LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS, LocalDatabase::EVENT_SAVE_CONFIG_TABLE_FAIL},
                  [&] { db->rebuildConfigTables(); }),
        LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS);

    std::vector<std::string> rebuilt;
    for (const auto* table : db->configTables())
        rebuilt.push_back(table->tableName());
    EXPECT_EQ(rebuilt, kConfigTables) << "rebuild order";
    std::set<std::string> all(kUserDataTables.begin(), kUserDataTables.end());
    all.insert(kConfigTables.begin(), kConfigTables.end());
    EXPECT_EQ(tableNames(raw()), all);
    expectTablesAsDeclared(raw(), db->configTables());
    // The check above compares the tables with their own declarations and would follow any change
    // made there. This literal text pins one definition independently.
    EXPECT_EQ(sql("SELECT sql FROM sqlite_master WHERE name = 'course'"),
        "CREATE TABLE course (id INTEGER NOT NULL, name TEXT, abbr TEXT, lti TEXT, chapters INTEGER, lessoncount "
        "INTEGER, quizcount INTEGER, bonuscount INTEGER, workload REAL, testbook INTEGER, min_version TEXT, "
        "new_version TEXT, appendix TEXT, PRIMARY KEY (id))");
    // The user-data tables account for 6 named indexes, as in the fresh start, and the
    // configuration tables add 9.
    EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"), "15");
    EXPECT_EQ(sql("SELECT count(*) FROM lesson"), "0") << "the old table was dropped";
}

TEST_F(LocalDatabaseTest, aLaterStartKeepsTheStoredVersionAndTheRows)
{
    openDatabase();
    // The stored version differs from the current one, so a start that overwrote it would be
    // noticed.
    sql("UPDATE keyvaluestorage SET valuestring = '4.0.100' WHERE keystring = 'DATABASE_VERSION'");
    sql("INSERT INTO student (id, firstname) VALUES (7, 'Ann')");
    // The first instance is released before the next one opens the same file, as in a real
    // restart.
    db.reset();

    openDatabase();
    EXPECT_TRUE(db->hadDBFileBeforeAppStarted());
    EXPECT_EQ(sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'DATABASE_VERSION'"), "4.0.100");
    EXPECT_EQ(sql("SELECT firstname FROM student"), "Ann");

    // Creating the tables again without the reset flag writes no version either.
    sql("DELETE FROM keyvaluestorage");
    // The tables exist already, so this call has to cope with them. The version row was just
    // deleted and must stay absent, which shows that the flag decides about writing it.
    ASSERT_EQ(outcomeOf(*db, {Database::EVENT_DATABASE_INITIALIZED}, [&] { db->createTables(); }),
        Database::EVENT_DATABASE_INITIALIZED);
    EXPECT_EQ(sql("SELECT count(*) FROM keyvaluestorage"), "0");
}

TEST_F(LocalDatabaseTest, clearingAndRecreatingEmptiesTheFileAndStoresTheCurrentVersion)
{
    openDatabase();
    // The configuration tables are created first so that the wipe has to remove both groups.
    ASSERT_EQ(outcomeOf(*db, {LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS}, [&] { db->rebuildConfigTables(); }),
        LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    sql("INSERT INTO student (id) VALUES (1)");
    sql("UPDATE keyvaluestorage SET valuestring = 'old'");

    ASSERT_EQ(outcomeOf(*db, {Database::EVENT_WIPE_ALL_TABLES, Database::EVENT_WIPE_ALL_TABLES_FAIL},
                  [&] { db->clearDB(); }),
        Database::EVENT_WIPE_ALL_TABLES);
    EXPECT_TRUE(tableNames(raw()).empty());
    // The 14 user-data tables and 13 configuration tables make 27. The declared list does not
    // shrink when the tables are dropped from the file.
    EXPECT_EQ(db->allTables().size(), 27u);

    // Must precede createTables, which then writes the version and clears the flag again, as
    // checked right after.
    db->setResettingDB(true);
    ASSERT_EQ(outcomeOf(*db, {Database::EVENT_DATABASE_INITIALIZED}, [&] { db->createTables(); }),
        Database::EVENT_DATABASE_INITIALIZED);
    EXPECT_FALSE(db->resettingDB());
    // Only the user-data tables return. The configuration tables stay away until the next rebuild.
    EXPECT_EQ(tableNames(raw()), std::set<std::string>(kUserDataTables.begin(), kUserDataTables.end()));
    EXPECT_EQ(sql("SELECT count(*) FROM student"), "0");
    // Joining all rows shows that the version is the only key, so neither the old value nor a
    // second row is left.
    EXPECT_EQ(sql("SELECT group_concat(keystring || '=' || valuestring) FROM keyvaluestorage"),
        "DATABASE_VERSION=4.0.889");
}

TEST_F(LocalDatabaseTest, theResetForAnUpgradeKeepsQueuedAnswersAndViewsOnly)
{
    openDatabase();
    sql("INSERT INTO answers (student_id, problem_set, problem, time_answered, answer) VALUES (1, 'QV.PC.L001', "
        "'P01', '2024-01-01 10:00:00', '42')");
    sql("INSERT INTO views (student_id, type, problem_set, problem) VALUES (1, 'hint', 'QV.PC.L001', 'P01')");
    sql("INSERT INTO answer_refusals (student_id, problem_set, problem, time_answered, refusals) VALUES (1, "
        "'QV.PC.L001', 'P01', '2024-01-01 10:00:00', 5)");
    // These two rows are the counterpart: they belong to tables whose content the reset must
    // discard.
    sql("INSERT INTO student (id) VALUES (1)");
    sql("INSERT INTO lssngrade (sub_id, lnum) VALUES (1, 1)");
    bool loaded = false;
    db->getSchema([&] { loaded = true; });
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    // The optional separates a callback that has not come yet from one that reports failure, so
    // the wait ends in both cases.
    std::optional<bool> reset;
    db->resetDatabaseForUpgrade([&](bool ok) { reset = ok; });
    ASSERT_TRUE(waitFor([&] { return reset.has_value(); }));
    ASSERT_TRUE(*reset);
    // The reset alone does not store the version. The flag is set here so that createTables does,
    // and the kept rows must survive that call as well.
    db->setResettingDB(true);
    ASSERT_EQ(outcomeOf(*db, {Database::EVENT_DATABASE_INITIALIZED}, [&] { db->createTables(); }),
        Database::EVENT_DATABASE_INITIALIZED);
    EXPECT_EQ(sql("SELECT answer FROM answers"), "42");
    EXPECT_EQ(sql("SELECT type FROM views"), "hint");
    // A queued answer kept aside stays aside.
    EXPECT_EQ(sql("SELECT refusals FROM answer_refusals"), "5");
    EXPECT_EQ(sql("SELECT count(*) FROM student"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM lssngrade"), "0");
    EXPECT_EQ(sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'DATABASE_VERSION'"), "4.0.889");
}

class LocalFilesTest : public LocalDatabaseTest {
protected:
    void write(const std::string& name)
    {
        // An output stream does not create folders, so for "lesson012/deeper/a.mp3" the whole path
        // is made first.
        std::filesystem::create_directories(storagePath(name).parent_path());
        std::ofstream(storagePath(name)) << "x";
    }
    // Lists the top level only, so "lesson012" counts as one name whatever it contains, and an
    // emptied folder left behind would still show up.
    std::set<std::string> remaining()
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "storage"))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(LocalFilesTest, deletingLocalFilesSparesTheDatabasesAndTheirJournalsAndReportsWhenDone)
{
    openDatabase();
    DownloadsDatabase downloads(*storage);
    initAndWait(downloads);
    // The names cover a plain file, a leftover renamed database, an upper-case extension, a
    // journal and nested folders. No lock is held here, so "qv_PC.db-RENAMED" is not in use and
    // has to go.
    for (auto name : {"config.cfg", "qv_PC.db-RENAMED", "OTHER.DB", "qv_PC.db-journal", "lesson012/movie.swf",
             "lesson012/deeper/a.mp3", "ebook/page1.swf"})
        write(name);
    std::set<std::string> atEvent;
    int events = 0;
    db->addEventListener(std::string(QVEvents::EVENT_LOCAL_FILES_DELETED), [&](platform::Event&) {
        // The folder is read inside the listener, so the snapshot shows the state at the moment of
        // the event.
        ++events;
        atEvent = remaining();
    });
    db->deleteLocalFiles();
    // The event must not come from within deleteLocalFiles itself.
    EXPECT_EQ(events, 0);
    ASSERT_TRUE(settle([&] { return events > 0; }));
    // Extra time on the clock would bring out a second event, which the count of 1 rules out.
    loop.advance(100);
    EXPECT_EQ(events, 1);
    // Everything else was already gone when the event came.
    std::set<std::string> expected = {"qv_PC.db", "qv_PC.db-wal", "qv_PC.db-shm", "qv_PC.db-journal", "downloads.db",
        "downloads.db-wal", "downloads.db-shm", "OTHER.DB"};
    std::set<std::string> kept;
    for (const auto& name : atEvent)
        kept.insert(name);
    // Journal files may or may not exist at that moment, so kept names only have to be among the
    // expected ones. The three databases are required separately below.
    for (const auto& name : kept)
        EXPECT_TRUE(expected.count(name)) << name << " should have been removed";
    EXPECT_TRUE(kept.count("qv_PC.db") && kept.count("downloads.db") && kept.count("OTHER.DB"));
    // Reading the folder again shows that nothing was removed after the event.
    EXPECT_EQ(kept, remaining());

    // The open databases still work.
    ASSERT_EQ(outcomeOf(*db, {LocalDatabase::EVENT_SET_KEY, LocalDatabase::EVENT_SET_KEY_FAIL},
                  [&] { db->setKey("k", "v"); }),
        LocalDatabase::EVENT_SET_KEY);
}

TEST_F(LocalFilesTest, whileLockedTheRenamedFileIsTheLiveDatabaseAndStays)
{
    openDatabase();
    bool locked = false;
    db->lockDB([&] { locked = true; }, [] { ADD_FAILURE() << "lock failed"; });
    // No wait is needed, since on this path the lock reports before lockDB returns.
    ASSERT_TRUE(locked);
    // An ordinary file that must vanish, proving that the deletion ran and did not just spare
    // everything.
    write("config.cfg");
    bool deleted = false;
    db->addEventListener(std::string(QVEvents::EVENT_LOCAL_FILES_DELETED), [&](platform::Event&) { deleted = true; });
    db->deleteLocalFiles();
    ASSERT_TRUE(settle([&] { return deleted; }));
    EXPECT_TRUE(remaining().count("qv_PC.db-RENAMED"));
    EXPECT_FALSE(remaining().count("config.cfg"));
}

TEST_F(LocalFilesTest, anEmptyListingStillReports)
{
    // No database file at all: the folder is empty.
    LocalDatabase unopened(*storage);
    // With nothing to remove, a report tied to the last removed file would not come, and a caller
    // waiting for it would hang.
    bool deleted = false;
    unopened.addEventListener(std::string(QVEvents::EVENT_LOCAL_FILES_DELETED), [&](platform::Event&) { deleted = true; });
    unopened.deleteLocalFiles();
    ASSERT_TRUE(settle([&] { return deleted; }));
}

TEST_F(LocalDatabaseTest, theDeveloperLockMovesTheFileAsideWhileStatementsGoOn)
{
    openDatabase();
    bool done = false;
    db->lockDB([&] { done = true; }, [] { ADD_FAILURE(); });
    EXPECT_TRUE(done) << "called before lockDB returns";
    EXPECT_TRUE(db->isLocked());
    EXPECT_FALSE(std::filesystem::exists(storagePath("qv_PC.db")));
    EXPECT_TRUE(std::filesystem::exists(storagePath("qv_PC.db-RENAMED")));
    // The open connection follows the renamed file, so the write lands there. After unlocking, the
    // row is found under the normal name.
    ASSERT_EQ(outcomeOf(*db, {LocalDatabase::EVENT_SET_KEY}, [&] { db->setKey("during", "lock"); }),
        LocalDatabase::EVENT_SET_KEY);

    db->unlockDB();
    EXPECT_FALSE(db->isLocked());
    EXPECT_TRUE(std::filesystem::exists(storagePath("qv_PC.db")));
    EXPECT_EQ(sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'during'"), "lock");

    // Unlocking with nothing moved aside fails and says so.
    bool failed = false;
    // The file is back under its own name, so there is nothing to rename. The failure callback
    // must run before the call returns, and the log must have the message.
    db->unlockDB([] { ADD_FAILURE(); }, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_NE(Debug::getBuffer().find(" – LocalDatabase.unlockDB: Unlock error "), std::string::npos);
}

// The platform that cannot move an open file: the connection is closed around the rename.
class ClosingLocalDatabase : public LocalDatabase {
public:
    using LocalDatabase::LocalDatabase;

protected:
    // This answer alone changes the flow: lock and unlock then finish only after the connection
    // has been reopened, so their callbacks come later instead of at once.
    bool closesFileBeforeRename() const override { return true; }
};

TEST_F(LocalDatabaseTest, whereOpenFilesCannotMoveTheLockReopensAnEmptyFileUnderTheName)
{
    auto closing = std::make_shared<ClosingLocalDatabase>(*storage);
    initAndWait(*closing);
    ASSERT_EQ(outcomeOf(*closing, {LocalDatabase::EVENT_SET_KEY}, [&] { closing->setKey("kept", "yes"); }),
        LocalDatabase::EVENT_SET_KEY);

    bool done = false;
    closing->lockDB([&] { done = true; }, [] { ADD_FAILURE(); });
    // In contrast to the direct rename, the callback is still outstanding here, because the
    // reopening has to finish first.
    EXPECT_FALSE(done);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_TRUE(closing->isLocked());
    // The statements now reach the new, empty file.
    EXPECT_EQ(outcomeOf(*closing, {LocalDatabase::EVENT_GET_KEY, LocalDatabase::EVENT_GET_KEY_FAIL},
                  [&] { closing->getKey("kept"); }),
        LocalDatabase::EVENT_GET_KEY_FAIL);

    done = false;
    closing->unlockDB([&] { done = true; }, [] { ADD_FAILURE(); });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_FALSE(closing->isLocked());
    loop.advance(50);
    ASSERT_EQ(outcomeOf(*closing, {LocalDatabase::EVENT_GET_KEY, LocalDatabase::EVENT_GET_KEY_FAIL},
                  [&] { closing->getKey("kept"); }),
        LocalDatabase::EVENT_GET_KEY);
    ASSERT_TRUE(closing->getQueryResult());
    // The value written before the lock is back, so unlocking restored the original file in place
    // of the empty one.
    EXPECT_EQ((*closing->getQueryResult())[0]["valuestring"], "yes");

    // While the application shuts down the done callback comes without a reopen.
    closing->setAppShuttingDownCheck([] { return true; });
    done = false;
    closing->lockDB([&] { done = true; }, [] { ADD_FAILURE(); });
    ASSERT_TRUE(waitFor([&] { return done; }));
    // Opening would have created an empty file under this name, so its absence shows that no
    // reopening took place.
    EXPECT_FALSE(std::filesystem::exists(storagePath("qv_PC.db")));
}

} // namespace
