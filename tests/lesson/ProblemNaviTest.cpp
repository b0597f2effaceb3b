/*
 * Drives the problem navigator the way a pupil and the controller would: start a problem, type,
 * press go, save, and look at what is recorded, shown, spoken and sent. Submitting only prepares
 * the answer and sends an event; marks and tries change when the save step follows, which is why
 * some tests stop between the two. The fixture gathers event names, voice names, server reports
 * and player calls in lists that keep growing, so a test clears a list before the step it wants to
 * judge alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "LessonKit.h"
#include "model/valueobjects/UserPreference.h"
#include "problemtypes/IProblemSet.h"

using namespace qv;
using namespace qv::lessonkit;

namespace {

// Positions in the lesson as startProblem and refreshData take them, not the problems' own
// numbers: problem 1 stands at index 3, and problem 3, whose configuration has the number 3, at
// index 5.
constexpr int PRACTICE_B = 2;
constexpr int PROBLEM_1 = 3;
constexpr int PROBLEM_2 = 4;
constexpr int PROBLEM_3 = 5;

struct ProblemNaviTest : NaviFixture {
    // Searches the whole list since it was last cleared, so a hit may come from an earlier step
    // unless the test empties events first.
    bool sent(std::string_view name) const
    {
        return std::find(events.begin(), events.end(), std::string(name)) != events.end();
    }
    std::string boxText() const { return PSUtility::boxText(panel(), 1); }
};

TEST_F(ProblemNaviTest, aProblemStartsOnThePanelOfItsMappedKeyAndATypedAnswerSubmits)
{
    startProblem(PROBLEM_1);
    EXPECT_TRUE(sent(QVEvents::EVENT_VIEW_PROBNAV_STARTED));
    EXPECT_EQ(navi->panelKey(), "L12_User1");
    EXPECT_EQ(navi->getProblemType(), "TXT_1INPUT");
    ASSERT_NE(navi->getProblemClass(), nullptr);
    // The holder must have exactly one child, or the next line could compare the panel with
    // something else.
    ASSERT_EQ(player->holder->numChildren(), 1);
    EXPECT_EQ(player->holder->childAt(0), panel());
    EXPECT_EQ(panel()->x(), 12);
    EXPECT_EQ(panel()->y(), 335);
    EXPECT_FALSE(player->movie->childByName("questionbg")->visible());
    EXPECT_EQ(navi->getTextInputCount(), 1u);

    typeAnswer("1");
    tapGo();
    EXPECT_TRUE(sent(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT));
    // Pressing go leaves the answer prepared on the lesson and the score on the navigator; the
    // mark is checked only after the save below.
    EXPECT_EQ(model->lesson->preparedUserAnswer, "1");
    EXPECT_EQ(navi->getSubmittedScore(), 1);

    saveAndDisplay();
    EXPECT_EQ(current()->field_problems, "C");
    EXPECT_TRUE(sent(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_PROCESSED));
    EXPECT_TRUE(sent(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_PROCESSED));
    EXPECT_EQ(player->holder->numChildren(), 0) << "the answer display takes the panel away";
    ASSERT_EQ(voices.size(), 1u);
    // Only the start of the voice's name is fixed by the test, so what follows it is free to
    // differ.
    EXPECT_TRUE(voices[0].starts_with("correct")) << voices[0];
    // The first answer of the lesson dates its start.
    EXPECT_TRUE(std::regex_match(model->lesson->gradeData->datestarted, std::regex(R"(\d\d/\d\d/\d\d)")))
        << model->lesson->gradeData->datestarted;
}

// The mark, the tries and the card mode follow the second-chance rule; the
// voice follows the problem as it stands after the answer.
TEST_F(ProblemNaviTest, wrongAnswersFollowTheSecondChanceRule)
{
    // One row gives the answers typed in turn, whether the preference allows second chances, and
    // the mark, number of tries, card mode and voice expected after the last answer.
    struct Case {
        const char* name;
        int index;
        std::vector<std::string> answers; // the problem restarts between two
        bool ruleOn;
        const char* mark;
        int tries;
        const char* mode;
        const char* voice;
    };
    const std::vector<Case> cases = {
        {"first wrong try with a second chance", PROBLEM_1, {"9"}, true, "I", 1, "PROMPT_SECOND_CHANCE", "wrong1"},
        // The card keeps its mode, but no try is left: the voice must not say "try again".
        {"second wrong try", PROBLEM_1, {"9", "8"}, true, "X", 2, "PROMPT_SECOND_CHANCE", "wrong2"},
        {"second chances switched off", PROBLEM_1, {"9"}, false, "X", 1, "NO_SECOND_CHANCE", "wrong2"},
        {"problem without a second chance", PROBLEM_3, {"9"}, true, "X", 1, "NO_SECOND_CHANCE", "wrong2"},
        {"right answer", PROBLEM_2, {"2"}, true, "C", 1, "PROMPT_SECOND_CHANCE", "correct"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh lesson for each row, as marks and tries are kept on the lesson and would carry
        // over: PROBLEM_1 is used by three rows and must begin each one unanswered.
        model->lesson = lesson12();
        UserPreference prefs;
        prefs.setSecondChanceAssignment(c.ruleOn);
        navi->updateLessonConfig(prefs);
        voices.clear();
        // For the row with 9 and then 8, the first answer uses the second chance and the restarted
        // problem takes the other one, which ends at mark X with two tries.
        for (const auto& text : c.answers) {
            startProblem(c.index);
            answer(text);
        }
        EXPECT_EQ(current()->field_problems, c.mark);
        EXPECT_EQ(current()->field_attempts, c.tries);
        EXPECT_EQ(navi->getSwapViewMode(), c.mode);
        // Stops here when no voice was asked for, because back() on an empty vector is undefined.
        ASSERT_FALSE(voices.empty());
        EXPECT_TRUE(voices.back().starts_with(c.voice)) << voices.back();
    }
}

TEST_F(ProblemNaviTest, aBuddyThatReactsTakesThePlaceOfTheVoice)
{
    model->buddyReacts = true;
    startProblem(PROBLEM_3);
    answer("3");
    EXPECT_TRUE(voices.empty());
    // Exactly one reaction, and it is told that the answer was right.
    EXPECT_EQ(model->buddyReactions, std::vector<bool>{true});
    EXPECT_FALSE(navi->getPlayAnnouncer());
}

TEST_F(ProblemNaviTest, nothingIsSubmittedWhileTheCardTurns)
{
    startProblem(PROBLEM_1);
    // Set after the start, so the problem is up and only the press on go falls into the turn.
    cardTurning = true;
    typeAnswer("1");
    tapGo();
    EXPECT_FALSE(sent(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT));
    EXPECT_TRUE(model->lesson->preparedUserAnswer.empty());
}

// The record of a give-up is never a right answer, even when the last
// submission (of another problem) was right.
TEST_F(ProblemNaviTest, givingUpAfterARightAnswerElsewhereRecordsAWrongAnswer)
{
    // Problem 1 is left wrong with one try used and its second chance open, and problem 2 then
    // leaves a submitted score of 1 behind. Giving up on problem 1 must not pick up that score.
    startProblem(PROBLEM_1);
    answer("9");
    ASSERT_EQ(current()->field_problems, "I");
    startProblem(PROBLEM_2);
    answer("2");
    ASSERT_EQ(navi->getSubmittedScore(), 1);

    startProblem(PROBLEM_1);
    // Emptied so that the save event found below can only come from the give-up.
    events.clear();
    navi->showAnswer(model->lesson->getLessonInfo());
    EXPECT_TRUE(navi->getDoneWrong());
    EXPECT_TRUE(sent(QVEvents::EVENT_VIEW_PROBNAV_SAVE_GRADE));
    EXPECT_EQ(player->holder->numChildren(), 0);

    // The record to be saved and the lesson's own entry differ on purpose: the record carries try
    // number 2, while the entry, once refreshed, shows the mark X but still the one try that was
    // really made.
    auto record = navi->getUpdatedGrade();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->field_problems, "X");
    EXPECT_EQ(record->field_attempts, 2) << "the try number comes from the copy";
    navi->refreshData(PROBLEM_1);
    EXPECT_EQ(current()->field_problems, "X");
    EXPECT_EQ(current()->field_attempts, 1) << "a give-up counts no try";
}

// A problem with no configuration, or one whose type is unknown, shows
// locked over an empty panel and is reported to the server; nothing crashes
// and nothing can be submitted.
TEST_F(ProblemNaviTest, aProblemWithoutATypeShowsLockedAndIsReported)
{
    struct Case {
        const char* name;
        int index;
        std::function<void(FakeNaviModel&)> damage;
    };
    const std::vector<Case> cases = {
        {"no configuration", PRACTICE_B, [](FakeNaviModel& m) { m.configs.erase("practiceB"); }},
        {"unknown type", PROBLEM_3,
         [](FakeNaviModel& m) { m.configs.insert_or_assign("problem3", PSProbConfig(3, std::string("NO_SUCH_TYPE"))); }},
        {"damaged answer", PROBLEM_2,
         [](FakeNaviModel& m) {
             // The type is the one problem 1 uses, so it is the damaged answer alone that keeps
             // this problem from starting.
             m.configs.insert_or_assign("problem2", PSProbConfig(2, std::string("TXT_1INPUT"), std::nullopt,
                                                                 std::string("%5B%22open")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row so that the size check below means one report for this start. The
        // damage itself stays in the model for later rows, which works because each row harms a
        // different problem and PROBLEM_1 is left whole as the one to recover with.
        model->serverLogs.clear();
        c.damage(*model);
        EXPECT_NO_THROW(startProblem(c.index));
        EXPECT_EQ(navi->getProblemClass(), nullptr);
        // A panel must exist even without a problem class; the checks after it look inside that
        // panel.
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->numChildren(), 0);
        EXPECT_EQ(navi->getTextInputCount(), 0u);
        EXPECT_EQ(model->serverLogs.size(), 1u);
        // The navigator stays usable: the next problem starts normally.
        startProblem(PROBLEM_1);
        EXPECT_NE(navi->getProblemClass(), nullptr);
    }
}

TEST_F(ProblemNaviTest, thePanelTakenAwayComesBackWithWhatWasTyped)
{
    startProblem(PROBLEM_1);
    typeAnswer("7");
    navi->removeUI();
    EXPECT_EQ(player->holder->numChildren(), 0);
    // With the panel gone, the typed text lives on in workingAnswer, from which the rebuilt box
    // has to show it again.
    EXPECT_EQ(navi->workingAnswer, "7");
    tapGo(); // the panel is off the screen: nothing to press
    EXPECT_FALSE(sent(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT));

    navi->recreateUI();
    ASSERT_EQ(player->holder->numChildren(), 1);
    EXPECT_EQ(boxText(), "7");
    tapGo();
    EXPECT_TRUE(sent(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT));
}

TEST_F(ProblemNaviTest, afterAFailedSaveTheTypedAnswerIsBackAndSubmitsAgain)
{
    startProblem(PROBLEM_1);
    typeAnswer("9");
    tapGo();
    ASSERT_EQ(model->lesson->preparedUserAnswer, "9");
    // The controller's road: handlers off while saving, the save fails, OK.
    navi->removeSubmitHandlers();
    navi->restoreSubmitHandlers();
    // Getting the handlers back is not enough: restoreProblem must also put the typed answer into
    // the box, so that the next press has something to submit.
    navi->restoreProblem();
    EXPECT_EQ(boxText(), "9");
    events.clear();
    tapGo();
    EXPECT_TRUE(sent(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT));
    EXPECT_EQ(current()->field_problems, "-") << "nothing was recorded";
}

TEST_F(ProblemNaviTest, anAnsweredProblemShowsItsStoredAnswerLocked)
{
    // Problem 3 gives no second chance, so a single wrong answer marks it X and finishes it.
    startProblem(PROBLEM_3);
    answer("5");
    ASSERT_EQ(current()->field_problems, "X");
    // Emptied so that the watermark found below belongs to the second start and not to the first
    // answer.
    player->calls.clear();
    startProblem(PROBLEM_3);
    EXPECT_EQ(boxText(), "5");
    EXPECT_FALSE(player->afterSound) << "no hint check after the problem audio";
    EXPECT_NE(std::find(player->calls.begin(), player->calls.end(), "watermark X"), player->calls.end());
    typeAnswer("3");
    // The box and the go button are tried again on the locked problem. The events were not
    // cleared, so the count below is 1 for the first answer and would be 2 if this press got
    // through.
    tapGo();
    EXPECT_EQ(std::count(events.begin(), events.end(), "EVENT_VIEW_PROBNAV_ANSWER_SUBMIT"), 1)
        << "only the first answer was submitted";
}

// A two-page problem: the panel waits on the first page; each page button
// fires once per arming.
TEST_F(ProblemNaviTest, aTwoPageProblemShowsItsPanelOnTheSecondPage)
{
    // The usual movie is exchanged for the two-page one before the problem starts, because the
    // start reads the movie it finds attached to the player.
    player->removeChildren();
    player->movie = problemSetMovie(true);
    player->attach();
    // The controller's answers to the page events.
    navi->addEventListener(std::string(QVEvents::EVENT_VIEW_PROBNAV_2PAGE_INIT), [this](platform::Event&) {
        navi->showTwoPageAssets(true);
        navi->initTwoPageNext();
    });
    // The navigator only announces a page press; the page turns when the listener calls back into
    // it. Without these listeners the taps below would change no frame.
    navi->addEventListener(std::string(QVEvents::EVENT_VIEW_PROBNAV_2PAGE_NEXT),
                           [this](platform::Event&) { navi->twoPageNextClick(); });
    navi->addEventListener(std::string(QVEvents::EVENT_VIEW_PROBNAV_2PAGE_PREV),
                           [this](platform::Event&) { navi->twoPagePrevClick(); });
    startProblem(PROBLEM_3);
    EXPECT_TRUE(navi->getIsTwoFrameQuestion());
    EXPECT_TRUE(navi->getIsTwoFrameStartPage());
    EXPECT_FALSE(panel()->visible());

    // The assertion inside leaves only this lambda, not the test, so after a missing button the
    // checks that follow still run and fail too.
    auto tapChild = [this](const char* name) {
        auto child = player->movie->childByName(name);
        ASSERT_NE(child, nullptr) << name;
        input.tap(centreOf(*child));
        stage->tick();
    };
    events.clear();
    tapChild("pageNext");
    // Frame 6 is the first page and frame 7 the second; the panel is visible on the second alone.
    EXPECT_EQ(player->movie->currentFrame(), 7);
    EXPECT_TRUE(panel()->visible());
    EXPECT_TRUE(sent(QVEvents::EVENT_VIEW_PROBNAV_2PAGE_ENTERFRAME));
    EXPECT_TRUE(sent(QVEvents::EVENT_VIEW_PROBNAV_REGULAR_CONTENT));

    tapChild("pagePrev");
    EXPECT_EQ(player->movie->currentFrame(), 6);
    EXPECT_FALSE(panel()->visible());
    // Going back arms the next button a second time. Counting from here, one press must give one
    // event; a handler left over from the first arming would make it two.
    events.clear();
    tapChild("pageNext");
    EXPECT_EQ(std::count(events.begin(), events.end(), "EVENT_VIEW_PROBNAV_2PAGE_NEXT"), 1);
    EXPECT_EQ(player->movie->currentFrame(), 7);
}

TEST_F(ProblemNaviTest, secondChanceRuleReadsThePreferenceOfTheEntrysKind)
{
    UserPreference prefs;
    // The two preferences are set to opposite values, so reading the wrong one turns the result
    // around.
    prefs.setSecondChanceAssignment(false);
    prefs.setSecondChanceQuiz(true);
    EXPECT_FALSE(ProblemNavi::checkSecondChance(LessonInfo(1, "lesson"), prefs));
    EXPECT_TRUE(ProblemNavi::checkSecondChance(LessonInfo(1, "quiz"), prefs));
    // An entry of another kind, or no entry at all, is not bound by the assignment preference,
    // which is off here.
    EXPECT_TRUE(ProblemNavi::checkSecondChance(LessonInfo(1, "other"), prefs));
    EXPECT_TRUE(ProblemNavi::checkSecondChance(std::nullopt, prefs));
    prefs.setSecondChanceQuiz(false);
    EXPECT_FALSE(ProblemNavi::checkSecondChance(LessonInfo(1, "quiz"), prefs));
}

} // namespace
