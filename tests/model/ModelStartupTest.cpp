/*
 * Follows the model from construction over the opening of its two databases to the notices it
 * passes on while running. Opening is asynchronous: init returns first, and the outcome arrives as
 * an initialized or a failure event, which is why tests that watch it attach their listeners
 * between constructing the model and calling init. The damage tests close the model, spoil a file
 * on disk, start again and look at both the files and the tables. The remaining tests cover
 * relayed database events, communication errors, the online state and the shell's notices. Only
 * one model can exist at a time, so a test resets the current one before it makes another.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "FacadeFixtures.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "events/EventExtended.h"
#include "model/QVServicesMonitor.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "model/sqlite/KeyValueStorageConstants.h"
#include "model/sqlite/LocalDatabase.h"
#include "platform/shell/ApplicationShell.h"
#include "model/submodels/StudentSubscriptionData.h"

using namespace qv;
using namespace qv::facadetest;

namespace {

// Built at the first call and kept until the program ends. The test that needs its server to
// disappear makes one of its own.
ServerPeer& sharedServer()
{
    static ServerPeer peer;
    return peer;
}

class ModelStartupTest : public ModelFixture {};

TEST_F(ModelStartupTest, theModelIsInitialisedOnceEvenWhenItsTablesAreMadeAgain)
{
    // Built by hand because the log of events must be attached before init runs.
    model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
    EXPECT_EQ(QVModel::getInstance(), nullptr) << "the model is current from init on";
    EventLog events(*model, {QVEvents::EVENT_MODEL_INITIALIZED, QVModel::EVENT_MODEL_DB_INIT_FAIL});
    model->setIsForcedOffline(true);
    model->init();
    EXPECT_EQ(QVModel::getInstance(), model.get());
    // init has only started the opening; the databases become ready while the loop runs.
    EXPECT_FALSE(QVModel::databaseReady());
    ASSERT_TRUE(settle([&] { return events.count(QVEvents::EVENT_MODEL_INITIALIZED) == 1; }));
    EXPECT_TRUE(QVModel::databaseReady());
    EXPECT_NE(Debug::getBuffer().find("*** the DBs were initialized "), std::string::npos);
    EXPECT_NE(Debug::getBuffer().find("------------------NEW SESSION--------"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(storagePath("downloads.db")));

    bool written = false;
    // A marker that the wipe has to remove. Without it, an untouched store could not be told from
    // a store made again.
    model->setKey("configtablesdownloaded", "123", [&](bool ok) { written = ok; });
    ASSERT_TRUE(settle([&] { return written; }));
    model->resetApp();
    // The wipe empties the key store; making the tables again stores the version.
    ASSERT_TRUE(settle([&] { return sql("SELECT keystring, valuestring FROM keyvaluestorage", true)
                                 == "DATABASE_VERSION|" + std::string(Config::VERSION_BUILD); }));
    // Leaves time for a second initialized event, which making the tables again might send, so
    // that the count of one below means something.
    run(200);
    EXPECT_EQ(events.count(QVEvents::EVENT_MODEL_INITIALIZED), 1);
    EXPECT_EQ(events.count(QVModel::EVENT_MODEL_DB_INIT_FAIL), 0);
}

// The databases hold the e-mail, the children's names, birth dates, grades
// and password hashes: no other account may read them or their journals.
TEST_F(ModelStartupTest, theDatabasesAndTheirJournalsAreMadePrivate)
{
    auto modeOf = [](const std::filesystem::path& file) {
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
        // Keeps the permission bits together with the set-id and sticky bits and drops the file
        // type, so a regular file open to its owner alone gives exactly 0600.
        return st.st_mode & 07777;
    };
    makeModel();
    // SQLite keeps the -wal and -shm files beside a database in write-ahead mode while it is in
    // use. Waiting for a write to finish makes sure they exist when their modes are read.
    bool written = false;
    model->setKey("configtablesdownloaded", "123", [&](bool ok) { written = ok; });
    ASSERT_TRUE(settle([&] { return written; }));
    EXPECT_EQ(modeOf(storagePath("")), 0700u);
    for (const char* file : {"qv_PC.db", "qv_PC.db-wal", "qv_PC.db-shm", "downloads.db"})
        EXPECT_EQ(modeOf(storagePath(file)), 0600u) << file;
}

TEST_F(ModelStartupTest, aCourseDatabaseThatCannotBeOpenedAsksForARestart)
{
    // A folder where the file should be: the open fails.
    std::filesystem::create_directories(storagePath("qv_PC.db") / "blocked");
    model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
    std::string message;
    int initialized = 0;
    model->addEventListener(std::string(QVModel::EVENT_MODEL_DB_INIT_FAIL), [&](platform::Event& e) {
        // The text travels as JSON in the event's data. An event without data leaves the message
        // empty, and the wait below then fails.
        auto* extended = dynamic_cast<EventExtended*>(&e);
        if (extended && extended->data)
            message = extended->data->value("message", "");
    });
    model->addEventListener(std::string(QVEvents::EVENT_MODEL_INITIALIZED), [&](platform::Event&) { ++initialized; });
    model->init();
    ASSERT_TRUE(settle([&] { return !message.empty(); }));
    EXPECT_EQ(message, UIMessages::ERROR_DB_RESTART);
    EXPECT_EQ(initialized, 0);
    EXPECT_FALSE(QVModel::databaseReady());
    EXPECT_NE(Debug::getBuffer().find("*** DB FAIL INIT "), std::string::npos);
}

// The three ways a file was seen damaged on devices: its header overwritten,
// the file cut short, and one page of a table zeroed.
enum class Damage { Header, Cut, ZeroedPage };

// Returns nothing because a fatal gtest assertion leaves the function with a plain return, which a
// function with a result would not allow.
void damage(const std::filesystem::path& file, Damage how)
{
    const auto size = std::filesystem::file_size(file);
    // At 4096 bytes a page this asks for more than four pages, so that half a file still holds
    // some whole pages and the second page lies well inside it.
    ASSERT_GT(size, 4u * 4096) << file << " is too small to damage as intended";
    if (how == Damage::Cut) {
        std::filesystem::resize_file(file, size / 2);
        return;
    }
    // Opening for reading as well as writing keeps the content; an output stream alone would empty
    // the file first.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    if (how == Damage::Header) {
        f.seekp(0);
        // Exactly 16 bytes, the length of the signature that begins an SQLite file, so the rest of
        // the header and the pages stay as they were.
        f << "not a database!!";
    } else {
        // The second page: the root of the first table created.
        f.seekp(4096);
        f << std::string(4096, '\0');
    }
}

struct DamagedFileCase {
    const char* file;
    Damage how;
};

// Runs each kind of damage on each file, from an empty folder every time. The two files are
// treated differently: the course file is put aside and replaced, while the download state is
// simply made anew. A further start must then find nothing to repair.
TEST_F(ModelStartupTest, aDamagedFileIsFoundAtStartAndNoLaterStartFindsItAgain)
{
    const std::vector<DamagedFileCase> cases = {
        {"qv_PC.db", Damage::Header}, {"qv_PC.db", Damage::Cut}, {"qv_PC.db", Damage::ZeroedPage},
        {"downloads.db", Damage::Header}, {"downloads.db", Damage::Cut}, {"downloads.db", Damage::ZeroedPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " damage " + std::to_string(int(c.how)));
        std::filesystem::remove_all(storagePath(""));
        std::filesystem::create_directories(storagePath(""));
        makeModel();
        ASSERT_TRUE(settle([&] { return std::filesystem::exists(storagePath("downloads.db")); }));
        run(200);
        // Enough rows in both files to fill several pages.
        std::string rows;
        // 60 values of 400 characters are 24000 bytes, more than the 16384 that damage asks for.
        for (int i = 0; i < 60; ++i)
            rows += "INSERT INTO keyvaluestorage VALUES ('key" + std::to_string(i) + "', '" + std::string(400, 'x') + "');";
        sql(rows);
        // Marks the device as set up. Whether this row is still there after the restart tells if
        // the course file was replaced.
        sql("INSERT INTO keyvaluestorage VALUES ('configtablesdownloaded', '1')");
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(storagePath("downloads.db").c_str(), &db), SQLITE_OK);
            // The model has the same file open, so this second connection waits for a lock for up
            // to five seconds instead of failing at once.
            sqlite3_busy_timeout(db, 5000);
            std::string lessons = "BEGIN;";
            // 300 names of over 100 characters give more than 30000 bytes, again above the
            // minimum. One transaction around them saves a commit for each row.
            for (int i = 0; i < 300; ++i)
                lessons += "INSERT INTO content VALUES ('lesson" + std::to_string(i) + "/" + std::string(100, 'f')
                    + "', 'etag', 1);";
            ASSERT_EQ(sqlite3_exec(db, (lessons + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        // The model has to let go of its files before they are damaged. When the last connection
        // closes, SQLite moves what is left in the write-ahead log into the database file, so the
        // damage hits the complete file.
        model.reset();
        run(200);
        damage(storagePath(c.file), c.how);
        // Taken after the damage, since the file put aside must have the size of the damaged one
        // and not of the sound one.
        const auto damagedSize = std::filesystem::file_size(storagePath(c.file));
        const bool mainFile = std::string(c.file) == "qv_PC.db";

        model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        EventLog events(*model, {QVEvents::EVENT_MODEL_INITIALIZED, QVModel::EVENT_MODEL_DB_INIT_FAIL});
        model->init();
        ASSERT_TRUE(settle([&] { return events.count(QVEvents::EVENT_MODEL_INITIALIZED) == 1; }))
            << Debug::getBuffer();
        run(200);
        // Damage is handled within the start: the model initializes and does not report a failure
        // as it does for a file that can't be opened.
        EXPECT_EQ(events.count(QVModel::EVENT_MODEL_DB_INIT_FAIL), 0);

        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(storagePath("")))
            if (entry.path().filename().string().find("-damaged-") != std::string::npos)
                kept.push_back(entry.path().filename().string());
        if (mainFile) {
            // Kept aside under a dated name, byte for byte, and the start goes on on a new file.
            ASSERT_EQ(kept.size(), 1u);
            // Searching backwards from position 0 can match at the very start alone, so this tests
            // the prefix.
            EXPECT_EQ(kept[0].rfind("qv_PC-damaged-", 0), 0u) << kept[0];
            EXPECT_EQ(kept[0].substr(kept[0].size() - 3), ".db");
            EXPECT_EQ(std::filesystem::file_size(storagePath(kept[0])), damagedSize);
            EXPECT_EQ(QVModel::getDB()->damagedFileKeptAs(), kept[0]);
            EXPECT_EQ(sql("PRAGMA quick_check"), "ok");
            EXPECT_EQ(sql("SELECT count(*) FROM keyvaluestorage WHERE keystring = 'configtablesdownloaded'"), "0")
                << "the new file is a device to set up";
        } else {
            // Made again: the download state is rebuilt, nothing of it is kept.
            EXPECT_TRUE(kept.empty());
            EXPECT_TRUE(QVModel::getDB()->damagedFileKeptAs().empty());
            // Damage to the download state leaves the course file alone, so the marker is still
            // there and the device counts as set up.
            EXPECT_EQ(sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'configtablesdownloaded'"), "1");
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(storagePath("downloads.db").c_str(), &db), SQLITE_OK);
            // The model's connection still writes the file (its upgrades, its
            // log's checkpoints): a read without a wait meets its lock at times.
            sqlite3_busy_timeout(db, 5000);
            std::string count;
            char* error = nullptr;
            // A lambda without captures can serve as SQLite's C callback, so the result text is
            // reached through the void pointer. Returning 0 lets the query go on; another value
            // would abort it.
            sqlite3_exec(db, "SELECT count(*) FROM content", [](void* p, int, char** v, char**) {
                *static_cast<std::string*>(p) = v[0] ? v[0] : "";
                return 0;
            }, &count, &error);
            EXPECT_EQ(error, nullptr) << error;
            sqlite3_free(error);
            sqlite3_close(db);
            EXPECT_EQ(count, "0") << "a new, sound download-state file";
        }

        // The next start finds sound files: nothing more is put aside.
        model.reset();
        // Gives the closing model time to finish before the same files are opened again.
        run(200);
        makeModel();
        run(200);
        EXPECT_TRUE(QVModel::getDB()->damagedFileKeptAs().empty());
        size_t keptNow = 0;
        // Each comparison adds 0 or 1. The total must equal the earlier one: one file for the
        // course database, none for the download state.
        for (const auto& entry : std::filesystem::directory_iterator(storagePath("")))
            keptNow += entry.path().filename().string().find("-damaged-") != std::string::npos;
        EXPECT_EQ(keptNow, kept.size());
        model.reset();
        run(200);
    }
}

// Answers still queued in a damaged course file are not lost with it: the
// rows that still read go into the new file, to be sent once the device is
// set up again, and the other local-only rows with them; what the server
// holds (the account, the keys of the set-up) is not taken over.
TEST_F(ModelStartupTest, theRowsThatStillReadOfADamagedFileAreTakenIntoTheNewOne)
{
    for (Damage how : {Damage::Header, Damage::Cut, Damage::ZeroedPage}) {
        SCOPED_TRACE("damage " + std::to_string(int(how)));
        std::filesystem::remove_all(storagePath(""));
        std::filesystem::create_directories(storagePath(""));
        makeModel();
        run(200);
        // The queue first, so that it lies in the half a cut keeps; then
        // enough rows of the account and the keys to fill pages.
        std::string rows = "BEGIN;";
        for (int i = 0; i < 10; ++i)
            rows += "INSERT INTO answers VALUES (11, 201, 'QV.PC.L001', 'QV.PC.L001.P0" + std::to_string(i)
                + "', 'answer " + std::to_string(i) + "', 1, 1, '2026-12-2" + std::to_string(i % 8) + " 10:00:0"
                + std::to_string(i) + "', '2026-12-20');";
        rows += "INSERT INTO views VALUES (11, 201, 'lecture', 'QV.PC.L001', 'QV.PC.L001.V01', '2026-12-21 10:00:00');";
        rows += "INSERT INTO ebook VALUES ('11', 'bookmarks', 5);";
        for (int i = 0; i < 60; ++i)
            rows += "INSERT INTO keyvaluestorage VALUES ('key" + std::to_string(i) + "', '" + std::string(400, 'x') + "');";
        rows += "INSERT INTO keyvaluestorage VALUES ('configtablesdownloaded', '1');";
        sql(rows + "COMMIT;");
        // The whole rows are kept as one text, in a fixed order by problem, so that the later
        // comparison covers all columns and not just the number of rows.
        const std::string queued = sql("SELECT * FROM answers ORDER BY problem");
        ASSERT_EQ(sql("SELECT count(*) FROM answers"), "10");
        model.reset();
        run(200);
        // Four pages are 16384 bytes, while the 60 keys inserted last hold at least 24000, so the
        // cut stays within their part of the file. Halving the file, as damage does, could reach
        // further forward.
        if (how == Damage::Cut) // the last pages, which the keys filled; the queue's page stays
            std::filesystem::resize_file(storagePath("qv_PC.db"), std::filesystem::file_size(storagePath("qv_PC.db")) - 4 * 4096);
        else
            damage(storagePath("qv_PC.db"), how);

        makeModel();
        run(500);
        auto db = QVModel::getDB();
        ASSERT_FALSE(db->damagedFileKeptAs().empty());
        EXPECT_EQ(db->rowsKeptFromDamagedFile("answers"), 10u);
        // The count of kept rows is known at once, but the rows themselves may still be on their
        // way into the table, so the test waits for them.
        EXPECT_TRUE(settle([&] { return sql("SELECT count(*) FROM answers") == "10"; }, 5000));
        EXPECT_EQ(sql("SELECT * FROM answers ORDER BY problem"), queued) << "every column as it was";
        EXPECT_EQ(sql("SELECT count(*) FROM views"), "1");
        EXPECT_EQ(sql("SELECT data FROM ebook"), "bookmarks");
        EXPECT_EQ(sql("SELECT count(*) FROM keyvaluestorage WHERE keystring = 'configtablesdownloaded'"), "0")
            << "the device is still one to set up";
        // Of today's version: the version check at the set-up would otherwise drop what was kept.
        EXPECT_EQ(sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'DATABASE_VERSION'"),
            std::string(Config::VERSION_BUILD));
        EXPECT_EQ(sql("PRAGMA quick_check"), "ok");
        // The rows are read from a copy with ".reading" in its name, which must not stay behind in
        // the storage folder.
        size_t leftOver = 0;
        for (const auto& entry : std::filesystem::directory_iterator(storagePath("")))
            leftOver += entry.path().filename().string().find(".reading") != std::string::npos;
        EXPECT_EQ(leftOver, 0u) << "the copy read is gone";
        model.reset();
        run(200);
    }
}

// A file being made is not a damaged file: a file missing or empty at the
// start (a first start, or one stopped just after making it) that another
// program writes while the start checks it, and that is sound a little
// later, is waited for; nothing is put aside and no set-up is asked for.
TEST_F(ModelStartupTest, aFileBeingMadeIsNeverTakenForADamagedOne)
{
    namespace fs = std::filesystem;
    // Lies above the storage folder, so that the remove_all at the start of each round leaves it
    // in place.
    const fs::path sound = storagePath("").parent_path().parent_path() / "sound.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(sound.c_str(), &db), SQLITE_OK);
        // SQLite writes a new file only when something has to be stored. Setting user_version
        // gives it a valid header without adding a table; otherwise the file would be empty.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The two rounds differ in the state that init finds: no file at all, or a file of zero bytes.
    for (bool emptyAtStart : {false, true}) {
        SCOPED_TRACE(emptyAtStart ? "empty at the start" : "missing at the start");
        fs::remove_all(storagePath(""));
        fs::create_directories(storagePath(""));
        if (emptyAtStart)
            std::ofstream(storagePath("qv_PC.db")).close();
        model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        EventLog events(*model, {QVEvents::EVENT_MODEL_INITIALIZED, QVModel::EVENT_MODEL_DB_INIT_FAIL});
        model->init();
        // The other program's first bytes, there when the check reads the file.
        {
            std::fstream f(storagePath("qv_PC.db"), std::ios::in | std::ios::out | std::ios::binary);
            // 13 characters and 200 filler bytes make 213, so the file is neither empty nor a
            // readable database when it is checked.
            f << "half a header" << std::string(200, '\x7f');
        }
        run(100);
        // Its file done: sound, and empty of tables.
        {
            std::ifstream in(sound, std::ios::binary);
            // Truncating removes the 213 bytes, and the sound file's content takes their place
            // under the same name.
            std::ofstream(storagePath("qv_PC.db"), std::ios::binary | std::ios::trunc) << in.rdbuf();
        }
        ASSERT_TRUE(settle([&] { return events.count(QVEvents::EVENT_MODEL_INITIALIZED) == 1; }, 10000))
            << Debug::getBuffer().substr(0, 2000);
        run(200);
        EXPECT_EQ(events.count(QVModel::EVENT_MODEL_DB_INIT_FAIL), 0);
        EXPECT_TRUE(QVModel::getDB()->damagedFileKeptAs().empty()) << QVModel::getDB()->damagedFileKeptAs();
        // Waiting must end with the file the other program made; a file put aside or made again
        // would mean that it was taken for damaged.
        EXPECT_FALSE(QVModel::getDB()->wasMadeAgain());
        EXPECT_EQ(sql("PRAGMA quick_check"), "ok");
        for (const auto& entry : fs::directory_iterator(storagePath("")))
            EXPECT_EQ(entry.path().filename().string().find("-damaged-"), std::string::npos);
        model.reset();
        run(200);
    }
    fs::remove(sound);
}

TEST_F(ModelStartupTest, onlyOneModelLivesAtATime)
{
    makeOfflineModel();
    // The constructor itself refuses a second model, even before init is called.
    EXPECT_THROW(QVModel{StudentSubscriptionData::getInstance()}, std::logic_error);
    // Destroying the model clears the current instance and with it the bar on a new one.
    model.reset();
    EXPECT_EQ(QVModel::getInstance(), nullptr);
    EXPECT_NO_THROW(makeOfflineModel());
}

TEST_F(ModelStartupTest, theCourseDatabasesRetryAndCheckEventsArePassedOnWithTheirData)
{
    makeOfflineModel();
    std::string relayedText;
    EventLog events(*model, {LocalDatabase::EVENT_DB_RETRY_LOCK, LocalDatabase::EVENT_DB_RETRY_UNLOCK,
                                LocalDatabase::EVENT_DB_RETRY_DONE, QVEvents::EVENT_VERIFY_CONFIG_TABLES_FAIL});
    model->addEventListener(std::string(LocalDatabase::EVENT_DB_RETRY_DONE), [&](platform::Event& e) {
        if (auto* extended = dynamic_cast<EventExtended*>(&e); extended && extended->data)
            relayedText = extended->data->value("text", "");
    });
    auto db = QVModel::getDB();
    db->dispatch(std::string(LocalDatabase::EVENT_DB_RETRY_LOCK));
    // This event carries data, so the relay has to pass on the JSON as well as the name.
    EventExtended done(std::string(LocalDatabase::EVENT_DB_RETRY_DONE), false, false,
        std::make_shared<Json>(Json{{"text", "INSERT INTO answers ..."}}));
    db->dispatchEvent(done);
    db->dispatch(std::string(QVEvents::EVENT_VERIFY_CONFIG_TABLES_FAIL));
    // The download-status database's events are not passed on.
    QVModel::getDLDB()->dispatch(std::string(DownloadsDatabase::EVENT_DB_RETRY_UNLOCK));
    EXPECT_EQ(events.events, (std::vector<std::string>{"EVENT_DB_RETRY_LOCK", "EVENT_DB_RETRY_DONE",
                                 "EVENT_VERIFY_CONFIG_TABLES_FAIL"}));
    EXPECT_EQ(relayedText, "INSERT INTO answers ...");
}

// Each error replaces the command and texts kept in the model. An empty short text falls back to
// the full detail, and a failing send_debug_log is kept like the others but sends no event.
TEST_F(ModelStartupTest, communicationErrorsAreKeptAndAnnouncedButNotForTheLogUpload)
{
    makeOfflineModel();
    EventLog events(*model, {QVEvents::EVENT_MODEL_COMM_ERROR});
    struct Case {
        std::string command, detail, shortDetail, shownShort;
        int announced;
    } cases[] = {
        {"getAppInfo", "Error in server response! request: {\"cmd\":\"getAppInfo\"} result: xyz", "",
            "Error in server response! request: {\"cmd\":\"getAppInfo\"} result: xyz", 1},
        {"getsubinfo", "Error #2032: Stream Error. URL: http://x", "IOERROR 2032", "IOERROR 2032", 1},
        {"send_debug_log", "Error #2032", "IOERROR 2032", "IOERROR 2032", 0},
    };
    for (const auto& c : cases) {
        // The log runs through all cases, so the difference counts the events of this case alone.
        int before = events.count(QVEvents::EVENT_MODEL_COMM_ERROR);
        model->dispatchCommError(c.command, c.detail, c.shortDetail);
        EXPECT_EQ(events.count(QVEvents::EVENT_MODEL_COMM_ERROR) - before, c.announced) << c.command;
        EXPECT_EQ(model->getCommErrorCommand(), c.command);
        EXPECT_EQ(model->getCommErrorDetail(), c.detail);
        EXPECT_EQ(model->getShortCommErrorDetail(), c.shownShort);
    }
    EXPECT_EQ(QVModel::getCommandName("getsubinfo"), "CALL_GET_ENROLLMENTS");
    EXPECT_EQ(QVModel::getCommandName("gettable"), "CALL_GET_TABLE");
    // A command without an entry comes back as it was given. The lookup respects case, so
    // "GETSUBINFO" is not taken for "getsubinfo".
    EXPECT_EQ(QVModel::getCommandName("getparentemail"), "getparentemail");
    EXPECT_EQ(QVModel::getCommandName("GETSUBINFO"), "GETSUBINFO");
}

TEST_F(ModelStartupTest, theOnlineFlagNeedsBothHostsTheDeviceAndNoForcedOffline)
{
    useServer(sharedServer());
    makeModel();
    EventLog events(*model, {QVEvents::EVENT_MODEL_CONNECTION_DETECTED});
    // Asked before initCommunications, the model starts the probes itself.
    EXPECT_EQ(model->monitor(), nullptr);
    // The question itself creates the monitor and starts the probes, but their answers come later,
    // so the first reply is false.
    EXPECT_FALSE(model->isOnline()) << "no probe has answered yet";
    ASSERT_NE(model->monitor(), nullptr);
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));
    EXPECT_TRUE(OnlineWatcher::getInstance().isOnline());
    EXPECT_GE(events.count(QVEvents::EVENT_MODEL_CONNECTION_DETECTED), 1);

    int before = events.count(QVEvents::EVENT_MODEL_CONNECTION_DETECTED);
    model->setIsForcedOffline(true);
    // Checked without running the loop in between, so the event must be sent inside
    // setIsForcedOffline.
    EXPECT_EQ(events.count(QVEvents::EVENT_MODEL_CONNECTION_DETECTED), before + 1) << "announced at once";
    EXPECT_FALSE(model->isOnline());
    EXPECT_FALSE(OnlineWatcher::getInstance().isOnline());
    EXPECT_FALSE(QVModel::isConnected());

    // A network change takes the probes' word, so the indicators go online
    // while the switch keeps the model offline.
    model->networkChanged();
    ASSERT_TRUE(settle([&] { return OnlineWatcher::getInstance().isOnline(); }));
    EXPECT_FALSE(model->isOnline());
    EXPECT_NE(Debug::getBuffer().find("NETWORK change, connected: "), std::string::npos);

    // The probes' results were kept while the switch was on, so the model is online again without
    // waiting for a new probe.
    model->setIsForcedOffline(false);
    EXPECT_TRUE(model->isOnline());
    // isOnline asks for the device's state at each call and turns false at once; the watcher is
    // checked after the model has been told of the change.
    deviceReachable = false;
    EXPECT_FALSE(model->isOnline()) << "the device reports no network";
    model->networkChanged();
    EXPECT_FALSE(OnlineWatcher::getInstance().isOnline());
}

TEST_F(ModelStartupTest, theProbesRunEveryTwentySecondsAndAHostThatGoesMakesTheModelOffline)
{
    // A server of its own, because the test destroys it to make the host disappear; doing this to
    // the shared one would break other tests.
    auto peer = std::make_unique<ServerPeer>();
    makeOnlineModel(*peer);
    EventLog events(*model, {QVEvents::EVENT_MODEL_CONNECTION_DETECTED});
    peer.reset();
    // Moves the loop's clock to one second before the next probe. Until then the model must go on
    // trusting the last result, although the server is already gone.
    loop.advance(19000);
    run(20);
    EXPECT_TRUE(model->isOnline()) << "no probe before the period is over";
    EXPECT_EQ(events.count(QVEvents::EVENT_MODEL_CONNECTION_DETECTED), 0);
    // 19000 plus 20 plus up to 3000 passes the 20000 of the period, so the next probe falls into
    // this wait and fails.
    ASSERT_TRUE(settle([&] { return !model->connected(); }, 3000));
    EXPECT_FALSE(model->isOnline());
    EXPECT_FALSE(OnlineWatcher::getInstance().isOnline());
    EXPECT_GE(events.count(QVEvents::EVENT_MODEL_CONNECTION_DETECTED), 1);
}

TEST_F(ModelStartupTest, theShellsNoticesReachTheModel)
{
    makeOfflineModel();
    // A plain dispatcher stands in for the application shell, so the test can send its notices by
    // hand.
    platform::EventDispatcher shell;
    int keyboardActivations = 0;
    struct Device : IDeviceServices {
        explicit Device(int& count) : count(count) {}
        void keyboardActivate() override { ++count; }
        int& count;
    };
    QVModel::services().device.fill(std::make_shared<Device>(keyboardActivations));
    model->setApplicationShell(&shell);
    // Called after the shell has been set, and before the first notice is sent.
    model->initCommunications();
    EventLog events(*model, {QVEvents::EVENT_MODEL_APP_DEACTIVATE});
    shell.dispatch(platform::ShellEvents::DEACTIVATE);
    shell.dispatch(platform::ShellEvents::ACTIVATE);
    EXPECT_EQ(events.count(QVEvents::EVENT_MODEL_APP_DEACTIVATE), 1);
    // Activation is passed on to the device service, while deactivation is announced as an event
    // of the model.
    EXPECT_EQ(keyboardActivations, 1);
    EXPECT_NE(Debug::getBuffer().find("The app has been deactivated"), std::string::npos);
    // The shell outlives the model here. A listener left behind on it would be called for a
    // destroyed object by the next notice.
    model.reset();
    shell.dispatch(platform::ShellEvents::DEACTIVATE); // the model took its listeners with it
}

} // namespace
