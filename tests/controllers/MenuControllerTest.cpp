/*
 * Checks the answer card against a fake lesson screen: which state a problem's record leads to,
 * what the menu side then shows, and how the card turns between player and menu. The state rules
 * are tested first as static calls that need no card or clock. The fixture then drives a real
 * card, whose requests land in the fake screen's call log and whose events land in a second list.
 * Time moves only when a test advances the manual clock, so the flip can be examined partway.
 * Tests empty a log after setup when only the later steps count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controllers/ILessonScreenControl.h"
#include "views/screens/components/lesson/MenuController.h"
#include "model/PerformanceModel.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/events/ListenerScope.h"
#include "platform/tween/Tweener.h"

namespace qv {
namespace {

using Facts = ILessonScreenControl::AnswerCardFacts;
using MC = MenuController;

// The lesson screen as the answer card sees it: the facts it reads, and a
// log of what it is asked to do.
struct FakeLessonScreen : ILessonScreenControl {
    // A default record has no item, which evaluate() turns into LECTURE, so a test that leaves
    // this alone starts the card there.
    Facts facts;
    bool player = true;
    std::vector<std::string> calls;
    // Made once and handed out by playerArea() and menuArea(), so a test reads scale, position and
    // visibility from the very containers the card animates.
    std::shared_ptr<platform::Container> playerBox = std::make_shared<platform::Container>();
    std::shared_ptr<platform::Container> menuBox = std::make_shared<platform::Container>();

    FakeLessonScreen()
    {
        // Both sides need drawn content, since an empty container has no width and so no centre to
        // scale about. The 400 wide box at x = 100 has its centre at 300: at half scale it is 200
        // wide and x must be 200 to hold that centre, and at full scale x is 100 again.
        for (const auto& box : {playerBox, menuBox}) {
            auto s = std::make_shared<platform::Shape>();
            s->drawing().beginFill(0x336699);
            s->drawing().drawRect(0, 0, 400, 300);
            s->drawing().endFill();
            box->addChild(s);
            box->moveTo(100, 50);
        }
    }
    // Not logged, so the exact call lists below neither require nor forbid it. The same goes for
    // setPopupAnswer() and the queries.
    void stopCurrentSound() override {}
    bool currentProblemIsProof() override { return false; }
    void setPopupAnswer() override {}
    Facts answerCardFacts() override { return facts; }
    std::shared_ptr<platform::Container> playerArea() override { return playerBox; }
    std::shared_ptr<platform::Container> menuArea() override { return menuBox; }
    bool hasCurrentPlayer() override { return player; }
    void hideCurrentPlayer() override { calls.push_back("hidePlayer"); }
    void unhideCurrentPlayer() override { calls.push_back("unhidePlayer"); }
    void showTitleOnly() override { calls.push_back("titleOnly"); }
    void showAnswerContainer(bool show) override { calls.push_back(show ? "answer" : "noAnswer"); }
    // Folds both flags into one log entry: true and true give "feedback(second,custom)", false and
    // false give "feedback(finished)".
    void feedbackSetup(bool second, bool custom) override
    {
        calls.push_back(std::string("feedback(") + (second ? "second" : "finished") + (custom ? ",custom" : "") +
                        ")");
    }
    void enableFlip(bool on) override { calls.push_back(on ? "flipOn" : "flipOff"); }
};

// The defaults describe a lesson problem away from the start (index 3), so the special treatment
// of a test's first problem stays out of play. nextUnansweredInRange is 0 even when answered is
// true; a case with nothing left must set -1 itself.
Facts problem(int attempts, std::string status, bool answered = false, bool quiz = false, int index = 3)
{
    Facts f;
    f.hasItem = true;
    f.lecture = false;
    f.isQuiz = quiz;
    f.index = index;
    f.attempts = attempts;
    f.status = std::move(status);
    f.hasBeenAnswered = answered;
    f.nextUnansweredInRange = 0;
    f.firstStatus = "W";
    return f;
}

// The card's state from the problem record and the second-chance switches.
TEST(MenuControllerStates, stateFollowsTheRecordAndThePreferences)
{
    struct Case {
        const char* what;
        Facts facts;
        // The assignment switch governs lessons and the quiz switch governs tests. One "W" try in
        // a lesson stays FIRST_TRIAL with quiz off, while the same record marked as a test becomes
        // DONE_WRONG with quiz off, although assignment is on.
        bool assignment, quiz, forced;
        std::string_view state;
    };
    // Three records of a test at index 0. With firstStatus "-" the result is LECTURE unless
    // forced; with the helper's "W" the ordinary rule applies and gives FIRST_TRIAL; with
    // nextUnansweredInRange at -1 it is LECTURE again, although the problem was tried.
    Facts testFirst = problem(0, "-", false, true, 0);
    testFirst.nextUnansweredInRange = 0;
    testFirst.firstStatus = "-";
    Facts testFirstChosen = problem(1, "W", false, true, 0);
    testFirstChosen.nextUnansweredInRange = 0;
    Facts testFirstNone = problem(1, "W", true, true, 0);
    testFirstNone.nextUnansweredInRange = -1;
    const Case cases[] = {
        {"no item", Facts{}, true, true, false, MC::LECTURE},
        {"the lecture item", Facts{.hasItem = true, .lecture = true}, true, true, false, MC::LECTURE},
        {"no try yet", problem(0, "-"), true, true, false, MC::UNANSWERED},
        {"correct", problem(1, "C", true), true, true, false, MC::DONE_CORRECT},
        {"correct on the second try", problem(2, "C", true), false, false, false, MC::DONE_CORRECT},
        {"one wrong try, second chance left", problem(1, "W"), true, true, false, MC::FIRST_TRIAL},
        {"one wrong try, second chances off for lessons", problem(1, "W"), false, true, false, MC::DONE_WRONG},
        {"the quiz switch does not touch lessons", problem(1, "W"), true, false, false, MC::FIRST_TRIAL},
        {"wrong twice", problem(2, "W", true), true, true, false, MC::DONE_WRONG},
        {"given up", problem(1, "X", true), true, true, false, MC::DONE_WRONG},
        {"a test's wrong try, second chances off for tests", problem(1, "W", false, true), true, false, false,
         MC::DONE_WRONG},
        {"a test opened on its first problem", testFirst, true, true, false, MC::LECTURE},
        {"the same, forced", testFirst, true, true, true, MC::UNANSWERED},
        {"a test's first problem already tried", testFirstChosen, true, true, false, MC::FIRST_TRIAL},
        {"a test with nothing left unanswered", testFirstNone, true, true, false, MC::LECTURE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MC::evaluate(c.facts, c.assignment, c.quiz, c.forced), c.state);
    }
}

// A card mode changes an unfinished state, never a finished one.
TEST(MenuControllerStates, modeOverridesOnlyAnUnfinishedState)
{
    struct Case {
        std::string_view state, mode, result;
    };
    // The starting state decides what a mode means: NO_SECOND_CHANCE makes FIRST_TRIAL, which
    // already holds a wrong try, DONE_WRONG, but makes UNANSWERED NO_SECOND_CHANCE_CORRECT. An
    // empty mode leaves the state as it is.
    const Case cases[] = {
        {MC::FIRST_TRIAL, MC::PROMPT_SECOND_CHANCE, MC::PROMPT_SECOND_CHANCE},
        {MC::UNANSWERED, MC::PROMPT_SECOND_CHANCE, MC::PROMPT_SECOND_CHANCE},
        {MC::LECTURE, MC::PROMPT_SECOND_CHANCE, MC::PROMPT_SECOND_CHANCE},
        {MC::DONE_CORRECT, MC::PROMPT_SECOND_CHANCE, MC::DONE_CORRECT},
        {MC::DONE_WRONG, MC::PROMPT_SECOND_CHANCE, MC::DONE_WRONG},
        {MC::FIRST_TRIAL, MC::NO_SECOND_CHANCE, MC::DONE_WRONG},
        {MC::UNANSWERED, MC::NO_SECOND_CHANCE, MC::NO_SECOND_CHANCE_CORRECT},
        {MC::DONE_CORRECT, MC::NO_SECOND_CHANCE, MC::DONE_CORRECT},
        {MC::FIRST_TRIAL, "", MC::FIRST_TRIAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MC::applyMode(std::string(c.state), c.mode), c.result) << c.state << " + " << c.mode;
}

struct MenuControllerTest : ::testing::Test {
    // Member order matters here: the loop is built from the clock, card refers into owned, and
    // heard comes last so that it is destroyed before the events list its listeners write to.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    FakeLessonScreen screen;
    std::vector<std::string> events;
    std::shared_ptr<MC> owned = std::make_shared<MC>(nullptr, &PerformanceModel::getInstance());
    MC& card = *owned;
    platform::ListenerScope heard;

    MenuControllerTest()
    {
        // Fifty frames a second is 20 ms a frame, so the steps of the flip test are whole frames.
        loop.setFrameRate(50);
        // The tweener and the performance model are shared by the whole process, so both are reset
        // here and again in the destructor to keep one test's state out of the next.
        platform::Tweener::reset();
        PerformanceModel::getInstance().setIsLowQualityMode(false);
        for (const char* name : {MC::EVENT_UPDATE_GRID, MC::EVENT_PREP_CORRECT_ANSWER, MC::EVENT_GOT_CORRECT_ANSWER,
                                 MC::EVENT_GOT_WRONG_ANSWER, MC::EVENT_FLIPPED})
            heard.listen(card, name, [this, name](platform::Event&) { events.push_back(name); });
    }
    ~MenuControllerTest() override
    {
        // Listeners go before release(), so nothing the card does while being released reaches
        // them.
        heard.clear();
        card.release();
        platform::Tweener::reset();
        PerformanceModel::getInstance().setIsLowQualityMode(false);
    }
};

TEST_F(MenuControllerTest, initOnTheLectureShowsNoAnswerAndUpdatesTheGridOnce)
{
    card.init(screen);
    EXPECT_TRUE(card.isMenuView());
    EXPECT_EQ(card.state, MC::LECTURE);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"noAnswer"}));
    EXPECT_EQ(events, (std::vector<std::string>{MC::EVENT_UPDATE_GRID}));
}

// What the menu side shows for each state, and the events that ask for the
// answer display and the sticker.
TEST_F(MenuControllerTest, eachStateLaysOutTheMenuSide)
{
    struct Case {
        std::string_view state;
        bool custom;
        std::vector<std::string> calls;
        std::vector<std::string> events;
    };
    const std::string prep = MC::EVENT_PREP_CORRECT_ANSWER;
    const Case cases[] = {
        {MC::LECTURE, false, {"noAnswer"}, {}},
        {MC::UNANSWERED, false, {"titleOnly", "noAnswer"}, {}},
        {MC::DONE_CORRECT, false, {"titleOnly", "answer", "feedback(finished)"}, {prep, MC::EVENT_GOT_CORRECT_ANSWER}},
        {MC::NO_SECOND_CHANCE_CORRECT, true, {"titleOnly", "answer", "feedback(finished,custom)"},
         {prep, MC::EVENT_GOT_CORRECT_ANSWER}},
        {MC::DONE_WRONG, false, {"titleOnly", "answer", "feedback(finished)"}, {prep, MC::EVENT_GOT_WRONG_ANSWER}},
        {MC::NO_SECOND_CHANCE_WRONG, false, {"titleOnly", "answer", "feedback(finished)"},
         {prep, MC::EVENT_GOT_WRONG_ANSWER}},
        {MC::FIRST_TRIAL, false, {"titleOnly", "answer", "feedback(second)"}, {prep, MC::EVENT_GOT_WRONG_ANSWER}},
        {MC::PROMPT_SECOND_CHANCE, true, {"titleOnly", "answer", "feedback(second,custom)"},
         {prep, MC::EVENT_GOT_WRONG_ANSWER}},
        {"SOMETHING_ELSE", false, {}, {}},
    };
    // One card runs through all the cases. It is already in LECTURE after init(), yet the first
    // case still expects "noAnswer": setState() lays the side out again even when the state does
    // not change.
    card.init(screen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        screen.calls.clear();
        events.clear();
        // Must be set before setState(), which passes it on as the second argument of
        // feedbackSetup().
        screen.facts.customContent = c.custom;
        card.setState(c.state);
        EXPECT_EQ(screen.calls, c.calls);
        EXPECT_EQ(events, c.events);
    }
}

// The flip: 300 ms narrowing, the player hidden, 150 ms widening, then the
// menu evaluated with the mode and the flipped notice. The side changes at
// the start.
TEST_F(MenuControllerTest, flipToTheMenuTakesThreeHundredThenOneHundredFiftyMilliseconds)
{
    screen.facts = problem(1, "W");
    card.init(screen);
    // Puts the card on the player side, so that the swap below turns towards the menu.
    card.hide();
    ASSERT_TRUE(card.isMoviePlayerView());
    screen.calls.clear();
    events.clear();

    EXPECT_TRUE(card.swapView(MC::PROMPT_SECOND_CHANCE));
    EXPECT_TRUE(card.isMenuView()) << "before the animation has ended";
    loop.advance(20);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"flipOff"}));
    // The first half lasts 15 frames, so this is the last frame before it ends. At constant speed
    // the scale would be 1 - 280/300, about 0.07; the bound of 0.3 leaves room for easing.
    loop.advance(260); // 280 ms
    EXPECT_EQ(screen.calls.size(), 1u) << "the player stays until the first half ends";
    EXPECT_LT(screen.menuBox->scaleX(), 0.3);
    loop.advance(40); // 320 ms
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"flipOff", "hidePlayer"}));
    EXPECT_TRUE(events.empty());
    loop.advance(100); // 420 ms
    EXPECT_TRUE(events.empty());
    // The widening is due at 450 ms; even counted from the 320 ms frame it ends at 470, so it is
    // over by now.
    loop.advance(60); // 480 ms
    EXPECT_NEAR(screen.menuBox->scaleX(), 1, 1e-9);
    EXPECT_NEAR(screen.menuBox->x(), 100, 1e-9) << "scaled about its centre";
    EXPECT_NEAR(screen.playerBox->scaleX(), 1, 1e-9);
    EXPECT_EQ(card.state, MC::PROMPT_SECOND_CHANCE);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"flipOff", "hidePlayer", "flipOn", "titleOnly", "answer",
                                                      "feedback(second)"}));
    // EVENT_FLIPPED comes last, so its listeners find the state set and the answer and grid
    // already asked for.
    EXPECT_EQ(events, (std::vector<std::string>{MC::EVENT_PREP_CORRECT_ANSWER, MC::EVENT_GOT_WRONG_ANSWER,
                                                 MC::EVENT_UPDATE_GRID, MC::EVENT_FLIPPED}));
}

TEST_F(MenuControllerTest, lowQualityFlipsAtOnce)
{
    PerformanceModel::getInstance().setIsLowQualityMode(true);
    screen.facts = problem(1, "C", true);
    card.init(screen);
    card.hide();
    events.clear();
    // The loop is not advanced afterwards, so the whole flip has to finish inside this call.
    card.swapView(MC::PROMPT_SECOND_CHANCE);
    EXPECT_EQ(card.state, MC::DONE_CORRECT) << "a mode never overrides a finished problem";
    EXPECT_EQ(events.back(), MC::EVENT_FLIPPED);
}

TEST_F(MenuControllerTest, swapFromTheMenuShowsThePlayerAgainOnlyWhenThereIsOne)
{
    card.init(screen);
    screen.calls.clear();
    // The result is false when a player takes over again, and true below, where there is none and
    // nothing is asked of the screen.
    EXPECT_FALSE(card.swapView());
    EXPECT_TRUE(card.isMoviePlayerView());
    EXPECT_FALSE(screen.menuBox->visible());
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"unhidePlayer"}));

    // Brings the card back to the menu side, so the second swap starts from the same place as the
    // first.
    card.init(screen);
    screen.player = false;
    screen.calls.clear();
    EXPECT_TRUE(card.swapView());
    EXPECT_TRUE(screen.calls.empty());
}

} // namespace
} // namespace qv
