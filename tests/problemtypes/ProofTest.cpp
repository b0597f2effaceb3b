// The proof exercise driven through the input layer on the manual clock:
// its wipes, the blanks and their tabs, grading with attempts and the alerts,
// the hook between the lesson and the proof, and the proof problem type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PopupsKit.h"
#include "components/FauxTextInputs.h"
#include "components/ui/MovieButton.h"
#include "constants/QVEvents.h"
#include "model/data/PSProbConfig.h"
#include "components/ui/Scroller.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/display/Renderer.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/Alert.h"
#include "problemtypes/IProblemSet.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/ProblemClassFactory.h"
#include "problemtypes/proof/CustomContent.h"
#include "problemtypes/proof/IProofLesson.h"
#include "problemtypes/proof/Proof.h"
#include "problemtypes/proof/ProofNavi.h"
#include "problemtypes/proof/ProofProblem.h"
#include "problemtypes/proof/ProofTabs.h"
#include "problemtypes/proof/ProofTabsFrame.h"
#include "problemtypes/proof/ProofTransition.h"
#include "testing/Debug.h"
#include "testing/LayoutCheck.h"

namespace qv {
namespace {

using platform::Clip;

// Random fractions in turn, then 0.
struct Fractions {
    // Handed out front to back, one per call; a test lists them in the order in which its wipes
    // will draw.
    std::vector<double> values;
    size_t next = 0;
    // Once the list is used up each further call gives 0.0 and leaves the counter alone, so extra
    // draws never read past the end.
    double operator()() { return next < values.size() ? values[next++] : 0.0; }
};

// Base for the panel and hook tests. It loads the proof clips, puts an overlay on the screen,
// fixes the random source and records view events as they arrive at the stage. Three pieces of
// static state are touched here, and the destructor has to put each of them back.
struct ProofFixture : popupkit::PopupFixture {
    std::shared_ptr<platform::Container> overlay = std::make_shared<platform::Container>();
    std::vector<std::string> viewEvents;
    // Read by the member initialiser, which runs before the constructor body swaps the generator,
    // so this holds the generator to restore.
    std::function<double()> savedRandom = ProofTransition::random();

    ProofFixture()
    {
        EXPECT_EQ(testing::loadPackageClips("proof.json"), "");
        EXPECT_EQ(testing::loadPackageClips("mixedtypes.json"), "");
        screen->addChild(overlay);
        // With 0.0 for every draw a wipe comes out as segment 1, which keeps the timing the same
        // from run to run.
        ProofTransition::random() = [] { return 0.0; };
        for (auto name : {QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_START,
                 QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_STARTED, QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_EXIT,
                 QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT}) {
            // The listener sits on the stage, so it sees only what reaches the stage. The names
            // are kept in order of arrival, and tests compare both the order and the last entry.
            stage->addEventListener(std::string(name), [this, name](platform::Event&) {
                viewEvents.push_back(std::string(name));
            });
        }
    }
    ~ProofFixture() override
    {
        // The generator, the problem data and the active flag are static and outlive the test;
        // left as they are, they would leak into whichever test runs next.
        ProofTransition::random() = savedRandom;
        PSUtility::setProblemData(nullptr);
        PSUtility::isCustomContentActive() = false;
    }

    // Frames until the wipes have played (a segment is at most 90 frames).
    void playWipe() { frames(100); }

    // Builds a proof panel on the sample design and plays its enter wipe, since the panel does not
    // act on its exit button before that. Expected answers are tab numbers from 1, so the default
    // 3, 1, 2 means tabs C, A, B. The overlay shares ownership, so a test that needs a second
    // panel disposes the first one.
    std::shared_ptr<ProofProblem> panel(std::vector<std::string> expected = {"3", "1", "2"},
        std::optional<std::vector<int>> stored = std::nullopt, int attempts = 2, bool hint = false)
    {
        auto design = platform::ClassLibrary::instance().createAs<Clip>("L79_Proof15");
        EXPECT_NE(design, nullptr);
        auto p = std::make_shared<ProofProblem>(manager, design, std::move(expected), std::move(stored), attempts, hint);
        overlay->addChild(p);
        playWipe();
        return p;
    }
    // Opens the blank, shows the tab of that letter and accepts it.
    void choose(ProofTabsFrame& blank, char letter)
    {
        openBlank(blank);
        // Tabs are indexed from 0 but answers count from 1: 'C' - 'A' is 2, so tab(2) is tapped
        // and the blank later serializes as 3.
        tapOn(*blank.tabs().tab(static_cast<size_t>(letter - 'A')));
        tapOn(*blank.acceptButton());
    }
    // A tap on the blank's body (the insert button shows only while it is empty).
    void openBlank(ProofTabsFrame& blank) { tapOn(*blank.blank()->childByName("proofBox")); }
    // Gives the popup 20 frames to arrive, then returns a borrowed pointer. The result is null
    // both when nothing is showing and when the popup is of another kind, so tests also use it to
    // prove that no alert came.
    Alert* alert()
    {
        frames(20);
        return dynamic_cast<Alert*>(manager->popupWindow().get());
    }
    // Taps button i of the alert on show.
    void answerAlert(size_t i)
    {
        auto* a = alert();
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_NE(a, nullptr);
        tapOn(*a->buttonClips().at(i));
        frames(20);
    }
    // A missing button counts as not shown. Only the clip's own visible flag is read, not that of
    // its parents.
    static bool shown(const std::shared_ptr<MovieButton>& button) { return button && button->source()->visible(); }
    void press(const std::shared_ptr<MovieButton>& button)
    {
        ASSERT_NE(button, nullptr);
        tapOn(*button->source());
    }
};

// ---- The wipes.

TEST_F(ProofFixture, aWipeReportsItsMiddleOnceThenItsEndAndPlaysOnce)
{
    auto wipe = std::make_shared<ProofTransition>();
    overlay->addChild(wipe);
    std::vector<std::string> told;
    for (const char* e : {ProofTransition::MIDDLE_STATE, ProofTransition::EXIT_STATE})
        wipe->addEventListener(e, [&told, e](platform::Event&) { told.push_back(e); });
    // A wipe on the display list stays hidden until it is launched.
    EXPECT_FALSE(wipe->visible());
    wipe->launch();
    auto movie = wipe->movie();
    // The second launch while the first is running must be ignored: the same movie object has to
    // be in place afterwards, not a restarted one.
    wipe->launch();
    EXPECT_EQ(wipe->movie(), movie);
    EXPECT_TRUE(wipe->visible());
    EXPECT_EQ(wipe->segment(), 1);
    // At the middle the stage is fully covered: the wallpaper shows through a full sheet.
    for (int i = 0; i < 14 && told.empty(); ++i)
        frame();
    // The loop stops at the first report, so the mask and the bounds below are read in the very
    // frame of the middle. Exactly one report also shows that the end has not come yet.
    ASSERT_EQ(told, std::vector<std::string>{ProofTransition::MIDDLE_STATE});
    EXPECT_EQ(wipe->back()->mask(), movie);
    // Measured in the wipe's own coordinates. A left edge at or below 0 and a right edge at or
    // beyond 960 together cover the full stage width.
    auto covered = movie->bounds(wipe.get());
    EXPECT_LE(covered.x, 0);
    EXPECT_GE(covered.x + covered.width, 960);
    playWipe();
    // The middle must still be listed once after the whole run, with the end behind it.
    EXPECT_EQ(told, (std::vector<std::string>{ProofTransition::MIDDLE_STATE, ProofTransition::EXIT_STATE}));
    EXPECT_TRUE(wipe->isCompleted());
    EXPECT_EQ(wipe->numChildren(), 0);
}

TEST_F(ProofFixture, doorWipesDrawThemselvesAndEachLaunchPicksItsOwn)
{
    Fractions random{{0.9, 0.7, 0.3, 0.1}};
    // std::ref makes the generator use this local object, so both wipes draw from one list and one
    // counter. The reference is only good during this test; the fixture's destructor replaces it.
    ProofTransition::random() = std::ref(random);
    auto door = std::make_shared<ProofTransition>();
    auto sheet = std::make_shared<ProofTransition>();
    overlay->addChild(door);
    overlay->addChild(sheet);
    door->launch();
    sheet->launch();
    // The door launches first and so takes from the front of the list; the sheet gets later
    // fractions and therefore another wallpaper and segment.
    EXPECT_EQ(door->wallpaperFrame(), 4);
    EXPECT_EQ(door->segment(), 9);
    EXPECT_EQ(sheet->wallpaperFrame(), 2);
    EXPECT_EQ(sheet->segment(), 2);
    frames(3);
    EXPECT_TRUE(door->isDoorStyle());
    // A door wipe brings its own picture, so the wallpaper behind it is hidden and unmasked. A
    // sheet wipe is the opposite: its wallpaper shows, cut out by the movie.
    EXPECT_FALSE(door->back()->visible());
    EXPECT_EQ(door->back()->mask(), nullptr);
    EXPECT_FALSE(sheet->isDoorStyle());
    EXPECT_TRUE(sheet->back()->visible());
    EXPECT_EQ(sheet->back()->mask(), sheet->movie());
}

// ---- The panel.

TEST_F(ProofFixture, threeRightBlanksStoreTheirTabsScoreAndGetTheGreatJobAlert)
{
    auto p = panel();
    // Both events must have come, in this order, by the time the enter wipe has played.
    EXPECT_EQ(viewEvents, (std::vector<std::string>{"EVENT_VIEW_LESSON_CUSTOM_CONTENT_START",
                              "EVENT_VIEW_LESSON_CUSTOM_CONTENT_STARTED"}));
    ASSERT_EQ(p->blanks().size(), 3u);
    EXPECT_TRUE(p->design()->visible());
    int confirms = 0;
    p->addEventListener(ProofNavi::CONFIRM, [&](platform::Event&) { ++confirms; });
    choose(*p->blanks()[0], 'C');
    choose(*p->blanks()[1], 'A');
    // Two of three blanks are filled here; GO appears only with the last one.
    EXPECT_FALSE(shown(p->navi().goButton()));
    choose(*p->blanks()[2], 'B');
    EXPECT_TRUE(shown(p->navi().goButton()));
    EXPECT_EQ(p->serializeUserAnswer(), "3@1@2");
    EXPECT_TRUE(p->getAnswers());
    press(p->navi().goButton());
    // Pressing GO only announces the wish to grade. Nothing is marked until confirmAnswers() is
    // called, which the test does itself here and which the hook does in the tests further down.
    EXPECT_EQ(confirms, 1);
    p->confirmAnswers();
    auto* a = alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->info().title, "GREAT JOB!");
    for (const auto& blank : p->blanks()) {
        // Frame 4 of the mark means right; the tests with wrong answers look for frame 3.
        EXPECT_EQ(blank->resultMark()->currentFrame(), 4);
        EXPECT_TRUE(blank->resultMark()->visible());
    }
    EXPECT_TRUE(p->checkAnswers());
    answerAlert(0);
    EXPECT_FALSE(shown(p->navi().clearButton()));
    EXPECT_FALSE(shown(p->navi().goButton()));
}

TEST_F(ProofFixture, blanksEndAtTheFirstMissingNumberAndAMissingAnswerNeverGradesRight)
{
    auto design = std::make_shared<Clip>();
    auto text = std::make_shared<platform::Container>();
    text->setName("proofText");
    design->addChild(text);
    // The name question3 is left out on purpose of the count: numbering stops at the gap, so
    // question4 never becomes a blank although its clip exists.
    for (const char* name : {"question1", "question2", "question4"}) {
        auto blank = std::make_shared<Clip>();
        blank->setName(name);
        text->addChild(blank);
    }
    ProofProblem p(manager, design, {"1"});
    ASSERT_EQ(p.blanks().size(), 2u);
    EXPECT_EQ(p.blanks()[0]->expected(), 1);
    // Two blanks but one expected answer: the second gets 0. Tab numbers start at 1, so no choice
    // can equal it.
    EXPECT_EQ(p.blanks()[1]->expected(), 0);
}

TEST_F(ProofFixture, onlyAProofTallerThanItsWindowScrolls)
{
    EXPECT_EQ(testing::loadPackageClips("buttons.json"), "");
    EXPECT_EQ(testing::loadPackageClips("scrollbars.json"), "");
    auto shortProof = panel();
    // A proof that fits gets no scroller, yet its text is still masked by the window.
    EXPECT_EQ(shortProof->scroller(), nullptr);
    EXPECT_EQ(shortProof->design()->childByName("proofText")->mask(), shortProof->design()->childByName("proofMask"));
    shortProof->dispose();

    auto design = std::make_shared<Clip>();
    auto text = std::make_shared<platform::Container>();
    text->setName("proofText");
    auto page = std::make_shared<platform::Shape>();
    page->drawing().beginFill(0x000000);
    // The page is 900 high against a window of 300, so this proof must scroll.
    page->drawing().drawRect(0, 0, 400, 900);
    page->drawing().endFill();
    text->addChild(page);
    auto window = std::make_shared<platform::Shape>();
    window->setName("proofMask");
    window->drawing().beginFill(0xFFFFFF);
    window->drawing().drawRect(0, 0, 400, 300);
    window->drawing().endFill();
    design->addChild(text);
    design->addChild(window);
    auto tall = std::make_shared<ProofProblem>(manager, design);
    ASSERT_NE(tall->scroller(), nullptr);
    EXPECT_EQ(text->scaleX(), 2);
    overlay->addChild(tall);
    playWipe();
    // The scroller exists from construction, but its enabled state is checked only after the panel
    // is on the overlay and the enter wipe has played.
    EXPECT_TRUE(tall->scroller()->isEnabled());
    tall->dispose();
}

TEST_F(ProofFixture, oneBlankIsOpenAtATimeAndClearEmptiesThemAll)
{
    auto p = panel();
    auto& first = *p->blanks()[0];
    auto& third = *p->blanks()[2];
    tapOn(*first.insertButton());
    EXPECT_TRUE(first.isOpen());
    // Frame 2 is the open blank and frame 1 the empty, closed one.
    EXPECT_EQ(first.blank()->currentFrame(), 2);
    tapOn(*third.insertButton());
    // Opening the third blank closes the first without a tap on its close button.
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(third.isOpen());
    // The close button puts the blank back as it was.
    tapOn(*third.closeButton());
    EXPECT_FALSE(third.isOpen());
    EXPECT_EQ(third.blank()->currentFrame(), 1);

    // The same statement goes into all three blanks: a tab used in one blank stays available in
    // the others, and GO cares only that each is filled.
    choose(*p->blanks()[0], 'B');
    choose(*p->blanks()[1], 'B');
    choose(*p->blanks()[2], 'B');
    EXPECT_TRUE(shown(p->navi().goButton()));
    press(p->navi().clearButton());
    auto* a = alert();
    ASSERT_NE(a, nullptr);
    // Clear asks before it acts; the blanks are emptied only by the answer from button 0.
    EXPECT_EQ(a->info().message, "This will reset all of the steps.\nAre you sure?");
    answerAlert(0);
    EXPECT_FALSE(shown(p->navi().goButton()));
    for (const auto& blank : p->blanks()) {
        EXPECT_FALSE(blank->isSelected());
        EXPECT_EQ(blank->blank()->currentFrame(), 1);
    }
}

TEST_F(ProofFixture, aSecondChanceKeepsTheMarksAndRefusesTheWrongStatementAgain)
{
    auto p = panel();
    choose(*p->blanks()[0], 'C');
    choose(*p->blanks()[1], 'A');
    // D is tab number 4 where 2 is expected, so only the third blank is wrong.
    choose(*p->blanks()[2], 'D');
    p->confirmAnswers();
    auto* a = alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->info().message, "That wasn't it,\nbut you still have a  second chance!\nWant to try again?");
    EXPECT_EQ(a->info().title, std::nullopt);
    answerAlert(0);
    auto& wrong = *p->blanks()[2];
    EXPECT_EQ(wrong.resultMark()->currentFrame(), 3);
    EXPECT_EQ(p->blanks()[0]->resultMark()->currentFrame(), 4);
    // Frame 5 is the wrong blank that may be tried again; a wrong blank in a finished proof stands
    // on frame 3 instead.
    EXPECT_EQ(wrong.blank()->currentFrame(), 5);
    openBlank(wrong);
    EXPECT_EQ(wrong.acceptButton()->currentFrame(), 3);
    // The refused statement is the one just graded wrong. Moving to tab B, not yet tried, enables
    // the button again, and closing then leaves D in the blank.
    EXPECT_FALSE(wrong.acceptEnabled());
    tapOn(*wrong.tabs().tab(1));
    EXPECT_TRUE(wrong.acceptEnabled());
    tapOn(*wrong.closeButton());

    // GO with the wrong statement kept: the attempt alert; "No" leaves it open.
    p->confirmAnswers();
    a = alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->info().message,
        "You haven't changed all of your\nwrong answers! Do you still\nwant to grade the proof?");
    answerAlert(1);
    // The first grading took the count from 2 to 1. Answering "No" must not cost another attempt.
    EXPECT_EQ(p->attempts(), 1);

    choose(wrong, 'B');
    EXPECT_EQ(p->serializeUserAnswer(), "3@1@2");
    p->confirmAnswers();
    a = alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->info().title, "GREAT JOB!");
}

TEST_F(ProofFixture, decliningTheSecondChanceCompletesTheProofForGood)
{
    auto p = panel();
    int confirms = 0;
    p->addEventListener(ProofNavi::CONFIRM, [&](platform::Event&) { ++confirms; });
    choose(*p->blanks()[0], 'A');
    choose(*p->blanks()[1], 'A');
    choose(*p->blanks()[2], 'B');
    p->confirmAnswers();
    answerAlert(1);
    EXPECT_TRUE(p->isForceCompleted());
    // GO was never pressed in this test, so the one CONFIRM comes from declining the second
    // chance.
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(shown(p->navi().clearButton()));
    EXPECT_FALSE(shown(p->navi().goButton()));
    p->confirmAnswers();
    // Once the proof is force-completed, a further confirm grades nothing and brings up no alert.
    EXPECT_EQ(alert(), nullptr);
    // Browsing the wrong blank now shows which statement was right.
    auto& wrong = *p->blanks()[0];
    openBlank(wrong);
    tapOn(*wrong.tabs().tab(2));
    // The expected number is 3, so tab(2) shows the right-statement frame 4, while B shows frame 3
    // even though the learner had chosen A.
    EXPECT_EQ(wrong.acceptButton()->currentFrame(), 4);
    tapOn(*wrong.tabs().tab(1));
    EXPECT_EQ(wrong.acceptButton()->currentFrame(), 3);
}

TEST_F(ProofFixture, theAlertsFollowTheAttemptsLeft)
{
    struct Case {
        int attempts;
        std::optional<std::vector<int>> stored;
        std::string message;
    };
    const Case cases[] = {
        {1, std::nullopt, "Sorry, that's not right.\nTake a look at what you missed, then hit \"EXIT\" to see the solution."},
        {1, std::vector<int>{1, 1, 2}, "Sorry, that's still not right. Take a look at what you missed, then hit \"EXIT\" to see the solution."},
    };
    for (const Case& c : cases) {
        auto p = panel({"3", "1", "2"}, c.stored, c.attempts);
        // One attempt left is not enough to make a panel single-attempt; a stored earlier answer
        // means there were two.
        EXPECT_EQ(p->singleAttempt(), !c.stored);
        // D is 4 against 3, so the first blank is wrong in both cases. It also differs from the
        // stored 1, which counts as already tried in the second case.
        choose(*p->blanks()[0], 'D');
        choose(*p->blanks()[1], 'A');
        choose(*p->blanks()[2], 'B');
        p->confirmAnswers();
        auto* a = alert();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->info().message, c.message);
        // A single button: with no attempt left there is no retry to offer.
        EXPECT_EQ(a->buttonClips().size(), 1u);
        answerAlert(0);
        EXPECT_FALSE(shown(p->navi().goButton()));
        p->dispose();
    }
}

TEST_F(ProofFixture, aCompletedProblemOpensForReviewAndZeroAttemptsNeverShowGo)
{
    // Stored 3, 2, 2 against expected 3, 1, 2 makes just the middle blank wrong. With 0 attempts
    // the marks appear at once, without a confirm.
    auto review = panel({"3", "1", "2"}, std::vector<int>{3, 2, 2}, 0);
    EXPECT_EQ(review->blanks()[0]->resultMark()->currentFrame(), 4);
    EXPECT_EQ(review->blanks()[1]->resultMark()->currentFrame(), 3);
    EXPECT_EQ(review->blanks()[1]->blank()->currentFrame(), 3);
    EXPECT_FALSE(shown(review->navi().clearButton()));
    auto& wrong = *review->blanks()[1];
    openBlank(wrong);
    tapOn(*wrong.tabs().tab(0));
    EXPECT_EQ(wrong.acceptButton()->currentFrame(), 4);
    review->dispose();

    auto empty = panel({"3", "1", "2"}, std::nullopt, 0);
    for (const auto& blank : empty->blanks())
        choose(*blank, 'A');
    EXPECT_TRUE(empty->blanks()[2]->isSelected());
    // Zero attempts and nothing stored: the blanks can still be filled and cleared, but GO stays
    // away even when all are full.
    EXPECT_FALSE(shown(empty->navi().goButton()));
    EXPECT_TRUE(shown(empty->navi().clearButton()));
}

TEST_F(ProofFixture, exitWaitsForTheEnterWipeThenLeavesAndDisposes)
{
    // Built by hand because panel() would already have played the enter wipe, and this test needs
    // a panel that is still entering.
    auto design = platform::ClassLibrary::instance().createAs<Clip>("L79_Proof15");
    auto p = std::make_shared<ProofProblem>(manager, design, std::vector<std::string>{"3", "1", "2"});
    int exits = 0;
    p->addEventListener(ProofNavi::EXIT, [&](platform::Event&) { ++exits; });
    overlay->addChild(p);
    frame();
    press(p->navi().exitButton());
    p->exit();
    // Neither the button nor a direct exit() may start the exit wipe while the enter wipe is
    // running.
    EXPECT_FALSE(p->exitTransition()->isLaunched());
    playWipe();
    press(p->navi().exitButton());
    EXPECT_TRUE(p->exitTransition()->isLaunched());
    // The exit event goes out when the exit wipe starts, not when it ends.
    EXPECT_EQ(viewEvents.back(), "EVENT_VIEW_LESSON_CUSTOM_CONTENT_EXIT");
    playWipe();
    // The test's own pointer keeps the object alive, so its state can be read after it has left
    // the overlay and disposed itself.
    EXPECT_TRUE(p->isDisposed());
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(exits, 1);
}

// ---- The hook and the proof problem type.

struct Lesson : IProofLesson {
    // Prefix and label together name the panel symbol, here L79_Proof15. An empty stored string
    // means no graded attempt yet.
    std::string prefix = "L79_", label = "15", stored;
    // These defaults give an unfinished problem with two attempts and a visible hint button; tests
    // switch single flags off.
    bool complete = false, problemSecondChance = true, secondChance = true, hints = true, hint = true;
    bool pausedOnLoad = false;
    int soundStarts = 0;
    std::shared_ptr<platform::Container> overlay;
    std::shared_ptr<PopupManager> manager;
    std::vector<std::string> submits;

    std::string lessonSpecificPrefix() override { return prefix; }
    std::string frameLabel() override { return label; }
    std::string storedAnswer() override { return stored; }
    bool isProblemComplete() override { return complete; }
    bool problemHasSecondChance() override { return problemSecondChance; }
    bool secondChanceAssignment() override { return secondChance; }
    bool hintsAssignment() override { return hints; }
    bool hasHint() override { return hint; }
    bool isPausedOnLoad() override { return pausedOnLoad; }
    void initialPlayProblemSound() override { ++soundStarts; }
    std::shared_ptr<platform::Container> overlapContainer() override { return overlay; }
    std::shared_ptr<PopupManager> popups() override { return manager; }
    void customAnswerSubmit(int score, const std::string& answer, bool finished) override
    {
        // One line per submission, score first: "1 3@1@2", or "0 1@1@1 finished" when the learner
        // gives up.
        submits.push_back(std::to_string(score) + " " + answer + (finished ? " finished" : ""));
    }
};

// Adds the hook between a lesson and the proof. Requests go in on the view dispatcher, which is
// separate from the stage: sentOnView holds what the hook sends back there, while viewEvents still
// holds what reached the stage.
struct HookTest : ProofFixture {
    std::shared_ptr<platform::EventDispatcher> view = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<Lesson> lesson = std::make_shared<Lesson>();
    std::vector<std::string> sentOnView;
    std::unique_ptr<CustomContent> hook;

    HookTest()
    {
        lesson->overlay = overlay;
        lesson->manager = manager;
        for (auto name : {QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK, QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_CONFIRMED})
            view->addEventListener(std::string(name), [this, name](platform::Event&) {
                sentOnView.push_back(std::string(name));
            });
        // The overlay and the popup manager must be set on the lesson beforehand, since the hook
        // opens its panel through them.
        hook = std::make_unique<CustomContent>(view, lesson);
        problemOfType("MIX_PROOF");
    }
    // Drops the hook while the view, the lesson and the fixture are still whole; the base
    // destructor then resets the static problem data.
    ~HookTest() override { hook.reset(); }
    static void problemOfType(const std::string& type)
    {
        // The expected tabs travel as a JSON list in the problem record, not as the "@" form used
        // for the learner's answers.
        PSUtility::setProblemData(std::make_shared<Problem>(
            PSProbConfig(1, type, std::nullopt, std::string(R"(["3","1","2"])"), std::nullopt, std::nullopt, 0)));
    }
    void send(std::string_view name) { view->dispatch(std::string(name)); }
    // The reference is valid only while this panel is open, and it is taken without a null check,
    // so a test for a missing panel must send the event itself.
    ProofProblem& openPanel()
    {
        send(QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT);
        playWipe();
        EXPECT_TRUE(hook->isOpen());
        return *hook->interactive()->panel();
    }
};

TEST(ProofNameTest, panelSymbolsAreNamedByLessonAndProblemAndOnlyThatPatternIsLookedUp)
{
    EXPECT_EQ(Proof::symbolName("L79_", "15"), "L79_Proof15");
    EXPECT_EQ(Proof::symbolName("L79_", "D"), "L79_ProofD");
    for (const char* name : {"L79_Proof15", "Q3_ProofB"})
        EXPECT_TRUE(Proof::isProofSymbolName(name)) << name;
    // Each of these breaks one part of the pattern: another word, no label, an extra character, a
    // path in front, an empty prefix, a space in the label.
    for (const char* name : {"L79_user15", "ChoicePanel3", "L79_Proof", "L79_Proof1;x", "../L79_Proof1", "_Proof1",
             "L79_Proof 1"})
        EXPECT_FALSE(Proof::isProofSymbolName(name)) << name;
    struct Case {
        bool complete, secondChance, stored;
        int attempts;
    };
    // A second chance gives 2 attempts and none gives 1; a stored answer takes one off, so 2
    // becomes 1 and 1 becomes 0. A completed problem has 0 regardless.
    for (const Case& c : {Case{false, true, false, 2}, Case{false, false, false, 1}, Case{false, true, true, 1},
             Case{true, true, false, 0}, Case{false, false, true, 0}})
        EXPECT_EQ(Proof::attemptsFor(c.complete, c.secondChance, c.stored), c.attempts);
}

TEST_F(HookTest, theProofOpensOnceForAProofProblemWithTheAttemptsLeft)
{
    problemOfType("MIX_TIME");
    send(QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT);
    // The same event with another problem type must leave the hook closed.
    EXPECT_FALSE(hook->isOpen());
    problemOfType("MIX_PROOF");
    ProofProblem& p = openPanel();
    send(QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT);
    // The repeated request finds the proof open and must not stack a second panel on the overlay.
    EXPECT_EQ(overlay->numChildren(), 1);
    EXPECT_TRUE(PSUtility::isCustomContentActive());
    EXPECT_EQ(p.attempts(), 2);
    EXPECT_TRUE(shown(p.navi().hintButton()));
    send(QVEvents::EVENT_VIEW_LESSON_LOAD_PS_AUDIO);
    EXPECT_EQ(lesson->soundStarts, 1);

    // Without the preference: one attempt, a single-attempt panel, no hint.
    send(QVEvents::EVENT_VIEW_PROBNAV_REGULAR_CONTENT);
    // Regular content closes the proof, which ends the life of p; each later part of this test
    // works on a newly opened panel.
    EXPECT_FALSE(hook->isOpen());
    EXPECT_FALSE(PSUtility::isCustomContentActive());
    lesson->secondChance = false;
    lesson->hints = false;
    ProofProblem& single = openPanel();
    EXPECT_EQ(single.attempts(), 1);
    EXPECT_TRUE(single.singleAttempt());
    EXPECT_FALSE(shown(single.navi().hintButton()));
    send(QVEvents::EVENT_VIEW_PROBNAV_STARTED);

    // A wrong graded attempt stored: one attempt left, the stored answers marked.
    lesson->secondChance = true;
    lesson->stored = "3@2@2";
    ProofProblem& again = openPanel();
    EXPECT_EQ(again.attempts(), 1);
    EXPECT_EQ(again.blanks()[1]->resultMark()->currentFrame(), 3);
    EXPECT_EQ(again.serializeUserAnswer(), "3@2@2");

    // A damaged stored answer leaves the blanks it cannot show empty.
    send(QVEvents::EVENT_VIEW_PROBNAV_2PAGE_NEXT);
    lesson->stored = "x@1@99";
    ProofProblem& damaged = openPanel();
    // "x" is no number and 99 has no tab, so both blanks stay empty and serialize as 0, while the
    // 1 in the middle is kept and is right.
    EXPECT_FALSE(damaged.blanks()[0]->isSelected());
    EXPECT_TRUE(damaged.blanks()[1]->isCorrect());
    EXPECT_FALSE(damaged.blanks()[2]->isSelected());
    EXPECT_EQ(damaged.serializeUserAnswer(), "0@1@0");
}

TEST_F(HookTest, goSubmitsThenTheMarksFollowAndExitTellsTheLessonOnce)
{
    ProofProblem& p = openPanel();
    choose(*p.blanks()[0], 'C');
    choose(*p.blanks()[1], 'A');
    choose(*p.blanks()[2], 'B');
    press(p.navi().goButton());
    EXPECT_EQ(lesson->submits, std::vector<std::string>{"1 3@1@2"});
    // GO has submitted the score, but the marks wait until the lesson reports the answer as
    // processed.
    EXPECT_EQ(p.blanks()[0]->resultMark()->visible(), false);
    send(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED);
    EXPECT_TRUE(hook->isAnswerConfirmed());
    EXPECT_EQ(p.blanks()[0]->resultMark()->currentFrame(), 4);
    answerAlert(0);
    press(p.navi().hintButton());
    EXPECT_EQ(sentOnView, std::vector<std::string>{"EVENT_VIEW_POPUP_HINT_BTN_CLICK"});
    press(p.navi().exitButton());
    playWipe();
    EXPECT_FALSE(hook->isOpen());
    EXPECT_EQ(overlay->numChildren(), 0);
    EXPECT_EQ(sentOnView, (std::vector<std::string>{"EVENT_VIEW_POPUP_HINT_BTN_CLICK",
                              "EVENT_VIEW_LESSON_CUSTOM_CONTENT_CONFIRMED"}));
    send(QVEvents::EVENT_VIEW_PROBNAV_REGULAR_CONTENT);
    // The confirmed event was sent on exit; closing an already closed proof must not send it
    // again.
    EXPECT_EQ(sentOnView.size(), 2u);

    // Exit without GO tells nothing; giving up the second chance submits as finished.
    ProofProblem& q = openPanel();
    choose(*q.blanks()[0], 'A');
    choose(*q.blanks()[1], 'A');
    choose(*q.blanks()[2], 'A');
    press(q.navi().goButton());
    send(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED);
    answerAlert(1);
    // The first submission of 1@1@1 goes out without "finished"; declining the retry submits the
    // same answer again, now marked as final.
    EXPECT_EQ(lesson->submits.back(), "0 1@1@1 finished");
    send(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED);
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(HookTest, leavingTheLessonClosesTheProofWithoutAWord)
{
    ProofProblem& p = openPanel();
    choose(*p.blanks()[0], 'C');
    // A processed event with no GO before it belongs to no submission, so it must not count as a
    // confirmation.
    send(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED);
    send(QVEvents::EVENT_VIEW_LESSON_DISPOSE);
    EXPECT_FALSE(hook->isOpen());
    EXPECT_FALSE(PSUtility::isCustomContentActive());
    EXPECT_EQ(overlay->numChildren(), 0);
    EXPECT_TRUE(sentOnView.empty());
}

TEST_F(HookTest, aMissingPanelIsLoggedAndTheProofScoresNothing)
{
    lesson->label = "99";
    // Emptied first, so that the message found below can only come from this opening.
    Debug::clearBuffer();
    send(QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT);
    // The hook counts as open even though no panel was made, and its score and answer must then
    // work without one.
    ASSERT_TRUE(hook->isOpen());
    EXPECT_EQ(hook->interactive()->panel(), nullptr);
    EXPECT_EQ(hook->interactive()->calcScore(), 0);
    EXPECT_EQ(hook->interactive()->serializeUserAnswer(), "");
    EXPECT_NE(Debug::getBuffer().find("ERROR creating proof class with linkage name L79_Proof99"), std::string::npos);
    // A name from the content that is not of the proof pattern is never made.
    send(QVEvents::EVENT_VIEW_PROBNAV_REGULAR_CONTENT);
    lesson->label = "15;ChoicePanel3";
    send(QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT);
    EXPECT_EQ(hook->interactive()->panel(), nullptr);
    EXPECT_EQ(overlay->numChildren(), 0);
}

TEST_F(HookTest, theLaunchPanelAsksForTheProofAndOffersNoDeadThemeButton)
{
    auto launch = platform::ClassLibrary::instance().createAs<Clip>("ProofLaunchPanel");
    ASSERT_NE(launch, nullptr);
    screen->addChild(launch);
    ProblemClassFactory factory;
    auto type = (*factory.createClass("MIX_PROOF"))(nullptr, launch, true);
    EXPECT_TRUE(type->isValidInput());
    EXPECT_FALSE(type->hasUserElements());
    EXPECT_FALSE(launch->childByName("theoremBTN")->visible());
    type->init();
    // The start button's request bubbles through the screen to the view's relay.
    screen->addEventListener(std::string(QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT),
        [this](platform::Event&) { send(QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT); });
    tapOn(*launch->childByName("startBTN"));
    // The request has to reach the stage as well as the relay on the screen.
    EXPECT_NE(std::find(viewEvents.begin(), viewEvents.end(), "EVENT_VIEW_PROBNAV_SPECIAL_CONTENT"), viewEvents.end());
    playWipe();
    EXPECT_TRUE(hook->isOpen());
    EXPECT_EQ(type->checkCorrect("3@1@2"), 1);
    type->setUserAnswer("3@1@2");
    EXPECT_FALSE(launch->childByName("button1")->visible());

    // The card: the answer while a try is left, nothing more once it is right and complete.
    EXPECT_EQ(testing::loadPackageClips("problemtypes.json"), "");
    auto card = platform::ClassLibrary::instance().createAs<Clip>("FeedbackPanel");
    auto content = card->childAs<platform::TextBox>("content2");
    // The two setDisplay calls differ only in their last argument: it clears the text and brings
    // up the total score.
    type->setDisplay(card, "3@1@2", true, false);
    EXPECT_EQ(content->text(), "Yep, the correct answer is 3@1@2");
    EXPECT_FALSE(card->childByName("totalScore")->visible());
    type->setDisplay(card, "3@1@2", true, true);
    EXPECT_EQ(content->text(), "");
    EXPECT_TRUE(card->childByName("totalScore")->visible());
    type->dispose();
}

// Renders a proof step (a blank open on its tabs) for docs/ when asked.
TEST_F(HookTest, aProofStepDrawsItsTabsAndStatement)
{
    ProofProblem& p = openPanel();
    choose(*p.blanks()[0], 'C');
    // The first blank is filled and the second open, so the picture holds both an accepted
    // statement and the tabs.
    tapOn(*p.blanks()[1].get()->insertButton());
    stage->tick();
    auto pixels = platform::PixelBuffer::create(960, 550, false, 0xFFFFFFFF);
    platform::Renderer::drawSnapshot(p, *pixels, platform::Matrix{}, {});
    EXPECT_EQ(qv::testing::LayoutCheck::report(qv::testing::LayoutCheck::checkItem(p, platform::Matrix{}, 960, 550, 0xFFFFFF)),
              "")
        << "proof-step.png";
    // The file is written only when the variable names a folder; a normal run compares nothing on
    // disk.
    if (const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS")) {
        std::string error;
        EXPECT_TRUE(pixels->writePng((std::filesystem::path(out) / "docs" / "proof-step.png").string(), &error)) << error;
    }
    int dark = 0;
    for (int y = 0; y < 550; y += 2)
        for (int x = 0; x < 960; x += 2)
            dark += (pixels->getPixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
    // Every second pixel both ways gives 480 x 275 = 132000 samples. More than 500 dark ones are
    // needed, so an empty white picture fails.
    EXPECT_GT(dark, 500);
}

} // namespace
} // namespace qv
