// A set-up device whose course file was damaged while answers given offline
// still waited in its queue: the start says what was kept, the parent sets
// the device up again by taps, and every queued answer that still read from
// the damaged file reaches the course server once. One case per damage seen
// on devices: a zeroed page, a file cut short, an overwritten header.

#include <sqlite3.h>

#include <fstream>

#include "SetupKit.h"
#include "constants/UIMessages.h"
#include "model/submodels/StudentSubscriptionData.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

enum class Damage { ZeroedPage, Cut, Header, WholeHeader, AnswersInTheLog };

struct DamageCase {
    const char* name;
    Damage how;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

constexpr int PAGE = 4096;

class DamagedFileStory : public SetupFixture {
protected:
    std::filesystem::path device() const { return dir / "storage" / "qv_PC.db"; }

    static std::vector<std::vector<qv::testing::SqlValue>> keptDrawings()
    {
        return {{std::string("QV.PC.L001.P01"), std::string("rescued lines")},
            {std::string("QV.PC.L001.P02"), std::string("rescued lines 2")}};
    }

    // Ten answers of Ann's given offline: problems 1 to 5 of lesson 1, two tries each.
    std::vector<std::string> queueAnswers(bool inTheLogAlone)
    {
        std::vector<std::string> queued;
        std::vector<std::vector<qv::testing::SqlValue>> rows;
        for (int i = 0; i < 10; ++i) {
            const std::string problem = "P0" + std::to_string(1 + i % 5);
            const int tryNumber = 1 + i / 5;
            const std::string time = "2026-12-28 10:0" + std::to_string(i) + ":00";
            rows.push_back({problem, std::to_string(40 + i), tryNumber, time});
            queued.push_back(problem + "|" + std::to_string(tryNumber) + "|" + time + "|" + std::to_string(40 + i));
        }
        // Ann's unsent drawings, one newer than the server's copy and one the
        // server never had, and her reader's bookmarks, which exist nowhere else.
        qv::testing::sqlRun(device(), "INSERT INTO sketches (sub_id, student_id, lti, as_time, sketchdata) VALUES "
                                      "(201, 11, ?, 4102444800000, ?)", keptDrawings());
        qv::testing::sqlRun(device(), "INSERT INTO sketchesQ VALUES (11, ?)",
            {{std::string("QV.PC.L001.P01")}, {std::string("QV.PC.L001.P02")}});
        qv::testing::sqlRun(device(), "INSERT INTO ebook VALUES ('11', 'rescued bookmarks', 5)", {{}});
        if (inTheLogAlone) {
            // Written by a connection that stops without folding its log into the file.
            sqlite3* db = nullptr;
            EXPECT_EQ(sqlite3_open(device().c_str(), &db), SQLITE_OK);
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
            for (const auto& row : rows) {
                std::string sql = "INSERT INTO answers (student_id, sub_id, problem_set, problem, answer, correct, "
                                  "trynumber, time_answered, datestarted) VALUES (11, 201, 'QV.PC.L001', '"
                    + std::get<std::string>(row[0]) + "', '" + std::get<std::string>(row[1]) + "', 0, "
                    + std::to_string(std::get<long long>(row[2])) + ", '" + std::get<std::string>(row[3]) + "', '')";
                EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            }
            sqlite3_close(db);
            EXPECT_GT(std::filesystem::file_size(device().string() + "-wal"), 0u);
            std::sort(queued.begin(), queued.end());
            return queued;
        }
        qv::testing::sqlRun(device(), "INSERT INTO answers (student_id, sub_id, problem_set, problem, answer, correct, "
                                      "trynumber, time_answered, datestarted) VALUES (11, 201, 'QV.PC.L001', ?, ?, 0, "
                                      "?, ?, '')", rows);
        std::sort(queued.begin(), queued.end());
        return queued;
    }

    // The damage, as a crash or a failing disk leaves the closed file.
    void damage(Damage how)
    {
        const auto size = std::filesystem::file_size(device());
        const int root = how == Damage::AnswersInTheLog
            ? 0
            : std::stoi(query(device(), "SELECT rootpage FROM sqlite_master WHERE name = 'answers'").at(0));
        switch (how) {
        case Damage::ZeroedPage: {
            // The second page: the root of the first table created, not the queue's.
            ASSERT_NE(root, 2);
            std::fstream f(device(), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(PAGE);
            f << std::string(PAGE, '\0');
            break;
        }
        case Damage::Cut:
            ASSERT_LE(static_cast<uintmax_t>(root) * PAGE, size / 2) << "the queue's page would go with the cut";
            std::filesystem::resize_file(device(), size / 2);
            break;
        case Damage::Header: {
            std::fstream f(device(), std::ios::in | std::ios::out | std::ios::binary);
            f << "not a database!!";
            break;
        }
        case Damage::WholeHeader:
        case Damage::AnswersInTheLog: {
            std::fstream f(device(), std::ios::in | std::ios::out | std::ios::binary);
            f << std::string(100, '\x5a');
            break;
        }
        }
    }

    // The set-up by taps: the sign-in, Ann and Ben for this device, the app
    // set-up without downloads, to the selector.
    void setUpAgain()
    {
        ASSERT_TRUE(waitFor([&] { return !popups()->showingPopup() && login() && login()->splashArmed(); }))
            << popupText();
        ASSERT_NO_FATAL_FAILURE(openSignIn());
        ASSERT_NO_FATAL_FAILURE(reachDownloadChoice());
        auto appSetup = wizard()->getAppSetupForm();
        tapButton(appSetup->doNotDownloadButton());
        tapButton(appSetup->nextButton());
        ASSERT_TRUE(settle([&] { return selectorNames().has_value(); }, 120000, 10))
            << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);
    }
};

class DamagedFileE2E : public DamagedFileStory, public ::testing::WithParamInterface<DamageCase> {};

using DamagedFileRetryE2E = DamagedFileStory;

} // namespace

TEST_P(DamagedFileE2E, everyQueuedAnswerThatStillReadsReachesTheServerOnceAfterTheSetUp)
{
    qv::testing::SampleServer server("qv-damaged");
    writeContent(server.dir());
    useServer(server.url());
    {
        auto model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        ASSERT_NO_FATAL_FAILURE(setUpDevice(*model));
        closeDevice(model);
    }
    const auto queued = queueAnswers(GetParam().how == Damage::AnswersInTheLog);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(damage(GetParam().how));
    const auto serverDb = server.dir() / "server.db";
    const std::string onServer = "SELECT problem, trynumber, time_answered, answer FROM answer WHERE sub_id = 201 "
                                 "AND time_answered LIKE '2026-12-28 10:0%' ORDER BY 1, 2, 3";
    ASSERT_TRUE(query(serverDb, onServer).empty());
    // The server's copy of the first drawing is older than the device's.
    qv::testing::sqlRun(serverDb, "INSERT INTO sketch (sub_id, student_id, lti, as_time, sketchdata) VALUES "
                                  "(201, 11, 'QV.PC.L001.P01', '1767000000000', 'older lines')");

    startApp();
    ASSERT_TRUE(settle([&] { return popupText() == UIMessages::ERROR_DB_DAMAGED_ANSWERS_KEPT; }, 20000, 10))
        << "shown: " << popupText() << "\n" << Debug::getBuffer().substr(0, 2500);
    tapDialogButton(1);
    ASSERT_NO_FATAL_FAILURE(setUpAgain());

    // The later-run road after the set-up sends the queue.
    EXPECT_TRUE(settle([&] { return query(serverDb, onServer).size() >= queued.size(); }, 60000, 10))
        << query(serverDb, onServer).size() << " on the server\n" << Debug::getBuffer().substr(0, 2500);
    settle([] { return false; }, 3000, 10);
    auto sent = query(serverDb, onServer);
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, queued) << "each readable queued answer once";
    EXPECT_EQ(query(device(), "SELECT count(*) FROM answers"), (std::vector<std::string>{"0"})) << "the queue is empty";
    // What the rescue carried survives the set-up's version check, and the
    // drawings go up as in a later synchronisation: the newer one wins.
    const std::vector<std::string> drawings{"QV.PC.L001.P01|rescued lines", "QV.PC.L001.P02|rescued lines 2"};
    const auto sketches = query(device(), "SELECT lti, sketchdata FROM sketches ORDER BY lti");
    const auto reader = query(device(), "SELECT count(*) FROM ebook WHERE data = 'rescued bookmarks'");
    const auto sketchesOnServer = query(serverDb, "SELECT lti, sketchdata FROM sketch WHERE sub_id = 201 ORDER BY lti");
    EXPECT_EQ(sketches, drawings) << "the drawings are kept";
    EXPECT_EQ(reader, (std::vector<std::string>{"1"})) << "the bookmarks are kept";
    EXPECT_EQ(sketchesOnServer, drawings) << "both drawings reach the server";
    EXPECT_EQ(query(device(), "SELECT count(*) FROM sketchesQ"), (std::vector<std::string>{"0"}));
    std::printf("[ damaged file ] %s: %zu answers queued, %zu on the server; on the device %zu sketches, %s reader "
                "row; %zu sketches on the server\n",
        GetParam().name, queued.size(), sent.size(), sketches.size(), reader.at(0).c_str(), sketchesOnServer.size());
    app.reset(); // its connections to the server close before the server stops
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileE2E,
    ::testing::Values(DamageCase{"zeroedPage", Damage::ZeroedPage}, DamageCase{"cut", Damage::Cut},
                      DamageCase{"header", Damage::Header}, DamageCase{"wholeHeader", Damage::WholeHeader},
                      DamageCase{"answersInTheLog", Damage::AnswersInTheLog}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// The set-up's synchronisation refused once and tried again: the retry wipes
// the grades it fetched, not the drawings the rescue kept, which still go up.
TEST_F(DamagedFileRetryE2E, theKeptDrawingsOutliveATriedAgainSynchronisation)
{
    qv::testing::SampleServer server("qv-damaged-retry");
    writeContent(server.dir());
    useServer(server.url());
    {
        auto model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        ASSERT_NO_FATAL_FAILURE(setUpDevice(*model));
        closeDevice(model);
    }
    queueAnswers(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(damage(Damage::ZeroedPage));
    const auto serverDb = server.dir() / "server.db";
    qv::testing::sqlRun(serverDb, "INSERT INTO sketch (sub_id, student_id, lti, as_time, sketchdata) VALUES "
                                  "(201, 11, 'QV.PC.L001.P01', '1767000000000', 'older lines')");
    server.stop();
    server.options().fail = {"getQuizGradeData"};
    server.start();

    startApp();
    ASSERT_TRUE(settle([&] { return popupText() == UIMessages::ERROR_DB_DAMAGED_ANSWERS_KEPT; }, 20000, 10))
        << "shown: " << popupText() << "\n" << Debug::getBuffer().substr(0, 2500);
    tapDialogButton(1);
    ASSERT_TRUE(waitFor([&] { return !popups()->showingPopup() && login() && login()->splashArmed(); }))
        << popupText();
    ASSERT_NO_FATAL_FAILURE(openSignIn());
    signInWith("parent@example.com", "sample-parent");
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getStudentSelectForm(); }, 30000)) << popupText();
    auto select = wizard()->getStudentSelectForm();
    tap(*select->tag(0));
    tap(*select->tag(1));
    tap(*select->nextButtonClip());
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->confirmationForm(); }, 60000)) << popupText();
    loop.advance(ConfirmationForm::ENABLE_DELAY_MS);
    tapButton(wizard()->confirmationForm()->getStartedButton());
    const std::string tryAgain(UIMessages::ALERT_OFFLINE_CONFIG_CALL);
    const std::string firstLine = tryAgain.substr(0, tryAgain.find('\n'));
    ASSERT_TRUE(settle([&] { return dialogBox() && popupText().rfind(firstLine, 0) == 0; }, 60000, 10)) << popupText();
    EXPECT_EQ(server.served("getQuizGradeData", "refused"), 1);

    server.stop();
    server.options().fail.clear();
    server.start();
    tapDialogButton(1); // Try Again
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getAppSetupForm(); }, 60000))
        << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);
    const std::vector<std::string> drawings{"QV.PC.L001.P01|rescued lines", "QV.PC.L001.P02|rescued lines 2"};
    EXPECT_EQ(query(device(), "SELECT lti, sketchdata FROM sketches ORDER BY lti"), drawings);
    EXPECT_EQ(query(serverDb, "SELECT lti, sketchdata FROM sketch WHERE sub_id = 201 ORDER BY lti"), drawings);
    app.reset();
}
