/*
 * Feeds canned server rows into a real course database, so that tests of the record stores start
 * from data that took the same path as a download. Each row list is wrapped in a server-style
 * reply, parsed into a TableData and saved, and the outcome event is awaited before the next
 * table. The fixture also opens the download-status database and puts a write queue on top of it.
 * A test calls saveCourseTables() before it reads records, and waits for writesDone() before it
 * looks at status rows with dl().
 */
#pragma once

// The 13 course tables as the server sends them ("|"-separated rows, each
// table with one damaged row), saved into a real course database in a
// temporary folder, with the download-status database and its write queue.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LoopSettle.h"
#include "../sqlite/LocalDatabaseTestSupport.h"
#include "constants/ConfigTables.h"
#include "model/data/TableData.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "model/sqlite/DownloadsDatabase.h"

namespace qv::configtest {

// Rows per table, the damaged one last.
inline const std::map<std::string, std::vector<std::string>>& courseRows()
{
    // The map sorts by name, so it gives no download order; that comes from ConfigTables::all.
    // Texts stay percent-encoded as sent: "%5B3%2C10%5D" stands for "[3,10]". A damaged row may
    // simply stop early: "4|Broken" has 2 pieces where the first lesson row has 14.
    static const std::map<std::string, std::vector<std::string>> rows{
        {"course", {"9|Pre-Course|PC|QV.PC|4|3|2|1|120.5|1|4.0.0|4.1.0|[2,1]"}},
        {"problemtypes_ps", {"1|TXT_NINPUT_FRACTION", "2|MC_NCHOICE", "3|MIX_MC_1INPUT", "|"}},
        {"problemtypes_lc", {"1|LC_INPUT", "2|LC_CHOICE", "9"}},
        {"lesson",
            {"1|Counting%20to%2010|1.5|%5B3%2C10%5D|0|0|2|2|3|QV.PC.L001|H-- ---|1|1|2",
                "2|Adding%20%2B%20more|2||1|1|0|1|2|QV.PC.L002|- --|1|2|0",
                "3|Shapes|2.5||0|2|1|0|2|QV.PC.L003|--|2|1|1", "4|Broken"}},
        {"quiz", {"1|2|Test%201|1||2|QV.PC.Q01|--|1", "2|3|Test%202|1||1|QV.PC.Q02|-|0", "9|y"}},
        {"lssnprob",
            {"1|1|1||3%2F4|yes|QV.PC.L001.P01|ignored|0", "1|2|2|a%40b%40c|b|no|QV.PC.L001.P02||0",
                "1|3|1||7|no|QV.PC.L001.P03||1", "2|1|2|x%40y|x||QV.PC.L002.P01||0", "2|2|1||5||QV.PC.L002.P02||2",
                "2|12"}},
        {"praxprob",
            {"1|1|1||1|no|QV.PC.L001.X1||0", "1|2|2|p%40q|q|no|QV.PC.L001.X2||0", "2|1|1||4|no|QV.PC.L002.X1||0",
                "3"}},
        {"quizprob",
            {"1|1|1||2|no|QV.PC.Q01.P01||0", "1|2|2|a%40b|a|no|QV.PC.Q01.P02||0", "2|1|3|c|d|no|QV.PC.Q02.P01||0",
                "2|2|1"}},
        {"lectprob",
            {"1|1|1|0|12|3|QV.PC.L001.LP1", "1|2|2|1|b|1|QV.PC.L001.LP2", "3|1|1|0|x|2|QV.PC.L003.LP1", "1|3|1"}},
        {"bonusprob", {"1|2|3%2B%2B%2B4|7|QV.PC.B1.2", "1|1|7%2Bx%2B8|56|QV.PC.B1.1", "1|3"}},
        {"wallpaper",
            {"11|DN|jpg|Daybreak%20Night|FFFFD7|0|1|0|1|0|0|0|960|550||1700000000000|1234|etag-w1|1700000000000|99|"
             "etag-w1t",
                "12|Robo|swf|Robo+Buddy|3366CCx|1|1|0|0|1|0|0|960|550|"
                "%7B%22style%22%3A%22Penguin%22%2C%22fidgetdelay%22%3A100%2C%22randomize%22%3A1%7D|1700000000000|5678|"
                "etag-w2|0|0|",
                "13|Glitch|swf|Glitch|zz|1|0|0|0|0|0|0|0|0|%7Bnot json|abc"}},
        {"sticker",
            {"21|star|png|Gold+Star|0|1|0|1|0|0|100|100|1700000000000|300|etag-s1",
                "22|frown|png|Frown|1|1|0|1|0|0|100|100|1700000000000|300|etag-shared",
                "23|moon|png|Moon%20Face|0|0|1|1|0|0|100|100|0|300|etag-shared", "24"}},
        {"hintsound", {"1|ding|mp3|Ding%20Dong", "2|pop|mp3|Pop+Pop", "3|"}},
    };
    return rows;
}

// Takes the rows through parseServerData, as a reply would go, instead of filling the table by
// hand. A name without rows makes at() throw, so a table missing from the map cannot pass as an
// empty one.
inline TableData tableOf(std::string_view name)
{
    Json rows = Json::array();
    for (const auto& r : courseRows().at(std::string(name)))
        rows.push_back({{"r", r}});
    TableData table;
    table.parseServerData(Json{{"success", true}, {"data", {{"tableData", {{"TableName", name}, {"Rows", rows}}}}}});
    return table;
}

class CourseTablesFixture : public testsupport::CourseDatabaseFixture {
protected:
    void SetUp() override
    {
        CourseDatabaseFixture::SetUp();
        openDatabase();
        // The queue below is built from this same pointer, so the database is made and initialised
        // before the queue exists.
        downloads = std::make_shared<DownloadsDatabase>(*storage);
        initAndWait(*downloads);
        queue = std::make_unique<DownloadStatusUpdater>(downloads);
    }
    void TearDown() override
    {
        // Reverse of SetUp: the queue goes before the database it was built from, and both go
        // before the base fixture takes down its part.
        queue.reset();
        downloads.reset();
        CourseDatabaseFixture::TearDown();
    }

    // The tables in download order, each saved and confirmed before the next.
    void saveCourseTables()
    {
        // The first-time set-up makes the configuration tables before the download.
        ASSERT_EQ(outcomeOf(*db,
                      {LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS, LocalDatabase::EVENT_SAVE_CONFIG_TABLE_FAIL},
                      [&] { db->rebuildConfigTables(); }),
            LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
        for (auto name : ConfigTables::all) {
            // A named local, because the lambda takes it by reference and the table must live
            // until the outcome is in.
            TableData table = tableOf(name);
            std::string outcome = outcomeOf(*db,
                {LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS, LocalDatabase::EVENT_SAVE_CONFIG_TABLE_FAIL},
                [&] { db->saveTable(table); });
            ASSERT_EQ(outcome, LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS) << name;
        }
    }

    // Moves the manual clock on, pumping the loop in between, until pred
    // holds; for outcomes that need timers and the databases.
    bool runClock(const std::function<bool()>& pred, int maxMs)
    {
        return qv::testing::settle(loop, pred, maxMs, {.stepMs = 50});
    }

    // Every queued status write has reached the file.
    bool writesDone()
    {
        // Both parts are needed: with nothing waiting, the last write can still be under way.
        return waitFor([&] { return !queue->busy() && queue->waiting() == 0; });
    }

    // Reads over a connection of its own, so it sees what has reached the file and not what the
    // queue still holds.
    std::string dl(const std::string& text) { return rawQuery(rawDownloads(), text); }
    sqlite3* rawDownloads()
    {
        if (!_rawDownloads)
            _rawDownloads = rawConnection("downloads.db");
        return _rawDownloads;
    }

    std::shared_ptr<DownloadsDatabase> downloads;
    std::unique_ptr<DownloadStatusUpdater> queue;

private:
    // Null until the first dl() or rawDownloads() call, then kept for the rest of the test.
    sqlite3* _rawDownloads = nullptr;
};

} // namespace qv::configtest
