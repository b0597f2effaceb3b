// The lesson screen's navigation road in the whole application: a lesson
// screen pushed on the view manager's stack over recording lecture and
// problem-set players and the real solution player, the course server on
// loopback as the content host. Events go out as the screen's parts send
// them; the arrows, Back and the message buttons are tapped.

#include <filesystem>
#include <fstream>

#include "ControllerKit.h"
#include "LessonKit.h"
#include "SampleContent.h"
#include "components/movieplayer/IPSPlayerHost.h"
#include "components/movieplayer/LecturePlayer.h"
#include "components/movieplayer/PSPlayer.h"
#include "components/movieplayer/SolutionPlayer.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "components/ui/button/ToggleButtonContainer.h"
#include "constants/UIMessages.h"
#include "controllers/LessonNavigationRoad.h"
#include "views/screens/components/lesson/MenuController.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureQuestions.h"
#include "model/data/LecProbConfig.h"
#include "platform/media/SoundSystem.h"
#include "SampleCourse.h"
#include "lectures/LectureUtility.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/valueobjects/RestoreLesson.h"
#include "popups/Alert.h"
#include "utils/SoftKeyboardSource.h"
#include "views/LessonView.h"
#include "views/WallpaperView.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/UI/LessonUI.h"
#include "views/screens/components/lesson/UI/Notepad.h"

using namespace qv;
using namespace qv::controllertest;
namespace fs = std::filesystem;

namespace {

// A lecture configuration lookup over a function.
struct LookupFn : LectureUtility::IConfigLookup {
    explicit LookupFn(std::function<std::optional<LecProbConfig>(const std::string&)> f) : fn(std::move(f)) {}
    std::optional<LecProbConfig> find(const std::string& key) override { return fn(key); }
    std::function<std::optional<LecProbConfig>(const std::string&)> fn;
};


using E = QVEvents;

// The lecture player stopped at a question: it hands out the question's
// record and its first text field, and notes what it is asked.
struct QuestionLecture : lessonkit::FakeLecturePlayer {
    std::shared_ptr<LectureProblem> question;
    std::shared_ptr<platform::TextBox> field = std::make_shared<platform::TextBox>();
    int resumed = 0;

    void resumePlayback() override { ++resumed; }
    std::shared_ptr<LectureProblem> getLectureProblem() const override { return question; }
    std::shared_ptr<platform::TextBox> getLectureTextFieldByName(const std::string& name) const override
    {
        return question && name == question->currentInput ? field : nullptr;
    }
};

// Lesson 1 of the sample course as the grid sees it: the lecture, practice
// A and B, problems 1 to 3, every problem a typed one-box answer.
std::shared_ptr<LessonGrade> lessonOne(bool lectureViewed = true)
{
    auto config = std::make_shared<LessonInfoConfig>();
    config->lnum = 1;
    config->praxprobs = 2;
    config->lssnprobs = 3;
    config->lti = "QV.PC.L001";
    config->hints = "HH HHH";
    config->prax2Chances = std::vector<bool>{false, false};
    config->prob2Chances = std::vector<bool>(40, false);
    auto grade = std::make_shared<Grade>();
    grade->copyFieldsFromLessonConfig(*config);
    grade->createEmptyLessonData(config->praxprobs);
    grade->setLectureViewed(lectureViewed);
    return std::make_shared<LessonGrade>("", "", LessonInfo(1, "lesson", "Lesson 1"), grade, config);
}

void configsFor(lessonkit::FakeNaviModel& model)
{
    auto add = [&](const std::string& label, int pnum, const std::string& answer) {
        model.configs.emplace(label, PSProbConfig(pnum, std::string("TXT_1INPUT"), std::nullopt,
                                                  "%5B%22" + answer + "%22%5D"));
        model.clipMap["L12_User" + label.substr(label.starts_with("practice") ? 8 : 7)] = "ProblemPanel1";
    };
    add("practiceA", 1, "10");
    add("practiceB", 2, "20");
    add("problem1", 1, "1");
    add("problem2", 2, "2");
    add("problem3", 3, "3");
}

// Grid indices: 0 the lecture, 1 and 2 practice A and B, 3 to 5 problems 1 to 3.
constexpr int LECTURE = 0;
constexpr int PRACTICE_A = 1;
constexpr int PRACTICE_B = 2;
constexpr int PROBLEM_1 = 3;
constexpr int PROBLEM_3 = 5;

class LessonNavigationRoadTest : public AppFixture {
protected:
    static void SetUpTestSuite()
    {
        server = new qv::testing::SampleServer("qv-lesson-navigation");
        courseserver::SampleContent::write(server->dir() / "content");
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    static inline qv::testing::SampleServer* server = nullptr;

    void SetUp() override
    {
        AppFixture::SetUp();
        for (const char* file : {"playback.json", "lesson.json", "problemtypes.json", "keyboard.json", "keypad.json"})
            ASSERT_EQ(qv::testing::loadPackageClips(file), "") << file;
        SoftKeyboardSource::clear();
        SoftKeyboardSource::setUserOpenedLessonKeypad(false);
        SoftKeyboardSource::setUserClosedLessonKeypad(false);
        LectureUtility::reset();
        useServer(server->url());
        startApp();
        ASSERT_TRUE(ControllerRoads::built(ControllerRoads::Road::LessonNavigation));
        naviModel->lesson = lessonOne();
        configsFor(*naviModel);
        ProblemNavi::model.fill(naviModel);
        model()->getGradeData()->setActiveLessonGrade(naviModel->lesson);
        signInAnn();

        lesson = view()->addView<LessonView>();
        navi = lesson->session().navigator();
        navi->addEventListener(std::string(E::EVENT_VIEW_PROBNAV_SAVE_GRADE),
                               [this](platform::Event&) { ++gradeSaves; });
        navi->addEventListener(std::string(E::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT),
                               [this](platform::Event&) { ++submits; });
        ASSERT_TRUE(settle([&] { return view()->isLessonView(); }));
        // Kept as the start road keeps it, which this fixture does not run.
        view()->setGlobalLessonView(lesson);
        ps->movie = lessonkit::problemSetMovie();
        ps->attach();
        RestoreLesson saved;
        saved.lecturePlayer = realLecture ? std::static_pointer_cast<platform::DisplayItem>(realLecture)
                                          : std::static_pointer_cast<platform::DisplayItem>(lecture);
        saved.psPlayer = ps;
        saved.solutionPlayer = std::make_shared<SolutionPlayer>();
        lesson->initializePlayers(true, &saved);
        lesson->initializeView();
        lesson->initializeData(naviModel->lesson);
        navi->refreshData(LECTURE);
        pass(1000); // the push's transition
    }
    void TearDown() override
    {
        // The first-run road's timers end while the application still runs.
        pass(1500);
        if (lesson)
            lesson->dispose();
        lesson.reset();
        navi.reset();
        ProblemNavi::model.fill(nullptr);
        PSUtility::setProblemData(nullptr);
        PSUtility::fauxTextInputs().reset();
        LectureUtility::reset();
        SoftKeyboardSource::clear();
        SoftKeyboardSource::setUserOpenedLessonKeypad(false);
        SoftKeyboardSource::setUserClosedLessonKeypad(false);
        AppFixture::TearDown();
    }

    // Ann signed in on enrolment 201: the keypad choice is stored under her name.
    void signInAnn()
    {
        auto sub = std::make_shared<Subscription>();
        sub->id = 201;
        sub->student_id = 11;
        model()->getGradeData()->setCurrentSubscription(sub);
        auto ann = std::make_shared<StudentSubscription>();
        ann->id = 11;
        ann->firstname = "Ann";
        ann->subscriptionId = 201;
        model()->getStudentSubscriptionData()->setLoggedInStudent(ann);
    }

    // The lecture current and stopped at a question of the type.
    void atLectureQuestion(const std::string& type, const std::string& number = "1")
    {
        navi->refreshData(LECTURE);
        lesson->changeProblem();
        ASSERT_TRUE(lesson->usingLecturePlayer());
        std::string error;
        lecture->question = LectureProblem::make(1, type, "[\"7\"]", 0, &error);
        ASSERT_TRUE(lecture->question) << error;
        lecture->question->problemID = number;
        lecture->question->cursorArray = {1};
        LectureUtility::setProblemData(lecture->question);
        lecture->dispatch(std::string(E::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED), true);
    }

    // The problem-set player shows the grid item and the navigator has
    // started the problem on it, as the lesson's start road leaves it.
    void atProblem(int index)
    {
        navi->refreshData(index);
        lesson->changeProblem();
        ASSERT_TRUE(lesson->usingProblemSetPlayer());
        navi->updateMainMC(ps.get());
        const Json item = navi->getSelectedPSGridItem();
        ps->movie->gotoAndStop(item.value("framelabel", std::string()));
        loop.pump();
        shell->stage().tick();
        const std::string type = item.value("type", std::string());
        navi->setCurrentFrameLabel(type == "practice" ? item.value("practiceLetter", std::string())
                                                      : std::to_string(item.value("typenum", 0)));
        navi->start(ps.get(), [] { return false; });
        navi->setProblemClassObject(navi->createProblemClass(navi->getProblemType()));
        shell->stage().tick();
    }

    void screenSends(std::string_view name) { static_cast<platform::EventDispatcher&>(*lesson).dispatch(std::string(name), true); }
    bool iconShown() const
    {
        return popups()->keyboardIconContainer() && popups()->keyboardIconContainer()->parent() != nullptr;
    }
    // The problem's input panel stands in the player's input holder.
    bool panelShown() const { return ps->holder->numChildren() > 0; }
    int selected() const { return navi->getProblemData()->getSelectedIndexForGrid(); }
    void pass(int64_t ms) { settle([] { return false; }, ms, 10); }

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
    std::optional<std::string> storedKeypadChoice()
    {
        std::optional<std::string> value;
        model()->getUserKey("Ann", std::string(SoftKeyboardSource::LESSON_KEYPAD_STATE),
                            [&](const std::string& v) { value = v; });
        settle([&] { return value.has_value(); });
        return value;
    }
    int countLines(const std::string& text) const
    {
        const std::string log = Debug::getBuffer();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }
    fs::path serverSolution(const std::string& name) const { return server->dir() / "content" / "PC" / "lesson001" / name; }
    fs::path localSolution(const std::string& name) const { return dir / "storage" / "lesson001" / name; }
    SolutionPlayer& solution() const { return *dynamic_cast<SolutionPlayer*>(lesson->getSolutionPlayer()); }

    std::shared_ptr<lessonkit::FakeNaviModel> naviModel = std::make_shared<lessonkit::FakeNaviModel>();
    std::shared_ptr<ProblemNavi> navi;
    std::shared_ptr<QuestionLecture> lecture = std::make_shared<QuestionLecture>();
    // Set before SetUp: the lesson screen gets the real lecture player instead.
    std::shared_ptr<LecturePlayer> realLecture;
    std::shared_ptr<lessonkit::FakePSPlayer> ps = std::make_shared<lessonkit::FakePSPlayer>();
    std::shared_ptr<LessonView> lesson;
    int gradeSaves = 0;
    int submits = 0;
};

} // namespace

// Whether the keypad opens by itself at a lecture question follows the
// device and the student's last choice; only a typed question gets a keypad
// or an icon, and a Roman-numeral question gets the letter page.
TEST_F(LessonNavigationRoadTest, aLectureQuestionOpensTheKeypadOrTheIconAsTheDeviceAndTheStudentsChoiceSay)
{
    enum Choice { NONE, OPENED, CLOSED };
    struct Case {
        const char* what;
        bool desktop;
        Choice choice;
        const char* type;
        bool keypad;
        bool icon;
        bool alpha;
    } cases[] = {
        {"touch screen, never touched", false, NONE, "TXT_NINPUT_BUTTON", true, false, false},
        {"touch screen, closed once", false, CLOSED, "TXT_NINPUT_BUTTON", false, true, false},
        {"touch screen, a choice question", false, NONE, "MC_NCHOICE", false, false, false},
        {"touch screen, Roman numerals", false, NONE, "TXT_NINPUT_ROMAN_BUTTON", true, false, true},
        {"no touch screen, never opened", true, NONE, "TXT_NINPUT_BUTTON", false, true, false},
        {"no touch screen, opened once", true, OPENED, "TXT_NINPUT_BUTTON", true, false, false},
        {"no touch screen, a choice question", true, NONE, "MC_NCHOICE", false, false, false},
    };
    const bool desktop = Config::DESKTOP_VERSION;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        popups()->removeSmallKeyboard();
        popups()->showKeyboardIcon(false);
        Config::DESKTOP_VERSION = c.desktop;
        SoftKeyboardSource::setUserOpenedLessonKeypad(c.choice == OPENED);
        SoftKeyboardSource::setUserClosedLessonKeypad(c.choice == CLOSED);
        SoftKeyboardSource::clear();
        Debug::clearBuffer();
        atLectureQuestion(c.type);
        EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::LECTURE_PROBLEM);
        EXPECT_EQ(countLines(LessonNavigationRoad::LECTURE_DETECTED_LOG), 1);
        EXPECT_EQ(popups()->isSmallKeyboardActive(), c.keypad);
        EXPECT_EQ(iconShown(), c.icon);
        if (c.keypad) {
            ASSERT_NE(popups()->popupKeyboardSmall(), nullptr);
            EXPECT_EQ(popups()->popupKeyboardSmall()->alphaPageShown(), c.alpha);
            EXPECT_EQ(popups()->popupKeyboardSmall()->getCurrentTextField(), lecture->field)
                << "the keypad types into the question's current input";
        }
    }
    Config::DESKTOP_VERSION = desktop;
}

// The student answers a lecture question: the verdict's response audio
// loads on the lecture player (the right one for a right or a wrong answer),
// the keypad goes, and at the audio's end the lecture plays on. When the
// question is left the keypad and the icon go too.
TEST_F(LessonNavigationRoadTest, aLectureAnswerPlaysItsResponseAudioAndTheLectureResumes)
{
    struct Case {
        bool correct;
        const char* audio;
    } cases[] = {{true, "loadSound lesson001/audio/QV.PC.L001.CO.03.mp3"},
                 {false, "loadSound lesson001/audio/QV.PC.L001.WR.03.mp3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.correct ? "right" : "wrong");
        lecture->calls.clear();
        lecture->resumed = 0;
        atLectureQuestion("TXT_NINPUT_BUTTON", "3");
        ASSERT_TRUE(popups()->isSmallKeyboardActive());
        // The question grades the answer and asks the view manager for its audio.
        LectureUtility::playSoundResponse(c.correct);
        EXPECT_NE(std::find(lecture->calls.begin(), lecture->calls.end(), c.audio), lecture->calls.end())
            << ::testing::PrintToString(lecture->calls);
        EXPECT_FALSE(popups()->isSmallKeyboardActive());
        EXPECT_EQ(lecture->resumed, 0) << "the lecture waits for the response";
        lecture->dispatch(std::string(E::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO), true);
        EXPECT_EQ(lecture->resumed, 1);
    }

    // A question left without an answer: the keypad and the icon go.
    atLectureQuestion("TXT_NINPUT_BUTTON");
    ASSERT_TRUE(popups()->isSmallKeyboardActive());
    lecture->dispatch(std::string(E::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE), true);
    EXPECT_FALSE(popups()->isSmallKeyboardActive());
}

// The student closes the keypad at a typed lecture question: the icon comes
// back in its place, the choice is stored under the student's name, and
// the next question shows only the icon. Tapping the icon opens it again
// and stores that.
TEST_F(LessonNavigationRoadTest, closingTheKeypadIsRememberedAndTheIconOpensItAgain)
{
    Config::DESKTOP_VERSION = false;
    atLectureQuestion("TXT_NINPUT_BUTTON");
    ASSERT_TRUE(popups()->isSmallKeyboardActive());
    // The keypad's Close key.
    auto close = popups()->popupKeyboardSmall()->asset()->childAs<platform::Container>("keyCloseNum");
    ASSERT_NE(close, nullptr);
    tap(*close);
    EXPECT_TRUE(SoftKeyboardSource::userClosedLessonKeypad());
    EXPECT_FALSE(popups()->isSmallKeyboardActive());
    EXPECT_TRUE(iconShown()) << "the icon stands in for the keypad";
    EXPECT_EQ(storedKeypadChoice(), "CLOSED");

    lecture->dispatch(std::string(E::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE), true);
    atLectureQuestion("TXT_NINPUT_BUTTON", "2");
    EXPECT_FALSE(popups()->isSmallKeyboardActive());
    EXPECT_TRUE(iconShown());

    ASSERT_TRUE(popups()->keyboardIcon());
    tap(*popups()->keyboardIcon());
    EXPECT_TRUE(popups()->isSmallKeyboardActive());
    EXPECT_TRUE(SoftKeyboardSource::userOpenedLessonKeypad());
    EXPECT_EQ(storedKeypadChoice(), "OPEN");
}

// The lecture's end asks whether to start the assignment; OK selects the
// first unanswered problem.
TEST_F(LessonNavigationRoadTest, theLecturesEndAsksToStartAndOkSelectsTheFirstUnansweredProblem)
{
    navi->getProblemData()->getCurrentProblem(); // the list is built
    naviModel->lesson->gradeData->setLectureViewed(true);
    navi->refreshData(LECTURE);
    lesson->changeProblem();
    lecture->dispatch(std::string(E::EVENT_VIEW_LESSON_LECTURE_ENDED), true);
    ASSERT_TRUE(popups()->showingPopup());
    EXPECT_EQ(messageText(), std::string(UIMessages::DIALOG_LESSON_LECTURE_ENDED));
    EXPECT_EQ(selected(), LECTURE);
    tapMessageButton();
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_EQ(selected(), PRACTICE_A);

    // The lesson popup's start button leads to the problems as well.
    navi->refreshData(LECTURE);
    lesson->changeProblem();
    view()->dispatch(std::string(E::EVENT_VIEW_POPUP_START_ASSIGNMENT));
    EXPECT_EQ(selected(), PRACTICE_A);
}

// The keyboard icon on a typed problem opens the problem's keypad and the
// choice is stored; on an answered problem it opens nothing.
TEST_F(LessonNavigationRoadTest, theKeyboardIconOnAProblemOpensItsKeypadUnlessTheProblemIsAnswered)
{
    atProblem(PRACTICE_A);
    // The answer box takes the focus: the problem asks for the keypad.
    auto box = PSUtility::boxTextField(navi->currentUserInput(), 1);
    ASSERT_NE(box, nullptr);
    shell->input().setFocus(nullptr);
    shell->input().setFocus(box.get());
    ASSERT_TRUE(navi->getIsKeyboardQuestion());
    popups()->removeSmallKeyboard();
    SoftKeyboardSource::source = std::string(SoftKeyboardSource::LESSON_SCREEN);
    view()->dispatch(std::string(E::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON));
    EXPECT_TRUE(popups()->isSmallKeyboardActive());
    ASSERT_NE(popups()->popupKeyboardSmall(), nullptr);
    EXPECT_FALSE(popups()->popupKeyboardSmall()->alphaPageShown()) << "numbers for a number problem";
    EXPECT_TRUE(SoftKeyboardSource::userOpenedLessonKeypad());
    EXPECT_EQ(storedKeypadChoice(), "OPEN");

    popups()->removeSmallKeyboard();
    navi->getProblemData()->updateCurrentProblem(true, true);
    navi->refreshData(PRACTICE_A);
    view()->dispatch(std::string(E::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON));
    EXPECT_FALSE(popups()->isSmallKeyboardActive()) << "an answered problem takes no keys";
}

// The arrows, tapped on the lesson chrome, move to the next unanswered
// problem after (or before) the current one and wrap at the ends.
TEST_F(LessonNavigationRoadTest, theArrowsMoveToTheNextUnansweredProblemAndWrap)
{
    // Practice B and problem 2 are done.
    auto list = navi->getProblemData();
    for (int index : {PRACTICE_B, PROBLEM_1 + 1}) {
        list->setSelectedIndexForGrid(index);
        list->updateCurrentProblem(true, true);
    }
    struct Case {
        int from;
        bool next;
        int to;
    } cases[] = {
        {PRACTICE_A, true, PROBLEM_1},   // over the answered practice B
        {PROBLEM_1, true, PROBLEM_3},    // over the answered problem 2
        {PROBLEM_3, true, PRACTICE_A},   // past the last one: back to the first
        {PROBLEM_3, false, PROBLEM_1},   // back over problem 2
        {PRACTICE_A, false, PROBLEM_3},  // before the first: the last
    };
    auto ui = lesson->lessonViewUI();
    ASSERT_TRUE(ui && ui->nextBtn() && ui->previousBtn());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
        navi->refreshData(c.from);
        lesson->changeProblem();
        tap(c.next ? *ui->nextBtn() : *ui->previousBtn());
        EXPECT_EQ(selected(), c.to);
    }
}

// Giving up: the navigator records the problem as answered wrong without a
// try and asks for the grade to be saved.
TEST_F(LessonNavigationRoadTest, seeingTheAnswerRecordsAGiveUpWithoutATry)
{
    atProblem(PROBLEM_1);
    ASSERT_TRUE(panelShown());
    screenSends(E::EVENT_VIEW_LESSON_SEE_ANSWER);
    auto current = navi->getProblemData()->getCurrentProblem();
    EXPECT_EQ(current->field_problems, ProblemData::PROB_WRONG);
    EXPECT_LE(current->field_attempts, 0);
    EXPECT_EQ(gradeSaves, 1);
    EXPECT_FALSE(panelShown()) << "the input panel is taken away";
}

// A solution missing on the device is fetched once from the content host
// into the lesson's folder and played, with no message.
TEST_F(LessonNavigationRoadTest, aMissingSolutionIsFetchedFromTheHostAndPlays)
{
    const std::string name = "QV.PC.L001.P01.swf";
    ASSERT_TRUE(fs::exists(serverSolution(name)));
    ASSERT_FALSE(fs::exists(localSolution(name)));
    atProblem(PROBLEM_1);
    screenSends(E::EVENT_VIEW_LESSON_WATCH_SOLUTION);
    EXPECT_TRUE(lesson->session().card().isMoviePlayerView());
    EXPECT_TRUE(lesson->usingSolutionPlayer());
    EXPECT_TRUE(lesson->getCreateMainUIAfterRemove()) << "the panel is rebuilt when the problem comes back";
    EXPECT_NE(naviModel->lesson->gradeData->solutions.find('V'), std::string::npos) << "the solution view is marked";
    ASSERT_TRUE(settle([&] { return solution().mainMovie() != nullptr || popups()->showingPopup(); }, 20000, 5))
        << Debug::getBuffer().substr(0, 4000);
    EXPECT_FALSE(popups()->showingPopup()) << messageText();
    ASSERT_TRUE(fs::exists(localSolution(name))) << Debug::getBuffer().substr(0, 3000);
    EXPECT_EQ(fs::file_size(localSolution(name)), fs::file_size(serverSolution(name)));
    EXPECT_EQ(countLines("repairing the missing solution"), 1);
}

// A solution the host does not have either: the message, and after its OK
// the answer card's menu again. A fetched file that still does not play is
// not fetched a second time.
TEST_F(LessonNavigationRoadTest, aSolutionNoHostHasEndsInTheMessageAndTheMenuAgain)
{
    struct Case {
        const char* what;
        int index;
        std::string name;
        bool onHost;   // the host has a file under the name
        int fetched;   // lines of a download started
    } cases[] = {
        {"not on the host", PROBLEM_1 + 1, "QV.PC.L001.P02.swf", false, 1},
        {"on the host but no movie", PROBLEM_3, "QV.PC.L001.P03.swf", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::clearBuffer();
        if (c.onHost) {
            std::ofstream(serverSolution(c.name), std::ios::binary | std::ios::trunc) << "not a movie";
        } else {
            std::error_code ec;
            fs::rename(serverSolution(c.name), serverSolution(c.name + ".away"), ec);
        }
        atProblem(c.index);
        screenSends(E::EVENT_VIEW_LESSON_WATCH_SOLUTION);
        ASSERT_TRUE(settle([&] { return popups()->showingPopup(); }, 20000, 5)) << Debug::getBuffer().substr(0, 4000);
        EXPECT_EQ(messageText(), std::string(LessonNavigationRoad::MISSING_SOLUTION_TEXT));
        EXPECT_EQ(countLines("repairing the missing solution"), c.fetched);
        EXPECT_EQ(fs::exists(localSolution(c.name)), c.onHost);
        tapMessageButton();
        EXPECT_FALSE(popups()->showingPopup());
        EXPECT_TRUE(lesson->session().card().isMenuView()) << "the answer menu again";
        lesson->session().card().release();
        std::error_code ec;
        if (!c.onHost)
            fs::rename(serverSolution(c.name + ".away"), serverSolution(c.name), ec);
    }
}

// Back closes the lesson: the players' movies go, the screen is disposed,
// the loading animation covers it until the grade synchronisation answers,
// then it is popped and the screen below is active again.
TEST_F(LessonNavigationRoadTest, backClosesTheLessonAfterTheSynchronisation)
{
    bool disposed = false;
    lesson->addEventListener(std::string(E::EVENT_VIEW_LESSON_DISPOSE), [&](platform::Event&) { disposed = true; });
    atProblem(PROBLEM_1);
    controller()->lessonRun().returningFromLessonCongrats = true;
    auto ui = lesson->lessonViewUI();
    ASSERT_TRUE(ui && ui->backBtn());
    const int screens = view()->getViewNavigator().length();
    tap(*ui->backBtn());
    tapRefused(*ui->backBtn()); // a second Back while the first waits: the screen takes no press
    EXPECT_TRUE(disposed);
    EXPECT_NE(std::find(ps->calls.begin(), ps->calls.end(), "unloadMovie"), ps->calls.end());
    EXPECT_NE(std::find(lecture->calls.begin(), lecture->calls.end(), "unloadMovie"), lecture->calls.end());
    EXPECT_FALSE(controller()->lessonRun().returningFromLessonCongrats);
    ASSERT_TRUE(settle([&] { return !view()->isLessonView(); }, LessonNavigationRoad::SYNC_WAIT_MS + 1000, 10))
        << Debug::getBuffer().substr(0, 4000);
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_EQ(countLines("did not answer in time"), 0) << "the synchronisation answered";
    EXPECT_NE(view()->getActiveView(), nullptr) << "the screen below is active again";
    pass(LessonNavigationRoad::SELECTOR_REFRESH_DELAY_MS + 100);
    EXPECT_EQ(view()->getViewNavigator().length(), screens - 1) << "only the lesson screen went";

    // Another tap with no lesson screen active does nothing.
    view()->dispatch(std::string(E::EVENT_VIEW_LESSON_BACK_BUTTON));
    EXPECT_FALSE(popups()->showingLoading());
}

// The wallpaper layer over a problem: the problem's panel goes and its input
// locks; closing it with the card on the problem side rebuilds the panel
// with the working answer and unlocks it; with the card on its menu side
// the panel stays away.
TEST_F(LessonNavigationRoadTest, theWallpaperLayerTakesTheProblemAwayAndPutsItBack)
{
    for (bool menuSide : {false, true}) {
        SCOPED_TRACE(menuSide ? "menu side" : "problem side");
        atProblem(PRACTICE_A);
        lesson->session().card().hide();
        if (menuSide)
            lesson->session().card().swapView();
        ASSERT_TRUE(panelShown());
        auto box = PSUtility::boxTextField(navi->currentUserInput(), 1);
        ASSERT_NE(box, nullptr);
        box->setText("7");
        screenSends(E::EVENT_VIEW_LESSON_SHOW_WALLPAPER);
        EXPECT_TRUE(lesson->layer("wallpaperViewContainer").visible());
        EXPECT_FALSE(panelShown());
        // The chooser is open on its layer; its header's Back closes it.
        auto& layer = lesson->layer("wallpaperViewContainer");
        ASSERT_EQ(layer.numChildren(), 1) << "the chooser is open";
        auto chooser = lesson->wallpaperChooser();
        ASSERT_NE(chooser, nullptr);
        // What its header's Back sends (the page is built from the course's wallpapers, which this fixture lacks).
        platform::Event back(std::string(E::EVENT_VIEW_BACK), true);
        chooser->dispatchEvent(back);
        EXPECT_FALSE(lesson->layer("wallpaperViewContainer").visible());
        EXPECT_EQ(layer.numChildren(), 0) << "the chooser has gone";
        EXPECT_EQ(panelShown(), !menuSide);
        if (!menuSide) {
            EXPECT_EQ(PSUtility::boxText(navi->currentUserInput(), 1), "7") << "the working answer is back";
            auto go = navi->currentUserInput()->childByName("button1");
            ASSERT_NE(go, nullptr);
            tap(*go);
            EXPECT_EQ(submits, 1) << "the input is unlocked: the answer submits";
        }
        lesson->session().card().release();
    }
}

// The players' seams that wait for the lesson screen reach the open one: the
// problem-set player's watermarks are the notecard's, its input panel the
// navigator's, and a lecture's tutorial is placed against the content layer.
TEST_F(LessonNavigationRoadTest, thePlayersSeamsReachTheOpenLessonScreen)
{
    atProblem(PRACTICE_A);
    auto* host = PSPlayer::host.get();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(lesson->notepad(), nullptr);
    host->setWatermark(true);
    EXPECT_EQ(lesson->notepad()->visibleWatermark(), 1);
    EXPECT_EQ(host->visibleWatermark(), 1);
    host->setWatermark(false);
    EXPECT_EQ(host->visibleWatermark(), 0);
    host->hideWatermark();
    EXPECT_EQ(lesson->notepad()->visibleWatermark(), 2);
    ASSERT_NE(navi->currentUserInput(), nullptr);
    EXPECT_EQ(host->problemInputPanel(), navi->currentUserInput().get());

    auto* questions = LecturePlayer::questions.get();
    ASSERT_NE(questions, nullptr);
    const auto& content = lesson->layer("contentContainer");
    ASSERT_TRUE(content.x() != 0 || content.y() != 0) << "the screen has laid its content out";
    EXPECT_EQ(questions->contentContainerPosition(), std::make_pair(content.x(), content.y()));
}

namespace {

// Lesson 1's questions; its lectures' classes are LEC1_User<n>.
class LessonOneQuestions : public LectureQuestions {
public:
    std::string lectureSpecificPrefix() const override { return "LEC1_"; }
};

// The sample lecture in the real lecture player, its movie and sounds
// downloaded into the lesson's folder as the lesson download leaves them.
class RealLectureTest : public LessonNavigationRoadTest {
protected:
    void SetUp() override
    {
        realLecture = std::make_shared<LecturePlayer>();
        LessonNavigationRoadTest::SetUp();
        const fs::path from = server->dir() / "content" / "PC" / "lesson001";
        const fs::path to = dir / "storage" / "lesson001";
        fs::create_directories(to / "audio");
        fs::copy_file(from / "QV.PC.L001.N.swf", to / "QV.PC.L001.N.swf");
        for (const auto& entry : fs::directory_iterator(from / "audio"))
            fs::copy_file(entry.path(), to / "audio" / entry.path().filename());
        LecturePlayer::questions.fill(std::make_shared<LessonOneQuestions>());
        const auto& unit = courseserver::SampleCourse::description().lessons.at(0);
        LectureUtility::configLookup().fill(std::make_shared<LookupFn>([unit](const std::string& key) -> std::optional<LecProbConfig> {
            for (const auto& q : unit.questions)
                if (key == "LP" + std::to_string(q.pnum)) {
                    LecProbConfig c;
                    c.pnum = q.pnum;
                    c.name = q.type;
                    c.answer = q.answer.size() == 1 ? q.answer[0] : Json(q.answer).dump();
                    return c;
                }
            return std::nullopt;
        }));
    }
    void TearDown() override
    {
        if (realLecture)
            realLecture->unloadMovie();
        LectureUtility::configLookup().fill(nullptr);
        LecturePlayer::questions.fill(std::make_shared<LectureQuestions>());
        LessonNavigationRoadTest::TearDown();
        realLecture.reset();
    }
    IMainMovie* movie() const { return realLecture->mainMovie(); }

    platform::SoundSystem sounds{loop};
};

} // namespace

// The sample lecture stops at its questions; the keypad opens for the typed
// one; a right answer brings the right response, a wrong choice the wrong
// one, both from the lesson's audio folder, and at its end the lecture
// plays on to the next question.
TEST_F(RealLectureTest, theSampleLecturesQuestionsGetTheirResponsesAndTheLecturePlaysOn)
{
    const auto& unit = courseserver::SampleCourse::description().lessons.at(0);
    ASSERT_GE(unit.questions.size(), 2u);
    navi->refreshData(LECTURE);
    lesson->changeProblem();
    ASSERT_TRUE(lesson->usingLecturePlayer());
    // What the lesson's start road does with the load request.
    lesson->loadLessonLectureQuiz(LessonInfo(1, "lesson", "Lesson 1"));
    auto stoppedAt = [&](const std::string& label) {
        return settle([&] { return movie() && movie()->currentFrameLabel() == label && !movie()->isPlaying(); },
                      60000, 20);
    };

    // LP1, typed: the right answer.
    ASSERT_TRUE(stoppedAt("LP1")) << Debug::getBuffer().substr(0, 3000);
    EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::LECTURE_PROBLEM);
    EXPECT_TRUE(popups()->isSmallKeyboardActive()) << "a touch screen opens the keypad by itself";
    for (char ch : unit.questions.at(0).answer.at(0)) {
        shell->input().keyDown(0, static_cast<char32_t>(ch));
        shell->input().keyUp(0, static_cast<char32_t>(ch));
    }
    ASSERT_EQ(LectureUtility::responseCount(), 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    EXPECT_NE(Debug::getBuffer().find("loading SOUND source:lesson001/audio/QV.PC.L001.CO.01.mp3"),
              std::string::npos);
    EXPECT_FALSE(popups()->isSmallKeyboardActive()) << "the keypad goes with the answer";
    ASSERT_TRUE(settle([&] { return movie()->isPlaying(); }, 10000, 20)) << "the lecture plays on";

    // LP2, a choice: a wrong one.
    ASSERT_TRUE(stoppedAt("LP2")) << Debug::getBuffer().substr(0, 3000);
    EXPECT_FALSE(popups()->isSmallKeyboardActive()) << "a choice takes no keypad";
    auto clip = realLecture->getUserInput();
    ASSERT_TRUE(clip);
    std::shared_ptr<platform::DisplayItem> wrong;
    for (const auto& option : LectureUtility::getMCOptionsList(*clip))
        if (option->name() != unit.questions.at(1).answer.at(0))
            wrong = option;
    ASSERT_TRUE(wrong);
    tap(*wrong);
    ASSERT_EQ(LectureUtility::responseCount(), 2);
    EXPECT_FALSE(LectureUtility::isQuestionCorrect());
    EXPECT_NE(Debug::getBuffer().find("loading SOUND source:lesson001/audio/QV.PC.L001.WR.02.mp3"),
              std::string::npos);
    ASSERT_TRUE(settle([&] { return movie()->isPlaying(); }, 10000, 20)) << "the lecture plays on";
}
