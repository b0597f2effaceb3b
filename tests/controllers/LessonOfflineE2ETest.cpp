// Ann's lesson with the course server stopped half-way: the answers she gives
// while it is away are graded on the device and wait in its queue; once the
// server is back and she ends or leaves the lesson, every one of them reaches
// the server once, with the server's own grade. An answer sent in the moments
// before the program notices the server is gone gets the failure dialog and
// is kept.

#include "LessonRoadKit.h"
#include "components/RadioButtons.h"
#include "components/movieplayer/CongratsPlayer.h"
#include "model/QVUrlMonitor.h"
#include "views/screens/LoginView.h"
#include "views/screens/components/lesson/UI/LessonUI.h"

namespace qv {
namespace {

using namespace lessonroadtest;
namespace fs = std::filesystem;

class LessonOfflineE2E : public LessonWorkE2E {
protected:
    fs::path device() const { return dir / "storage" / "qv_PC.db"; }
    std::string queued() const
    {
        return rows(device(),
                    "SELECT problem || ':' || answer || ':' || trynumber FROM answers ORDER BY problem, trynumber");
    }
    std::string serverRows() const
    {
        return rows(server->dir() / "server.db",
                    "SELECT problem || ':' || answer || ':' || correct || ':' || trynumber FROM answer "
                    "WHERE sub_id = 201 ORDER BY id");
    }
    // The model's probes run every poll interval on the manual clock.
    void untilOnline(bool online)
    {
        ASSERT_TRUE(settle([&] { return model()->isOnline() == online; }, 3 * QVUrlMonitor::POLL_INTERVAL_MS, 10))
            << "the model notices the server is " << (online ? "back" : "gone") << "\n"
            << tail();
        pass(300);
    }

    // Lesson one with every answer given once, the given-up problem's view after its try.
    static inline const ServerAnswers EACH_GIVEN_ONCE = {
        {"X1", "7:1:1"},
        {"X2", "4:1:1"},
        {"X3", "3@0:1:1"},
        {"P01", "15:1:1"},
        {"P02", "3@-3:1:1"},
        {"P03", "1@2:0:1;#VIEWED_ANSWER#:0:2"},
        {"P04", "odd:0:1"},
        {"P05", "8@30@P.M.:1:1"},
    };

    // Lesson one opened, the server gone, then the practice and the first
    // two problems answered right.
    void firstFiveAnswersWithTheServerAway()
    {
        ASSERT_NO_FATAL_FAILURE(annInLessonOne());
        server->stop();
        ASSERT_NO_FATAL_FAILURE(untilOnline(false));
        ASSERT_NO_FATAL_FAILURE(answer(0, PRACTICE_A, {"7"}));
        ASSERT_NO_FATAL_FAILURE(choose(1, PRACTICE_A + 1, 2));
        ASSERT_NO_FATAL_FAILURE(answer(2, PRACTICE_A + 2, {"3", "0"}));
        ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"15"}));
        ASSERT_NO_FATAL_FAILURE(answer(4, PROBLEM_2, {"3", "-3"}));
    }

    void secondChance(const std::vector<std::string>& parts)
    {
        ASSERT_NO_FATAL_FAILURE(tryAgain());
        ASSERT_TRUE(settle([&] { return card().isCardFront() && panel(); }, 10000, 10));
        pass(500);
        fill(parts);
        ASSERT_NO_FATAL_FAILURE(submit());
    }
};

TEST_F(LessonOfflineE2E, answersGivenWhileTheServerIsAwayReachItOnceWhenSheLeavesTheLesson)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    pass(LessonStartRoad::LECTURE_VIEW_DELAY_MS + 500);
    ASSERT_TRUE(model()->isOnline());

    // Online: practice A, wrong then right; the server has both tries at once.
    ASSERT_NO_FATAL_FAILURE(answer(0, PRACTICE_A, {"6"}));
    ASSERT_NO_FATAL_FAILURE(secondChance({"7"}));
    EXPECT_EQ(current()->field_problems, "C");
    ASSERT_TRUE(settle([&] { return onServer("X1") == "6:0:1;7:1:2"; }, 20000, 10)) << onServer("X1");

    server->stop();

    // Before the program notices: the answer cannot be sent, the dialog
    // says so, the answer is kept and OK gives the problem back with it.
    ASSERT_NO_FATAL_FAILURE(open(2, PRACTICE_A + 2));
    fill({"3", "0"});
    tap(*panel()->childByName("button1"));
    ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 30000, 10)) << tail();
    pass(1000);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(dialog()->errorField());
    EXPECT_NE(dialog()->errorField()->text().find("A5_2"), std::string::npos) << dialog()->errorField()->text();
    EXPECT_EQ(queued(), "X3:3@0:1") << "kept for the next upload";
    EXPECT_EQ(current()->field_problems, "-") << "not graded while the server has not taken it";
    ASSERT_NE(dialog()->btn1, nullptr);
    tap(*dialog()->btn1);
    pass(1000);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(PSUtility::boxText(panel(), 1), "3") << "the answer is back in its box";

    // The program notices; the same answer now goes through, graded on the device.
    ASSERT_NO_FATAL_FAILURE(untilOnline(false));
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(dialog(), nullptr) << "offline is no failure";
    EXPECT_EQ(current()->field_problems, "C");
    EXPECT_EQ(queued(), "X3:3@0:1") << "the refused try and the accepted one are one row";

    // Offline: right answers, a wrong answer then right on the second
    // chance, a give-up after a wrong try, a wrong choice; each graded and
    // shown, each queued.
    ASSERT_NO_FATAL_FAILURE(choose(1, PRACTICE_A + 1, 2));
    EXPECT_EQ(current()->field_problems, "C");
    ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"15"}));
    EXPECT_EQ(current()->field_problems, "C");
    ASSERT_NO_FATAL_FAILURE(answer(4, PROBLEM_2, {"1", "2"}));
    EXPECT_EQ(current()->field_problems, "I");
    ASSERT_NO_FATAL_FAILURE(secondChance({"3", "-3"}));
    EXPECT_EQ(current()->field_problems, "C");
    EXPECT_EQ(current()->field_attempts, 2);
    ASSERT_NO_FATAL_FAILURE(giveUp(5, PROBLEM_2 + 1, {"1", "2"}));
    EXPECT_EQ(current()->field_problems, "X");
    ASSERT_NO_FATAL_FAILURE(choose(6, PROBLEM_2 + 2, 2));
    EXPECT_EQ(choicesAlert(), nullptr);
    // Problem 5 ends the lesson, decided from the grades on the device.
    ASSERT_NO_FATAL_FAILURE(answerTheTimeProblem());
    EXPECT_EQ(current()->field_problems, "C");
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
    EXPECT_EQ(localGrade(), "CCC CCXXC");
    EXPECT_EQ(queued(), "P01:15:1;P02:1@2:1;P02:3@-3:2;P03:1@2:1;P03:#VIEWED_ANSWER#:2;P04:odd:1;"
                        "P05:8@30@P.M.:1;X2:4:1;X3:3@0:1");
    EXPECT_EQ(onServer("X1"), "6:0:1;7:1:2") << "the server has only what it took online";
    EXPECT_EQ(serverRows(), "X1:6:0:1;X1:7:1:2");

    // The server comes back; nothing goes while she stays in the lesson,
    // her way out of it uploads the queue.
    server->start();
    ASSERT_NO_FATAL_FAILURE(untilOnline(true));
    EXPECT_EQ(serverRows(), "X1:6:0:1;X1:7:1:2");
    ASSERT_NO_FATAL_FAILURE(choose("Check your gradebook"));
    ASSERT_TRUE(settle([&] { return rows(device(), "SELECT count(*) FROM answers") == "0"; }, 60000, 10))
        << queued() << "\n"
        << tail();
    ASSERT_TRUE(settle([&] { return !popups()->showingLoading(); }, 30000, 10)) << "the lesson closes";
    EXPECT_EQ(lessonScreen(), nullptr);

    SCOPED_TRACE(serverRows());
    expectOnServer({{"X1", "6:0:1;7:1:2"},
                    {"X2", "4:1:1"},
                    {"X3", "3@0:1:1"},
                    {"P01", "15:1:1"},
                    {"P02", "1@2:0:1;3@-3:1:2"},
                    {"P03", "1@2:0:1;#VIEWED_ANSWER#:0:2"},
                    {"P04", "odd:0:1"},
                    {"P05", "8@30@P.M.:1:1"}});
    EXPECT_EQ(rows(server->dir() / "server.db", "SELECT count(*) FROM answer WHERE sub_id = 201"), "11")
        << "none doubled";
    EXPECT_EQ(localGrade(), "CCC CCXXC");
}

// Log out for the day closes the lesson without a grade exchange of its
// own, but on the way to the login screen the lesson book is the active
// screen for a moment and its refresh, online again, takes the answers given
// offline to the server.
TEST_F(LessonOfflineE2E, loggingOutOnceTheServerIsBackUploadsTheAnswersGivenOffline)
{
    ASSERT_NO_FATAL_FAILURE(firstFiveAnswersWithTheServerAway());
    ASSERT_NO_FATAL_FAILURE(giveUp(5, PROBLEM_2 + 1, {"1", "2"}));
    ASSERT_NO_FATAL_FAILURE(choose(6, PROBLEM_2 + 2, 2));
    ASSERT_NO_FATAL_FAILURE(answerTheTimeProblem());
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
    EXPECT_EQ(localGrade(), "CCC CCXXC");
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM answers"), "9");

    server->start();
    ASSERT_NO_FATAL_FAILURE(untilOnline(true));
    EXPECT_EQ(serverRows(), "") << "nothing goes while she stays in the lesson";
    ASSERT_NO_FATAL_FAILURE(choose("Log out for the day"));
    ASSERT_TRUE(settle([&] { return view()->activeViewAs<LoginView>() != nullptr && !popups()->showingLoading(); },
                       30000, 10))
        << "the login screen shows\n"
        << tail();
    EXPECT_EQ(lessonScreen(), nullptr);
    ASSERT_TRUE(settle([&] { return rows(device(), "SELECT count(*) FROM answers") == "0"; }, 60000, 10))
        << queued();
    SCOPED_TRACE(serverRows());
    expectOnServer(EACH_GIVEN_ONCE);
    EXPECT_EQ(rows(server->dir() / "server.db", "SELECT count(*) FROM answer WHERE sub_id = 201"), "9");

    // Signing in again sends nothing twice.
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    pass(2000);
    EXPECT_EQ(rows(server->dir() / "server.db", "SELECT count(*) FROM answer WHERE sub_id = 201"), "9");
    EXPECT_EQ(localGrade(), "CCC CCXXC");
}

// The server back while she stays in the lesson: what she answered away
// from it waits (each new answer goes alone), and the lesson's end, before
// it asks the server for her account, takes the rest there, the given-up
// problem's row among them; she is still on the lesson's end.
TEST_F(LessonOfflineE2E, finishingTheLessonOnceTheServerIsBackUploadsTheAnswersGivenOffline)
{
    ASSERT_NO_FATAL_FAILURE(firstFiveAnswersWithTheServerAway());
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM answers"), "5");

    server->start();
    ASSERT_NO_FATAL_FAILURE(untilOnline(true));
    ASSERT_NO_FATAL_FAILURE(giveUp(5, PROBLEM_2 + 1, {"1", "2"}));
    ASSERT_NO_FATAL_FAILURE(choose(6, PROBLEM_2 + 2, 2));
    EXPECT_EQ(serverRows(), "P03:1@2:0:1;P04:odd:0:1") << "only the answers sent as she gave them";
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM answers"), "6") << queued();

    ASSERT_NO_FATAL_FAILURE(answerTheTimeProblem());
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
    EXPECT_NE(lessonScreen(), nullptr) << "still in the lesson";
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM answers"), "0") << queued();
    SCOPED_TRACE(serverRows());
    expectOnServer(EACH_GIVEN_ONCE);
    EXPECT_EQ(rows(server->dir() / "server.db", "SELECT count(*) FROM answer WHERE sub_id = 201"), "9")
        << "none doubled";
    EXPECT_EQ(rows(server->dir() / "server.db", "SELECT complete FROM grade WHERE sub_id = 201 AND lti = 'QV.PC.L001'"),
              "1");
    EXPECT_EQ(localGrade(), "CCC CCXXC");

    // Her way out has nothing left to send.
    ASSERT_NO_FATAL_FAILURE(choose("Check your gradebook"));
    ASSERT_TRUE(settle([&] { return lessonScreen() == nullptr && !popups()->showingLoading(); }, 60000, 10))
        << tail();
    EXPECT_EQ(rows(server->dir() / "server.db", "SELECT count(*) FROM answer WHERE sub_id = 201"), "9");
}

// Leaving a lesson half done: Back, once the server is back, takes the
// answers given offline to it.
TEST_F(LessonOfflineE2E, backFromAHalfDoneLessonUploadsTheAnswersGivenOffline)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    server->stop();
    ASSERT_NO_FATAL_FAILURE(untilOnline(false));
    ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"15"}));
    ASSERT_NO_FATAL_FAILURE(answer(4, PROBLEM_2, {"1", "2"}));
    ASSERT_NO_FATAL_FAILURE(seeTheAnswer());
    EXPECT_EQ(current()->field_problems, "X");
    EXPECT_EQ(queued(), "P01:15:1;P02:1@2:1;P02:#VIEWED_ANSWER#:2");

    server->start();
    ASSERT_NO_FATAL_FAILURE(untilOnline(true));
    auto ui = lessonScreen()->lessonViewUI();
    ASSERT_TRUE(ui && ui->backBtn());
    tap(*ui->backBtn());
    ASSERT_TRUE(settle([&] { return !view()->isLessonView() && !popups()->showingLoading(); }, 60000, 10))
        << tail();
    EXPECT_EQ(rows(device(), "SELECT count(*) FROM answers"), "0") << queued();
    EXPECT_EQ(onServer("P01"), "15:1:1");
    EXPECT_EQ(onServer("P02"), "1@2:0:1;#VIEWED_ANSWER#:0:2");
    EXPECT_EQ(serverRows(), "P01:15:1:1;P02:1@2:0:1;P02:#VIEWED_ANSWER#:0:2");
    EXPECT_EQ(localGrade(), "--- CX---");
}

} // namespace
} // namespace qv
