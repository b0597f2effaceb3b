// The lesson screen on the sample course: lesson 1's problem-set movie comes
// from the course server's content over loopback into the real problem-set
// player; the lesson screen opens on its first problem, the arrows move
// between problems, a typed and a chosen answer submit, a wrong first answer
// gets the second chance, a second wrong one and a give-up show the answer,
// and the notecard turns. The controller's part is played by a small script
// that answers the screen's events in the controller's order. Manual clock,
// SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "SampleContent.h"
#include "SampleCourse.h"
#include "SampleServer.h"
#include "components/FauxTextInputs.h"
#include "components/movieplayer/IPSPlayerHost.h"
#include "components/movieplayer/PSPlayer.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "VoiceRecorder.h"
#include "lectures/LecturesModule.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/PSProbConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/valueobjects/HintSoundVO.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/media/SoundSystem.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "problemtypes/PSUtility.h"
#include "utils/SFX.h"
#include "views/LessonView.h"
#include "views/screens/components/lesson/LessonProblemNavigation.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/UI/LessonUI.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "testing/LayoutCheck.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

fs::path repository()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return root ? fs::path(root) : fs::current_path();
}

// Lesson 1 as the course tables give it to the navigator.
class SampleLessonModel : public IProblemNaviModel {
public:
    std::shared_ptr<LessonGrade> lesson;
    std::map<std::string, PSProbConfig> configs;

    SampleLessonModel()
    {
        const auto& unit = courseserver::SampleCourse::description().lessons.at(0);
        auto add = [this](const std::string& label, const courseserver::SampleProblem& p) {
            std::string choices = courseserver::SampleCourse::escapedParts(p.choices);
            configs.emplace(label, PSProbConfig(p.pnum, p.type,
                                                choices.empty() ? std::nullopt : std::optional<std::string>(choices),
                                                courseserver::SampleCourse::escapedParts(p.answer)));
        };
        for (const auto& p : unit.practice)
            add("practice" + std::string(1, static_cast<char>('A' + p.pnum - 1)), p);
        for (const auto& p : unit.problems)
            add("problem" + std::to_string(p.pnum), p);
        auto config = std::make_shared<LessonInfoConfig>();
        config->lnum = 1;
        config->praxprobs = static_cast<int>(unit.practice.size());
        config->lssnprobs = static_cast<int>(unit.problems.size());
        config->lti = unit.lti();
        config->hints = std::string(unit.practice.size(), 'H') + " " + std::string(unit.problems.size(), 'H');
        // Typed problems allow a second try, choices do not (as the course tables say).
        std::vector<bool> prax, prob(40, false);
        for (const auto& p : unit.practice)
            prax.push_back(p.type.rfind("MC", 0) != 0);
        for (const auto& p : unit.problems)
            prob[static_cast<size_t>(p.pnum - 1)] = p.type.rfind("MC", 0) != 0;
        config->prax2Chances = prax;
        config->prob2Chances = prob;
        auto grade = std::make_shared<Grade>();
        grade->copyFieldsFromLessonConfig(*config);
        grade->createEmptyLessonData(config->praxprobs);
        grade->setLectureViewed(true);
        lesson = std::make_shared<LessonGrade>("", "", LessonInfo(1, "lesson", "Lesson 1"), grade, config);
    }
    std::shared_ptr<LessonGrade> activeLessonGrade() override { return lesson; }
    std::string lessonSpecificPrefix() override { return "L1_"; }
    const PSProbConfig* problemConfig(const std::string& label) override
    {
        auto it = configs.find(label);
        return it == configs.end() ? nullptr : &it->second;
    }
    void sendLog(const std::string&, const std::string&) override {}
    std::shared_ptr<platform::Clip> createClip(const std::string& className) override
    {
        return platform::ClassLibrary::instance().createAs<platform::Clip>(className);
    }
};

// The problem-set player's names follow the navigator's selection; its
// watermarks are the notecard's.
class NavigatorHost : public IPSPlayerHost {
public:
    LessonView* view = nullptr;
    std::string frameLabel() const override
    {
        const Json item = view->session().navigator()->getSelectedPSGridItem();
        return item.value("framelabel", std::string());
    }
    std::string frameLabelNumber() const override { return view->session().navigator()->currentFrameLabel(); }
    std::string lessonSpecificPrefix() const override { return "L1_"; }
    void setWatermark(bool correct) override
    {
        if (view && view->notepad())
            view->notepad()->setWatermark(correct);
    }
    void hideWatermark() override
    {
        if (view && view->notepad())
            view->notepad()->hideWatermark();
    }
    int visibleWatermark() const override { return view && view->notepad() ? view->notepad()->visibleWatermark() : 2; }
    platform::DisplayItem* problemInputPanel() const override
    {
        return view->session().navigator()->currentUserInput().get();
    }
};

class ServerPaths : public ILessonContentPaths {
public:
    std::string url;
    std::string movieFile(const LessonInfo&, bool lecture) override
    {
        return url + "/content/PC/lesson001/QV.PC.L001" + (lecture ? ".N.swf" : ".swf");
    }
    std::string audioFolder(const LessonInfo&) override { return "audio/"; }
    std::string problemAudioFile(const LessonInfo&, bool) override { return "P01.mp3"; }
    std::string lectureAudioFile(const LessonInfo&) override { return "CO.01.mp3"; }
};

struct LessonScreen : ::testing::Test {
    static void SetUpTestSuite()
    {
        server = new qv::testing::SampleServer("qv-lesson-screen");
        courseserver::SampleContent::write(server->dir() / "content");
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    static inline qv::testing::SampleServer* server = nullptr;

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    platform::SoundSystem sounds{loop};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    fs::path dir = fs::temp_directory_path() / ("qv-lesson-screen-" + std::to_string(::getpid()));
    std::shared_ptr<SampleLessonModel> model = std::make_shared<SampleLessonModel>();
    std::shared_ptr<NavigatorHost> host = std::make_shared<NavigatorHost>();
    std::shared_ptr<ServerPaths> paths = std::make_shared<ServerPaths>();
    std::shared_ptr<LessonView> view;
    std::shared_ptr<ProblemNavi> navi;
    std::vector<std::string> events;
    std::vector<std::string> voices;
    platform::ListenerScope script;
    bool pendingStart = false;

    void SetUp() override
    {
        loop.setFrameRate(24);
        platform::Tweener::reset();
        Config::COURSE_ID = "PC";
        Config::COURSE_NUMBER = 9;
        fs::create_directories(dir / "storage");
        fs::create_directories(dir / "cache");
        platform::Storage::setInstance(std::make_shared<platform::Storage>(
            platform::StorageFolders{repository() / "package", dir / "storage", dir / "cache"}));
        static bool clipsLoaded = false;
        if (!clipsLoaded) {
            ASSERT_FALSE(platform::ApplicationClips::load(repository() / "package", platform::ClassLibrary::instance()));
            clipsLoaded = true;
        }
        QVModel::APP_DOMAIN = &platform::ClassLibrary::instance();
        LecturesModule::registerWith();
        PSPlayer::host.fill(host);
        ProblemNavi::model.fill(model);
        paths->url = server->url();
        LessonView::paths.fill(paths);
        SFX::soundLookup().fill(std::make_shared<lessonkit::VoiceRecorder>(voices, "the voices are not needed here"));

        view = std::make_shared<LessonView>();
        navi = view->session().navigator();
        host->view = view.get();
        view->initializePlayers(false);
        view->initializeView();
        view->initializeData(model->lesson);
        stage->addChild(view);
        stage->tick();
        writeScript();
    }
    void TearDown() override
    {
        script.clear();
        if (auto* ps = view->getProblemSetPlayer())
            ps->unloadMovie();
        view->dispose();
        stage->removeChildren();
        view.reset();
        navi.reset();
        ProblemNavi::model.fill(nullptr);
        LessonView::paths.fill(nullptr);
        PSPlayer::host.fill(nullptr);
        PSUtility::setProblemData(nullptr);
        PSUtility::fauxTextInputs().reset();
        SFX::soundLookup().fill(nullptr);
        QVModel::APP_DOMAIN = nullptr;
        platform::Storage::setInstance(nullptr);
        platform::Tweener::reset();
        Config::COURSE_NUMBER = -1;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    const std::optional<LessonInfo>& entry() const { return model->lesson->getLessonInfo(); }
    IPSPlayer& ps() const { return *view->getProblemSetPlayer(); }
    Notepad& card() const { return *view->notepad(); }

    // The controller's answers, in its order.
    void writeScript()
    {
        auto on = [this](platform::EventDispatcher& source, std::string_view name, std::function<void()> answer) {
            script.listen(source, std::string(name), [this, n = std::string(name), answer](platform::Event&) {
                events.push_back(n);
                answer();
            });
        };
        on(*stage, QVEvents::EVENT_VIEW_LESSON_LOAD_PS_LECTURE_QUIZ, [this] { view->loadLessonLectureQuiz(*entry()); });
        on(*stage, QVEvents::EVENT_VIEW_PS_PLAYER_LOAD_LESSON, [this] {
            ps().startAfterLoad();
            navi->updateMainMC(&ps());
            const Json item = navi->getSelectedPSGridItem();
            const std::string label = item.value("framelabel", std::string());
            navi->setCurrentFrameLabel(label.starts_with("practice") ? label.substr(8) : label.substr(7));
            // The start waits for the next frame, which builds the label's children.
            pendingStart = true;
        });
        on(*navi, QVEvents::EVENT_VIEW_PROBNAV_STARTED,
           [this] { navi->setProblemClassObject(navi->createProblemClass(navi->getProblemType())); });
        on(*navi, QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT, [this] {
            if (card().isAnimating())
                return;
            navi->removeSubmitHandlers();
            // The save succeeds.
            auto lesson = model->lesson;
            lesson->currentUserAnswer = lesson->preparedUserAnswer;
            navi->getProblemData()->updateCurrentAnswer(lesson->currentUserAnswer);
            lesson->preparedUserAnswer.clear();
            navi->processSubmitAnswer(entry());
        });
        on(*navi, QVEvents::EVENT_VIEW_PROBNAV_ANSWER_PROCESSED, [this] {
            navi->refreshData(navi->getProblemData()->getSelectedIndexForGrid());
            navi->processSubmitAnswerDisplay(entry());
        });
        on(*navi, QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_PROCESSED, [this] { showAnswerSide(); });
        on(*stage, QVEvents::EVENT_VIEW_LESSON_SEE_ANSWER, [this] { navi->showAnswer(entry()); });
        on(*navi, QVEvents::EVENT_VIEW_PROBNAV_SAVE_GRADE, [this] {
            navi->refreshData(navi->getProblemData()->getSelectedIndexForGrid());
            showAnswerSide(false);
        });
        on(*stage, QVEvents::EVENT_VIEW_LESSON_FLIP_BUTTON, [this] {
            // Back to the problem side: the player shows the problem again.
            if (card().isCardFront())
                ps().unhide();
        });
        on(*stage, QVEvents::EVENT_VIEW_LESSON_NAV_CHANGE, [this] {
            const int index = view->getNavigationView()->selectedIndex();
            view->processCloseNavigation();
            view->stopCurrentQuestion();
            navi->getProblemData()->setSelectedIndexForGrid(index);
            view->changeProblem();
        });
        on(*stage, QVEvents::EVENT_VIEW_LESSON_NEXT_BUTTON, [this] { view->processNextButton(); });
        on(*stage, QVEvents::EVENT_VIEW_LESSON_PREV_BUTTON, [this] { view->processPrevButton(); });
        on(*stage, QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_CHANGE, [this] {
            view->stopCurrentQuestion();
            view->changeProblem();
        });
    }
    // The answer side: the navigator fills the display, the card turns.
    void showAnswerSide(bool flip = true)
    {
        auto current = navi->getProblemData()->getCurrentProblem();
        const bool secondTry = current->field_problems == ProblemData::PROB_INCOMPLETE;
        card().answerContainer()->setVisible(true);
        if (flip) {
            navi->prepareCorrectAnswer(card().answerContainer());
            card().feedbackSetup(secondTry, false);
            ps().hide(true);
            card().enableFlip();
            card().flipNotepad();
        } else {
            card().feedbackSetup(false, false);
        }
        card().enableFeedback(true);
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            loop.advance(42);
            stage->tick();
            if (pendingStart) {
                pendingStart = false;
                navi->start(&ps(), [this] { return card().isAnimating(); });
            }
        }
    }
    size_t count(std::string_view name) const { return std::count(events.begin(), events.end(), std::string(name)); }
    static platform::Point centreOf(const platform::DisplayItem& item)
    {
        const auto r = item.bounds(item.root());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void tap(const platform::DisplayItem* item)
    {
        ASSERT_NE(item, nullptr);
        input.tap(centreOf(*item));
        stage->tick();
    }
    void openOn(int index)
    {
        navi->refreshData(index);
        view->changeProblem();
        ASSERT_TRUE(loop.runUntil([&] { return pendingStart; }, 20000)) << ::testing::PrintToString(events);
        frames(2);
        ASSERT_EQ(count(QVEvents::EVENT_VIEW_PROBNAV_STARTED), 1u);
    }
    void waitForStart(size_t starts)
    {
        for (int i = 0; i < 100 && count(QVEvents::EVENT_VIEW_PROBNAV_STARTED) < starts; ++i)
            frames(1);
        ASSERT_GE(count(QVEvents::EVENT_VIEW_PROBNAV_STARTED), starts) << ::testing::PrintToString(events);
        frames(20);
    }
    std::shared_ptr<platform::Clip> panel() const { return navi->currentUserInput(); }
    void type(const std::string& text)
    {
        ASSERT_NE(PSUtility::fauxTextInputs(), nullptr) << "the panel's boxes take keys";
        for (char c : text)
            PSUtility::fauxTextInputs()->processKeyChar(std::string(1, c));
    }
    void submit()
    {
        tap(panel()->childByName("button1").get());
        frames(40); // the card turns
    }
    std::string boxText(int n = 1) const { return PSUtility::boxText(panel(), n); }
    std::shared_ptr<ProblemData> current() const { return navi->getProblemData()->getCurrentProblem(); }
    void screenshot(const char* name)
    {
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << name;
        const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
        if (!out)
            return;
        stage->tick();
        auto pixels = platform::PixelBuffer::create(960, 550, false);
        platform::Renderer renderer;
        renderer.render(*stage, *pixels, {});
        std::string error;
        EXPECT_TRUE(pixels->writePng((fs::path(out) / "docs" / name).string(), &error)) << error;
    }
};

// Indices of lesson 1: 0 lecture, 1 to 3 practice A to C, 4 to 8 problems 1 to 5.
constexpr int PRACTICE_A = 1;
constexpr int PROBLEM_1 = 4;
constexpr int PROBLEM_4 = 7;

TEST_F(LessonScreen, theSampleLessonOpensOnItsFirstProblemAndTakesATypedAnswer)
{
    openOn(PRACTICE_A);
    EXPECT_TRUE(view->usingProblemSetPlayer());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(ps().getMainMC()->currentLabel(), "practiceA");
    EXPECT_NE(panel()->childByName("textBox1"), nullptr) << "the lesson's own panel L1_UserA";
    EXPECT_EQ(panel()->parent(), &ps().userInputHolder());
    screenshot("lesson-problem.png");

    // A hint is available: the chrome's hint button comes in.
    view->showHintButton(std::vector<bool>{true}, {HintSoundVO("Chime", "chime")}, false, false);
    EXPECT_TRUE(view->lessonViewUI()->hintButtonShown());
    screenshot("lesson-hint-button.png");
    view->hideHintButton();

    type("7");
    EXPECT_EQ(boxText(), "7");
    submit();
    EXPECT_EQ(current()->field_problems, "C");
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_PROCESSED), 1u);
    EXPECT_FALSE(card().isCardFront()) << "the card shows the outcome";
    ASSERT_FALSE(voices.empty());
    EXPECT_TRUE(voices.back().starts_with("correct")) << voices.back();
    auto yours = card().answerContainer()->childAs<platform::TextBox>("content2");
    ASSERT_NE(yours, nullptr);
    screenshot("lesson-notecard-back.png");
}

// A choice problem ends with its own destructor (once the lecture's question
// of the same name shared it).
TEST_F(LessonScreen, aChosenAnswerSubmits)
{
    // Problem 4 asks even or odd; "even" is the first option.
    openOn(PROBLEM_4);
    auto even = panel()->childByName("option1");
    ASSERT_NE(even, nullptr) << "the choice panel L1_User4";
    tap(even.get());
    if (count(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT) == 0)
        tap(panel()->childByName("button1").get());
    frames(40);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT), 1u);
    EXPECT_FALSE(model->lesson->currentUserAnswer.empty());
    EXPECT_EQ(current()->field_problems, "C");
}

TEST_F(LessonScreen, theArrowsMoveToTheProblemsToWork)
{
    openOn(PROBLEM_1);
    type("15");
    submit();
    ASSERT_EQ(current()->field_problems, "C");
    card().showCardFront();
    frames(40);
    ps().unhide();
    const size_t starts = count(QVEvents::EVENT_VIEW_PROBNAV_STARTED);
    waitForStart(starts + 1);
    // Next from problem 1: problem 2 is unanswered.
    tap(view->lessonViewUI()->nextBtn().get());
    waitForStart(starts + 2);
    EXPECT_EQ(navi->getProblemData()->getSelectedIndexForGrid(), PROBLEM_1 + 1);
    EXPECT_EQ(ps().getMainMC()->currentLabel(), "problem2");
    // Previous from problem 2: problem 1 is answered, practice C is not.
    tap(view->lessonViewUI()->previousBtn().get());
    waitForStart(starts + 3);
    EXPECT_EQ(navi->getProblemData()->getSelectedIndexForGrid(), PROBLEM_1 - 1);
    EXPECT_EQ(ps().getMainMC()->currentLabel(), "practiceC");
    EXPECT_NE(panel()->childByName("textBox2"), nullptr) << "the two boxes of the point";

    // The grid: problem 1 shows right; a tap on problem 3 goes there.
    view->processShowNavigation(model->lesson);
    frames(2);
    auto* grid = view->getNavigationView();
    ASSERT_NE(grid, nullptr);
    screenshot("lesson-problem-grid.png");
    tap(grid->slot(5).get()); // slots: practice A to C, then problems 1 to 5
    EXPECT_EQ(view->getNavigationView(), nullptr) << "the grid closes";
    waitForStart(starts + 4);
    EXPECT_EQ(navi->getProblemData()->getSelectedIndexForGrid(), PROBLEM_1 + 2);
    EXPECT_EQ(ps().getMainMC()->currentLabel(), "problem3");
}

// Wrong, Try Again, wrong again: the second chance and then the answer; a
// give-up on the next problem shows the answer too.
TEST_F(LessonScreen, aWrongAnswerGetsASecondChanceAndThenTheAnswerShows)
{
    openOn(PROBLEM_1);
    type("14");
    submit();
    EXPECT_EQ(current()->field_problems, "I");
    EXPECT_EQ(navi->getSwapViewMode(), "PROMPT_SECOND_CHANCE");
    ASSERT_TRUE(card().tryAgainButton()->visible());
    EXPECT_TRUE(voices.back().starts_with("wrong1")) << voices.back();

    // Try Again turns the card; the problem starts again, its boxes empty.
    const size_t starts = count(QVEvents::EVENT_VIEW_PROBNAV_STARTED);
    tap(card().tryAgainButton().get());
    waitForStart(starts + 1);
    EXPECT_TRUE(card().isCardFront());
    EXPECT_EQ(boxText(), "");
    type("16");
    submit();
    EXPECT_EQ(current()->field_problems, "X");
    EXPECT_EQ(current()->field_attempts, 2);
    EXPECT_TRUE(voices.back().starts_with("wrong2")) << "no try is left: " << voices.back();
    auto correct = card().answerContainer()->childAs<platform::TextBox>("correctAnswer");
    ASSERT_NE(correct, nullptr);
    EXPECT_NE(correct->text().find("15"), std::string::npos) << correct->text();

    // Problem 2: one wrong try, then the student gives up from the card.
    card().showCardFront();
    frames(40);
    const size_t before = count(QVEvents::EVENT_VIEW_PROBNAV_STARTED);
    tap(view->lessonViewUI()->nextBtn().get());
    waitForStart(before + 1);
    ASSERT_EQ(navi->getProblemData()->getSelectedIndexForGrid(), PROBLEM_1 + 1);
    type("1");
    PSUtility::fauxTextInputs()->manualSelect(1);
    type("2");
    submit();
    ASSERT_EQ(current()->field_problems, "I");
    ASSERT_TRUE(card().solutionButton()->visible());
    tap(card().solutionButton().get()); // "See the Answer"
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_PROBNAV_SAVE_GRADE), 1u);
    EXPECT_TRUE(navi->getDoneWrong());
    EXPECT_EQ(current()->field_problems, "X");
    EXPECT_EQ(current()->field_attempts, 1) << "a give-up counts no try";
    EXPECT_NE(correct->text().find("3"), std::string::npos) << correct->text();
    screenshot("lesson-answer-shown.png");
    auto record = navi->getUpdatedGrade();
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->field_problems, "C") << "a given-up problem is never recorded right";
}

} // namespace
