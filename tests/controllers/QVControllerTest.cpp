#include <sqlite3.h>

#include <map>
#include <set>
#include <system_error>
#include <tuple>
#include <type_traits>

#include "ControllerKit.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/AllRoads.h"
#include "controllers/IDownloadController.h"
#include "controllers/ISetupLogout.h"
#include "events/EventExtended.h"
#include "model/sqlite/Database.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/Communications.h"
#include "platform/codec/Json.h"
#include "platform/events/ListenerScope.h"
#include "popups/Alert.h"
#include "popups/DialogBox.h"
#include "popups/PopupDialog.h"
#include "utils/SoftKeyboardSource.h"
#include "platform/text/TextBox.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

// The lesson's roads as a test builds them: what the controller hands them is noted.
std::vector<std::string> handedToLesson;
struct RecordingPlayers : LessonPlayersRoad {
    using LessonPlayersRoad::LessonPlayersRoad;
    void onOpenHint(platform::Event& e) override { handedToLesson.push_back(e.type()); }
    void onCloseHint(platform::Event& e) override { handedToLesson.push_back(e.type()); }
};
struct RecordingNavigation : LessonNavigationRoad {
    using LessonNavigationRoad::LessonNavigationRoad;
    void keyboardIcon() override { handedToLesson.emplace_back(QVEvents::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON); }
    void startAssignment() override { handedToLesson.emplace_back(QVEvents::EVENT_VIEW_POPUP_START_ASSIGNMENT); }
};

// A road with a table of its own: what ran.
struct TableRoad : IControllerRoad {
    static const EventTable<TableRoad> EVENTS;
    std::vector<std::string> ran;
    bool ready = true;
    bool readyForRow() override { return ready; }
    void onOverview(platform::Event& e) { ran.push_back("overview " + e.type()); }
    void onSummary(platform::Event&) { ran.push_back("summary"); }
};
const EventTable<TableRoad> TableRoad::EVENTS = {
    {QVEvents::EVENT_VIEW_GRADEBOOK_OVERVIEW, &TableRoad::onOverview},
    {QVEvents::EVENT_VIEW_GRADEBOOK_SUMMARY, &TableRoad::onSummary},
    {QVEvents::EVENT_VIEW_GRADEBOOK_INITIALIZED},
};

struct FakeDownloads : IDownloadController {
    int wifiSettings = 0;
    int prepared = 0;
    int closed = 0;
    void updateWifiDownloadsOnlySetting() override { ++wifiSettings; }
    void prepareBackgroundDownloads() override { ++prepared; }
    void closeWorker() override { ++closed; }
};

std::string dialogText(PopupManager& manager)
{
    auto* dialog = dynamic_cast<PopupDialog*>(manager.popupWindow().get());
    return dialog && dialog->getBox() ? dialog->getBox()->messageField()->text() : "";
}
Alert* alertOf(PopupManager& manager) { return dynamic_cast<Alert*>(manager.alertPopup()); }

class ControllerTest : public AppFixture {};

} // namespace

// Every group is a road's table whose every event has a handler, wired to
// the road the controller built; a tap anywhere, even on a screen that is not
// there, throws nothing and finds a road.
TEST_F(ControllerTest, everyEventOfEveryGroupHasAHandlerAndReachesItsRoad)
{
    startApp();
    const auto& groups = controller()->eventGroups();
    // The controller's own table, then one per road in the order they are built.
    std::vector<std::string> order = {"QVController"};
    std::apply([&order](const auto&... roads) { (order.emplace_back(std::decay_t<decltype(*roads)>::NAME), ...); },
               QVController::Roads{});
    ASSERT_EQ(groups.size(), order.size());
    std::set<std::string> seen;
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].name(), order[i]);
        EXPECT_FALSE(groups[i].entries().empty()) << groups[i].name();
        for (const auto& entry : groups[i].entries()) {
            EXPECT_TRUE(entry.handler) << entry.event;
            EXPECT_TRUE(seen.insert(entry.event).second) << entry.event << " has two listeners";
            EXPECT_TRUE(view()->hasEventListener(entry.event)) << entry.event;
        }
    }
    // Each group is its table's rows that have a member.
    auto wiredOf = [](const auto& rows) {
        std::set<std::string_view> names;
        for (const auto& row : rows)
            if (row.handler)
                names.insert(row.event);
        return names;
    };
    auto groupNames = [&](const std::string& name) {
        std::set<std::string_view> names;
        for (const auto& g : groups)
            if (g.name() == name)
                for (const auto& entry : g.entries())
                    names.insert(entry.event);
        return names;
    };
    EXPECT_EQ(groupNames("QVController"), wiredOf(QVController::EVENTS));
    std::apply(
        [&](const auto&... slot) {
            auto check = [&](const auto& slot) {
                using Road = typename std::remove_cvref_t<decltype(slot)>::element_type;
                EXPECT_EQ(groupNames(std::string(Road::NAME)), wiredOf(Road::EVENTS)) << Road::NAME;
                EXPECT_NE(controller()->road<Road>(), nullptr) << Road::NAME;
            };
            (check(slot), ...);
        },
        QVController::Roads{});
    EXPECT_EQ(groupNames("controller.lessonStart"), wiredOf(LessonStartRoad::EVENTS));

    const std::set<std::string> ownHandlers = {
        std::string(QVEvents::EVENT_VIEW_BACK), std::string(QVEvents::EVENT_VIEW_LOGIN_CREATION_COMPLETE), std::string(QVEvents::EVENT_VIEW_LOGIN_UPDATE_CLICK),
        std::string(QVEvents::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON),
        std::string(QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK), std::string(QVEvents::EVENT_VIEW_POPUP_HINT_CLOSE_BTN_CLICK),
        std::string(QVEvents::EVENT_VIEW_POPUP_REMOVE_NOW), std::string(QVEvents::EVENT_VIEW_POPUP_START_ASSIGNMENT)};
    for (const auto& name : seen)
        if (!ownHandlers.count(name)) {
            EXPECT_NO_THROW(view()->dispatch(name)) << name;
            EXPECT_NO_THROW(view()->dispatch(name)) << name;
        }
    // Without their screens the roads do nothing; every one was there to answer.
    EXPECT_EQ(Debug::getBuffer().find("no road answers"), std::string::npos) << Debug::getBuffer();
}

// A row's event runs its member on the road it is wired to; while the road
// holds its rows back they are dropped, and a row without a member is not wired.
TEST(ControllerRows, aRowsEventRunsItsMemberUnlessTheRoadHoldsItsRowsBack)
{
    TableRoad road;
    ControllerEventGroup group("table");
    wireRows(group, road, TableRoad::EVENTS);
    ASSERT_EQ(group.entries().size(), 2u);
    platform::EventDispatcher screens;
    platform::ListenerScope heard;
    group.wire(screens, heard);
    screens.dispatch(std::string(QVEvents::EVENT_VIEW_GRADEBOOK_OVERVIEW));
    screens.dispatch(std::string(QVEvents::EVENT_VIEW_GRADEBOOK_SUMMARY));
    screens.dispatch(std::string(QVEvents::EVENT_VIEW_GRADEBOOK_INITIALIZED));
    EXPECT_EQ(road.ran, (std::vector<std::string>{"overview " + std::string(QVEvents::EVENT_VIEW_GRADEBOOK_OVERVIEW),
                                                  "summary"}));
    road.ran.clear();
    road.ready = false;
    screens.dispatch(std::string(QVEvents::EVENT_VIEW_GRADEBOOK_SUMMARY));
    EXPECT_TRUE(road.ran.empty());
}

TEST_F(ControllerTest, theModelsStartBuildsTheDownloadControllerAndHooksTheExitOnce)
{
    auto downloads = std::make_shared<FakeDownloads>();
    roadFactory.replace<IDownloadController>([downloads](RoadContext&) { return downloads; });
    startApp();
    EXPECT_EQ(controller()->downloadController(), downloads.get());
    EXPECT_EQ(downloads->wifiSettings, 1);
    EXPECT_TRUE(shell->hasEventListener(platform::ShellEvents::EXITING));
    EXPECT_NE(Debug::getBuffer().find(" - Database Initialized"), std::string::npos);
}

// Two guarded taps 1 s apart run the action once; a tap 1.6 s after the first runs it again.
TEST_F(ControllerTest, theDoubleEntryLockDropsASecondTapWithinItsTime)
{
    startApp();
    settle([] { return !TimerLock::isLocked(); }, 2000);
    int runs = 0;
    controller()->preventDoubleEntry([&] { ++runs; });
    loop.advance(1000);
    controller()->preventDoubleEntry([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    loop.advance(600);
    controller()->preventDoubleEntry([&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

struct UncaughtCase {
    std::function<void()> raise;
    std::string logged; // the text written to the log
    std::string inset; // the alert's inset; empty when no alert shows
};

// An exception escaping a handler on the run loop reaches the boundary: the
// error alert with Code-E2 and the text cut to 200 characters, the record in
// the log with request secrets emptied; the run goes on.
TEST_F(ControllerTest, anUncaughtErrorShowsTheErrorAlertAndTheRunGoesOn)
{
    startApp();
    const std::string exact(200, 'x');
    const std::vector<UncaughtCase> cases = {
        {[] { throw std::runtime_error("Error in Error\tline\nend"); }, "ERROR in Error line end",
         "ERROR in Error line end"},
        {[] { throw std::runtime_error(""); }, "ERROR", "ERROR"},
        {[exact] { throw std::runtime_error(exact); }, exact, exact},
        {[exact] { throw std::runtime_error(exact + "y"); }, exact + "y", exact + "..."},
        {[] { throw std::runtime_error(R"(request: {"cmd":"loginparent","password":"hunter2"})"); },
         R"(request: {"cmd":"loginparent","password":""})", R"(request: {"cmd":"loginparent","password":""})"},
        {[] { throw 42; }, "ERROR CUSTOM OBJECT", "ERROR CUSTOM OBJECT"},
        {[] { throw std::system_error(3747, std::generic_category(), "ignored"); }, "ignored", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        popups()->removePopup();
        Debug::clearBuffer();
        // Thrown from a listener of a screen event, as a screen's code would.
        auto id = view()->addEventListener("EVENT_TEST_THROW", [&](platform::Event&) { c.raise(); });
        loop.post([this] { view()->dispatch("EVENT_TEST_THROW"); });
        loop.pump();
        view()->removeEventListener(id);
        EXPECT_NE(Debug::getBuffer().find(c.logged), std::string::npos) << Debug::getBuffer();
        EXPECT_EQ(Debug::getBuffer().find("hunter2"), std::string::npos);
        Alert* alert = alertOf(*popups());
        if (c.inset.empty()) {
            EXPECT_EQ(alert, nullptr);
            continue;
        }
        ASSERT_NE(alert, nullptr);
        EXPECT_NE(alert->messageField()->text().find(std::string(UIMessages::RUNTIME_ERROR_POPUP)), std::string::npos);
        EXPECT_EQ(alert->insetField()->text(), c.inset);
        EXPECT_EQ(alert->errorField()->text(), "Code-E2");
    }
    EXPECT_FALSE(loop.quitRequested());
    // The loop still runs timers and posts after the errors.
    bool ran = false;
    loop.setTimeout(10, [&] { ran = true; });
    loop.advance(10);
    EXPECT_TRUE(ran);
}

// A real busy file: a second connection holds the course database while a
// key is written. The lock notice brings the loading animation after the 2nd
// failed try, the success after the release removes it; held for 16 tries the
// restart message comes, and its OK ends the run.
TEST_F(ControllerTest, aBusyDatabaseShowsTheLoadingAnimationAndGivingUpShowsTheRestartMessage)
{
    startApp();
    const auto file = dir / "storage" / "qv_PC.db";
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    auto hold = [&] { ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK); };
    auto release = [&] { ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); };

    hold();
    std::optional<bool> written;
    model()->setKey("busy-test", "1", [&](bool ok) { written = ok; });
    EXPECT_TRUE(settle([&] { return popups()->showingLoading(); }, 1500, 10)) << "the lock notice after the 2nd try";
    EXPECT_FALSE(written.has_value());
    release();
    EXPECT_TRUE(settle([&] { return written.has_value(); }, 2000, 10));
    EXPECT_EQ(written, true);
    EXPECT_FALSE(popups()->showingLoading()) << "the unlock notice removes it";

    hold();
    model()->setKey("busy-test", "2");
    ASSERT_TRUE(settle([&] { return dialogCode() == "Code-A4"; }, 10000, 50));
    EXPECT_NE(dialogText(*popups()).find("Sorry! The app is having trouble."), std::string::npos);
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_FALSE(loop.quitRequested());
    // The dialog's OK.
    auto* dialog = dynamic_cast<PopupDialog*>(popups()->popupWindow().get());
    ASSERT_NE(dialog, nullptr);
    settle([] { return false; }, 1000, 20); // the fade-in
    tap(*dialog->getBox()->btn1);
    EXPECT_TRUE(model()->appShuttingDown());
    EXPECT_TRUE(loop.quitRequested());
    release();
    sqlite3_close(holder);
}

// The statement that gave up decides the message: a lesson grade's save asks
// to write the answer down, or, for a proof, says it cannot be shown.
TEST_F(ControllerTest, theRestartMessageFollowsTheStatementThatFailed)
{
    struct ProofLesson : ILessonScreenControl {
        bool proof = false;
        int answers = 0;
        void stopCurrentSound() override {}
        bool currentProblemIsProof() override { return proof; }
        void setPopupAnswer() override { ++answers; }
    };
    auto lesson = std::make_shared<ProofLesson>();
    startApp();
    controller()->roads().links().lessonScreen = lesson.get();
    auto giveUp = [&](const std::string& statement) {
        EventExtended done(std::string(Database::EVENT_DB_RETRY_DONE), false, false,
                           std::make_shared<Json>(Json{{"text", statement}}));
        QVModel::getDB()->dispatchEvent(done);
        return dialogText(*popups());
    };
    EXPECT_NE(giveUp("INSERT OR REPLACE INTO keyvaluestorage VALUES ('a','b')").find("Sorry! The app"), std::string::npos);
    EXPECT_NE(giveUp("INSERT OR REPLACE INTO lssngrade VALUES (1)").find("You might"), std::string::npos);
    EXPECT_EQ(lesson->answers, 1);
    EXPECT_EQ(dialogText(*popups()).find("{ANSWER}"), std::string::npos);
    lesson->proof = true;
    EXPECT_NE(giveUp("INSERT OR REPLACE INTO lssngrade VALUES (1)").find("can't display the answer"), std::string::npos);
    EXPECT_EQ(lesson->answers, 1);
    EXPECT_EQ(dialogCode(), "Code-A4");
}

// A course database that cannot be opened ends on the restart message, not
// on a frozen wallpaper.
TEST_F(ControllerTest, aCourseDatabaseThatCannotBeOpenedShowsTheRestartMessage)
{
    // A folder where the file should be: SQLite cannot open it.
    std::filesystem::create_directories(dir / "storage" / "qv_PC.db" / "blocked");
    app = std::make_unique<AppMobile>(*shell);
    app->start();
    ASSERT_TRUE(settle([&] { return app->running(); }, 2000));
    ASSERT_TRUE(settle([&] { return dialogCode() == "Code-A4"; }, 5000));
    EXPECT_NE(dialogText(*popups()).find("Sorry! The app is having trouble."), std::string::npos);
    EXPECT_FALSE(controller()->databasesReady());
}

// On a phone the first exit request (the window's close) is refused and the
// downloads go on; the second ends the run with the databases shut, and only
// then the download worker closes. The back key never asks: the screens keep it.
TEST_F(ControllerTest, theFirstExitRequestIsRefusedAndTheSecondEndsTheRun)
{
    auto downloads = std::make_shared<FakeDownloads>();
    roadFactory.replace<IDownloadController>([downloads](RoadContext&) { return downloads; });
    startApp();
    ASSERT_EQ(shell->navigator().length(), 1);

    shell->backKey();
    loop.pump();
    EXPECT_EQ(controller()->exitMessageLimit(), 0);
    EXPECT_EQ(shell->navigator().length(), 1);

    EXPECT_FALSE(shell->requestExit());
    loop.pump();
    EXPECT_FALSE(loop.quitRequested());
    EXPECT_EQ(controller()->exitMessageLimit(), 1);
    EXPECT_EQ(downloads->closed, 0) << "a refused exit keeps the downloads running";
    EXPECT_FALSE(model()->appShuttingDown());
    EXPECT_EQ(shell->navigator().length(), 1);

    shell->requestExit();
    loop.pump();
    EXPECT_TRUE(loop.quitRequested());
    EXPECT_EQ(downloads->closed, 1);
    EXPECT_TRUE(model()->appShuttingDown());
    EXPECT_NE(Debug::getBuffer().find("setting shut down state to lock out database activity"), std::string::npos);
}

TEST_F(ControllerTest, aMissingCourseTableOfflineOffersToTryAgain)
{
    startApp();
    model()->setIsForcedOffline(true);
    platform::Event failed{std::string(QVEvents::EVENT_VERIFY_CONFIG_TABLES_FAIL)};
    QVModel::getDB()->dispatchEvent(failed);
    EXPECT_EQ(dialogCode(), "Code-A1");
    EXPECT_NE(dialogText(*popups()).find("connecting to the internet"), std::string::npos);
}

// A reply that cannot be read: the alert's inset names the command and quotes
// only the gateway's redacted request; a background command shows nothing.
TEST_F(ControllerTest, aCommunicationErrorShowsOnlyTheRedactedRequest)
{
    courseserver::ServerOptions options;
    options.garbage = {"loginparent", "getLessonGradeData"};
    qv::testing::SampleServer server("qv-controller-comm", options);
    useServer(server.url());
    startApp();
    ASSERT_TRUE(settle([&] { return model()->isOnline(); }, 3000));
    settle([&] { return !popups()->showingPopup(); }, 3000);

    bool answered = false;
    model()->commLoginParentByEmail("parent@example.com", "hunter2", [&](const Json&) { answered = true; });
    ASSERT_TRUE(settle([&] { return alertOf(*popups()) != nullptr; }, 5000));
    Alert* alert = alertOf(*popups());
    const std::string inset = alert->insetField()->text();
    EXPECT_EQ(inset.rfind("CALL: ", 0), 0u) << inset;
    EXPECT_NE(inset.find("request:"), std::string::npos) << inset;
    EXPECT_NE(inset.find(QVModel::getCommandName("loginparent")), std::string::npos) << inset;
    EXPECT_NE(alert->messageField()->text().find(std::string(UIMessages::ALERT_COMMS_ERROR)), std::string::npos);
    for (const std::string& where : {inset, Debug::getBuffer(), model()->getCommErrorDetail()})
        EXPECT_EQ(where.find("hunter2"), std::string::npos) << where;

    popups()->removePopup();
    Communications::getLessonGrades(11, 201, "", [](const Json&) {});
    settle([] { return false; }, 500, 10);
    EXPECT_FALSE(popups()->showingPopup()) << "a background command's error is only logged";
    EXPECT_NE(Debug::getBuffer().find("Silent comms error: getLessonGradeData"), std::string::npos);
    app.reset();
}

// A wipe of the course database that cannot get at its file is retried on
// the busy-file rule and then gives up with the restart message: never a
// retry without end.
TEST_F(ControllerTest, aWipeThatKeepsFailingEndsOnTheRestartMessage)
{
    startApp();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "storage" / "qv_PC.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int64_t start = loop.now();
    model()->resetApp();
    ASSERT_TRUE(settle([&] { return dialogCode() == "Code-A4"; }, 20000, 50));
    EXPECT_LE(loop.now() - start, 16 * Database::RETRY_DELAY + 1000);
    EXPECT_NE(dialogText(*popups()).find("Sorry! The app is having trouble."), std::string::npos);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

// The set-up's log-out empties the course database through the model's own
// retry: a wipe that fails is tried again every 500 ms, 16 times at most, and
// then the restart message comes; never at once and never without end.
TEST_F(ControllerTest, theSetUpLogOutRetriesAFailedWipeEveryHalfSecondSixteenTimes)
{
    startApp();
    // A view where a table should be: its drop fails every time, and not
    // because the file is busy (that rule is the database's own).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "storage" / "qv_PC.db").c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE student; CREATE VIEW student AS SELECT 1 AS id", nullptr, nullptr,
                  nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    std::vector<int64_t> failures;
    platform::ListenerScope heard;
    heard.listen(*QVModel::getDB(), std::string(Database::EVENT_WIPE_ALL_TABLES_FAIL),
        [&](platform::Event&) { failures.push_back(loop.now()); });
    // The set-up wizard hands its log-out to the controller, which passes it on.
    controller()->roads().links().setupLogout->logOutOfSetup();
    ASSERT_TRUE(settle([&] { return dialogCode() == "Code-A4"; }, 20000, 50))
        << failures.size() << " failed wipes";
    EXPECT_EQ(failures.size(), 17u) << "the first wipe and 16 more";
    for (size_t i = 1; i < failures.size(); ++i)
        EXPECT_GE(failures[i] - failures[i - 1], 500) << "wipe " << i;
    EXPECT_NE(dialogText(*popups()).find("Sorry! The app is having trouble."), std::string::npos);
    // Nothing tries on behind the message.
    settle([] { return false; }, 2000, 50);
    EXPECT_EQ(failures.size(), 17u);
}

// A core server outside the production domain is pointed out 3 s after the
// first-time decision; the production server never is.
TEST_F(ControllerTest, aServerOutsideTheProductionDomainIsPointedOutThreeSecondsAfterTheDecision)
{
    const std::string warning(UIMessages::TESTING_SERVER_WARNING);
    auto shown = [&] {
        auto* alert = dynamic_cast<Alert*>(popups()->popupWindow().get());
        return alert && alert->messageField() && alert->messageField()->text() == warning;
    };
    for (bool production : {true, false}) {
        SCOPED_TRACE(production ? "production" : "testing");
        useServer("http://127.0.0.1:1", production);
        startApp(); // the decision comes after this
        EXPECT_FALSE(settle(shown, 2400, 10)) << "not before 3 s";
        EXPECT_TRUE(login() && login()->splashArmed()) << "decided: a fresh device";
        EXPECT_EQ(settle(shown, 3000, 10), !production);
        app.reset();
        dropSubmodels();
        settle([] { return false; }, 200);
    }
}

// Who is on the selector: with no student and nothing to set up the Parent
// entry alone still shows once the e-mail is known; offline on a device set
// up before, the reconfigure dialog instead.
TEST_F(ControllerTest, theSelectorKeepsTheParentEntryWithNoStudents)
{
    startApp();
    ASSERT_TRUE(settle([&] { return login() && login()->splashArmed(); }, 3000)) << "a fresh device shows the splash";
    model()->setIsParentEmailVerified(true);
    controller()->showStudentLoginScreen();
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent"}));
    EXPECT_FALSE(popups()->showingPopup());

    // The same device on its next run, offline, its e-mail not checked in this run.
    settle([] { return false; }, 200);
    closeApp();
    startApp();
    ASSERT_TRUE(QVModel::getDB()->hadDBFileBeforeAppStarted());
    controller()->showStudentLoginScreen();
    EXPECT_EQ(dialogCode(), "Code-A6");
    EXPECT_NE(dialogText(*popups()).find("trouble accessing needed files"), std::string::npos);
}

// The popup group: "remove now" lifts the lesson popups' block and removes
// the popup; the hint button closes a shown popup only where removal is
// allowed; the keyboard icon opens the keyboard of the screen that asked.
TEST_F(ControllerTest, thePopupEventsRemoveWhatTheyMayAndRouteTheKeyboardIcon)
{
    // The hint belongs to the lesson's players' road, the keypad and the
    // assignment start to its navigation road: both note what they are handed.
    handedToLesson.clear();
    roadFactory.replace<LessonPlayersRoad>(
        [](RoadContext& roads) { return std::make_shared<RecordingPlayers>(roads); });
    roadFactory.replace<LessonNavigationRoad>(
        [](RoadContext& roads) { return std::make_shared<RecordingNavigation>(roads); });
    startApp();
    auto show = [&] {
        view()->addPopupMessage("a message");
        ASSERT_TRUE(popups()->showingPopup());
    };

    show();
    popups()->setAllowPopupRemoval(false);
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK));
    EXPECT_TRUE(popups()->showingPopup()) << "a blocked popup stays";
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_REMOVE_NOW));
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_TRUE(popups()->allowPopupRemoval());

    show();
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK));
    EXPECT_FALSE(popups()->showingPopup()) << "the second tap closes the hint";
    EXPECT_TRUE(handedToLesson.empty());
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK));
    EXPECT_EQ(handedToLesson, (std::vector<std::string>{std::string(QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK)}))
        << "with no popup the hint opens on the lesson's road";

    show();
    popups()->setAllowPopupRemoval(false);
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_START_ASSIGNMENT));
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_EQ(handedToLesson.back(), QVEvents::EVENT_VIEW_POPUP_START_ASSIGNMENT);

    handedToLesson.clear();
    struct Case {
        std::string source;
        bool toLesson;
        bool warned;
    } cases[] = {{"LESSON_SCREEN", true, false}, {"LECTURE_PROBLEM", true, false},
                 {"PARENT_SETTINGS_PASSWORD", false, true}, {"", false, true}, {"SCREEN_STUDENT_LOGIN", false, false},
                 {"EBOOK_SEARCH", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        handedToLesson.clear();
        Debug::clearBuffer();
        SoftKeyboardSource::source = c.source;
        view()->dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON));
        EXPECT_EQ(handedToLesson.size(), c.toLesson ? 1u : 0u);
        EXPECT_EQ(Debug::getBuffer().find("WARNING - a keyboard ICON was clicked") != std::string::npos, c.warned);
    }
    SoftKeyboardSource::clear();
}
