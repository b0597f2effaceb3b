#include <gtest/gtest.h>

#include "LessonKit.h"
#include "views/LessonView.h"

using namespace qv;
using namespace qv::lessonkit;

namespace {

constexpr int PROBLEM_1 = 3;

struct CountedIntro : IPuzzleIntro {
    int shown = 0;
    void showPuzzleIntro() override { ++shown; }
};

// The lesson's state lives in the session of its screen: a screen made after
// another finds nothing the first one left.
struct LessonSessionTest : NaviFixture {
    LessonSessionTest()
    {
        // The screens below bring their own sessions.
        navi.reset();
        session.reset();
    }
};

TEST_F(LessonSessionTest, aLessonOpenedAfterAnotherStartsFromACleanSession)
{
    auto first = std::make_shared<LessonView>();
    navi = first->session().navigator();
    startProblem(PROBLEM_1);
    typeAnswer("7");
    navi->setWorkingAnswer();
    PSUtility::isCustomContentActive() = true;
    // What the first lesson leaves behind while it runs.
    ASSERT_NE(navi->getProblemClass(), nullptr);
    ASSERT_NE(PSUtility::getProblemData(), nullptr);
    ASSERT_FALSE(PSUtility::getTextCountFields().empty());
    ASSERT_EQ(navi->workingAnswer, "7");

    std::weak_ptr<ProblemNavi> firstNavi = navi;
    navi.reset();
    player->holder->removeChildren();
    first.reset();
    EXPECT_TRUE(firstNavi.expired()) << "the navigator goes with its screen";

    auto second = std::make_shared<LessonView>();
    const auto& fresh = second->session().navigator();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getProblemClass(), nullptr);
    EXPECT_EQ(fresh->currentUserInput(), nullptr);
    EXPECT_TRUE(fresh->workingAnswer.empty());
    EXPECT_EQ(PSUtility::getProblemData(), nullptr);
    EXPECT_TRUE(PSUtility::getTextCountFields().empty());
    EXPECT_EQ(PSUtility::fauxTextInputs(), nullptr);
    EXPECT_FALSE(PSUtility::isCustomContentActive());
    EXPECT_EQ(second->session().notecard(), nullptr) << "no card before the screen builds one";
}

// Whether the puzzle's intro has shown belongs to the application run: a
// second lesson with an untouched puzzle does not show it again.
TEST_F(LessonSessionTest, thePuzzleIntroShowsOnceARunAcrossLessons)
{
    auto intro = std::make_shared<CountedIntro>();
    PSPuzzle::intro.fill(intro);
    {
        LessonSession one;
        one.puzzle().reset();
        one.puzzle().init(nullptr, {'-', '-'}, {1, 2});
        EXPECT_EQ(intro->shown, 1);
    }
    LessonSession two;
    two.puzzle().init(nullptr, {'-', '-'}, {1, 2});
    EXPECT_EQ(intro->shown, 1);
    two.puzzle().reset();
    PSPuzzle::intro.fill(nullptr);
}

} // namespace
