#include "GradebookKit.h"
#include "model/Communications.h"

namespace qv::gradebooktest {
namespace {

TEST_F(GradebookParentE2E, theParentsEditsAreMadeOnTheServerThenTakenOverByTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(openAnnsGradebook());
    EXPECT_TRUE(screen()->header()->getRightButton()->visible()) << "Print for the parent";
    EXPECT_TRUE(row(0)->deleteButton()->visible());
    EXPECT_EQ(onDevice("QV.PC.L001", "problems"), "CC- CX---") << "synchronised on opening";

    // Problem 2 (wrong) changed: the server holds it, then the device.
    ASSERT_NO_FATAL_FAILURE(viewLesson(0));
    screenshot("gradebook-details-parent.png");
    // Half done, 1 of 2 right: the raw score counts the lesson's 5 problems, the percentage the done ones.
    auto* content = screen()->details()->rows().at(0)->parent(); // the rows and the summary under them
    ASSERT_NE(content, nullptr);
    auto summary = content->childAs<platform::Container>("summaryMC");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(text(*summary, "rawLabel"), "1 / 5");
    EXPECT_EQ(text(*summary, "percentLabel"), "50%");
    ASSERT_NO_FATAL_FAILURE(changeMark(4));
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L001", "problems"), "CC- CC---");
    EXPECT_EQ(onDevice("QV.PC.L001", "problems"), "CC- CC---");
    pass(GradebookRoad::REOPEN_DETAILS_MS + 200);
    ASSERT_TRUE(screen()->isDetailsActive()) << "the details open again";
    EXPECT_EQ(detailRows().at(4), "Problem 2|2|N/A|No|No");

    // Lesson 1's grades deleted: the lesson opens as new.
    ASSERT_NO_FATAL_FAILURE(back());
    tap(*row(0)->deleteButton());
    ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 3000, 10));
    EXPECT_NE(dialog()->messageField()->text().find("Ann's grades for Lesson 1!"), std::string::npos) << dialog()->messageField()->text();
    tap(*dialog()->btn2);
    ASSERT_TRUE(settle([&] { return alert() && !popups()->showingLoading(); }, 30000, 10)) << tail();
    EXPECT_EQ(alert()->info().message.value_or(""), "Lesson deleted.");
    tap(*alert()->buttonClips().at(0));
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L001", "problems"), "--- -----");
    EXPECT_EQ(onDevice("QV.PC.L001", "problems"), "--- -----");
    ASSERT_NO_FATAL_FAILURE(untilOverview());
    EXPECT_FALSE(row(0)->viewButton()->clip()->visible()) << "a new lesson has nothing to view";
    EXPECT_FALSE(row(0)->deleteButton()->visible());
}

TEST_F(GradebookParentE2E, theServerRefusesEditsTheParentMayNotMake)
{
    ASSERT_NO_FATAL_FAILURE(openAnnsGradebook());
    // The parent's right taken away on the server after the device learnt it.
    exec(server->dir() / "server.db", "UPDATE subscription SET pp = 2 WHERE id = 201;");
    ASSERT_NO_FATAL_FAILURE(viewLesson(0));
    ASSERT_NO_FATAL_FAILURE(changeMark(4));
    ASSERT_NO_FATAL_FAILURE(untilDialogText("Your changes failed to save"));
    // Try Again sends the same mark again, refused again; nothing changed anywhere.
    const int sent = static_cast<int>(Debug::getBuffer().find("parent_problem_update"));
    EXPECT_GE(sent, 0);
    tap(*dialog()->btn1);
    ASSERT_NO_FATAL_FAILURE(untilDialogText("Your changes failed to save"));
    tap(*dialog()->btn2);
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L001", "problems"), "CC- CX---");
    EXPECT_EQ(onDevice("QV.PC.L001", "problems"), "CC- CX---");

    // The same mark deleted, refused: Try Again sends the delete again, not a change.
    const int changes = server->served("parent_problem_update", "refused");
    auto edit = screen()->details()->rows().at(4)->editButton();
    ASSERT_TRUE(edit && edit->visible());
    tap(*edit);
    ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 3000, 10));
    ASSERT_NE(dialog()->btn2, nullptr);
    tap(*dialog()->btn2); // Delete
    ASSERT_NO_FATAL_FAILURE(untilDialogText("Your changes failed to save"));
    EXPECT_EQ(server->served("delete_problem", "refused"), 1);
    tap(*dialog()->btn1); // Try Again
    ASSERT_NO_FATAL_FAILURE(untilDialogText("Your changes failed to save"));
    EXPECT_EQ(server->served("delete_problem", "refused"), 2);
    EXPECT_EQ(server->served("parent_problem_update", "refused"), changes) << "no change sent";
    tap(*dialog()->btn2);
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L001", "problems"), "CC- CX---");
    EXPECT_EQ(onDevice("QV.PC.L001", "problems"), "CC- CX---");

    // Another family's enrolment: the mark and the deletion are refused.
    exec(server->dir() / "server.db",
         "INSERT INTO parent (id, email, pass_hash) VALUES (2, 'other@example.com', 'x');"
         "UPDATE subscription SET pp = 0, parent_id = 2 WHERE id = 201;");
    ASSERT_NO_FATAL_FAILURE(changeMark(4));
    ASSERT_NO_FATAL_FAILURE(untilDialogText("Your changes failed to save"));
    tap(*dialog()->btn2);
    ASSERT_NO_FATAL_FAILURE(untilIdle());

    ASSERT_NO_FATAL_FAILURE(back());
    tap(*row(0)->deleteButton());
    ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 3000, 10));
    tap(*dialog()->btn2);
    ASSERT_TRUE(settle(
        [&] {
            return alert() && !popups()->showingLoading() &&
                   alert()->info().message.value_or("").find("Could not delete") != std::string::npos;
        },
        30000, 10))
        << tail();
    tap(*alert()->buttonClips().at(0));
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L001", "problems"), "CC- CX---");
    EXPECT_EQ(onDevice("QV.PC.L001", "problems"), "CC- CX---");
}

// The school manages Ann's enrolment, so the parent's gradebook asks the
// server why it is read-only. The reply comes after the parent has gone back
// to the choice of student: the gradebook is gone, its alert still shows.
TEST_F(GradebookParentE2E, aPermissionReplyAfterTheParentLeftTheGradebookStillShowsItsAlert)
{
    const std::string access(Communications::CALL_GET_SUBACCESS);
    exec(server->dir() / "server.db", "UPDATE subscription SET pp = 2 WHERE id = 201;");
    server->hold(access);
    ASSERT_NO_FATAL_FAILURE(openAnnsGradebook());
    EXPECT_FALSE(row(0)->deleteButton()->visible()) << "read-only";
    ASSERT_TRUE(settle([&] { return server->waiting(access) == 1; }, 10000, 10)) << tail();
    ASSERT_NO_FATAL_FAILURE(back());
    ASSERT_TRUE(settle([&] { return area() && !area()->getGradebookScreen(); }, 5000, 10)) << tail();
    server->release(access);
    ASSERT_TRUE(settle([&] { return alert() && popupShows("managed by the student's school"); }, 30000, 10))
        << tail();
    EXPECT_EQ(server->served(access), 1);
    tap(*alert()->buttonClips().at(0));
    ASSERT_TRUE(settle([&] { return !popups()->showingPopup(); }, 5000, 10)) << tail();
    ASSERT_NE(area()->getScreenStudentSelector(), nullptr) << "the choice of student stays";
}

} // namespace
} // namespace qv::gradebooktest
