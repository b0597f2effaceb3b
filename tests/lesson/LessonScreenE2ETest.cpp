// The lesson screen on the sample course, the whole program against the
// course server on loopback: Ann signs in and opens lesson 1 from the book
// by taps; lesson 1's problem-set movie comes from the server into the
// problem-set player; the grid opens its first problem, the arrows move
// between problems, a typed and a chosen answer submit, a wrong first answer
// gets the second chance, a second wrong one and a give-up show the answer,
// and the notecard turns. Each answer is on the device and on the server.
// Manual clock, SDL's dummy audio driver.
#include <gtest/gtest.h>

#include "LessonTapsKit.h"
#include "components/movieplayer/IMainMovie.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PSUtility.h"

namespace qv {
namespace {

using namespace lessontaps;
using namespace lessonroadtest;

constexpr int PROBLEM_4 = PROBLEM_1 + 3;

class LessonScreen : public LessonTapsE2E {
protected:
    IPSPlayer& ps() const { return *lessonScreen()->getProblemSetPlayer(); }
    std::string label() const { return ps().getMainMC()->currentLabel(); }
    std::string boxText(int n = 1) const { return PSUtility::boxText(panel(), n); }
    void annOnTheProblems()
    {
        ASSERT_NO_FATAL_FAILURE(annInLessonOne());
        hearVoices();
    }
};

TEST_F(LessonScreen, theSampleLessonOpensOnItsFirstProblemAndTakesATypedAnswer)
{
    ASSERT_NO_FATAL_FAILURE(annOnTheProblems());
    ASSERT_NO_FATAL_FAILURE(open(0, PRACTICE_A));
    EXPECT_TRUE(lessonScreen()->usingProblemSetPlayer());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(label(), "practiceA");
    EXPECT_NE(panel()->childByName("textBox1"), nullptr) << "the lesson's own panel L1_UserA";
    EXPECT_EQ(panel()->parent(), &ps().userInputHolder());
    ASSERT_NO_FATAL_FAILURE(screenshot("lesson-problem.png"));

    // A hint is available: the chrome's hint button comes in.
    ASSERT_NO_FATAL_FAILURE(waitForHintButton());
    EXPECT_TRUE(lessonScreen()->lessonViewUI()->hintButtonShown());
    ASSERT_NO_FATAL_FAILURE(screenshot("lesson-hint-button.png"));

    ASSERT_NO_FATAL_FAILURE(type("7"));
    EXPECT_EQ(boxText(), "7");
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C");
    EXPECT_FALSE(card().isCardFront()) << "the card shows the outcome";
    EXPECT_TRUE(lastVoice().starts_with("correct")) << lastVoice();
    auto yours = card().answerContainer()->childAs<platform::TextBox>("content2");
    ASSERT_NE(yours, nullptr);
    EXPECT_NE(yours->text().find("7"), std::string::npos) << yours->text();
    ASSERT_NO_FATAL_FAILURE(screenshot("lesson-notecard-back.png"));
    EXPECT_TRUE(settle([&] { return onServer("X1") == "7:1:1"; }, 20000, 10)) << onServer("X1");
    EXPECT_TRUE(settle([&] { return localGrade().rfind("C", 0) == 0; }, 10000, 10)) << localGrade();
}

// A choice problem ends with its own destructor (once the lecture's question
// of the same name shared it).
TEST_F(LessonScreen, aChosenAnswerSubmits)
{
    ASSERT_NO_FATAL_FAILURE(annOnTheProblems());
    // Problem 4 asks even or odd; "even" is the first option.
    ASSERT_NO_FATAL_FAILURE(open(6, PROBLEM_4));
    auto even = panel()->childByName("option1");
    ASSERT_NE(even, nullptr) << "the choice panel L1_User4";
    tap(*even);
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C");
    EXPECT_TRUE(settle([&] { return onServer("P04") == "even:1:1"; }, 20000, 10)) << onServer("P04");
    EXPECT_TRUE(settle([&] { return localGrade() == "--- ---C-"; }, 10000, 10)) << localGrade();
}

TEST_F(LessonScreen, theArrowsMoveToTheProblemsToWork)
{
    ASSERT_NO_FATAL_FAILURE(annOnTheProblems());
    ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"15"}));
    ASSERT_EQ(current()->field_problems, "C");
    // Next from problem 1: problem 2 is unanswered.
    ASSERT_NO_FATAL_FAILURE(nextArrow());
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1 + 1));
    EXPECT_EQ(label(), "problem2");
    // Previous from problem 2: problem 1 is answered, practice C is not.
    tap(*lessonScreen()->lessonViewUI()->previousBtn());
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1 - 1));
    EXPECT_EQ(label(), "practiceC");
    EXPECT_NE(panel()->childByName("textBox2"), nullptr) << "the two boxes of the point";

    // The grid: problem 1 shows right; a tap on problem 3 goes there.
    ASSERT_NO_FATAL_FAILURE(openGrid());
    auto* grid = lessonScreen()->getNavigationView();
    ASSERT_NE(grid, nullptr);
    ASSERT_NO_FATAL_FAILURE(screenshot("lesson-problem-grid.png"));
    tap(*grid->slot(5)); // slots: practice A to C, then problems 1 to 5
    pass(300);
    EXPECT_EQ(lessonScreen()->getNavigationView(), nullptr) << "the grid closes";
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1 + 2));
    EXPECT_EQ(label(), "problem3");
    EXPECT_EQ(localGrade(), "--- C----");
}

// Wrong, Try Again, wrong again: the second chance and then the answer; a
// give-up on the next problem shows the answer too.
TEST_F(LessonScreen, aWrongAnswerGetsASecondChanceAndThenTheAnswerShows)
{
    ASSERT_NO_FATAL_FAILURE(annOnTheProblems());
    ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"14"}));
    EXPECT_EQ(current()->field_problems, "I");
    EXPECT_EQ(navi()->getSwapViewMode(), "PROMPT_SECOND_CHANCE");
    ASSERT_TRUE(card().tryAgainButton()->visible());
    EXPECT_TRUE(lastVoice().starts_with("wrong1")) << lastVoice();

    // Try Again turns the card; the problem starts again, its boxes empty.
    ASSERT_NO_FATAL_FAILURE(tryAgain());
    ASSERT_TRUE(settle([&] { return card().isCardFront() && panel(); }, 10000, 10));
    pass(500);
    EXPECT_EQ(boxText(), "");
    ASSERT_NO_FATAL_FAILURE(type("16"));
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "X");
    EXPECT_EQ(current()->field_attempts, 2);
    EXPECT_TRUE(lastVoice().starts_with("wrong2")) << "no try is left: " << lastVoice();
    auto correct = card().answerContainer()->childAs<platform::TextBox>("correctAnswer");
    ASSERT_NE(correct, nullptr);
    EXPECT_NE(correct->text().find("15"), std::string::npos) << correct->text();

    // Problem 2: one wrong try, then the student gives up from the card.
    ASSERT_NO_FATAL_FAILURE(nextArrow());
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1 + 1));
    ASSERT_NO_FATAL_FAILURE(fill({"1", "2"}));
    ASSERT_NO_FATAL_FAILURE(submit());
    ASSERT_EQ(current()->field_problems, "I");
    ASSERT_NO_FATAL_FAILURE(seeTheAnswer());
    EXPECT_TRUE(navi()->getDoneWrong());
    EXPECT_EQ(current()->field_problems, "X");
    EXPECT_EQ(current()->field_attempts, 1) << "a give-up counts no try";
    correct = card().answerContainer()->childAs<platform::TextBox>("correctAnswer");
    ASSERT_NE(correct, nullptr);
    EXPECT_NE(correct->text().find("3"), std::string::npos) << correct->text();
    ASSERT_NO_FATAL_FAILURE(screenshot("lesson-answer-shown.png"));
    auto record = navi()->getUpdatedGrade();
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->field_problems, "C") << "a given-up problem is never recorded right";
    // The device holds both results; the server both tries of problem 1.
    EXPECT_TRUE(settle([&] { return localGrade() == "--- XX---"; }, 10000, 10)) << localGrade();
    EXPECT_TRUE(settle([&] { return onServer("P01") == "14:0:1;16:0:2"; }, 20000, 10)) << onServer("P01");
    EXPECT_EQ(onServer("P02"), "1@2:0:1");
}

} // namespace
} // namespace qv
