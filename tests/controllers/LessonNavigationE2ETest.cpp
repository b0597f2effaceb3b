// The lesson screen's navigation road in the whole program against the
// course server on loopback: Ann signs in, opens the lesson book and lesson 1
// by taps, and the lecture's questions, the keypad and its icon, the arrows,
// the grid, See the Answer, Watch the Solution, the wallpaper layer and Home
// are taps at their stage positions. The lesson's content is the program's
// own download; a solution that goes missing from the device is fetched
// again from the content host.

#include <filesystem>
#include <fstream>

#include "LessonRoadKit.h"
#include "SampleCourse.h"
#include "components/dynamicButton/UIbutton.h"
#include "components/movieplayer/IMainMovie.h"
#include "components/movieplayer/IPSPlayerHost.h"
#include "components/movieplayer/LecturePlayer.h"
#include "components/movieplayer/PSPlayer.h"
#include "components/movieplayer/PlaybackControl.h"
#include "components/movieplayer/SolutionPlayer.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonContainer.h"
#include "controllers/LessonNavigationRoad.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "utils/SoftKeyboardSource.h"
#include "views/WallpaperView.h"
#include "views/screens/WallpaperMainMenu.h"
#include "views/screens/components/lesson/MenuController.h"

namespace qv {
namespace {

using namespace lessonroadtest;
namespace fs = std::filesystem;
using E = QVEvents;

// Lesson 1's grid beyond the kit's: practice B and C, problems 3 and 5.
constexpr int LECTURE = 0;
constexpr int PRACTICE_B = PRACTICE_A + 1;
constexpr int PRACTICE_C = PRACTICE_A + 2;
constexpr int PROBLEM_3 = PROBLEM_1 + 2;
constexpr int PROBLEM_5 = PROBLEM_1 + 4;
// The grid's slot of an item: the lecture has a button of its own.
constexpr int slotOf(int index) { return index - 1; }

class LessonNavigationE2E : public LessonWorkE2E {
protected:
    // Lesson 1 comes down from the server when Ann first opens it.
    bool lessonOneOnTheDevice() const override { return false; }
    void SetUp() override
    {
        forgetTheKeypadChoice();
        LessonWorkE2E::SetUp();
    }
    void TearDown() override
    {
        LessonWorkE2E::TearDown();
        forgetTheKeypadChoice();
    }
    // A program that starts knows nothing of the last run's keypad choice
    // but what the student's record holds.
    static void forgetTheKeypadChoice()
    {
        SoftKeyboardSource::clear();
        SoftKeyboardSource::setUserOpenedLessonKeypad(false);
        SoftKeyboardSource::setUserClosedLessonKeypad(false);
    }

    // Ann's sign-in: on a touch screen the password form brings up the
    // on-screen keyboard; on the desktop build its icon opens it.
    void signIn()
    {
        if (!Config::DESKTOP_VERSION) {
            ASSERT_NO_FATAL_FAILURE(signInAsAnn());
            return;
        }
        ASSERT_NO_FATAL_FAILURE(tapNameTag(1, 1600));
        auto icon = popups()->keyboardIcon();
        ASSERT_TRUE(icon && icon->stage() && icon->visible()) << "the desktop build offers the keyboard's icon";
        tap(*icon);
        pass(800);
        ASSERT_NO_FATAL_FAILURE(typeOnFullKeyboard({"A", "P", "P", "L", "E", "Enter"}));
        ASSERT_NO_FATAL_FAILURE(untilStudentHome());
    }
    // Start, sign-in, the book and lesson 1.
    void sitting()
    {
        ASSERT_NO_FATAL_FAILURE(startToSelector());
        ASSERT_NO_FATAL_FAILURE(signIn());
        ASSERT_NO_FATAL_FAILURE(openLessonOneFromTheBook());
    }
    // The program closed and started again for another sitting.
    void nextSitting()
    {
        if (auto screen = lessonScreen())
            if (auto* ps = screen->getProblemSetPlayer())
                ps->unloadMovie();
        closeApp();
        forgetTheKeypadChoice();
        ASSERT_NO_FATAL_FAILURE(sitting());
    }
    // The lecture on the current player: a lesson whose lecture was seen
    // opens on its problems, and the grid's lecture button plays it.
    void toTheLecture()
    {
        if (lessonScreen()->usingLecturePlayer())
            return;
        ASSERT_NO_FATAL_FAILURE(openGrid());
        auto* grid = lessonScreen()->getNavigationView();
        ASSERT_TRUE(grid && grid->lectureButton());
        tap(*grid->lectureButton());
        ASSERT_TRUE(settle([&] { return lessonScreen()->usingLecturePlayer(); }, 10000, 10)) << tail();
        pass(300);
    }
    // The lecture stopped at its question of that number, the question's clip on screen.
    void untilQuestion(int number)
    {
        ASSERT_TRUE(settle(
            [&] {
                auto* movie = lecture() && lecture()->getLectureProblem() && lecture()->getUserInput() ? lectureMovie()
                                                                                                       : nullptr;
                return movie && movie->currentFrameLabel() == "LP" + std::to_string(number) && !movie->isPlaying();
            },
            120000, 10))
            << tail();
        pass(300);
    }
    const courseserver::SampleUnit& lessonOne() const { return courseserver::SampleCourse::description().lessons.at(0); }
    IMainMovie* lectureMovie() const
    {
        auto* player = dynamic_cast<LecturePlayer*>(lecture());
        return player ? player->mainMovie() : nullptr;
    }
    // The choice question's option that is not its answer.
    std::shared_ptr<platform::DisplayItem> wrongOption() const
    {
        auto clip = lecture()->getUserInput();
        if (!clip)
            return nullptr;
        for (const auto& option : LectureUtility::getMCOptionsList(*clip))
            if (option->name() != lessonOne().questions.at(1).answer.at(0))
                return option;
        return nullptr;
    }
    // The lecture's typed question answered as the device allows: on the
    // keypad when it is up, after the icon when only the icon is, on the
    // desktop's own keyboard otherwise.
    void answerTypedQuestion(const std::string& text)
    {
        if (!popups()->isSmallKeyboardActive() && iconShown() && !Config::DESKTOP_VERSION) {
            tap(*popups()->keyboardIcon());
            pass(300);
        }
        if (popups()->isSmallKeyboardActive()) {
            ASSERT_NO_FATAL_FAILURE(typeOnKeypad(text));
        } else {
            ASSERT_NO_FATAL_FAILURE(typeOnKeyboard(text));
        }
    }
    bool iconShown() const
    {
        auto icon = popups()->keyboardIcon();
        return popups()->keyboardIconContainer() && popups()->keyboardIconContainer()->parent() != nullptr && icon &&
               icon->stage() && icon->visible();
    }
    // The keypad's own Close key.
    void closeKeypad()
    {
        auto pad = popups()->popupKeyboardSmall();
        ASSERT_NE(pad, nullptr);
        auto close = pad->asset()->childAs<platform::Container>("keyCloseNum");
        ASSERT_NE(close, nullptr);
        tap(*close);
        pass(300);
    }
    void tapIcon()
    {
        ASSERT_TRUE(iconShown());
        tap(*popups()->keyboardIcon());
        pass(300);
    }
    std::optional<std::string> storedKeypadChoice()
    {
        std::optional<std::string> value;
        model()->getUserKey("Ann", std::string(SoftKeyboardSource::LESSON_KEYPAD_STATE),
                            [&](const std::string& v) { value = v; });
        settle([&] { return value.has_value(); });
        return value;
    }
    MenuController& menu() const { return lessonScreen()->session().card(); }
    std::shared_ptr<Alert> message() const { return std::dynamic_pointer_cast<Alert>(popups()->popupWindow()); }
    std::string messageText() const
    {
        auto alert = message();
        return alert && alert->messageField() ? alert->messageField()->text() : "";
    }
    // The message's only button, after its fade-in.
    void tapMessageButton()
    {
        pass(1000);
        auto alert = message();
        ASSERT_TRUE(alert && alert->buttonClips().size() == 1);
        tap(*alert->buttonClips()[0]);
        pass(1000);
    }
    // The problem's input panel stands in the problem-set player.
    bool panelShown() const { return panel() && panel()->stage() != nullptr; }
    // An item chosen in the grid and shown.
    void openItem(int index)
    {
        ASSERT_NO_FATAL_FAILURE(chooseInGrid(slotOf(index)));
        ASSERT_NO_FATAL_FAILURE(waitForProblem(index));
    }
    void arrow(bool next)
    {
        auto* ui = lessonScreen()->lessonViewUI();
        ASSERT_TRUE(ui && ui->nextBtn() && ui->previousBtn());
        tap(next ? *ui->nextBtn() : *ui->previousBtn());
        pass(300);
    }
    fs::path serverSolution(const std::string& name) const { return server->dir() / "content" / "PC" / "lesson001" / name; }
    fs::path localSolution(const std::string& name) const { return dir / "storage" / "lesson001" / name; }
    SolutionPlayer* solution() const { return dynamic_cast<SolutionPlayer*>(lessonScreen()->getSolutionPlayer()); }
    // The card's Watch the Solution, on a finished problem.
    void tapWatchTheSolution()
    {
        ASSERT_FALSE(card().isCardFront()) << "the card shows the result";
        auto button = card().solutionButton();
        ASSERT_TRUE(button && button->visible());
        tap(*button);
    }
};

// ---------------------------------------------------------------- the lecture's questions

enum class Earlier { NONE, OPENED, CLOSED };
struct KeypadCase {
    const char* what;
    bool desktop;
    Earlier choice; // what Ann did at the typed question of an earlier sitting
    bool keypad;    // at the typed question of this sitting
    bool icon;
};

// The case by its name in the test's report.
void PrintTo(const KeypadCase& c, std::ostream* out) { *out << c.what; }

class LectureKeypadE2E : public LessonNavigationE2E, public ::testing::WithParamInterface<KeypadCase> {};

// Whether the keypad opens by itself at a lecture question follows the
// device and the student's last choice, stored under her name and read at
// her next sign-in; only a typed question gets a keypad or an icon, and the
// keypad types into the question's input.
TEST_P(LectureKeypadE2E, aLectureQuestionOpensTheKeypadOrTheIconAsTheDeviceAndTheStudentsChoiceSay)
{
    const KeypadCase& c = GetParam();
    if (c.desktop)
        useDesktopBuild();
    ASSERT_NO_FATAL_FAILURE(sitting());
    if (c.choice != Earlier::NONE) {
        // The earlier sitting: Ann closes the keypad, or opens it from the icon.
        ASSERT_NO_FATAL_FAILURE(untilQuestion(1));
        if (c.choice == Earlier::CLOSED) {
            ASSERT_NO_FATAL_FAILURE(closeKeypad());
        } else {
            ASSERT_NO_FATAL_FAILURE(tapIcon());
        }
        ASSERT_EQ(storedKeypadChoice(), c.choice == Earlier::CLOSED ? "CLOSED" : "OPEN");
        ASSERT_NO_FATAL_FAILURE(nextSitting());
        ASSERT_NO_FATAL_FAILURE(toTheLecture());
    }
    Debug::clearBuffer();
    ASSERT_NO_FATAL_FAILURE(untilQuestion(1));
    {
        SCOPED_TRACE("the typed question");
        EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::LECTURE_PROBLEM);
        EXPECT_EQ(countLines(LessonNavigationRoad::LECTURE_DETECTED_LOG), 1);
        EXPECT_EQ(popups()->isSmallKeyboardActive(), c.keypad);
        EXPECT_EQ(iconShown(), c.icon);
        if (c.keypad) {
            ASSERT_NE(popups()->popupKeyboardSmall(), nullptr);
            EXPECT_FALSE(popups()->popupKeyboardSmall()->alphaPageShown()) << "digits for a number";
        }
        const int responses = LectureUtility::responseCount();
        ASSERT_NO_FATAL_FAILURE(answerTypedQuestion(lessonOne().questions.at(0).answer.at(0)));
        EXPECT_EQ(LectureUtility::responseCount(), responses + 1);
        // The lecture's boxes are drawn ones: the keys reach the question's
        // current box, and its verdict shows they did.
        EXPECT_TRUE(LectureUtility::isQuestionCorrect()) << "her keys reached the question";
    }
    Debug::clearBuffer();
    ASSERT_NO_FATAL_FAILURE(untilQuestion(2));
    {
        SCOPED_TRACE("the choice question");
        EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::LECTURE_PROBLEM);
        EXPECT_EQ(countLines(LessonNavigationRoad::LECTURE_DETECTED_LOG), 1);
        EXPECT_FALSE(popups()->isSmallKeyboardActive());
        EXPECT_FALSE(iconShown());
    }
}

INSTANTIATE_TEST_SUITE_P(
    DevicesAndChoices, LectureKeypadE2E,
    ::testing::Values(KeypadCase{"touchScreenNeverTouched", false, Earlier::NONE, true, false},
                      KeypadCase{"touchScreenClosedOnce", false, Earlier::CLOSED, false, true},
                      KeypadCase{"noTouchScreenNeverOpened", true, Earlier::NONE, false, true},
                      KeypadCase{"noTouchScreenOpenedOnce", true, Earlier::OPENED, true, false}),
    [](const ::testing::TestParamInfo<KeypadCase>& info) { return std::string(info.param.what); });

// A course whose lesson 1 asks its first lecture question in Roman
// numerals: the server's tables say so before the device is set up.
class RomanLectureE2E : public LessonNavigationE2E {
protected:
    void prepareServerTables(const fs::path& dataDir) const override
    {
        std::ofstream(dataDir / "tables" / "problemtypes_lc.txt", std::ios::app) << "3|TXT_NINPUT_ROMAN_BUTTON\n";
        const fs::path questions = dataDir / "tables" / "lectprob.txt";
        std::ifstream in(questions);
        std::string rows, row;
        while (std::getline(in, row))
            rows += (row.rfind("1|1|", 0) == 0 ? "1|1|3|0|V|5|QV.PC.L001.N01" : row) + "\n";
        in.close();
        std::ofstream(questions, std::ios::trunc) << rows;
    }
};

// A question in Roman numerals opens the keypad on its letter page.
TEST_F(RomanLectureE2E, aRomanNumeralQuestionOpensTheKeypadOnItsLetters)
{
    ASSERT_NO_FATAL_FAILURE(sitting());
    ASSERT_NO_FATAL_FAILURE(untilQuestion(1));
    EXPECT_EQ(lecture()->getLectureProblem()->problemType, "TXT_NINPUT_ROMAN_BUTTON");
    EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::LECTURE_PROBLEM);
    ASSERT_TRUE(popups()->isSmallKeyboardActive()) << "a touch screen opens the keypad by itself";
    EXPECT_TRUE(popups()->popupKeyboardSmall()->alphaPageShown()) << "letters for a Roman numeral";
    EXPECT_FALSE(iconShown());
}

// Ann answers the lecture's typed question: the verdict's response audio
// loads from the lesson's audio folder (the right one for a right or a
// wrong answer), the keypad goes, the lecture waits for the response and
// then plays on. A question she leaves with the playback bar's Play takes
// its keypad and icon with it.
TEST_F(LessonNavigationE2E, aLectureAnswerPlaysItsResponseAudioAndTheLectureResumes)
{
    struct Case {
        const char* answer;
        bool correct;
        const char* audio;
    } cases[] = {{"5", true, "loading SOUND source:lesson001/audio/QV.PC.L001.CO.01.mp3"},
                 {"4", false, "loading SOUND source:lesson001/audio/QV.PC.L001.WR.01.mp3"}};
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.correct ? "right" : "wrong");
        if (first) {
            ASSERT_NO_FATAL_FAILURE(sitting());
        } else {
            ASSERT_NO_FATAL_FAILURE(nextSitting());
            ASSERT_NO_FATAL_FAILURE(toTheLecture());
        }
        first = false;
        Debug::clearBuffer();
        ASSERT_NO_FATAL_FAILURE(untilQuestion(1));
        ASSERT_TRUE(popups()->isSmallKeyboardActive());
        ASSERT_NO_FATAL_FAILURE(typeOnKeypad(c.answer));
        EXPECT_EQ(LectureUtility::isQuestionCorrect(), c.correct);
        EXPECT_NE(Debug::getBuffer().find(c.audio), std::string::npos) << tail();
        EXPECT_FALSE(popups()->isSmallKeyboardActive());
        EXPECT_FALSE(lectureMovie()->isPlaying()) << "the lecture waits for the response";
        ASSERT_TRUE(settle([&] { return lectureMovie()->isPlaying(); }, 20000, 10)) << "the lecture plays on";
    }

    // A question left without an answer: the keypad and the icon go.
    ASSERT_NO_FATAL_FAILURE(nextSitting());
    ASSERT_NO_FATAL_FAILURE(toTheLecture());
    ASSERT_NO_FATAL_FAILURE(untilQuestion(1));
    ASSERT_TRUE(popups()->isSmallKeyboardActive());
    auto* bar = lessonScreen()->lessonViewUI()->playback();
    ASSERT_TRUE(bar && bar->playBtn());
    tap(*bar->playBtn());
    ASSERT_TRUE(settle([&] { return lectureMovie()->isPlaying(); }, 5000, 10));
    pass(500);
    EXPECT_FALSE(popups()->isSmallKeyboardActive());
    EXPECT_FALSE(iconShown());
}

// Ann closes the keypad at a typed lecture question: the icon comes back in
// its place and the choice is stored under her name; at the typed question
// of her next sitting only the icon shows. Tapping the icon opens the keypad
// again and stores that.
TEST_F(LessonNavigationE2E, closingTheKeypadIsRememberedAndTheIconOpensItAgain)
{
    ASSERT_NO_FATAL_FAILURE(sitting());
    ASSERT_NO_FATAL_FAILURE(untilQuestion(1));
    ASSERT_TRUE(popups()->isSmallKeyboardActive());
    ASSERT_NO_FATAL_FAILURE(closeKeypad());
    EXPECT_TRUE(SoftKeyboardSource::userClosedLessonKeypad());
    EXPECT_FALSE(popups()->isSmallKeyboardActive());
    EXPECT_TRUE(iconShown()) << "the icon stands in for the keypad";
    EXPECT_EQ(storedKeypadChoice(), "CLOSED");

    ASSERT_NO_FATAL_FAILURE(nextSitting());
    ASSERT_NO_FATAL_FAILURE(toTheLecture());
    ASSERT_NO_FATAL_FAILURE(untilQuestion(1));
    EXPECT_FALSE(popups()->isSmallKeyboardActive());
    EXPECT_TRUE(iconShown());

    ASSERT_NO_FATAL_FAILURE(tapIcon());
    EXPECT_TRUE(popups()->isSmallKeyboardActive());
    EXPECT_TRUE(SoftKeyboardSource::userOpenedLessonKeypad());
    EXPECT_EQ(storedKeypadChoice(), "OPEN");
}

// The lecture's end asks whether to start the assignment; OK selects the
// first unanswered problem.
TEST_F(LessonNavigationE2E, theLecturesEndAsksToStartAndOkSelectsTheFirstUnansweredProblem)
{
    ASSERT_NO_FATAL_FAILURE(sitting());
    ASSERT_NO_FATAL_FAILURE(untilQuestion(1));
    ASSERT_NO_FATAL_FAILURE(typeOnKeypad(lessonOne().questions.at(0).answer.at(0)));
    ASSERT_NO_FATAL_FAILURE(untilQuestion(2));
    auto option = wrongOption();
    ASSERT_NE(option, nullptr);
    tap(*option);
    ASSERT_TRUE(settle([&] { return popups()->showingPopup(); }, 120000, 10)) << tail();
    EXPECT_EQ(messageText(), std::string(UIMessages::DIALOG_LESSON_LECTURE_ENDED));
    EXPECT_EQ(selected(), LECTURE);
    ASSERT_NO_FATAL_FAILURE(tapMessageButton());
    EXPECT_FALSE(popups()->showingPopup());
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PRACTICE_A));
    EXPECT_EQ(selected(), PRACTICE_A);
}

// ---------------------------------------------------------------- problems

// The keyboard icon on a typed problem, after Ann closed its keypad, opens
// the problem's keypad (digits for a number) and the choice is stored; an
// answered problem offers neither.
TEST_F(LessonNavigationE2E, theKeyboardIconOnAProblemOpensItsKeypadUnlessTheProblemIsAnswered)
{
    ASSERT_NO_FATAL_FAILURE(sitting());
    ASSERT_NO_FATAL_FAILURE(openItem(PRACTICE_A));
    ASSERT_TRUE(navi()->getIsKeyboardQuestion());
    ASSERT_TRUE(popups()->isSmallKeyboardActive()) << "the keypad comes up with a typed problem";
    ASSERT_NO_FATAL_FAILURE(closeKeypad());
    ASSERT_FALSE(popups()->isSmallKeyboardActive());
    ASSERT_NO_FATAL_FAILURE(tapIcon());
    EXPECT_TRUE(popups()->isSmallKeyboardActive());
    ASSERT_NE(popups()->popupKeyboardSmall(), nullptr);
    EXPECT_FALSE(popups()->popupKeyboardSmall()->alphaPageShown()) << "numbers for a number problem";
    EXPECT_TRUE(SoftKeyboardSource::userOpenedLessonKeypad());
    EXPECT_EQ(storedKeypadChoice(), "OPEN");

    // An answered problem takes no keys: neither the keypad nor its icon is
    // offered, on the card's answer side nor when the problem is shown again.
    ASSERT_NO_FATAL_FAILURE(typeOnKeypad("7"));
    ASSERT_NO_FATAL_FAILURE(submit());
    ASSERT_EQ(current()->field_problems, "C");
    EXPECT_FALSE(popups()->isSmallKeyboardActive());
    EXPECT_FALSE(iconShown());
    ASSERT_NO_FATAL_FAILURE(openItem(PRACTICE_A));
    pass(500);
    EXPECT_FALSE(popups()->isSmallKeyboardActive()) << "an answered problem takes no keys";
    EXPECT_FALSE(iconShown());
}

// The arrows, tapped on the lesson chrome, move to the next unanswered
// problem after (or before) the current one and wrap at the ends.
TEST_F(LessonNavigationE2E, theArrowsMoveToTheNextUnansweredProblemAndWrap)
{
    ASSERT_NO_FATAL_FAILURE(sitting());
    // Practice B and problem 2 are done.
    ASSERT_NO_FATAL_FAILURE(choose(slotOf(PRACTICE_B), PRACTICE_B, 2));
    ASSERT_NO_FATAL_FAILURE(answer(slotOf(PROBLEM_2), PROBLEM_2, {"3", "-3"}));
    struct Case {
        int from;
        bool next;
        int to;
    } cases[] = {
        {PRACTICE_A, true, PRACTICE_C}, // over the answered practice B
        {PROBLEM_1, true, PROBLEM_3},   // over the answered problem 2
        {PROBLEM_5, true, PRACTICE_A},  // past the last one: back to the first
        {PROBLEM_3, false, PROBLEM_1},  // back over problem 2
        {PRACTICE_A, false, PROBLEM_5}, // before the first: the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
        ASSERT_NO_FATAL_FAILURE(openItem(c.from));
        ASSERT_NO_FATAL_FAILURE(arrow(c.next));
        EXPECT_TRUE(settle([&] { return selected() == c.to; }, 5000, 10)) << "at " << selected();
        pass(500);
    }
}

// Giving up after a wrong first try: the navigator records the problem as
// answered wrong without another try and asks for the grade to be saved;
// the input panel is taken away and the device's grade holds the result.
TEST_F(LessonNavigationE2E, seeingTheAnswerRecordsAGiveUpWithoutATry)
{
    ASSERT_NO_FATAL_FAILURE(sitting());
    ASSERT_NO_FATAL_FAILURE(answer(slotOf(PROBLEM_1), PROBLEM_1, {"1"}));
    ASSERT_EQ(current()->field_problems, "I") << "a second chance is open";
    const int tries = current()->field_attempts;
    int gradeSaves = 0;
    platform::ListenerScope heard;
    heard.listen(*navi(), std::string(E::EVENT_VIEW_PROBNAV_SAVE_GRADE), [&](platform::Event&) { ++gradeSaves; });
    ASSERT_NO_FATAL_FAILURE(seeTheAnswer());
    auto problem = current();
    EXPECT_EQ(problem->field_problems, ProblemData::PROB_WRONG);
    EXPECT_EQ(problem->field_attempts, tries) << "a give-up counts no try";
    EXPECT_EQ(gradeSaves, 1);
    EXPECT_FALSE(panelShown()) << "the input panel is taken away";
    EXPECT_TRUE(settle([&] { return localGrade() == "--- X----"; }, 10000, 10)) << localGrade();
}

// ---------------------------------------------------------------- solutions

// A solution gone from the device is fetched once from the content host
// into the lesson's folder and played, with no message.
TEST_F(LessonNavigationE2E, aMissingSolutionIsFetchedFromTheHostAndPlays)
{
    const std::string name = "QV.PC.L001.P01.swf";
    ASSERT_NO_FATAL_FAILURE(sitting());
    ASSERT_NO_FATAL_FAILURE(answer(slotOf(PROBLEM_1), PROBLEM_1, {"15"}));
    ASSERT_EQ(current()->field_problems, "C");
    ASSERT_TRUE(fs::exists(serverSolution(name)));
    ASSERT_TRUE(fs::remove(localSolution(name))) << "the lesson's download brought it";
    Debug::clearBuffer();
    ASSERT_NO_FATAL_FAILURE(tapWatchTheSolution());
    ASSERT_TRUE(settle([&] { return lessonScreen()->usingSolutionPlayer(); }, 10000, 10)) << tail();
    EXPECT_TRUE(menu().isMoviePlayerView());
    EXPECT_TRUE(lessonScreen()->getCreateMainUIAfterRemove()) << "the panel is rebuilt when the problem comes back";
    auto grade = model()->getGradeData()->activeLessonGrade();
    ASSERT_TRUE(grade && grade->gradeData);
    EXPECT_NE(grade->gradeData->solutions.find('V'), std::string::npos) << "the solution view is marked";
    ASSERT_TRUE(settle([&] { return solution()->mainMovie() != nullptr || popups()->showingPopup(); }, 20000, 5))
        << tail();
    EXPECT_FALSE(popups()->showingPopup()) << messageText();
    ASSERT_TRUE(fs::exists(localSolution(name))) << tail();
    EXPECT_EQ(fs::file_size(localSolution(name)), fs::file_size(serverSolution(name)));
    EXPECT_EQ(countLines("repairing the missing solution"), 1);
}

// A solution gone from the device that the host does not have either: the
// message, and after its OK the answer card's menu again. A fetched file
// that still does not play is not fetched a second time.
TEST_F(LessonNavigationE2E, aSolutionNoHostHasEndsInTheMessageAndTheMenuAgain)
{
    struct Case {
        const char* what;
        int index;
        std::vector<std::string> answer;
        std::string name;
        bool onHost; // the host has a file under the name
        int fetched; // lines of a download started
    } cases[] = {
        {"not on the host", PROBLEM_2, {"3", "-3"}, "QV.PC.L001.P02.swf", false, 1},
        {"on the host but no movie", PROBLEM_3, {"3", "4"}, "QV.PC.L001.P03.swf", true, 1},
    };
    ASSERT_NO_FATAL_FAILURE(sitting());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(answer(slotOf(c.index), c.index, c.answer));
        ASSERT_EQ(current()->field_problems, "C");
        // The host's file changes; the device's copy is gone.
        if (c.onHost) {
            std::ofstream(serverSolution(c.name), std::ios::binary | std::ios::trunc) << "not a movie";
        } else {
            ASSERT_TRUE(fs::remove(serverSolution(c.name)));
        }
        ASSERT_TRUE(fs::remove(localSolution(c.name)));
        Debug::clearBuffer();
        ASSERT_NO_FATAL_FAILURE(tapWatchTheSolution());
        ASSERT_TRUE(settle([&] { return popups()->showingPopup(); }, 20000, 5)) << tail();
        EXPECT_EQ(messageText(), std::string(LessonNavigationRoad::MISSING_SOLUTION_TEXT));
        EXPECT_EQ(countLines("repairing the missing solution"), c.fetched);
        EXPECT_EQ(fs::exists(localSolution(c.name)), c.onHost);
        ASSERT_NO_FATAL_FAILURE(tapMessageButton());
        EXPECT_FALSE(popups()->showingPopup());
        EXPECT_TRUE(menu().isMenuView()) << "the answer menu again";
        EXPECT_TRUE(settle([&] { return !card().isCardFront() && !card().isAnimating(); }, 2000, 10))
            << "on the card's back, where the answer left it";
    }
    // The next problem shows alone, the last one's answer gone from the card
    // (the layout check of the tap on its keypad).
    ASSERT_NO_FATAL_FAILURE(answer(slotOf(PROBLEM_1), PROBLEM_1, {"15"}));
    EXPECT_EQ(current()->field_problems, "C");
}

// ---------------------------------------------------------------- Home

// Home closes the lesson: the players' movies go, the screen is disposed,
// the loading animation covers it until the grade synchronisation answers,
// then it is popped and the screen below is active again.
TEST_F(LessonNavigationE2E, backClosesTheLessonAfterTheSynchronisation)
{
    ASSERT_NO_FATAL_FAILURE(sitting());
    ASSERT_NO_FATAL_FAILURE(openItem(PROBLEM_1));
    auto screen = lessonScreen();
    bool disposed = false;
    platform::ListenerScope heard;
    heard.listen(*screen, std::string(E::EVENT_VIEW_LESSON_DISPOSE), [&](platform::Event&) { disposed = true; });
    auto* ps = dynamic_cast<PSPlayer*>(screen->getProblemSetPlayer());
    auto* lecturePlayer = dynamic_cast<LecturePlayer*>(screen->getLecturePlayer());
    ASSERT_TRUE(ps && lecturePlayer);
    ASSERT_NE(ps->getMainMC(), nullptr) << "the problems' movie plays";
    auto ui = screen->lessonViewUI();
    ASSERT_TRUE(ui && ui->backBtn());
    const int screens = view()->getViewNavigator().length();
    Debug::clearBuffer();
    tap(*ui->backBtn());
    tapRefused(*ui->backBtn()); // a second Home while the first waits: the screen takes no press
    EXPECT_TRUE(disposed);
    EXPECT_EQ(ps->getMainMC(), nullptr) << "the problems' movie is unloaded";
    EXPECT_EQ(lecturePlayer->mainMovie(), nullptr) << "the lecture's movie is unloaded";
    EXPECT_FALSE(controller()->lessonRun().returningFromLessonCongrats);
    ASSERT_TRUE(settle([&] { return !view()->isLessonView(); }, LessonNavigationRoad::SYNC_WAIT_MS + 1000, 10))
        << tail();
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_EQ(countLines("did not answer in time"), 0) << "the synchronisation answered";
    EXPECT_NE(view()->getActiveView(), nullptr) << "the screen below is active again";
    pass(LessonNavigationRoad::SELECTOR_REFRESH_DELAY_MS + 100);
    EXPECT_EQ(view()->getViewNavigator().length(), screens - 1) << "only the lesson screen went";
}

// ---------------------------------------------------------------- the wallpaper layer

// The wallpaper layer over a problem: the problem's panel goes and its input
// locks; closing the chooser with its Back with the card on the problem side
// rebuilds the panel with the working answer and unlocks it; with the card
// on its menu side (after a wrong first try) the panel stays away.
TEST_F(LessonNavigationE2E, theWallpaperLayerTakesTheProblemAwayAndPutsItBack)
{
    ASSERT_NO_FATAL_FAILURE(sitting());
    for (bool menuSide : {false, true}) {
        SCOPED_TRACE(menuSide ? "menu side" : "problem side");
        const int index = menuSide ? PROBLEM_1 : PRACTICE_A;
        ASSERT_NO_FATAL_FAILURE(openItem(index));
        if (menuSide) {
            ASSERT_NO_FATAL_FAILURE(typeOnKeypad("1"));
            ASSERT_NO_FATAL_FAILURE(submit());
            ASSERT_TRUE(menu().isMenuView());
        } else {
            ASSERT_NO_FATAL_FAILURE(typeOnKeypad("7"));
            ASSERT_TRUE(panelShown());
        }
        int submits = 0;
        platform::ListenerScope heard;
        heard.listen(*navi(), std::string(E::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT), [&](platform::Event&) { ++submits; });
        ToggleButton* wallpapers = lessonScreen()->controlPanel()->wallpapersButton();
        ASSERT_NE(wallpapers, nullptr);
        ASSERT_TRUE(settle([&] { return wallpapers->enabled(); }, 60000, 10)) << "every wallpaper came\n" << tail();
        tap(*wallpapers->clip());
        pass(500);
        auto& layer = lessonScreen()->layer("wallpaperViewContainer");
        EXPECT_TRUE(layer.visible());
        EXPECT_FALSE(panelShown());
        ASSERT_EQ(layer.numChildren(), 1) << "the chooser is open";
        auto chooser = lessonScreen()->wallpaperChooser();
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(settle([&] { return chooser->getScreenMainMenu() && chooser->getScreenMainMenu()->backButton(); },
                           10000, 10))
            << tail();
        pass(500);
        // The chooser covers the lesson: the panel's grid button, where it
        // stood, opens no grid over it (the tap on Back checks the screen).
        tapRefused(*lessonScreen()->controlPanel()->problemsButton()->clip());
        pass(500);
        EXPECT_EQ(lessonScreen()->getNavigationView(), nullptr) << "no grid over the chooser";
        tap(*chooser->getScreenMainMenu()->backButton()->clip());
        pass(500);
        EXPECT_FALSE(lessonScreen()->layer("wallpaperViewContainer").visible());
        EXPECT_EQ(layer.numChildren(), 0) << "the chooser has gone";
        EXPECT_EQ(panelShown(), !menuSide);
        if (!menuSide) {
            EXPECT_EQ(PSUtility::boxText(panel(), 1), "7") << "the working answer is back";
            auto go = panel()->childByName("button1");
            ASSERT_NE(go, nullptr);
            tap(*go);
            EXPECT_EQ(submits, 1) << "the input is unlocked: the answer submits";
            ASSERT_TRUE(settle([&] { return !card().isCardFront() && !card().isAnimating(); }, 30000, 10)) << tail();
            pass(300);
        }
    }
}

// ---------------------------------------------------------------- the players' seams

// The players' seams that wait for the lesson screen reach the open one: the
// problem-set player's watermarks are the notecard's, its input panel the
// navigator's, and a lecture's tutorial is placed against the content layer.
TEST_F(LessonNavigationE2E, thePlayersSeamsReachTheOpenLessonScreen)
{
    ASSERT_NO_FATAL_FAILURE(sitting());
    ASSERT_NO_FATAL_FAILURE(openItem(PRACTICE_A));
    auto* host = PSPlayer::host.get();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(lessonScreen()->notepad(), nullptr);
    host->setWatermark(true);
    EXPECT_EQ(lessonScreen()->notepad()->visibleWatermark(), 1);
    EXPECT_EQ(host->visibleWatermark(), 1);
    host->setWatermark(false);
    EXPECT_EQ(host->visibleWatermark(), 0);
    host->hideWatermark();
    EXPECT_EQ(lessonScreen()->notepad()->visibleWatermark(), 2);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(host->problemInputPanel(), panel().get());

    auto* questions = LecturePlayer::questions.get();
    ASSERT_NE(questions, nullptr);
    const auto& content = lessonScreen()->layer("contentContainer");
    ASSERT_TRUE(content.x() != 0 || content.y() != 0) << "the screen has laid its content out";
    EXPECT_EQ(questions->contentContainerPosition(), std::make_pair(content.x(), content.y()));
}

// The sample lecture stops at its questions; the keypad opens for the typed
// one; a right answer brings the right response, a wrong choice the wrong
// one, both from the lesson's audio folder, and at its end the lecture
// plays on to the next question.
TEST_F(LessonNavigationE2E, theSampleLecturesQuestionsGetTheirResponsesAndTheLecturePlaysOn)
{
    ASSERT_GE(lessonOne().questions.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(sitting());
    ASSERT_TRUE(lessonScreen()->usingLecturePlayer()) << "the lecture first: it was never viewed";
    const int responses = LectureUtility::responseCount();

    // LP1, typed: the right answer.
    ASSERT_NO_FATAL_FAILURE(untilQuestion(1));
    EXPECT_EQ(lectureMovie()->currentFrameLabel(), "LP1");
    EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::LECTURE_PROBLEM);
    EXPECT_TRUE(popups()->isSmallKeyboardActive()) << "a touch screen opens the keypad by itself";
    ASSERT_NO_FATAL_FAILURE(typeOnKeypad(lessonOne().questions.at(0).answer.at(0)));
    ASSERT_EQ(LectureUtility::responseCount(), responses + 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    EXPECT_NE(Debug::getBuffer().find("loading SOUND source:lesson001/audio/QV.PC.L001.CO.01.mp3"),
              std::string::npos);
    EXPECT_FALSE(popups()->isSmallKeyboardActive()) << "the keypad goes with the answer";
    ASSERT_TRUE(settle([&] { return lectureMovie()->isPlaying(); }, 10000, 20)) << "the lecture plays on";

    // LP2, a choice: a wrong one.
    ASSERT_NO_FATAL_FAILURE(untilQuestion(2));
    EXPECT_EQ(lectureMovie()->currentFrameLabel(), "LP2");
    EXPECT_FALSE(popups()->isSmallKeyboardActive()) << "a choice takes no keypad";
    auto wrong = wrongOption();
    ASSERT_TRUE(wrong);
    tap(*wrong);
    ASSERT_EQ(LectureUtility::responseCount(), responses + 2);
    EXPECT_FALSE(LectureUtility::isQuestionCorrect());
    EXPECT_TRUE(settle([&] {
        return Debug::getBuffer().find("loading SOUND source:lesson001/audio/QV.PC.L001.WR.02.mp3") != std::string::npos;
    }, 5000, 10));
    ASSERT_TRUE(settle([&] { return lectureMovie()->isPlaying(); }, 10000, 20)) << "the lecture plays on";
}

} // namespace
} // namespace qv
