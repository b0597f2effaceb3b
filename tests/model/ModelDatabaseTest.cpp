/*
 * Checks the upkeep of the device's course database: emptying it when it is outdated, adding
 * missing columns, and rebuilding and filling configuration tables. A test first shapes the file
 * with plain SQL, in many cases as an earlier run would have left it, then makes a model on it,
 * runs one operation and reads the file again. The version check compares the stored version with
 * the build's own and with the minimum the server names, so each minimum gets its own ServerPeer.
 * Callbacks are awaited with settle, and a short extra run follows where something must not
 * happen.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "FacadeFixtures.h"
#include "constants/QVEvents.h"
#include "model/data/TableData.h"
#include "model/sqlite/LocalDatabase.h"
#include "utils/QVString.h"

using namespace qv;
using namespace qv::facadetest;

namespace {

// One server per minimum version, kept for the whole run.
ServerPeer& serverWithMinimum(const std::string& minVersion)
{
    // The map gives a null pointer for a version not seen before, and the peer is then built in
    // place. Owning it through a pointer keeps its address fixed while the map grows, so
    // references handed out earlier stay valid.
    static std::map<std::string, std::unique_ptr<ServerPeer>> peers;
    auto& peer = peers[minVersion];
    if (!peer)
        peer = std::make_unique<ServerPeer>(minVersion);
    return *peer;
}

class ModelDatabaseTest : public ModelFixture {
protected:
    // A course database left by an earlier run: version stored, one queued
    // answer and view, a student and a key.
    void earlierRun(const std::optional<std::string>& storedVersion)
    {
        // Making a model creates the tables. It is closed again before the SQL below changes them,
        // so the next model finds the file already in this state.
        makeOfflineModel();
        model.reset();
        if (storedVersion)
            sql("UPDATE keyvaluestorage SET valuestring = '" + *storedVersion
                + "' WHERE keystring = 'DATABASE_VERSION'");
        else
            sql("DELETE FROM keyvaluestorage WHERE keystring = 'DATABASE_VERSION'");
        // OR REPLACE lets a test call this several times on the same file.
        sql("INSERT OR REPLACE INTO answers (student_id, sub_id, problem_set, problem, answer, correct, trynumber, "
            "time_answered) VALUES (11, 201, 'L001', 'P01', '42', 1, 1, '2024-01-01 10:00:00')");
        sql("INSERT OR REPLACE INTO views (student_id, sub_id, type, problem_set, problem, time_viewed) VALUES (11, "
            "201, 'hint', 'L001', 'P01', '2024-01-01 10:00:00')");
        sql("INSERT OR REPLACE INTO student (id, firstname) VALUES (11, 'Ann')");
        // This marker is the one row besides the version that the tests put in the key store, so a
        // count of 1 after a reset means that it went.
        sql("INSERT OR REPLACE INTO keyvaluestorage VALUES ('configtablesdownloaded', '1700000000000')");
    }

    // True means the database was judged outdated and emptied, false that it was left alone, and
    // an empty result that no answer came.
    std::optional<bool> versionCheck()
    {
        std::optional<bool> reset;
        model->resetOutdatedDatabases([&](bool r) { reset = r; });
        settle([&] { return reset.has_value(); }, 5000);
        return reset;
    }

    std::string storedVersion(bool quiet = false)
    {
        return sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'DATABASE_VERSION'", quiet);
    }
    // Relies on earlierRun having stored exactly one student.
    bool keptUserData() { return sql("SELECT count(*) FROM student") == "1"; }
};

TEST_F(ModelDatabaseTest, anOutdatedDatabaseIsEmptiedButItsQueuedAnswersAndViewsStay)
{
    earlierRun(std::string("4.0.800"));
    makeOnlineModel(serverWithMinimum("4.0.889"));
    EXPECT_EQ(versionCheck(), true);
    EXPECT_NE(Communications::lastRequest().find("getAppInfo"), std::string::npos);
    // The parts are joined without their dots: 4.0.889 gives 40889 and 4.0.800 gives 40800. The
    // stored version lies below the minimum, so the database is emptied.
    EXPECT_EQ(model->minVersion(), 40889);
    EXPECT_EQ(model->dbVersion(), 40800);
    // The tables are filled again after the check has answered, so the new version is awaited
    // before anything is counted.
    ASSERT_TRUE(settle([&] { return storedVersion(true) == std::string(Config::VERSION_BUILD); }));
    EXPECT_EQ(sql("SELECT count(*) FROM student"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM keyvaluestorage"), "1") << "the set-up marker went with the key store";
    EXPECT_EQ(sql("SELECT answer FROM answers"), "42");
    EXPECT_EQ(sql("SELECT type FROM views"), "hint");
}

TEST_F(ModelDatabaseTest, noStoredVersionCountsAsOutdated)
{
    earlierRun(std::nullopt);
    // No version lies below this minimum, so it is the missing row alone that makes the database
    // outdated.
    makeOnlineModel(serverWithMinimum("4.0.0"));
    EXPECT_EQ(versionCheck(), true);
    ASSERT_TRUE(settle([&] { return storedVersion(true) == std::string(Config::VERSION_BUILD); }));
}

TEST_F(ModelDatabaseTest, versionsCompareByTheirPartsAndAnOlderApplicationNeverEmptiesItsDatabase)
{
    struct Case {
        std::string stored, serverMinimum;
    } cases[] = {
        // The build itself is older than the minimum.
        {"4.0.800", "4.0.900"},
        {"4.0.889", "4.0.900"},
        // 4.1.1 is newer than 4.0.889, though its joined digits (411) are fewer.
        {"4.1.1", "4.0.889"},
        {"4.0.889", "4.0.889"},
    };
    // The last pair is equal, which shows that a database at exactly the minimum is kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored + " against " + c.serverMinimum);
        earlierRun(c.stored);
        makeOnlineModel(serverWithMinimum(c.serverMinimum));
        EXPECT_EQ(versionCheck(), false);
        // Gives a reset that started after the answer time to show before the data is checked.
        run(50);
        EXPECT_TRUE(keptUserData());
        EXPECT_EQ(storedVersion(), c.stored);
        model.reset();
        sql("DELETE FROM student");
    }
    // The joined numbers are 411 and 40889, so they order these two versions the wrong way round.
    // The check therefore cannot rest on them alone.
    EXPECT_LT(QVString::appVersionNumber("4.1.1"), QVString::appVersionNumber("4.0.889"));
}

TEST_F(ModelDatabaseTest, theCheckAsksNothingOnAFirstRunOfflineOrWithAnUnreadableVersion)
{
    // First run: no file before the start.
    makeOnlineModel(serverWithMinimum("4.0.889"));
    EXPECT_EQ(versionCheck(), false);
    EXPECT_EQ(Communications::lastRequest(), "");
    model.reset();

    // Now the stored version is below the minimum used above, so only being offline can be what
    // keeps the check from asking.
    sql("UPDATE keyvaluestorage SET valuestring = '4.0.1' WHERE keystring = 'DATABASE_VERSION'");
    makeOfflineModel();
    EXPECT_EQ(versionCheck(), false);
    EXPECT_EQ(Communications::lastRequest(), "");
    EXPECT_EQ(storedVersion(), "4.0.1");
    model.reset();

    // A failed read of the stored version is no old version.
    makeOnlineModel(serverWithMinimum("4.0.889"));
    // Renamed once the model is made, so the check's read finds no such table. The name is put
    // back before the version is read again.
    sql("ALTER TABLE keyvaluestorage RENAME TO kv_elsewhere");
    EXPECT_EQ(versionCheck(), false);
    sql("ALTER TABLE kv_elsewhere RENAME TO keyvaluestorage");
    EXPECT_EQ(storedVersion(), "4.0.1");
}

TEST_F(ModelDatabaseTest, aVersionRequestThatFailsEndsTheCheckUnchanged)
{
    earlierRun(std::string("4.0.800"));
    makeOnlineModel(serverWithMinimum("4.0.889"));
    // Listening starts before the check, so the one error event is counted.
    EventLog events(*model, {QVEvents::EVENT_MODEL_COMM_ERROR});
    Config::SERVER_IP = "http://127.0.0.1:1/App/Base"; // nothing listens there
    // 4.0.800 would be outdated against 4.0.889, but without the server's answer the minimum is
    // unknown and the data stays.
    EXPECT_EQ(versionCheck(), false);
    EXPECT_EQ(events.count(QVEvents::EVENT_MODEL_COMM_ERROR), 1);
    EXPECT_EQ(model->getCommErrorCommand(), "getAppInfo");
    EXPECT_TRUE(keptUserData());
}

TEST_F(ModelDatabaseTest, missingColumnsAreAddedToBothFiles)
{
    // Asked before either file has its tables, the upgrade waits for them.
    makeModel(false);
    model->setIsForcedOffline(true);
    std::optional<bool> upgraded;
    model->upgradeTables([&](bool ok) { upgraded = ok; });
    ASSERT_TRUE(settle([&] { return upgraded.has_value(); }));
    EXPECT_EQ(upgraded, true);
    EXPECT_EQ(Debug::getBuffer().find("adding column"), std::string::npos) << "a current file needs nothing";
    model.reset();

    // A file of an older build.
    sql("ALTER TABLE lssngrade DROP COLUMN datestarted");
    sql("ALTER TABLE subscriptions DROP COLUMN complete");
    makeOfflineModel();
    std::vector<std::string> heard;
    // The second call is made before the loop turns, while the first is still waiting.
    model->upgradeTables([&](bool ok) { heard.push_back(std::string("first:") + (ok ? "true" : "false")); });
    model->upgradeTables([&](bool ok) { heard.push_back(std::string("second:") + (ok ? "true" : "false")); });
    ASSERT_TRUE(settle([&] { return !heard.empty(); }));
    // More time after the first answer, so that a late callback from the other call would be heard
    // too.
    run(100);
    EXPECT_EQ(heard, std::vector<std::string>{"second:true"}) << "the later call took the callback";
    EXPECT_NE(sql("SELECT count(*) FROM pragma_table_info('lssngrade') WHERE name = 'datestarted'"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM pragma_table_info('subscriptions') WHERE name = 'complete'"), "1");
}

TEST_F(ModelDatabaseTest, configurationTablesAreRebuiltAndFilledThroughOneSlot)
{
    makeOfflineModel();
    std::optional<bool> rebuilt, saved, empty;
    // The rebuild comes first and is waited for, so that the saves below write into the new
    // tables.
    model->rebuildConfigTables([&](bool ok) { rebuilt = ok; });
    ASSERT_TRUE(settle([&] { return rebuilt.has_value(); }));
    EXPECT_EQ(rebuilt, true);

    // A table with no rows is a valid download. Saving it must still answer, and with true.
    TableData noRows;
    noRows.parseServerData(
        Json{{"success", true}, {"data", {{"tableData", {{"TableName", "sticker"}, {"Rows", Json::array()}}}}}});
    model->saveTable(noRows, [&](bool ok) { empty = ok; });
    ASSERT_TRUE(settle([&] { return empty.has_value(); }));
    EXPECT_EQ(empty, true);

    TableData hints;
    // Each row comes as one text with its fields parted by bars. The second field, "ding", ends up
    // in the name column.
    hints.parseServerData(Json{{"success", true},
        {"data", {{"tableData", {{"TableName", "hintsound"}, {"Rows", {{{"r", "1|ding|mp3|Ding"}}}}}}}}});
    model->saveTable(hints, [&](bool ok) { saved = ok; });
    ASSERT_TRUE(settle([&] { return saved.has_value(); }));
    EXPECT_EQ(saved, true);
    EXPECT_EQ(sql("SELECT name FROM hintsound"), "ding");
}

} // namespace
