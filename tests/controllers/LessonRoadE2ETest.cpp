// Ann's lesson, the program against the course server on loopback on a
// device set up before, driven through the input layer on the manual clock:
// she signs in, opens the lesson book, turns its pages and opens lesson 1 by
// taps; the lesson screen opens on the lecture (never viewed), which stops
// at its first question for her typed answer; the next arrow takes her to
// the problems, the grid to the others; the hint button, the card's Try
// Again, See the Answer and Watch the Solution are taps on the chrome and
// the notecard. Each answer is on the device and on the server with the
// server's grade. Answers are typed on the device's keyboard into the box
// tapped last.

#include "LessonRoadKit.h"
#include "platform/text/TextBox.h"
#include "components/movieplayer/CongratsPlayer.h"
#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/IMainMovie.h"
#include "components/movieplayer/LecturePlayer.h"
#include "model/OnlineMark.h"
#include "platform/media/GifPlayer.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonContainer.h"
#include "utils/SoftKeyboardSource.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/proof/ProofNavi.h"
#include "problemtypes/proof/ProofProblem.h"
#include "problemtypes/proof/ProofTabs.h"
#include "problemtypes/proof/ProofTabsFrame.h"
#include "components/ui/MovieButton.h"

namespace qv {
namespace {

using namespace lessonroadtest;
namespace fs = std::filesystem;

TEST_F(LessonRoadE2E, annOpensLessonOneAndHerAnswersReachTheDeviceAndTheServer)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    auto screen = lessonScreen();
    EXPECT_EQ(view()->getGlobalLessonView(), std::static_pointer_cast<QVScreenView>(screen));
    EXPECT_TRUE(screen->usingLecturePlayer()) << "the lecture first: it was never viewed";
    bool indicator = false;
    for (const auto& child : screen->children())
        indicator = indicator || std::dynamic_pointer_cast<OnlineMark>(child) != nullptr;
    EXPECT_TRUE(indicator) << "the lesson screen shows whether the device is online";
    EXPECT_EQ(selected(), 0);
    screenshot("lesson-opened.png");
    // A second after the lecture started its view is recorded and the
    // lecture is marked viewed on the device.
    // The write lands on the database's own thread: wait for it, within the delay.
    const auto viewed = [&] {
        return rows(dir / "storage" / "qv_PC.db", "SELECT vl FROM lssngrade WHERE lti = 'QV.PC.L001'") == "1";
    };
    EXPECT_TRUE(settle(viewed, LessonStartRoad::LECTURE_VIEW_DELAY_MS + 500, 10));

    // Practice A through the grid: wrong, then right on the second chance.
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(0));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PRACTICE_A));
    EXPECT_TRUE(lessonScreen()->usingProblemSetPlayer());
    type("6");
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "I");
    ASSERT_NO_FATAL_FAILURE(tryAgain());
    ASSERT_TRUE(settle([&] { return card().isCardFront() && panel(); }, 10000, 10));
    pass(500);
    type("7");
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C");
    EXPECT_EQ(current()->field_attempts, 2);

    // Problem 1: right at once.
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(3));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    type("15");
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C");

    // Problem 2: one wrong try, then given up.
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(4));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_2));
    type("1");
    ASSERT_NO_FATAL_FAILURE(selectBox(1));
    type("2");
    ASSERT_NO_FATAL_FAILURE(submit());
    ASSERT_EQ(current()->field_problems, "I");
    ASSERT_NO_FATAL_FAILURE(seeTheAnswer());
    EXPECT_EQ(current()->field_problems, "X");
    EXPECT_EQ(current()->field_attempts, 1) << "a give-up counts no try";

    // On the server, with its own grade: the two tries of practice A and problem 1.
    ASSERT_TRUE(settle([&] { return !onServer("P01").empty(); }, 20000, 10));
    SCOPED_TRACE(rows(server->dir() / "server.db",
                      "SELECT problem || ':' || answer || ':' || correct || ':' || trynumber FROM answer"));
    EXPECT_EQ(onServer("X1"), "6:0:1;7:1:2");
    EXPECT_EQ(onServer("P01"), "15:1:1");
    EXPECT_EQ(onServer("P02"), "1@2:0:1");
    // On the device: the grade row holds every result, the give-up too.
    ASSERT_TRUE(settle([&] { return localGrade().find('X') != std::string::npos; }, 10000, 10)) << localGrade();
    EXPECT_EQ(localGrade(), "C-- CX---");
    // The given-up problem waits in the device's queue and goes with the next
    // upload of queued answers, as the server rules it.
    const fs::path device = dir / "storage" / "qv_PC.db";
    EXPECT_EQ(rows(device, "SELECT problem || ':' || answer FROM answers"), "P02:#VIEWED_ANSWER#");
    std::optional<bool> uploaded;
    model()->getGradeData()->uploadAnswersAndViews([&](bool ok) { uploaded = ok; });
    ASSERT_TRUE(settle([&] { return uploaded.has_value(); }, 20000, 10));
    // The give-up is the problem's second row, never graded right.
    EXPECT_EQ(onServer("P02"), "1@2:0:1;#VIEWED_ANSWER#:0:2");
    EXPECT_EQ(rows(device, "SELECT count(*) FROM answers"), "0") << "nothing is left behind or sent twice";
}


// The grid over a problem greys the screen and locks the input; its close
// button gives both back. (A lesson opened from another replaces its screen:
// the whole lesson's "Go to the next lesson" shows it.)
TEST_F(LessonRoadE2E, theGridFreezesTheProblemAndItsCloseGivesTheInputBack)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(3));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    // Once the problem's sound has ended, the hint button comes in (Ann's
    // preferences allow hints in lessons).
    ASSERT_TRUE(settle([&] { return lessonScreen()->hintBtnActive(); }, 30000, 10)) << tail();
    openGrid();
    ASSERT_NE(lessonScreen()->getNavigationView(), nullptr);
    EXPECT_FALSE(view()->isEnabled()) << "the lesson is greyed under the grid";
    EXPECT_EQ(panel()->parent(), nullptr) << "the problem's input is put away";
    auto close = lessonScreen()->getNavigationView()->closeButton();
    ASSERT_NE(close, nullptr) << "the grid has its close button";
    tap(*close);
    pass(300);
    EXPECT_EQ(lessonScreen()->getNavigationView(), nullptr);
    EXPECT_TRUE(view()->isEnabled());
    ASSERT_NE(panel()->parent(), nullptr) << "the input comes back";
    type("15");
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C") << "the input takes an answer again";
}


// The keypad by touch: closed with its Close key it stays closed at the
// next problem, where the keyboard icon brings it back to type the answer.
TEST_F(LessonWorkE2E, theKeypadClosedStaysClosedAndTheKeyboardIconBringsItBack)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_NO_FATAL_FAILURE(open(3, PROBLEM_1));
    ASSERT_TRUE(popups()->isSmallKeyboardActive()) << "the keypad comes up with a typed problem";
    auto close = popups()->popupKeyboardSmall()->asset()->childAs<platform::Container>("keyCloseNum");
    ASSERT_NE(close, nullptr);
    auto closeLabel = close->childAs<platform::TextBox>("field");
    ASSERT_NE(closeLabel, nullptr);
    EXPECT_EQ(closeLabel->text(), "Close") << "the key reads as a word, not its id";
    tap(*close);
    pass(300);
    EXPECT_FALSE(popups()->isSmallKeyboardActive());
    ASSERT_NO_FATAL_FAILURE(open(4, PROBLEM_2));
    EXPECT_FALSE(popups()->isSmallKeyboardActive()) << "closed by the student, it stays closed";
    auto icon = popups()->keyboardIcon();
    ASSERT_TRUE(icon && icon->stage() && icon->visible()) << "the icon offers it again";
    tap(*icon);
    pass(300);
    ASSERT_TRUE(popups()->isSmallKeyboardActive()) << "the icon opens the problem's keypad";
    ASSERT_NO_FATAL_FAILURE(fill({"3", "-3"}));
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C");
}

// Home from a problem: the lesson book comes back in colour and takes taps:
// its page turns and lesson 1 opens again.
TEST_F(LessonWorkE2E, homeGoesBackToALiveLessonBook)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"15"}));
    auto ui = lessonScreen()->lessonViewUI();
    ASSERT_TRUE(ui && ui->backBtn());
    tap(*ui->backBtn());
    ASSERT_TRUE(settle([&] { return !view()->isLessonView() && book() && book()->hasData() && !popups()->showingLoading(); },
                       60000, 10))
        << tail();
    pass(1500);
    EXPECT_TRUE(view()->isEnabled()) << "the book is not greyed";
    EXPECT_EQ(popups()->popupWindow(), nullptr);
    const int opened = book()->page();
    ASSERT_NO_FATAL_FAILURE(turnPage("forward"));
    EXPECT_EQ(book()->page(), opened + 2) << "the book takes a tap";
    ASSERT_NO_FATAL_FAILURE(turnPage("rewind"));
    ASSERT_NO_FATAL_FAILURE(openLessonOneOnTheSpread());
}

// A finished problem shown again carries the stamp of its result, and the
// stamp (either of its two variants) leaves every line of the question and
// its title readable: a right problem 1 and a wrong practice B, each opened
// again from the grid.
TEST_F(LessonWorkE2E, aFinishedProblemShownAgainKeepsItsStampClearOfTheQuestion)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"15"}));
    ASSERT_EQ(current()->field_problems, "C");
    ASSERT_NO_FATAL_FAILURE(choose(1, PRACTICE_A + 1, 1));
    ASSERT_EQ(current()->field_problems, "X");
    // The question's lines where they stand on the stage.
    auto questionLines = [&] {
        std::vector<std::pair<std::string, platform::Rect>> lines;
        std::function<void(platform::DisplayItem&)> walk = [&](platform::DisplayItem& item) {
            if (!item.visible())
                return;
            if (auto* t = dynamic_cast<platform::TextBox*>(&item)) {
                const auto toStage = t->concatenatedMatrix();
                for (int i = 0; i < t->numLines(); ++i)
                    if (t->lineLength(i) > 0) {
                        const auto m = t->lineMetrics(i);
                        lines.push_back({t->lineText(i), toStage.map(platform::Rect{m.x, m.y, m.width, m.height})});
                    }
            }
            if (auto* c = item.asContainer())
                for (const auto& child : c->children())
                    walk(*child);
        };
        walk(lessonScreen()->layer("playerContainer"));
        return lines;
    };
    for (auto [slot, index, mark] : {std::tuple{3, PROBLEM_1, 1}, std::tuple{1, PRACTICE_A + 1, 0}}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        ASSERT_NO_FATAL_FAILURE(open(slot, index));
        pass(500);
        ASSERT_TRUE(card().isCardFront());
        ASSERT_EQ(card().visibleWatermark(), mark);
        checkLayout();
        platform::Clip* stamp = nullptr;
        for (const auto& child : lessonScreen()->layer("watermarkContainer").children())
            if (child->visible())
                stamp = dynamic_cast<platform::Clip*>(child.get());
        ASSERT_NE(stamp, nullptr);
        const auto lines = questionLines();
        ASSERT_GE(lines.size(), 2u) << "the title and the question";
        for (int frame : {1, 2}) {
            stamp->gotoAndStop(frame);
            pass(50);
            const auto at = stamp->bounds(stamp->root());
            for (const auto& [text, line] : lines)
                EXPECT_TRUE(line.intersected(at).isEmpty())
                    << "frame " << frame << ": the stamp at (" << at.x << "," << at.y << " " << at.width << "x"
                    << at.height << ") lies over \"" << text << "\"";
        }
    }
}

// The hint's Close stops its narration on the controller's road alone: the
// popup manager's own step on a hint's removal (it rewinds the player and
// loads the problem's sound paused) is put out of the way here.
TEST_F(LessonWorkE2E, theHintsCloseStopsItsNarrationWithoutThePopupsOwnStep)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_NO_FATAL_FAILURE(open(0, PRACTICE_A));
    ASSERT_NO_FATAL_FAILURE(waitForHintButton());
    tap(*lessonScreen()->lessonViewUI()->hintBtn());
    pass(100);
    auto* hint = dynamic_cast<Alert*>(popups()->alertPopup());
    ASSERT_NE(hint, nullptr) << tail();
    ASSERT_EQ(hint->getType(), PopupManager::HINT_ALERT);
    ASSERT_FALSE(hint->buttonClips().empty());
    auto* player = lessonScreen()->getProblemSetPlayer();
    ASSERT_TRUE(player->soundPlaying()) << "the hint's narration plays";
    popups()->setHintAlertRemovedHandler([](const std::any&) {});
    tap(*hint->buttonClips().front());
    pass(300);
    EXPECT_EQ(popups()->alertPopup(), nullptr);
    EXPECT_FALSE(player->soundPlaying()) << "the narration goes on after Close";
}

// The server refuses answers: the answer stays on the device, the dialog
// shows Code-A5_2, and its OK gives the student the problem back with her
// answer in it; nothing is graded meanwhile.
// Ann past the lecture's first question and on practice A.
class LessonStickerAndTabE2E : public LessonWorkE2E {
protected:
    void untilPracticeA()
    {
        ASSERT_NO_FATAL_FAILURE(annInLessonOne());
        ASSERT_NO_FATAL_FAILURE(waitForLectureQuestion());
        ASSERT_NO_FATAL_FAILURE(typeOnKeyboard("5"));
        pass(1000);
        ASSERT_NO_FATAL_FAILURE(nextArrow());
        ASSERT_NO_FATAL_FAILURE(waitForProblem(PRACTICE_A));
    }
    bool stickerShown() const { return card().stickerContainer()->numChildren() > 0; }
    void untilSticker() { ASSERT_TRUE(settle([&] { return stickerShown(); }, 5000, 10)) << "a sticker on the card"; }
};

// The sticker of a right answer is that card's: it leaves with the card, so
// the worked solution and the next problem show without it.
TEST_F(LessonStickerAndTabE2E, aStickerLeavesWithItsCard)
{
    ASSERT_NO_FATAL_FAILURE(untilPracticeA());
    type("7");
    ASSERT_NO_FATAL_FAILURE(submit());
    ASSERT_EQ(current()->field_problems, "C");
    ASSERT_NO_FATAL_FAILURE(untilSticker());
    ASSERT_NO_FATAL_FAILURE(watchTheSolution());
    pass(1000);
    EXPECT_FALSE(stickerShown()) << "no sticker over the worked solution";
    checkLayout();
    // The worked solution lies on the notecard, left of the control panel
    // and the ribbon: no frame line, panel or ribbon crosses it.
    auto* solution = dynamic_cast<BaseMoviePlayer*>(lessonScreen()->getSolutionPlayer());
    ASSERT_TRUE(solution && solution->mainMovie());
    platform::Rect drawn;
    for (int i = 0; i < solution->mainMovie()->numChildren(); ++i)
        if (auto part = solution->mainMovie()->getChildAt(i); part && part->visible())
            drawn = drawn.united(part->bounds(part->root()));
    ASSERT_FALSE(drawn.isEmpty());
    const platform::Rect notecard = card().notecard()->bounds(card().notecard()->root());
    EXPECT_GE(drawn.left(), notecard.left());
    EXPECT_LE(drawn.bottom(), notecard.bottom());
    platform::Clip* panelClip = lessonScreen()->controlPanel()->panelClip().get();
    for (platform::Clip* above : {panelClip, card().flipBtn().get()}) {
        const platform::Rect over = above->bounds(above->root());
        EXPECT_LE(drawn.right(), over.left()) << above->name() << " over the solution";
    }

    ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"15"}));
    ASSERT_EQ(current()->field_problems, "C");
    ASSERT_NO_FATAL_FAILURE(untilSticker());
    ASSERT_NO_FATAL_FAILURE(open(4, PROBLEM_2));
    EXPECT_FALSE(stickerShown()) << "no sticker on the next problem";
    pass(2000);
    EXPECT_FALSE(stickerShown());
    // Its own right answer brings a sticker of its own.
    ASSERT_NO_FATAL_FAILURE(fill({"3", "-3"}));
    ASSERT_NO_FATAL_FAILURE(submit());
    ASSERT_EQ(current()->field_problems, "C");
    ASSERT_NO_FATAL_FAILURE(untilSticker());
}

// A desktop keyboard's Tab moves the typing to the next box: "3", Tab, "0"
// is practice C's right answer.
TEST_F(LessonStickerAndTabE2E, tabThenADigitFillsTheSecondBox)
{
    ASSERT_NO_FATAL_FAILURE(untilPracticeA());
    ASSERT_NO_FATAL_FAILURE(open(2, PRACTICE_A + 2));
    auto inputs = PSUtility::fauxTextInputs();
    ASSERT_NE(inputs, nullptr);
    ASSERT_NO_FATAL_FAILURE(type("3"));
    shell->input().keyDown(platform::KeyCodes::TAB, U'\t');
    shell->input().keyUp(platform::KeyCodes::TAB, U'\t');
    loop.pump();
    ASSERT_NO_FATAL_FAILURE(type("0"));
    pass(100);
    EXPECT_EQ(inputs->getTextByIndex(0), "3");
    EXPECT_EQ(inputs->getTextByIndex(1), "0");
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C") << popupText();
    EXPECT_TRUE(settle([&] { return onServer("X3") == "3@0:1:1"; }, 10000, 10)) << onServer("X3");
}

class LessonRoadRefusedE2E : public LessonRoadE2E {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions options;
        options.fail.insert("submit_student_answer");
        return options;
    }
};

TEST_F(LessonRoadRefusedE2E, aRefusedAnswerIsKeptAndTheProblemComesBackWithIt)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(3));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    type("15");
    tap(*panel()->childByName("button1"));
    ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 30000, 10)) << tail();
    pass(1000);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(dialog()->errorField());
    EXPECT_NE(dialog()->errorField()->text().find("A5_2"), std::string::npos) << dialog()->errorField()->text();
    const fs::path device = dir / "storage" / "qv_PC.db";
    EXPECT_TRUE(settle([&] { return rows(device, "SELECT problem || ':' || answer FROM answers") == "P01:15"; }))
        << "kept for the next upload";
    EXPECT_EQ(onServer("P01"), "");
    EXPECT_EQ(current()->field_problems, "-") << "not graded while the server has not taken it";
    EXPECT_TRUE(card().isCardFront());

    ASSERT_NE(dialog()->btn1, nullptr);
    tap(*dialog()->btn1);
    pass(1000);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(PSUtility::boxText(panel(), 1), "15") << "the answer is back in its box";
    // She mends her answer and tries again (a new row, at a second of its own):
    // it goes the same way and takes the refused row's place on the device,
    // so a later upload never sends the refused one.
    const std::string firstTime = rows(device, "SELECT time_answered FROM answers");
    type("6");
    pass(300);
    const std::string mended = PSUtility::boxText(panel(), 1);
    ASSERT_NE(mended, "15");
    tap(*panel()->childByName("button1"));
    ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 30000, 10));
    const auto queue = [&] {
        return rows(device, "SELECT problem || ':' || answer || ':' || trynumber || ':' || time_answered FROM answers");
    };
    EXPECT_TRUE(settle([&] { return rows(device, "SELECT count(*) FROM answers") == "1"; }, 5000, 10)) << queue();
    EXPECT_EQ(rows(device, "SELECT problem || ':' || answer FROM answers"), "P01:" + mended) << queue();
    EXPECT_NE(rows(device, "SELECT time_answered FROM answers"), firstTime) << queue();
    EXPECT_EQ(onServer("P01"), "");
    EXPECT_GE(server->served("submit_student_answer", "refused"), 2);
}

// The whole lesson: Ann turns the book's page forward and back before she
// opens lesson 1, answers the lecture's first question, opens a hint and a
// solution, works every problem (right, wrong then right, given up on the
// second chance, a wrong choice) and the last one ends the lesson: the
// lesson-complete choices come up. Every answer is on the device and, once
// uploaded, on the server; so are the lecture, hint and solution views.
class WholeLessonE2E : public LessonWorkE2E {
protected:
    // Lesson 1 comes down from the server when Ann opens it, as lesson 2 does.
    bool lessonOneOnTheDevice() const override { return false; }
    // The grid's first row of slots stands below its lecture button, and the
    // lesson shows around it.
    void expectGridOverTheLesson()
    {
        auto* grid = lessonScreen()->getNavigationView();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(grid->lectureButton(), nullptr);
        const auto lecture = grid->lectureButton()->bounds(grid->lectureButton()->root());
        for (int n = 0; n < 6; ++n) {
            auto slot = grid->slot(n);
            if (!slot || !slot->parent())
                continue;
            const auto b = slot->bounds(slot->root());
            EXPECT_GE(b.y, lecture.y + lecture.height) << "slot " << n << " under \"Watch the Lecture\"";
        }
        // Beside the panel the lesson shows, dimmed, not blacked out.
        auto pixels = platform::HeadlessHost::renderStage(shell->stage());
        ASSERT_NE(pixels, nullptr);
        const uint32_t beside = pixels->getPixel32(15, 300) & 0xFFFFFF;
        EXPECT_GE(std::max({beside >> 16, (beside >> 8) & 0xFF, beside & 0xFF}), 40u) << std::hex << beside;
    }
    // The proof open over the lesson screen, or none.
    ProofProblem* openProof() const
    {
        auto screen = lessonScreen();
        platform::Container* layer = screen ? &screen->layer("overlapContainer") : nullptr;
        if (!layer)
            return nullptr;
        for (const auto& child : layer->children())
            if (auto* p = dynamic_cast<ProofProblem*>(child.get()); p && !p->isDisposed())
                return p;
        return nullptr;
    }
};

TEST_F(WholeLessonE2E, annWorksTheWholeLessonAndTheLastAnswerBringsTheLessonCompleteChoices)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    // The book opens on lesson 1's spread; a page forward and back again.
    ASSERT_NO_FATAL_FAILURE(openTheBook());
    const int opened = book()->page();
    ASSERT_NO_FATAL_FAILURE(turnPage("forward"));
    EXPECT_EQ(book()->page(), opened + 2);
    ASSERT_NO_FATAL_FAILURE(turnPage("rewind"));
    EXPECT_EQ(book()->page(), opened);
    ASSERT_NO_FATAL_FAILURE(openLessonOneOnTheSpread());
    ASSERT_TRUE(lessonScreen()->usingLecturePlayer());

    // The lecture plays to its first question (typed); the keypad comes up
    // by itself; Ann types her answer and the right response plays.
    const int responses = LectureUtility::responseCount();
    ASSERT_NO_FATAL_FAILURE(waitForLectureQuestion());
    EXPECT_EQ(lecture()->getLectureProblem()->problemType, "TXT_NINPUT_NOBUTTON");
    EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::LECTURE_PROBLEM);
    EXPECT_TRUE(popups()->isSmallKeyboardActive());
    ASSERT_NO_FATAL_FAILURE(typeOnKeypad("5"));
    EXPECT_EQ(LectureUtility::responseCount(), responses + 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    auto* player = dynamic_cast<LecturePlayer*>(lecture());
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(settle([&] { return player->mainMovie() && player->mainMovie()->isPlaying(); }, 20000, 10))
        << "the lecture plays on";
    EXPECT_NE(Debug::getBuffer().find("lesson001/audio/QV.PC.L001.CO.01.mp3"), std::string::npos);
    // The second question (a choice): a wrong one shows the right answer and
    // plays the wrong response.
    ASSERT_NO_FATAL_FAILURE(waitForLectureChoice());
    // The slide before the question stays on the lecture's card while it is asked.
    bool slideShown = false;
    auto* movie = player->mainMovie();
    for (int i = 0; i < movie->numChildren(); ++i)
        if (auto* t = dynamic_cast<platform::TextBox*>(movie->getChildAt(i).get()))
            slideShown = slideShown || (t->visible() && t->text() == "So f(3) = 2 · 3 + 1 = 7.");
    EXPECT_TRUE(slideShown) << "no blank card behind the question";
    auto question = lecture()->getUserInput();
    auto shown = question->childAs<platform::Clip>("answer1");
    ASSERT_NE(shown, nullptr) << "the question carries its answer";
    EXPECT_EQ(shown->currentFrame(), 1);
    ASSERT_NE(question->childByName("button1"), nullptr);
    tap(*question->childByName("button1"));
    EXPECT_EQ(LectureUtility::responseCount(), responses + 2);
    EXPECT_FALSE(LectureUtility::isQuestionCorrect());
    EXPECT_EQ(shown->currentFrame(), 2) << "the feedback: the right choice";
    ASSERT_TRUE(settle([&] { return Debug::getBuffer().find("QV.PC.L001.WR.02.mp3") != std::string::npos; }, 5000,
                       10))
        << tail();
    checkLayout();
    ASSERT_TRUE(settle([&] { return player->mainMovie()->isPlaying(); }, 20000, 10))
        << "the lecture plays on " << (lecture()->getUserInput() != nullptr) << "\n" << tail();

    // The next arrow leaves the lecture for the first problem, practice A.
    ASSERT_NO_FATAL_FAILURE(nextArrow());
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PRACTICE_A));
    // Its hint: the hint button opens the hint over the problem and its
    // narration plays; Close takes it away while it still speaks.
    ASSERT_NO_FATAL_FAILURE(waitForHintButton());
    tap(*lessonScreen()->lessonViewUI()->hintBtn());
    pass(100);
    auto* hint = dynamic_cast<Alert*>(popups()->alertPopup());
    ASSERT_NE(hint, nullptr) << tail();
    EXPECT_EQ(hint->getType(), PopupManager::HINT_ALERT);
    ASSERT_FALSE(hint->buttonClips().empty());
    // The hint's narration, by the name the lesson download stored it under, plays.
    ASSERT_TRUE(fs::exists(dir / "storage" / "lesson001" / "audio" / "QV.PC.L001.HX1.mp3"));
    EXPECT_NE(Debug::getBuffer().find("loading SOUND source:lesson001/audio/QV.PC.L001.HX1.mp3"), std::string::npos)
        << tail();
    EXPECT_EQ(Debug::getBuffer().find("MISSING ASSET"), std::string::npos) << "nothing to repair";
    EXPECT_EQ(dialog(), nullptr) << "no missing-sound message";
    auto loads = [] {
        const std::string& log = Debug::getBuffer();
        const std::string line = "loading SOUND source:lesson001/audio/QV.PC.L001.X1.mp3";
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    };
    const int problemSoundLoads = loads();
    EXPECT_TRUE(lessonScreen()->getProblemSetPlayer()->soundPlaying()) << "the hint's narration plays";
    tap(*hint->buttonClips().front());
    pass(500);
    EXPECT_EQ(popups()->alertPopup(), nullptr);
    EXPECT_EQ(loads(), problemSoundLoads + 1) << "closing the hint loads the problem's own sound again";
    EXPECT_FALSE(lessonScreen()->getProblemSetPlayer()->soundPlaying()) << "the narration stopped, its own loaded paused";
    EXPECT_EQ(Debug::getBuffer().find("no road answers"),
              std::string::npos);
    EXPECT_EQ(dialog(), nullptr);
    // Wrong, then right on the second chance, on the keypad that came up
    // with the problem beside the card.
    EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::LESSON_SCREEN);
    ASSERT_NO_FATAL_FAILURE(expectKeypadInReach());
    screenshot("lesson-keypad.png");
    // The notes button serves the problem side of the card only.
    ToggleButton* notes = lessonScreen()->controlPanel()->scratchpadButton();
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->enabled());
    ASSERT_NO_FATAL_FAILURE(typeOnKeypad("6"));
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "I");
    EXPECT_FALSE(notes->enabled()) << "the card shows the answer";
    ASSERT_NO_FATAL_FAILURE(tryAgain());
    ASSERT_TRUE(settle([&] { return card().isCardFront() && panel(); }, 10000, 10));
    pass(500);
    EXPECT_TRUE(notes->enabled()) << "the problem is back";
    ASSERT_NO_FATAL_FAILURE(typeOnKeypad("7"));
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C");
    // Its solution: Watch the Solution on the card plays it.
    ASSERT_NO_FATAL_FAILURE(watchTheSolution());
    // Practice B (a choice): the right one.
    ASSERT_NO_FATAL_FAILURE(choose(1, PRACTICE_A + 1, 2));
    EXPECT_EQ(current()->field_problems, "C");
    // The grid over the lesson, its marks so far.
    ASSERT_NO_FATAL_FAILURE(openGrid());
    pass(500);
    screenshot("lesson-grid-road.png");
    ASSERT_NO_FATAL_FAILURE(expectGridOverTheLesson());
    tap(*lessonScreen()->getNavigationView()->closeButton());
    pass(500);
    // Practice C, problems 1 and 2: right.
    ASSERT_NO_FATAL_FAILURE(answer(2, PRACTICE_A + 2, {"3", "0"}));
    EXPECT_EQ(current()->field_problems, "C");
    ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"15"}));
    EXPECT_EQ(current()->field_problems, "C");
    // A right answer draws one of Ann's stickers, downloaded with the course,
    // on the card's back.
    ASSERT_FALSE(card().genderStickers().empty()) << "the downloaded stickers of her set";
    ASSERT_TRUE(settle([&] { return card().stickerContainer()->numChildren() > 0; }, 5000, 10))
        << "a sticker on the card";
    EXPECT_NE(std::dynamic_pointer_cast<platform::GifPlayer>(card().stickerContainer()->childAt(0)), nullptr);
    ASSERT_NO_FATAL_FAILURE(answer(4, PROBLEM_2, {"3", "-3"}));
    EXPECT_EQ(current()->field_problems, "C");
    const std::string problemTwoCard = cardText();
    EXPECT_NE(problemTwoCard.find("3; -3"), std::string::npos) << problemTwoCard;
    // Problem 3: a wrong fraction; the card speaks of this problem only, then
    // See the Answer shows the right fraction.
    ASSERT_NO_FATAL_FAILURE(answer(5, PROBLEM_2 + 1, {"1", "2"}));
    ASSERT_EQ(current()->field_problems, "I") << "a second chance is open";
    std::string text = cardText();
    EXPECT_EQ(text.find("3; -3"), std::string::npos) << "nothing of problem 2 stays: " << text;
    // A fraction is drawn as its two numbers over a bar.
    EXPECT_NE(text.find("Your answer was |1|2|."), std::string::npos) << text;
    ASSERT_NO_FATAL_FAILURE(seeTheAnswer());
    EXPECT_EQ(current()->field_problems, "X");
    text = cardText();
    EXPECT_EQ(text.find("3; -3"), std::string::npos) << text;
    EXPECT_NE(text.find("Correct answer: |3|4"), std::string::npos) << "the right fraction: " << text;
    screenshot("lesson-wrong-card.png");
    EXPECT_EQ(choicesAlert(), nullptr) << "the lesson goes on while a problem is open";
    // Problem 4 (a choice): the wrong one; a choice has no second chance.
    ASSERT_NO_FATAL_FAILURE(choose(6, PROBLEM_2 + 2, 2));
    EXPECT_EQ(current()->field_problems, "X");
    // Problem 5 (a time): hours, minutes and the P.M. option; its answer ends the lesson.
    ASSERT_NO_FATAL_FAILURE(answerTheTimeProblem());
    EXPECT_EQ(current()->field_problems, "C");
    ASSERT_TRUE(settle([&] { return controller()->lessonRun().returningFromLessonCongrats; }, 20000, 10)) << tail();
    // The lesson's Bonus Round is offered first; Ann leaves it for later.
    ASSERT_NO_FATAL_FAILURE(declineTheBonusRound());
    // The lesson's congratulation movie plays over the greyed lesson, then the choices come.
    ASSERT_TRUE(settle([&] { return CongratsPlayer::getInstance()->movie() != nullptr; }, 20000, 10)) << tail();
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
    std::vector<std::string> labels;
    for (const auto& option : *choicesAlert()->info().radioButtons)
        labels.push_back(option.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Go to the next lesson", "Check your gradebook", "Log out for the day"}));
    // Drawn once the alert has faded in.
    settle([&] { return choicesAlert()->alpha() >= 1; }, 3000, 10);
    screenshot("lesson-complete-road.png");

    // The device holds every result; after the upload the server holds every answer once.
    EXPECT_EQ(localGrade(), "CCC CCXXC");
    std::optional<bool> uploaded;
    model()->getGradeData()->uploadAnswersAndViews([&](bool ok) { uploaded = ok; });
    ASSERT_TRUE(settle([&] { return uploaded.has_value(); }, 20000, 10));
    SCOPED_TRACE(rows(server->dir() / "server.db",
                      "SELECT problem || ':' || answer || ':' || correct || ':' || trynumber FROM answer"));
    expectOnServer({{"X1", "6:0:1;7:1:2"},
                    {"X2", "4:1:1"},
                    {"X3", "3@0:1:1"},
                    {"P01", "15:1:1"},
                    {"P02", "3@-3:1:1"},
                    {"P03", "1@2:0:1;#VIEWED_ANSWER#:0:2"},
                    {"P04", "odd:0:1"},
                    {"P05", "8@30@P.M.:1:1"}});
    EXPECT_EQ(rows(dir / "storage" / "qv_PC.db", "SELECT count(*) FROM answers"), "0");
    // The lecture, practice A's hint and its solution were seen: marked in
    // the device's grade and, as views, on the server.
    EXPECT_EQ(rows(dir / "storage" / "qv_PC.db",
                   "SELECT vl || ':' || hints || ':' || solutions FROM lssngrade WHERE lti = 'QV.PC.L001'"),
              "1:V__ -____:V-- -----");
    EXPECT_EQ(rows(server->dir() / "server.db",
                   "SELECT type || ':' || problem_set || ':' || problem FROM view WHERE sub_id = 201 ORDER BY id"),
              "lecture:QV.PC.L001:;hint:QV.PC.L001:X1;solution:QV.PC.L001:X1");
    EXPECT_EQ(rows(dir / "storage" / "qv_PC.db", "SELECT count(*) FROM views"), "0");

    // "Go to the next lesson": lesson 2 comes down from the server and opens.
    // Its problem 6 is a proof: its panel's start button opens the proof over
    // the lesson; Ann fills each blank from its tabs, GO records the answer,
    // the proof marks it and EXIT brings the lesson back.
    const int screensBefore = view()->getViewNavigator().length();
    auto lessonOneScreen = lessonScreen();
    ASSERT_NO_FATAL_FAILURE(choose(std::string("Go to the next lesson")));
    ASSERT_TRUE(settle(
        [&] {
            auto grade = model()->getGradeData()->activeLessonGrade();
            return grade && grade->getLessonInfo() && grade->getLessonInfo()->id == 2 && lessonScreen()
                   && lessonScreen()->currentPlayer() && navi();
        },
        120000, 10))
        << tail();
    // Lesson 2's screen takes lesson 1's place: one lesson screen on the stack.
    EXPECT_NE(lessonScreen(), lessonOneScreen);
    EXPECT_EQ(view()->getViewNavigator().length(), screensBefore);
    EXPECT_EQ(view()->getGlobalLessonView(), std::static_pointer_cast<QVScreenView>(lessonScreen()));
    lessonOneScreen.reset();
    pass(1000);
    ASSERT_NO_FATAL_FAILURE(open(8, 9));
    ASSERT_NE(PSUtility::getProblemData(), nullptr);
    EXPECT_EQ(PSUtility::getProblemData()->problemType, "MIX_PROOF");
    auto start = panel()->childByName("startBTN");
    ASSERT_NE(start, nullptr) << "the proof's launch panel";
    tap(*start);
    ProofProblem* proof = nullptr;
    ASSERT_TRUE(settle([&] { return (proof = openProof()) != nullptr; }, 10000, 10)) << tail();
    pass(3000); // the wipe in
    EXPECT_TRUE(PSUtility::isCustomContentActive());
    ASSERT_EQ(proof->blanks().size(), 3u);
    const std::string letters = "CAB";
    for (size_t i = 0; i < letters.size(); ++i) {
        auto& blank = *proof->blanks()[i];
        tap(*blank.insertButton());
        pass(300);
        tap(*blank.tabs().tab(static_cast<size_t>(letters[i] - 'A')));
        pass(300);
        tap(*blank.acceptButton());
        pass(300);
    }
    ASSERT_TRUE(proof->navi().goButton() && proof->navi().goButton()->source()->visible());
    tap(*proof->navi().goButton()->source());
    ASSERT_TRUE(settle([&] { return current()->field_problems == "C"; }, 30000, 10)) << tail();
    auto* done = static_cast<Alert*>(nullptr);
    ASSERT_TRUE(settle([&] { return (done = dynamic_cast<Alert*>(popups()->popupWindow().get())) != nullptr; },
                       5000, 10));
    EXPECT_EQ(done->info().title, "GREAT JOB!");
    pass(500);
    tap(*done->buttonClips().at(0));
    pass(500);
    tap(*proof->navi().exitButton()->source());
    ASSERT_TRUE(settle([&] { return !PSUtility::isCustomContentActive() && openProof() == nullptr; }, 10000, 10));
    pass(500);
    checkLayout();
    ASSERT_TRUE(settle([&] { return onServer("P06") == "3@1@2:1:1"; }, 20000, 10)) << onServer("P06");

    // Home: the lesson book comes back live and turns its page.
    auto* ui = lessonScreen()->lessonViewUI();
    ASSERT_TRUE(ui && ui->backBtn());
    tap(*ui->backBtn());
    ASSERT_TRUE(settle([&] { return !view()->isLessonView() && book() && book()->hasData() && !popups()->showingLoading(); },
                       60000, 10))
        << tail();
    pass(1500);
    EXPECT_TRUE(view()->isEnabled()) << "the book is not greyed";
    const int spread = book()->page();
    ASSERT_NO_FATAL_FAILURE(turnPage("forward"));
    EXPECT_EQ(book()->page(), spread + 2) << "the book takes a tap";
}

} // namespace
} // namespace qv
