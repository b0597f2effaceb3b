// Two of the controller's failure popups and what their buttons do, with
// the whole application against the course server on loopback: the reset
// offered when a course-configuration table is missing on the device (by
// taps from the start), and the close of a communication error's alert.

#include "ParentAreaKit.h"

#include <functional>
#include <ostream>
#include <string>

#include "components/ui/Scroller.h"
#include "model/QVModel.h"
#include "components/gradebookLists/GradebookAbstractList.h"
#include "components/gradebookLists/GradebookExt.h"
#include "components/gradebookLists/GradebookLessonsList.h"

using namespace qv;
using namespace qv::lessonroadtest;
using namespace qv::parentareatest;

namespace {

class ResetFaultE2E : public ParentAreaE2E {
protected:
    fs::path device() const { return dir / "storage" / "qv_PC.db"; }
    fs::path serverDb() const { return server->dir() / "server.db"; }

    // The device as a broken earlier run leaves it: a configuration table
    // gone, and an answer and a view of Ann's still waiting for the server.
    void breakTheDevice()
    {
        ASSERT_NO_FATAL_FAILURE(sqlRun(device(), "DROP TABLE wallpaper"));
        ASSERT_NO_FATAL_FAILURE(sqlRun(
            device(), "INSERT INTO answers (student_id, sub_id, problem_set, problem, answer, correct, trynumber, "
                      "time_answered, datestarted) VALUES (11, 201, 'QV.PC.L001', 'P01', '42', 0, 1, "
                      "'2026-12-28 10:00:00', '')"));
        ASSERT_NO_FATAL_FAILURE(sqlRun(
            device(), "INSERT INTO views (student_id, sub_id, type, problem_set, problem, time_viewed) VALUES (11, "
                      "201, 'hint', 'QV.PC.L001', 'P02', '2026-12-28 10:01:00')"));
    }

    // The start-up up to the dialog of the missing table.
    void startToTheTablesDialog()
    {
        startApp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(settle(
            [&] {
                return popupText().find("having trouble accessing needed files") != std::string::npos &&
                       !popups()->showingLoading();
            },
            120000, 10))
            << "last step " << controller()->startupStep() << "\n"
            << popupText() << "\n"
            << tail();
        pass(800);
        ASSERT_EQ(shownCode(), "Code-A6");
    }
};

// OK uploads the queued answer and view, then the device is reset: the
// first-run sign-in shows (its set-up builds the tables again) and the
// students and the parent's key are gone.
TEST_F(ResetFaultE2E, okOfTheMissingTablesDialogUploadsTheQueuedWorkAndResetsTheApp)
{
    ASSERT_NO_FATAL_FAILURE(breakTheDevice());
    ASSERT_NO_FATAL_FAILURE(startToTheTablesDialog());

    ASSERT_NO_FATAL_FAILURE(tapPopupButton()); // OK
    ASSERT_TRUE(settle(
        [&] {
            auto screen = login();
            return screen && screen->getFirstTimeScreen() && screen->getFirstTimeScreen()->bodyMC &&
                   !popups()->showingLoading();
        },
        60000, 10))
        << "active " << view()->getViewID() << "\n"
        << popupText() << "\n"
        << tail();

    EXPECT_EQ(rows(serverDb(), "SELECT problem || ':' || answer FROM answer WHERE sub_id = 201 AND problem = 'P01'"),
              "P01:42")
        << "the answer reached the server before anything was deleted";
    EXPECT_EQ(rows(serverDb(), "SELECT count(*) FROM view WHERE sub_id = 201 AND problem = 'P02'"), "1");
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM answers"), "0");
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM views"), "0");
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM student"), "0");
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM keyvaluestorage WHERE keystring = 'parentkey'"), "0");
    EXPECT_EQ(rows(dir / "storage" / "downloads.db", "SELECT count(*) FROM lesson"), "0");
    EXPECT_FALSE(model()->isParentLoggedIn());
    app.reset();
}

// The answer upload refused: the parent is told the device is offline and
// nothing is deleted, the answer still queued.
class ResetFaultRefusedE2E : public ResetFaultE2E {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions o;
        o.fail.insert("submit_student_answer");
        return o;
    }
};

TEST_F(ResetFaultRefusedE2E, aRefusedUploadDeletesNothing)
{
    ASSERT_NO_FATAL_FAILURE(breakTheDevice());
    ASSERT_NO_FATAL_FAILURE(startToTheTablesDialog());

    ASSERT_NO_FATAL_FAILURE(tapPopupButton()); // OK
    const std::string refused = std::string(UIMessages::ALERT_ANSWER_UPLOAD_FAILED).substr(0, 30);
    ASSERT_TRUE(settle([&] { return popupText().find(refused) != std::string::npos; }, 30000, 10))
        << popupText() << "\n"
        << tail();
    pass(800);
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    ASSERT_TRUE(settle([&] { return popupText() == UIMessages::ERROR_PARENT_HOME_OFFLINE && !popups()->showingLoading(); },
                       30000, 10))
        << popupText() << "\n"
        << tail();
    pass(800);
    EXPECT_EQ(shownCode(), "");
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    pass(2500);

    EXPECT_FALSE(popups()->showingPopup()) << popupText();
    EXPECT_GE(server->served("submit_student_answer", "refused"), 1);
    EXPECT_EQ(rows(device(), "SELECT problem || ':' || answer FROM answers"), "P01:42") << "still queued";
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM student"), "2");
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM keyvaluestorage WHERE keystring = 'parentkey'"), "1");
    EXPECT_NE(rows(dir / "storage" / "downloads.db", "SELECT count(*) FROM lesson"), "0");
    auto screen = login();
    EXPECT_TRUE(screen && !screen->getFirstTimeScreen()) << "no first-run set-up";
    app.reset();
}

// A communication error's alert over a form or panel that a request left
// locked: its Close gives them back. The screen is reached by taps; the lock
// and the loading animation are set as a request on its way leaves them, and
// the error is a reply the server garbles.
class CommErrorCloseTest;
struct LockedCase {
    const char* name;
    // Up to the screen; false when it could not be reached.
    std::function<bool(CommErrorCloseTest&)> reach;
    // Locks the screen's input.
    std::function<void(CommErrorCloseTest&)> lock;
    // Whether the screen takes input.
    std::function<bool(CommErrorCloseTest&)> takesInput;
};

inline void PrintTo(const LockedCase& c, std::ostream* os) { *os << c.name; }

class CommErrorCloseTest : public ResetFaultE2E, public ::testing::WithParamInterface<LockedCase> {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions o;
        o.garbage.insert("resetBonusGrade");
        return o;
    }

public:
    // The fixture's own steps, for the cases' table.
    bool toStudentForm()
    {
        startToSelector();
        auto tag = login()->getStudentLoginScreen()->picker()->clip()->childByName("nametag1");
        if (!tag)
            return false;
        tap(*tag);
        pass(1000);
        return login()->getStudentLoginPasswordForm() != nullptr;
    }
    bool toParentForm()
    {
        startToSelector();
        openParentArea();
        return !HasFatalFailure() && passwordForm() != nullptr;
    }
    bool toParentGradebook()
    {
        startToSelector();
        auto home = signInParent();
        if (!home)
            return false;
        tapTile(home, "gradebook");
        auto choice = gradebookChoice();
        if (choice) {
            auto tag = choice->picker() ? choice->picker()->clip()->childByName("nametag0") : nullptr;
            if (!tag)
                return false;
            tap(*tag);
            pass(600);
        }
        return gradebookOf("Ann") != nullptr;
    }
    std::shared_ptr<ParentLoginPasswordForm> parentForm() const { return passwordForm(); }
    std::shared_ptr<StudentLoginPasswordForm> studentForm() { return login()->getStudentLoginPasswordForm(); }
    std::shared_ptr<Scroller> gradebookRows()
    {
        auto gradebook = area() ? area()->getGradebookScreen() : nullptr;
        auto* overview = gradebook ? gradebook->overview() : nullptr;
        return overview && overview->lessonsList() ? overview->lessonsList()->scroller() : nullptr;
    }
    std::shared_ptr<GradebookScreen> parentGradebook() { return area() ? area()->getGradebookScreen() : nullptr; }

    // The alert's Close, tapped at its middle (the inset box and its Copy
    // button keep above it), the screen's layout checked as for every tap.
    void tapAlertClose()
    {
        auto* alert = dynamic_cast<Alert*>(popups()->alertPopup());
        ASSERT_TRUE(alert && !alert->buttonClips().empty());
        tap(*alert->buttonClips()[0]);
        pass(800);
    }
};

TEST_P(CommErrorCloseTest, closingTheAlertUnlocksWhatTheRequestLocked)
{
    const LockedCase& c = GetParam();
    ASSERT_TRUE(c.reach(*this)) << c.name << "\n" << tail();
    ASSERT_TRUE(c.takesInput(*this)) << "before the request";
    c.lock(*this);
    view()->addPopupLoadingAnimation();
    ASSERT_FALSE(c.takesInput(*this));

    model()->commResetBonusRound(11, 201, 1, [](const Json&) {});
    ASSERT_TRUE(settle([&] { return dynamic_cast<Alert*>(popups()->alertPopup()) != nullptr; }, 10000, 10)) << tail();
    pass(800);
    ASSERT_NE(popupText().find(std::string(UIMessages::ALERT_COMMS_ERROR)), std::string::npos) << popupText();
    ASSERT_NO_FATAL_FAILURE(tapAlertClose());

    EXPECT_FALSE(popups()->showingPopup()) << popupText();
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_TRUE(c.takesInput(*this)) << c.name << " is still locked";
    app.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CommErrorCloseTest,
    ::testing::Values(
        LockedCase{"studentPasswordForm", [](CommErrorCloseTest& f) { return f.toStudentForm(); },
                   [](CommErrorCloseTest& f) { f.studentForm()->lock(true); },
                   [](CommErrorCloseTest& f) { return !f.studentForm()->locked(); }},
        LockedCase{"parentPasswordForm", [](CommErrorCloseTest& f) { return f.toParentForm(); },
                   [](CommErrorCloseTest& f) { f.parentForm()->lock(true); },
                   [](CommErrorCloseTest& f) { return !f.parentForm()->locked(); }},
        LockedCase{"parentGradebook",
                   [](CommErrorCloseTest& f) { return f.toParentGradebook(); },
                   [](CommErrorCloseTest& f) { f.parentGradebook()->block(true); },
                   [](CommErrorCloseTest& f) {
                       auto rows = f.gradebookRows();
                       return rows && rows->isEnabled();
                   }}),
    [](const ::testing::TestParamInfo<LockedCase>& info) { return std::string(info.param.name); });

} // namespace
