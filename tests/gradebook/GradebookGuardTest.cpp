// Not e2e: the app's course has no Bonus Rounds, so its gradebook shows no reset
// button to tap; the details pane's own event stands for the tap.

#include <string>

#include "GradebookKit.h"

namespace qv::gradebooktest {
namespace {

class GradebookGuard : public GradebookParentE2E {
protected:
    // Lesson 2's Bonus Round reset asked for on its details and the alert's Reset tapped.
    void resetLessonTwosBonusRound()
    {
        ASSERT_NO_FATAL_FAILURE(viewLesson(1));
        platform::Event reset(GradebookDetails::RESET_BONUS_ROUND, true);
        screen()->details()->book()->dispatchEvent(reset);
        ASSERT_TRUE(settle([&] { return alert() && alert()->buttonClips().size() == 2; }, 3000, 10));
        tap(*alert()->buttonClips().at(1));
    }
};

TEST_F(GradebookGuard, aBonusRoundResetIsMadeOnTheServerThenTakenOverByTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(openAnnsGradebook());
    ASSERT_EQ(onServer("QV.PC.L002", "bonuspoints"), "3");
    ASSERT_NO_FATAL_FAILURE(resetLessonTwosBonusRound());
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L002", "bonuspoints"), "0");
    EXPECT_EQ(onDevice("QV.PC.L002", "bonuspoints"), "0");
}

TEST_F(GradebookGuard, theServerRefusesABonusRoundResetOfAnotherFamilysEnrolment)
{
    ASSERT_NO_FATAL_FAILURE(openAnnsGradebook());
    exec(server->dir() / "server.db",
         "INSERT INTO parent (id, email, pass_hash) VALUES (2, 'other@example.com', 'x');"
         "UPDATE subscription SET pp = 0, parent_id = 2 WHERE id = 201;");
    ASSERT_NO_FATAL_FAILURE(resetLessonTwosBonusRound());
    ASSERT_TRUE(settle([&] { return alert() && alert()->info().title.value_or("") == "OOPS!"; }, 30000, 10)) << tail();
    tap(*alert()->buttonClips().at(0));
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L002", "bonuspoints"), "3");
}

// The reset made on the server and kept on the device, but the refresh after
// it refused: the parent is told, and neither the device nor the lesson on
// the screen keeps the old points.
TEST_F(GradebookGuard, aBonusRoundResetWhoseRefreshFailsLeavesNoStalePoints)
{
    ASSERT_NO_FATAL_FAILURE(openAnnsGradebook());
    server->stop();
    server->options().fail.insert("getLessonGradeData");
    server->start();
    model()->forceOnlineCheck();
    ASSERT_TRUE(settle([&] { return model()->isOnline(); }, 60000, 10));
    ASSERT_NO_FATAL_FAILURE(resetLessonTwosBonusRound());
    ASSERT_TRUE(settle([&] { return alert() && alert()->info().title.value_or("") == "OOPS!"; }, 30000, 10)) << tail();
    EXPECT_GE(server->served("getLessonGradeData", "refused"), 1);
    auto lesson = screen()->getCurrentLessonGrade();
    ASSERT_TRUE(lesson && lesson->gradeData);
    EXPECT_EQ(lesson->gradeData->bonuspoints, 0) << "the lesson on the screen";
    tap(*alert()->buttonClips().at(0));
    ASSERT_NO_FATAL_FAILURE(untilIdle());
    EXPECT_EQ(onServer("QV.PC.L002", "bonuspoints"), "0");
    EXPECT_EQ(onDevice("QV.PC.L002", "bonuspoints"), "0");
}

} // namespace
} // namespace qv::gradebooktest
