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

} // namespace
} // namespace qv::gradebooktest
