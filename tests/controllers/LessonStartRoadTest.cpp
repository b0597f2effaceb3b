// The lesson screen's start road: where a freshly opened lesson starts, the
// load progress text, and the one-file repair of a missing problem sound.

#include "ControllerKit.h"
#include "constants/QVEvents.h"
#include "controllers/LessonPlayersRoad.h"
#include "controllers/LessonStartRoad.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "platform/text/TextBox.h"
#include "popups/DialogBox.h"
#include "popups/PopupDialog.h"
#include "views/LessonView.h"

namespace qv {
namespace {

// Lesson 12 (two practice problems, three graded ones) or test 3 (three problems).
std::shared_ptr<LessonGrade> makeLesson(bool quiz)
{
    auto config = std::make_shared<LessonInfoConfig>();
    config->isQuiz = quiz;
    if (quiz)
        config->qnum = 3;
    else
        config->lnum = 12;
    // A lesson's grid is the lecture plus 2 practice and 3 graded problems, indices 0 to 5; a quiz
    // has no lecture or practice, so its indices are 0 to 2.
    config->praxprobs = quiz ? 0 : 2;
    config->lssnprobs = 3;
    config->problemcount = quiz ? 3 : 0;
    config->lti = quiz ? "QV.PC.Q03" : "QV.PC.L012";
    config->hints = quiz ? "HHH" : "HH HHH";
    config->prax2Chances = std::vector<bool>(quiz ? 0 : 2, false);
    config->prob2Chances = std::vector<bool>(40, false);
    auto grade = std::make_shared<Grade>();
    grade->copyFieldsFromLessonConfig(*config);
    grade->createEmptyLessonData(config->praxprobs);
    return std::make_shared<LessonGrade>("", "", LessonInfo(quiz ? 3 : 12, quiz ? "quiz" : "lesson", "L"), grade,
                                         config);
}

// Feeds ProblemNavi one fixed lesson without an application. The test sets the lesson before use;
// problem configs and clips come back null and log messages are dropped, so the choice of the
// start rests on the grade data.
struct OneLesson : IProblemNaviModel {
    std::shared_ptr<LessonGrade> lesson;
    std::shared_ptr<LessonGrade> activeLessonGrade() override { return lesson; }
    std::string lessonSpecificPrefix() override { return "L12_"; }
    const PSProbConfig* problemConfig(const std::string&) override { return nullptr; }
    void sendLog(const std::string&, const std::string&) override {}
    std::shared_ptr<platform::Clip> createClip(const std::string&) override { return nullptr; }
};

TEST(LessonStartChoice, whereAFreshlyOpenedLessonStarts)
{
    struct Case {
        const char* name;
        bool quiz;
        bool lectureViewed;
        std::vector<int> answered; // grid indices answered right before the start
        int expected;              // the selected grid index
    };
    // Lesson: 0 lecture, 1-2 practice A-B, 3-5 problems 1-3. Test: 0-2 problems 1-3.
    const std::vector<Case> cases = {
        {"lecture never viewed, even with tries", false, false, {1, 3}, 0},
        {"lecture viewed, no try at all", false, true, {}, 0},
        {"lecture viewed and a try: where the next arrow leads", false, true, {1}, 2},
        {"next arrow skips answered problems", false, true, {1, 2, 3}, 4},
        {"everything answered: the first practice problem", false, true, {1, 2, 3, 4, 5}, 1},
        {"a test starts at its next unanswered problem", true, false, {0}, 1},
        {"a test with all answered stays on its first problem", true, false, {0, 1, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
        auto model = std::make_shared<OneLesson>();
        model->lesson = makeLesson(c.quiz);
        model->lesson->gradeData->setLectureViewed(c.lectureViewed);
        // ProblemNavi::model is static and so outlives a case: it is filled before the navigator
        // reads the lesson through it and emptied at the end of the loop body, before the next
        // case brings its own model.
        ProblemNavi::model.fill(model);
        auto screen = std::make_shared<LessonView>();
        const auto& navi = screen->session().navigator();
        for (int index : c.answered) {
            // Moves the navigator to the grid index, then records a try on the problem there. With
            // {1, 2, 3} this answers practice A and B and problem 1, so the start must come out at
            // 4.
            navi->refreshData(index);
            ASSERT_TRUE(navi->getProblemData()->updateCurrentProblem(true, false));
        }
        navi->refreshData();
        auto list = navi->getProblemData();
        ASSERT_NE(list, nullptr);
        // Answering moved the navigator about; selecting 0 gives each case the same starting
        // point, so the index checked below is the work of startLesson.
        list->setSelectedIndexForGrid(0);
        screen->initializeData(model->lesson);
        // One counter takes both ways a start can end, the screen's grid change event and the
        // callback. Going neither way would leave 0 and going both ways would give 2; a start that
        // stays on index 0 must still count 1.
        int changes = 0;
        screen->addEventListener(std::string(QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_CHANGE),
                                 [&](platform::Event&) { ++changes; });
        LessonStartRoad::startLesson(*screen, *list, c.quiz, [&](bool bonus) {
            EXPECT_FALSE(bonus);
            ++changes;
        });
        EXPECT_EQ(list->getSelectedIndexForGrid(), c.expected);
        EXPECT_EQ(changes, 1) << "every start ends in exactly one grid change";
        ProblemNavi::model.fill(nullptr);
    }
}

TEST(LessonStartChoice, loadProgressIsRoundedUp)
{
    // A begun percent counts as a whole one: 992 of 1000 is 99.2 and shows 100%, 101 of 1000 is
    // 10.1 and shows 11%. A total of 0 cannot be divided by and has to give 0%.
    EXPECT_EQ(LessonStartRoad::progressText(992, 1000), "100%");
    EXPECT_EQ(LessonStartRoad::progressPercent(992, 1000), 100);
    EXPECT_EQ(LessonStartRoad::progressText(101, 1000), "11%");
    EXPECT_EQ(LessonStartRoad::progressText(0, 0), "0%") << "nothing known yet is no progress";
}

// The repair of a problem sound that failed to load, with the application
// around it; the downloads are recorded and answered by the test.
class LessonAudioRepairTest : public controllertest::AppFixture {
protected:
    // A recorded download stays pending until the test calls done or error, which lets it choose
    // the outcome and the moment.
    struct Fetch {
        std::string address, path;
        std::function<void()> done, error;
    };
    std::vector<Fetch> fetches;

    LessonPlayersRoad& players()
    {
        auto* r = controller()->road<LessonPlayersRoad>();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    void SetUp() override
    {
        AppFixture::SetUp();
        startApp();
        // A fatal assertion inside startApp returns from that helper alone, so SetUp has to ask
        // for it before going on.
        ASSERT_FALSE(HasFatalFailure());
        // The start-up road runs to its end first: its own messages come and go.
        settle([&] { return selectorNames().has_value() && !popups()->showingLoading(); }, 120000, 10);
        // A condition that is never true makes settle run its full span, which lets late start-up
        // messages appear before the popup is removed.
        settle([] { return false; }, 2000, 10);
        popups()->removePopup();
        // Set after start-up has settled, so fetches[0] is the first download of the repair under
        // test.
        players().setFetch([this](const std::string& a, const std::string& p, std::function<void()> d,
                               std::function<void()> e) { fetches.push_back({a, p, std::move(d), std::move(e)}); });
        model()->getGradeData()->setActiveLessonGrade(makeLesson(false));
        // The lesson screen the view manager keeps, which holds the session.
        lesson = std::make_shared<LessonView>();
        view()->setGlobalLessonView(lesson);
        // Index 4 is problem 2, since 0 is the lecture, 1 and 2 are practice and 3 is problem 1;
        // the expected file names end in 02 for this reason.
        navi()->refreshData(4); // problem 2
    }
    void TearDown() override
    {
        lesson.reset();
        AppFixture::TearDown();
    }
    const std::shared_ptr<ProblemNavi>& navi() const { return lesson->session().navigator(); }
    std::shared_ptr<LessonView> lesson;
    void soundFailed() { view()->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_PS_AUDIO)); }
    // Null when no popup is shown, when the popup is of another type or when it has no box. The
    // pointer does not keep the box alive, so ask again after the loop has run.
    DialogBox* dialog() const
    {
        auto* window = dynamic_cast<PopupDialog*>(popups()->popupWindow().get());
        return window && window->getBox() ? window->getBox().get() : nullptr;
    }
};

TEST_F(LessonAudioRepairTest, theMissingSoundIsFetchedOnceAndTheHintSoundThenTheNormalOne)
{
    soundFailed();
    ASSERT_EQ(fetches.size(), 1u) << "one failure, one download";
    EXPECT_EQ(fetches[0].path, "lesson012/audio/QV.PC.L012.P02.mp3");
    EXPECT_EQ(fetches[0].address, Config::getContentPath(false) + "lesson012/audio/QV.PC.L012.P02.mp3");
    EXPECT_NE(Debug::getBuffer().find("MISSING ASSET|" + fetches[0].address), std::string::npos)
        << "the missing file is logged under its address";

    // The hint sound was the one asked for: it is the one fetched, and after
    // it the next request is for the problem's own sound again.
    controller()->lessonRun().useAlternateSoundType = true;
    // The first download is still unanswered here, and the new failure starts another one all the
    // same. The flag turns the P in the name into an H, and done() clears it, so the third request
    // asks for P02 again.
    soundFailed();
    ASSERT_EQ(fetches.size(), 2u);
    EXPECT_EQ(fetches[1].path, "lesson012/audio/QV.PC.L012.H02.mp3");
    fetches[1].done();
    EXPECT_FALSE(controller()->lessonRun().useAlternateSoundType);
    soundFailed();
    ASSERT_EQ(fetches.size(), 3u);
    EXPECT_EQ(fetches[2].path, "lesson012/audio/QV.PC.L012.P02.mp3");
    EXPECT_EQ(popups()->popupWindow(), nullptr) << "a repair that works shows nothing";
}

TEST_F(LessonAudioRepairTest, aSoundTheHostLacksGivesCodeA1AndOkOnlyRemovesIt)
{
    soundFailed();
    ASSERT_EQ(fetches.size(), 1u);
    fetches[0].error();
    ASSERT_TRUE(settle([&] { return dialog() != nullptr; }));
    auto* box = dialog();
    ASSERT_TRUE(box->messageField());
    EXPECT_NE(box->messageField()->text().find("Sorry, that sound file is not available."), std::string::npos);
    ASSERT_TRUE(box->errorField());
    EXPECT_NE(box->errorField()->text().find("A1"), std::string::npos) << box->errorField()->text();
    EXPECT_EQ(box->btn2, nullptr) << "one button";
    ASSERT_NE(box->btn1, nullptr);
    const int selected = navi()->getProblemData()->getSelectedIndexForGrid();
    settle([] { return false; }, 1000);
    ASSERT_NE(dialog(), nullptr) << "the dialog stays until OK; now: " << (popups()->popupWindow() ? "another popup" : "none")
                                 << "\n" << Debug::getBuffer().substr(Debug::getBuffer().size() > 3000 ? Debug::getBuffer().size() - 3000 : 0);
    // The dialog is looked up again instead of using box, which was taken before the loop ran. The
    // wait after the tap gives a second download time to show up before the count is checked.
    tap(*dialog()->btn1);
    settle([] { return false; }, 1000);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(fetches.size(), 1u) << "OK fetches nothing again";
    EXPECT_EQ(navi()->getProblemData()->getSelectedIndexForGrid(), selected)
        << "the lesson stays where it is";
}

} // namespace
} // namespace qv
