#include "GradebookKit.h"

#include "popups/AlertUtil.h"

namespace qv::gradebooktest {
namespace {

void exec(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Ann's work as the server holds it after her other device sent it: lesson 1
// half done (problem 2 wrong), lesson 2 with 3 Bonus Round points.
std::string grade(int num, const std::string& problems, int done, int correct, int bonus)
{
    const std::string lti = "QV.PC.L00" + std::to_string(num);
    return "INSERT INTO grade (sub_id, student_id, is_quiz, num, lti, vl, attempts, problems, hints, solutions, "
           "probsdone, probscorrect, probstotal, bonuspoints, complete, score, work, stickers, history, lastmod, "
           "lastwork, datestarted) VALUES (201, 11, 0, " +
           std::to_string(num) + ", '" + lti + "', 1, '110 11000', '" + problems +
           "', '___ -____', '--- -----', " + std::to_string(done) + ", " + std::to_string(correct) + ", 5, " +
           std::to_string(bonus) + ", 0, " + std::to_string((100 * (correct + bonus) + done / 2) / done) +
           ", 0, '', '', 1709287200000, '3/1/2024', '3/1/2024');";
}

class GradebookParentE2E : public GradebookE2E {
protected:
    void SetUp() override
    {
        GradebookE2E::SetUp();
        exec(server->dir() / "server.db", grade(1, "CC- CX---", 2, 1, 0) + grade(2, "CC- CC---", 2, 2, 3));
    }
    std::string onServer(const std::string& lti, const std::string& what) const
    {
        return rows(server->dir() / "server.db",
                    "SELECT " + what + " FROM grade WHERE sub_id = 201 AND lti = '" + lti + "'");
    }
    std::string onDevice(const std::string& lti, const std::string& what) const
    {
        return rows(dir / "storage" / "qv_PC.db", "SELECT " + what + " FROM lssngrade WHERE lti = '" + lti + "'");
    }
    // The parent's gradebook of Ann, by the controller's gradebook road.
    void openAnnsGradebook()
    {
        ASSERT_NO_FATAL_FAILURE(startToSelector());
        auto* road = dynamic_cast<GradebookRoad*>(ControllerRoads::road(ControllerRoads::Road::Gradebook).peek());
        ASSERT_NE(road, nullptr);
        auto ann = model()->getStudentSubscriptionData()->getStudentById(11);
        ASSERT_NE(ann, nullptr);
        road->showParentGradebook(*controller(), ann);
        ASSERT_NO_FATAL_FAILURE(untilOverview());
        ASSERT_TRUE(screen()->isParent());
    }
    bool idle() const { return !popups()->showingLoading() && !popups()->showingPopup(); }
    void untilIdle() { ASSERT_TRUE(settle([&] { return idle(); }, 30000, 10)) << tail(); }
    // The edit button of a details row, tapped; the change dialog's "Change".
    void changeMark(int rowIndex)
    {
        auto edit = screen()->details()->rows().at(static_cast<size_t>(rowIndex))->editButton();
        ASSERT_TRUE(edit && edit->visible());
        tap(*edit);
        ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 3000, 10));
        ASSERT_NE(dialog()->btn3, nullptr);
        tap(*dialog()->btn3);
    }
    void untilDialogText(const std::string& part)
    {
        ASSERT_TRUE(settle(
            [&] {
                return !popups()->showingLoading() && dialog() && dialog()->messageField()->text().find(part) != std::string::npos;
            },
            30000, 10))
            << tail();
    }
    Alert* alert() const { return dynamic_cast<Alert*>(popups()->alertPopup()); }
};

TEST_F(GradebookParentE2E, theParentsEditsAreMadeOnTheServerThenTakenOverByTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(openAnnsGradebook());
    EXPECT_TRUE(screen()->header()->getRightButton()->visible()) << "Print for the parent";
    EXPECT_TRUE(row(0)->deleteButton()->visible());
    EXPECT_EQ(onDevice("QV.PC.L001", "problems"), "CC- CX---") << "synchronised on opening";

    // Problem 2 (wrong) changed: the server holds it, then the device.
    ASSERT_NO_FATAL_FAILURE(viewLesson(0));
    screenshot("gradebook-details-parent.png");
    ASSERT_NO_FATAL_FAILURE(changeMark(4));
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L001", "problems"), "CC- CC---");
    EXPECT_EQ(onDevice("QV.PC.L001", "problems"), "CC- CC---");
    pass(GradebookRoad::REOPEN_DETAILS_MS + 200);
    ASSERT_TRUE(screen()->isDetailsActive()) << "the details open again";
    EXPECT_EQ(detailRows().at(4), "Problem 2|2|N/A|N/A|No");

    // Lesson 2's Bonus Round reset. This course shows no reset button, so the
    // pane's own event stands for its tap; the alert's Reset is tapped.
    ASSERT_NO_FATAL_FAILURE(back());
    ASSERT_NO_FATAL_FAILURE(viewLesson(1));
    platform::Event reset(GradebookDetails::RESET_BONUS_ROUND, true);
    screen()->details()->book()->dispatchEvent(reset);
    ASSERT_TRUE(settle([&] { return alert() && alert()->buttonClips().size() == 2; }, 3000, 10));
    tap(*alert()->buttonClips().at(1));
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L002", "bonuspoints"), "0");
    EXPECT_EQ(onDevice("QV.PC.L002", "bonuspoints"), "0");

    // Lesson 1's grades deleted: the lesson opens as new.
    ASSERT_NO_FATAL_FAILURE(back());
    tap(*row(0)->deleteButton());
    ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 3000, 10));
    EXPECT_NE(dialog()->messageField()->text().find("Ann's grades for Lesson 01"), std::string::npos) << dialog()->messageField()->text();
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

    // Another family's enrolment: the same three edits are refused.
    exec(server->dir() / "server.db",
         "INSERT INTO parent (id, email, pass_hash) VALUES (2, 'other@example.com', 'x');"
         "UPDATE subscription SET pp = 0, parent_id = 2 WHERE id = 201;");
    ASSERT_NO_FATAL_FAILURE(changeMark(4));
    ASSERT_NO_FATAL_FAILURE(untilDialogText("Your changes failed to save"));
    tap(*dialog()->btn2);
    ASSERT_NO_FATAL_FAILURE(untilIdle());

    platform::Event reset(GradebookDetails::RESET_BONUS_ROUND, true);
    ASSERT_NO_FATAL_FAILURE(back());
    ASSERT_NO_FATAL_FAILURE(viewLesson(1));
    screen()->details()->book()->dispatchEvent(reset);
    ASSERT_TRUE(settle([&] { return alert() && alert()->buttonClips().size() == 2; }, 3000, 10));
    tap(*alert()->buttonClips().at(1));
    ASSERT_TRUE(settle([&] { return alert() && alert()->info().title.value_or("") == "OOPS!"; }, 30000, 10)) << tail();
    tap(*alert()->buttonClips().at(0));
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L002", "bonuspoints"), "3");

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

} // namespace
} // namespace qv::gradebooktest
