// The rescue of a damaged course file: the rows that still read reach a file
// of their own family once, whatever moment the program is stopped at, and
// never a file set up for another family.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LocalDatabaseTestSupport.h"
#include "model/sqlite/KeyValueStorageConstants.h"
#include "platform/storage/DamagedDatabaseRows.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// A course database that ends the process, as a kill would, at one step of the rescue.
class StoppingDatabase : public LocalDatabase {
public:
    using Step = RescueStep;
    StoppingDatabase(platform::Storage& storage, Step at) : LocalDatabase(storage), _at(at) {}

protected:
    void rescueStep(Step step) override
    {
        if (step == _at)
            _exit(0);
    }

private:
    Step _at;
};

class DamagedFileRescueTest : public testsupport::CourseDatabaseFixture {
protected:
    // A statement on a connection of its own, closed at once.
    std::string query(const std::string& text)
    {
        sqlite3* on = nullptr;
        EXPECT_EQ(sqlite3_open(storagePath("qv_PC.db").c_str(), &on), SQLITE_OK);
        sqlite3_busy_timeout(on, 5000);
        std::string out = rawQuery(on, text);
        sqlite3_close(on);
        return out;
    }

    // A device of child 11's family with ten queued answers, a view, an
    // unsent sketch and the reader's bookmarks; its header then written over.
    void damagedDevice()
    {
        openDatabase();
        db.reset();
        std::string rows = "BEGIN; INSERT INTO student (id, parent_id) VALUES (11, 1);";
        for (int i = 0; i < 10; ++i)
            rows += "INSERT INTO answers VALUES (11, 201, 'QV.PC.L001', 'QV.PC.L001.P0" + std::to_string(i) + "', 'answer "
                + std::to_string(i) + "', 1, 1, '2026-12-28 10:00:0" + std::to_string(i) + "', '2026-12-20');";
        rows += "INSERT INTO views VALUES (11, 201, 'lecture', 'QV.PC.L001', 'QV.PC.L001.V01', '2026-12-21 10:00:00');"
                "INSERT INTO sketches (sub_id, student_id, lti, as_time, sketchdata) VALUES (201, 11, 'QV.PC.L001', 5, 'lines');"
                "INSERT INTO sketchesQ VALUES (11, 'QV.PC.L001');"
                "INSERT INTO ebook VALUES ('11', 'bookmarks', 5);";
        for (int i = 0; i < 60; ++i)
            rows += "INSERT INTO keyvaluestorage VALUES ('key" + std::to_string(i) + "', '" + std::string(400, 'x') + "');";
        query(rows + "COMMIT;");
        queued = query("SELECT * FROM answers ORDER BY problem");
        ASSERT_EQ(query("SELECT count(*) FROM answers"), "10");
        std::fstream f(storagePath("qv_PC.db"), std::ios::in | std::ios::out | std::ios::binary);
        f << std::string(100, '\x5a');
    }

    // The set-up's storing of the account's children, then the claim it makes.
    void setUpWith(int child)
    {
        query("INSERT OR IGNORE INTO student (id, parent_id) VALUES (" + std::to_string(child) + ", 1)");
        bool done = false, claimed = false;
        db->claimRowsKeptFromDamagedFiles([&](bool ok) {
            done = true;
            claimed = ok;
        });
        ASSERT_TRUE(waitFor([&] { return done; }));
        EXPECT_TRUE(claimed);
    }

    std::vector<std::string> copies(const std::string& part)
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(storagePath("")))
            if (entry.path().filename().string().find(part) != std::string::npos)
                found.push_back(entry.path().filename().string());
        return found;
    }

    // What the family's child holds on the device.
    std::string heldOf(int child)
    {
        const std::string id = std::to_string(child);
        return query("SELECT (SELECT count(*) FROM answers WHERE student_id = " + id + ") || ' answers, ' || "
                     "(SELECT count(*) FROM views WHERE student_id = " + id + ") || ' views, ' || "
                     "(SELECT count(*) FROM sketches WHERE student_id = " + id + ") || ' sketches, ' || "
                     "(SELECT count(*) FROM sketchesQ WHERE student_id = " + id + ") || ' queued sketches, ' || "
                     "(SELECT count(*) FROM ebook WHERE userID = '" + id + "') || ' reader rows'");
    }

    std::string queued;
};

} // namespace

// The program stopped at each step of the rescue and started again: once the
// family sets the device up, every row that read is in the file once, the
// file is of today's version, and the copy is owed no more.
TEST_F(DamagedFileRescueTest, aStopAtAnyStepOfTheRescueLosesNoRowAndDoublesNone)
{
    using Step = StoppingDatabase::Step;
    const std::vector<std::pair<const char*, Step>> steps = {
        {"the file just set aside", Step::SetAside},
        {"the new file open, nothing read", Step::NewFileOpen},
        {"the rows read, not written", Step::RowsRead},
        {"the rows written, the copy still owed", Step::RowsWritten},
        {"the copy claimed at the set-up, not yet renamed", Step::CopyClaimed},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        db.reset();
        fs::remove_all(storagePath(""));
        fs::create_directories(storagePath(""));
        ASSERT_NO_FATAL_FAILURE(damagedDevice());

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::Storage own(platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
            StoppingDatabase stopping(own, step);
            bool initialized = false;
            stopping.addEventListener(std::string(Database::EVENT_DATABASE_INITIALIZED),
                [&](platform::Event&) { initialized = true; });
            stopping.init();
            loop.runUntil([&] { return initialized; }, 10000);
            if (initialized && step == Step::CopyClaimed) {
                query("INSERT INTO student (id, parent_id) VALUES (11, 1)");
                stopping.claimRowsKeptFromDamagedFiles([](bool) {});
                loop.runUntil([] { return false; }, 5000);
            }
            _exit(2); // the step never came
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stopped at the step: " << status;

        openDatabase();
        ASSERT_NO_FATAL_FAILURE(setUpWith(11));
        EXPECT_EQ(query("SELECT * FROM answers ORDER BY problem"), queued) << "each answer once, as it was";
        EXPECT_EQ(heldOf(11), "10 answers, 1 views, 1 sketches, 1 queued sketches, 1 reader rows");
        EXPECT_EQ(query("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'DATABASE_VERSION'"),
            std::string(Config::VERSION_BUILD));
        EXPECT_EQ(copies("-damaged-").size(), 1u);
        EXPECT_TRUE(copies("-owed").empty()) << copies("-owed").front();
        std::printf("[ rescue stop ] %s: %s\n", name, heldOf(11).c_str());
    }
}

// Set up again by another family: the damaged file's rows are not theirs.
// Nothing of them stays in the file or comes back at a later start; they stay
// in their copy, which gives them to a set-up of their own family later.
TEST_F(DamagedFileRescueTest, anotherFamilysSetUpNeitherSendsNorShowsTheKeptRows)
{
    ASSERT_NO_FATAL_FAILURE(damagedDevice());
    openDatabase();
    ASSERT_EQ(db->rowsKeptFromDamagedFile("answers"), 10u);
    EXPECT_EQ(query("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'DATABASE_VERSION'"),
        std::string(Config::VERSION_BUILD)) << "the new file is of today's version";

    ASSERT_NO_FATAL_FAILURE(setUpWith(21));
    EXPECT_EQ(heldOf(11), "0 answers, 0 views, 0 sketches, 0 queued sketches, 0 reader rows");
    EXPECT_EQ(query("SELECT count(*) FROM answers"), "0");
    ASSERT_EQ(copies("-owed").size(), 1u) << "still owed to its family";
    query("INSERT INTO answers VALUES (21, 301, 'QV.PC.L001', 'QV.PC.L001.P01', 'Bo', 1, 1, '2026-12-29 09:00:00', '')");

    // A later start of the other family's device takes nothing of the copy.
    db.reset();
    openDatabase();
    EXPECT_EQ(heldOf(11), "0 answers, 0 views, 0 sketches, 0 queued sketches, 0 reader rows");
    EXPECT_EQ(query("SELECT student_id FROM answers"), "21");
    auto inCopy = platform::DamagedDatabaseRows::read(storagePath(copies("-owed").front()), {"answers"});
    ASSERT_EQ(inCopy.size(), 1u);
    EXPECT_EQ(inCopy[0].rows.size(), 10u) << "kept aside in the copy";

    // The device wiped and set up again by the family the rows are of.
    query("DELETE FROM answers; DELETE FROM student;");
    ASSERT_NO_FATAL_FAILURE(setUpWith(11));
    EXPECT_EQ(query("SELECT * FROM answers ORDER BY problem"), queued);
    EXPECT_EQ(heldOf(11), "10 answers, 1 views, 1 sketches, 1 queued sketches, 1 reader rows");
    EXPECT_TRUE(copies("-owed").empty());
    std::printf("[ another family ] after their set-up: %s of the first family's child\n", "0 rows");
}
