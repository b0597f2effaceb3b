#include <gtest/gtest.h>

#include "LessonKit.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "model/PerformanceModel.h"
#include "platform/tween/Tweener.h"
#include "utils/SoftKeyboardSource.h"
#include "views/LessonView.h"
#include "views/screens/components/lesson/MenuController.h"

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
    LectureUtility::setProblemData(std::make_shared<LectureProblem>());
    // What the first lesson leaves behind while it runs.
    ASSERT_NE(navi->getProblemClass(), nullptr);
    ASSERT_NE(PSUtility::getProblemData(), nullptr);
    ASSERT_FALSE(PSUtility::getTextCountFields().empty());
    ASSERT_EQ(navi->workingAnswer, "7");
    ASSERT_NE(LectureUtility::getProblemData(), nullptr);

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
    EXPECT_EQ(LectureUtility::getProblemData(), nullptr) << "the lecture question went with its lesson";
    EXPECT_EQ(second->session().notecard(), nullptr) << "no card before the screen builds one";
}

// The two sides of a lesson's answer card, and what the card asks of them.
struct CardSides : IAnswerCardScreen {
    AnswerCardFacts facts;
    std::vector<std::string> calls;
    std::shared_ptr<platform::Container> player = std::make_shared<platform::Container>();
    std::shared_ptr<platform::Container> menu = std::make_shared<platform::Container>();
    AnswerCardFacts answerCardFacts() override { return facts; }
    std::shared_ptr<platform::Container> playerArea() override { return player; }
    std::shared_ptr<platform::Container> menuArea() override { return menu; }
    bool hasCurrentPlayer() override { return true; }
    void hideCurrentPlayer() override { calls.push_back("hidePlayer"); }
    void showAnswerContainer(bool show) override { calls.push_back(show ? "answer" : "noAnswer"); }
    void enableFlip(bool on) override { calls.push_back(on ? "flipOn" : "flipOff"); }
};

// Lesson 1 closes while its card turns to a wrong answer's menu with the
// second chance refused: lesson 2's card has seen none of it, and the turn
// does not finish on lesson 1's screen.
TEST_F(LessonSessionTest, theAnswerCardOfOneLessonLeavesNothingToTheNext)
{
    platform::Tweener::reset();
    PerformanceModel::getInstance().setIsLowQualityMode(false);
    CardSides firstSides;
    firstSides.facts.hasItem = true;
    firstSides.facts.lecture = false;
    firstSides.facts.attempts = 1;
    firstSides.facts.status = "W";
    auto first = std::make_unique<LessonSession>();
    first->card().init(firstSides);
    first->card().hide();
    ASSERT_TRUE(first->card().swapView(MenuController::NO_SECOND_CHANCE));
    loop.advance(100);
    ASSERT_TRUE(first->card().flipping());
    firstSides.calls.clear();
    first.reset();

    auto second = std::make_unique<LessonSession>();
    const MenuController& card = second->card();
    EXPECT_EQ(card.getUpdatedLessonView(), nullptr) << "no screen served yet";
    EXPECT_FALSE(card.isMenuView());
    EXPECT_FALSE(card.isMoviePlayerView());
    EXPECT_FALSE(card.flipping());
    EXPECT_TRUE(card.state.empty());
    EXPECT_TRUE(card.prefixState.empty()) << "no second-chance mode carried over";
    loop.advance(1000); // well past the end of lesson 1's turn
    EXPECT_TRUE(firstSides.calls.empty()) << "lesson 1's turn stopped with its lesson";
    platform::Tweener::reset();
}

// The keyboard icon opens a lesson's keypad only while that lesson runs; a
// source another screen or lesson wrote since is left alone.
TEST_F(LessonSessionTest, theKeyboardGoesBackOnlyFromTheLessonThatPointedItLast)
{
    struct Case {
        const char* what;
        std::string_view written; // after the lesson's own claim; empty: none
        std::string left;         // the source once the lesson has ended
    } cases[] = {
        {"the lesson's own", {}, ""},
        {"another screen's since", SoftKeyboardSource::EBOOK_SEARCH, std::string(SoftKeyboardSource::EBOOK_SEARCH)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            LessonSession lesson;
            lesson.claimKeyboard(SoftKeyboardSource::LECTURE_PROBLEM);
            if (!c.written.empty())
                SoftKeyboardSource::source = std::string(c.written);
        }
        EXPECT_EQ(SoftKeyboardSource::source, c.left);
    }
    // Lesson 2 opened before lesson 1 has gone: lesson 1's end leaves lesson 2's claim.
    auto one = std::make_unique<LessonSession>();
    one->claimKeyboard(SoftKeyboardSource::LESSON_SCREEN);
    LessonSession two;
    two.claimKeyboard(SoftKeyboardSource::LESSON_SCREEN);
    one.reset();
    EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::LESSON_SCREEN);
    SoftKeyboardSource::clear();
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
