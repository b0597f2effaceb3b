// The later-run start-up against the course server on loopback: a device set
// up before (its storage prepared through the model) starts, runs the road and
// ends on the student selector; with the server stopped, or with any command
// of the road dropped or refused, it still ends there.

#include <sqlite3.h>

#include <fstream>
#include <set>

#include "ControllerKit.h"
#include "SqlRows.h"
#include "constants/UIMessages.h"
#include "platform/codec/Json.h"
#include "model/submodels/StudentSubscriptionData.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

// The manual clock moves on while the loopback replies take real time, so a
// loaded machine stretches the road; anything short of a second wait still
// tells one wait that ran out from two.
constexpr int64_t ROAD_SLACK_MS = QVController::SERVER_WAIT_MS - 1;

class StartupRoad : public AppFixture {
protected:
    // The device as the first run leaves it: the course tables, the account,
    // Ann and Ben on this device and the set-up key, all through a model of
    // its own that is gone before the application starts. The server serves
    // the course's content, so the background downloads have their files.
    void prepareDevice(const qv::testing::SampleServer& server)
    {
        writeContent(server.dir());
        useServer(server.url());
        auto model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        ASSERT_NO_FATAL_FAILURE(setUpDevice(*model));
        closeDevice(model);
    }

    // Runs the road until the selector is shown and the road has ended (or the
    // bound of manual time is out); gives the manual milliseconds it took.
    std::optional<int64_t> runRoad(int64_t maxMs = 120000)
    {
        const int64_t start = loop.now();
        startApp();
        if (::testing::Test::HasFatalFailure())
            return std::nullopt;
        auto ended = [&] {
            const auto& steps = controller()->startupSteps();
            return selectorNames().has_value() &&
                   (controller()->startupStep() == "loginScreenReady" ||
                    std::find(steps.begin(), steps.end(), "uploadAnswersAndViews") == steps.end());
        };
        if (!settle(ended, maxMs, 10))
            return std::nullopt;
        return loop.now() - start;
    }

    // The steps of the road as far as their order is fixed.
    std::vector<std::string> roadSteps() const
    {
        static const std::set<std::string> ofInterest = {
            "readyForLoginScreen", "resetOutdatedDatabases", "loadCourseConfig", "upgradeTables",
            "prepForLoginScreen", "checkParentEmail", "verifyWallpapers", "downloadSubscriptions",
            "updateEtags", "loadAccounts", "selector", "uploadAnswersAndViews", "loginScreenReady"};
        std::vector<std::string> steps;
        for (const auto& s : controller()->startupSteps())
            if (ofInterest.count(s))
                steps.push_back(s);
        return steps;
    }

    const std::vector<std::string> annAndBen = {"Parent", "Ann", "Ben"};
};

} // namespace

TEST_F(StartupRoad, aDeviceSetUpBeforeRunsTheRoadInOrderToTheSelectorWithAnnAndBen)
{
    qv::testing::SampleServer server("qv-road");
    prepareDevice(server);
    const auto passwords = [&] {
        return qv::testing::sqlFirstColumn(dir / "storage" / "qv_PC.db", "SELECT password FROM student ORDER BY id");
    };
    const std::string hashed = passwords();
    auto took = runRoad();
    ASSERT_TRUE(took.has_value()) << "the road did not end; last step " << controller()->startupStep() << "\n"
                                  << Debug::getBuffer().substr(0, 2500);
    // The account download kept the stored hashes that still match: the road hashed nothing.
    EXPECT_TRUE(settle([&] { return passwords() == hashed; }, 2000)) << passwords() << " / " << hashed;
    EXPECT_FALSE(hashed.empty());
    EXPECT_EQ(roadSteps(), (std::vector<std::string>{"readyForLoginScreen", "resetOutdatedDatabases",
                                                     "loadCourseConfig", "upgradeTables", "prepForLoginScreen",
                                                     "checkParentEmail", "verifyWallpapers", "downloadSubscriptions",
                                                     "updateEtags", "loadAccounts", "selector",
                                                     "uploadAnswersAndViews", "loginScreenReady"}));
    EXPECT_EQ(selectorNames(), annAndBen);
    EXPECT_GE(*took, QVController::LOGIN_ROAD_DELAY_MS + QVController::DB_UPGRADE_DELAY_MS);
    EXPECT_TRUE(model()->isParentEmailVerified());
    EXPECT_FALSE(popups()->showingLoading()) << "the upload's animation is gone";
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_NE(Debug::getBuffer().find("App reached login screen in "), std::string::npos);
    EXPECT_EQ(model()->getStudentSubscriptionData()->loggedInStudent(), nullptr);
    app.reset(); // its connections to the server close before the server stops
}

TEST_F(StartupRoad, withTheServerStoppedTheSelectorComesOfflineWithinTheBound)
{
    {
        qv::testing::SampleServer server("qv-road");
        prepareDevice(server);
    }
    auto took = runRoad();
    ASSERT_TRUE(took.has_value()) << "the road did not end; last step " << controller()->startupStep() << "\n"
                                  << Debug::getBuffer().substr(0, 2500);
    EXPECT_EQ(selectorNames(), annAndBen);
    EXPECT_FALSE(model()->isOnline());
    EXPECT_FALSE(popups()->showingLoading());
    // At most one wait runs out: after it the road asks the server nothing more.
    EXPECT_LE(*took, QVController::LOGIN_ROAD_DELAY_MS + QVController::DB_UPGRADE_DELAY_MS +
                         QVController::SERVER_WAIT_MS + ROAD_SLACK_MS);
}

// A set-up device whose course file was damaged (its header overwritten):
// the start says so and leads to the set-up, the file kept aside, and the
// next start goes straight to the set-up with nothing more to tell.
TEST_F(StartupRoad, aDamagedCourseFileIsToldOnceAndLeadsToTheSetUp)
{
    {
        qv::testing::SampleServer server("qv-road");
        prepareDevice(server);
    }
    const auto file = dir / "storage" / "qv_PC.db";
    const auto size = std::filesystem::file_size(file);
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f << "not a database!!";
    }
    auto keptAside = [&] {
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "storage"))
            if (entry.path().filename().string().rfind("qv_PC-damaged-", 0) == 0)
                kept.push_back(entry.path().filename().string());
        return kept;
    };

    startApp();
    ASSERT_TRUE(settle([&] { return popupText() == UIMessages::ERROR_DB_DAMAGED_SET_UP_AGAIN; }, 20000, 10))
        << "shown: " << popupText() << "\n" << Debug::getBuffer().substr(0, 2500);
    EXPECT_EQ(dialogCode(), "") << "not the restart failure";
    ASSERT_EQ(keptAside().size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(dir / "storage" / keptAside()[0]), size) << "kept as it was";
    tapDialogButton(1);
    EXPECT_TRUE(settle([&] { return !popups()->showingPopup() && login() && login()->splashArmed(); }, 5000, 10))
        << "shown: " << popupText();

    closeApp();
    startApp();
    EXPECT_TRUE(settle([&] { return login() && login()->splashArmed(); }, 20000, 10));
    settle([] { return false; }, 3000, 10);
    EXPECT_FALSE(popups()->showingPopup()) << "shown: " << popupText();
    EXPECT_EQ(keptAside().size(), 1u);
    app.reset();
}

// A damaged download-state file is made again at start and the course load
// fills it again: the road still ends on the selector, its accounts intact.
TEST_F(StartupRoad, aDamagedDownloadStateFileIsMadeAgainAndRefilled)
{
    qv::testing::SampleServer server("qv-road");
    prepareDevice(server);
    const auto file = dir / "storage" / "downloads.db";
    const auto rows = [&](const std::string& table) {
        return qv::testing::sqlFirstColumn(file, "SELECT count(*) FROM " + table);
    };
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f << "not a database!!";
    }
    auto took = runRoad();
    ASSERT_TRUE(took.has_value()) << "the road did not end; last step " << controller()->startupStep() << "\n"
                                  << Debug::getBuffer().substr(0, 2500);
    EXPECT_EQ(selectorNames(), annAndBen);
    EXPECT_FALSE(popups()->showingPopup()) << "shown: " << popupText();
    EXPECT_EQ(qv::testing::sqlFirstColumn(file, "PRAGMA quick_check"), "ok");
    EXPECT_NE(rows("lesson"), "0") << "the lessons' download state is made again";
    EXPECT_NE(rows("wallpaper"), "0");
    app.reset();
}

struct FaultCase {
    std::string command;
    bool drop; // no answer at all; else refused
};

class StartupRoadFaults : public StartupRoad, public ::testing::WithParamInterface<FaultCase> {};

// Each command the road sends, held without an answer or refused: the road
// still ends on the selector, from the accounts stored before.
TEST_P(StartupRoadFaults, theRoadStillEndsOnTheSelector)
{
    const FaultCase& c = GetParam();
    {
        qv::testing::SampleServer clean("qv-road");
        prepareDevice(clean);
    }
    courseserver::ServerOptions options;
    (c.drop ? options.drop : options.fail).insert(c.command);
    qv::testing::SampleServer server("qv-road-fault", options);
    writeContent(server.dir());
    useServer(server.url());
    auto took = runRoad();
    ASSERT_TRUE(took.has_value()) << "the road did not end; last step " << controller()->startupStep() << "\n"
                                  << Debug::getBuffer().substr(0, 2500);
    EXPECT_EQ(selectorNames(), annAndBen);
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_LE(*took, QVController::LOGIN_ROAD_DELAY_MS + QVController::DB_UPGRADE_DELAY_MS +
                         QVController::SERVER_WAIT_MS + ROAD_SLACK_MS);
    app.reset();
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, StartupRoadFaults,
                         ::testing::Values(FaultCase{"getAppInfo", true}, FaultCase{"getAppInfo", false},
                                           FaultCase{"getparentemail", true}, FaultCase{"getparentemail", false},
                                           FaultCase{"VerifyWallpapers", true}, FaultCase{"VerifyWallpapers", false},
                                           FaultCase{"getsubinfo", true}, FaultCase{"getsubinfo", false},
                                           FaultCase{"VerifyEtags", true}, FaultCase{"VerifyEtags", false}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return (info.param.drop ? std::string("drop_") : std::string("fail_")) +
                                    info.param.command;
                         });
