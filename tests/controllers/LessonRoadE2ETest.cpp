// Ann's lesson, the program against the course server on loopback on a
// device set up before, driven through the input layer on the manual clock:
// she signs in, opens the lesson book and lesson 1 by taps; the lesson screen
// opens on the lecture (never viewed); through the problem grid she works
// problems: one right, one wrong then right on the second chance, one given
// up. Each answer is on the device and on the server with the server's grade.
//
// The steps that other roads serve (the arrows, the card's try-again and
// see-the-answer, the grid button) are each one fixture helper that calls
// the screen's own step, so they can become taps once those roads exist.

#include <sqlite3.h>

#include "ControllerKit.h"
#include "SampleContent.h"
#include "components/movieplayer/IPSPlayer.h"
#include "constants/QVEvents.h"
#include "controllers/LessonStartRoad.h"
#include "controllers/ProblemNavi.h"
#include "controllers/StudentHomeRoad.h"
#include "model/data/LessonGrade.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/media/SoundSystem.h"
#include "popups/DialogBox.h"
#include "popups/PopupDialog.h"
#include "platform/shell/HeadlessHost.h"
#include "problemtypes/PSUtility.h"
#include "components/FauxTextInputs.h"
#include "components/unscroller/Unscroller.h"
#include "views/LessonView.h"
#include "views/UserMainMenuView.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "views/screens/StudentLoginPasswordForm.h"
#include "views/screens/components/lesson/LessonProblemNavigation.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "views/screens/lessonSelector/LessonSelectView.h"
#include "views/screens/lessonSelector/LessonSelectorPage.h"
#include "views/screens/lessonSelector/LessonSelectorScreen.h"
#include "views/screens/lessonSelector/LessonsSelector.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string rows(const fs::path& file, const std::string& text)
{
    std::string out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(
            db, text.c_str(),
            [](void* p, int n, char** v, char**) {
                auto& s = *static_cast<std::string*>(p);
                s += (s.empty() ? "" : ";") + std::string(n && v[0] ? v[0] : "NULL");
                return 0;
            },
            &out, nullptr);
    }
    sqlite3_close(db);
    return out;
}

// Lesson 1's grid: 0 lecture, 1 to 3 practice A to C, 4 to 8 problems 1 to 5.
constexpr int PRACTICE_A = 1;
constexpr int PROBLEM_1 = 4;
constexpr int PROBLEM_2 = 5;

class LessonRoadE2E : public controllertest::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        const char* root = std::getenv("QV_SOURCE_DIR");
        for (const auto& entry : fs::directory_iterator(std::string(root ? root : ".") + "/package/clips")) {
            if (entry.path().extension() == ".json") {
                ASSERT_EQ(qv::testing::loadPackageClips(entry.path().filename().string()), "") << entry.path();
            }
        }
        server = std::make_unique<qv::testing::SampleServer>("qv-lesson-road", serverOptions());
        courseserver::SampleContent::write(server->dir() / "content");
        sounds = std::make_unique<platform::SoundSystem>(loop);
        prepareDevice();
    }
    virtual courseserver::ServerOptions serverOptions() const { return {}; }

    void TearDown() override
    {
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        if (auto screen = lessonScreen())
            if (auto* ps = screen->getProblemSetPlayer())
                ps->unloadMovie();
        app.reset();
        ProblemNavi::destroyInstance();
        AppFixture::TearDown();
        sounds.reset();
        server.reset();
    }

    // The device as the first run and the lesson downloads leave it.
    void prepareDevice()
    {
        controllertest::useServer(server->url());
        auto m = std::make_unique<QVModel>();
        ASSERT_NO_FATAL_FAILURE(setUpDevice(*m));
        ASSERT_NO_FATAL_FAILURE(closeDevice(m));
        // The content tree as the host serves it: the screen plays it from
        // the course folder, the book checks the lesson folder.
        courseserver::SampleContent::write(dir / "storage");
        fs::create_directories(dir / "storage" / "lesson001");
        fs::copy(dir / "storage" / "PC" / "lesson001", dir / "storage" / "lesson001",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    void pass(int64_t ms) { settle([] { return false; }, ms, 10); }

    void startToSelector()
    {
        startApp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(settle([&] { return selectorNames().has_value() && !popups()->showingLoading(); }, 120000, 10))
            << "last step " << controller()->startupStep();
        pass(600);
    }
    void signInAsAnn()
    {
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        auto selector = login()->getStudentLoginScreen();
        ASSERT_TRUE(selector && selector->picker());
        auto tag = selector->picker()->clip()->childByName("nametag1");
        ASSERT_NE(tag, nullptr);
        tap(*tag);
        pass(600);
        ASSERT_NE(login()->getStudentLoginPasswordForm(), nullptr);
        for (char c : std::string("apple")) {
            shell->input().keyDown(c, static_cast<char32_t>(c));
            shell->input().keyUp(c, static_cast<char32_t>(c));
        }
        shell->input().keyDown(platform::KeyCodes::ENTER);
        shell->input().keyUp(platform::KeyCodes::ENTER);
        loop.pump();
        std::shared_ptr<UserMainMenuView> home;
        ASSERT_TRUE(settle(
            [&] {
                home = view()->getMainMenuView();
                return home && home->getScreenMainMenu() && home->getScreenMainMenu()->studentData();
            },
            30000, 10));
        pass(700);
    }
    // Home, the Lessons tile, the book's page button of lesson 1.
    void openLessonOneFromTheBook()
    {
        auto home = view()->getMainMenuView();
        ASSERT_NE(home, nullptr);
        tap(*home->getScreenMainMenu()->part("btnLesson"));
        pass(StudentHomeRoad::OPEN_DELAY_MS + 100);
        bookPushedByTheLessonSelection();
        std::shared_ptr<LessonSelectView> page;
        ASSERT_TRUE(settle(
            [&] {
                page = view()->activeViewAs<LessonSelectView>();
                auto screen = page ? page->getScreenLessonSelector() : nullptr;
                return screen && screen->book() && screen->book()->hasData();
            },
            30000, 10))
            << tail();
        pass(1500);
        auto* book = page->getScreenLessonSelector()->book();
        LessonSelectorPage* one = nullptr;
        for (LessonSelectorPage* p : {&book->leftPage(), &book->rightPage()})
            if (p->getInfo() && p->getInfo()->getLessonInfo() && p->getInfo()->getLessonInfo()->id == 1)
                one = p;
        ASSERT_NE(one, nullptr) << "lesson 1 is on the opening spread (page " << book->page() << ")";
        ASSERT_NE(one->part("button"), nullptr);
        tap(*one->part("button"));
        ASSERT_TRUE(settle([&] { return lessonScreen() && lessonScreen()->currentPlayer(); }, 30000, 10))
            << "active " << view()->getViewID() << " page " << book->page() << " selected "
            << (book->getSelectedLesson() && book->getSelectedLesson()->getLessonInfo()
                    ? book->getSelectedLesson()->getLessonInfo()->id
                    : 0u)
            << " popup " << (popups()->popupWindow() ? "yes" : "no") << "\n"
            << Debug::getBuffer().substr(0, 3000);
        pass(500);
    }

    static std::string tail()
    {
        const std::string& text = Debug::getBuffer();
        return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }
    std::shared_ptr<LessonView> lessonScreen() const
    {
        return view() ? view()->activeViewAs<LessonView>() : nullptr;
    }
    const std::shared_ptr<ProblemNavi>& navi() const { return ProblemNavi::getInstance(); }
    Notepad& card() const { return *lessonScreen()->notepad(); }
    std::shared_ptr<ProblemData> current() const { return navi()->getProblemData()->getCurrentProblem(); }
    int selected() const { return navi()->getProblemData()->getSelectedIndexForGrid(); }
    std::shared_ptr<platform::Clip> panel() const { return navi()->currentUserInput(); }

    // A problem shown and its panel built.
    void waitForProblem(int index)
    {
        ASSERT_TRUE(settle([&] { return selected() == index && panel() && navi()->getProblemClass(); }, 30000, 10))
            << "selected " << selected() << " ps " << lessonScreen()->usingProblemSetPlayer() << " panel "
            << (panel() != nullptr) << "\n"
            << Debug::getBuffer().substr(0, 6000);
        pass(500);
    }

    // ---- Steps of other roads, by the screen's own step
    // The lesson selection's answer to the Lessons tile: the book pushed.
    void bookPushedByTheLessonSelection()
    {
        if (!view()->activeViewAs<LessonSelectView>())
            view()->addView<LessonSelectView>();
    }
    // The control panel's grid button.
    void openGrid()
    {
        lessonScreen()->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_SHOW_NAV));
        pass(200);
    }
    // The card's Try Again: the card turns back and the player shows the problem again.
    void tryAgain()
    {
        card().showCardFront();
        pass(500);
        lessonScreen()->getProblemSetPlayer()->unhide();
    }
    // The card's See the Answer.
    void seeTheAnswer()
    {
        navi()->showAnswer(model()->getGradeData()->activeLessonGrade()->getLessonInfo());
        pass(500);
    }

    void chooseInGrid(int slot)
    {
        openGrid();
        auto* grid = lessonScreen()->getNavigationView();
        ASSERT_NE(grid, nullptr) << "the grid opens";
        ASSERT_NE(grid->slot(slot), nullptr);
        tap(*grid->slot(slot));
    }
    void type(const std::string& text)
    {
        ASSERT_NE(PSUtility::fauxTextInputs, nullptr) << "the panel's boxes take keys";
        for (char c : text)
            PSUtility::fauxTextInputs->processKeyChar(std::string(1, c));
    }
    void submit()
    {
        auto go = panel()->childByName("button1");
        ASSERT_NE(go, nullptr);
        tap(*go);
        // Local save, the server's ruling, the grade write, the card's turn.
        ASSERT_TRUE(settle([&] { return !card().isCardFront() && !card().isAnimating(); }, 30000, 10))
            << tail();
        pass(300);
    }

    std::string onServer(const std::string& problem) const
    {
        return rows(server->dir() / "server.db",
                    "SELECT answer || ':' || correct || ':' || trynumber FROM answer WHERE sub_id = 201 AND problem = '" +
                        problem + "' ORDER BY id");
    }
    std::string localGrade() const
    {
        return rows(dir / "storage" / "qv_PC.db", "SELECT problems FROM lssngrade WHERE lti = 'QV.PC.L001'");
    }
    void screenshot(const std::string& file)
    {
        pass(500);
        auto pixels = platform::HeadlessHost::renderStage(shell->stage());
        ASSERT_NE(pixels, nullptr);
        if (const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS")) {
            std::string error;
            EXPECT_TRUE(pixels->writePng((fs::path(out) / "docs" / file).string(), &error)) << error;
        }
    }
    // Ann in lesson 1, its screen open from the book.
    void annInLessonOne()
    {
        ASSERT_NO_FATAL_FAILURE(startToSelector());
        ASSERT_NO_FATAL_FAILURE(signInAsAnn());
        ASSERT_NO_FATAL_FAILURE(openLessonOneFromTheBook());
    }

    std::unique_ptr<qv::testing::SampleServer> server;
    std::unique_ptr<platform::SoundSystem> sounds;
};

TEST_F(LessonRoadE2E, annOpensLessonOneAndHerAnswersReachTheDeviceAndTheServer)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    auto screen = lessonScreen();
    EXPECT_EQ(view()->getGlobalLessonView(), std::static_pointer_cast<QVScreenView>(screen));
    EXPECT_TRUE(screen->usingLecturePlayer()) << "the lecture first: it was never viewed";
    EXPECT_EQ(selected(), 0);
    screenshot("lesson-opened.png");
    // A second after the lecture started its view is recorded and the
    // lecture is marked viewed on the device.
    pass(LessonStartRoad::LECTURE_VIEW_DELAY_MS + 500);
    EXPECT_EQ(rows(dir / "storage" / "qv_PC.db", "SELECT vl FROM lssngrade WHERE lti = 'QV.PC.L001'"), "1");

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
    PSUtility::fauxTextInputs->manualSelect(1);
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


// The grid over a problem greys the screen and locks the input; closing it
// gives both back. Asking for a lesson while one is open replaces it: only
// one lesson screen is ever on the stack.
TEST_F(LessonRoadE2E, theGridFreezesTheProblemAndANewLessonReplacesTheOldScreen)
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
    lessonScreen()->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_CLOSE_NAV));
    pass(300);
    EXPECT_EQ(lessonScreen()->getNavigationView(), nullptr);
    EXPECT_TRUE(view()->isEnabled());
    ASSERT_NE(panel()->parent(), nullptr) << "the input comes back";
    type("15");
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C") << "the input takes an answer again";

    const int before = view()->getViewNavigator().length();
    auto old = lessonScreen();
    ASSERT_TRUE(ControllerRoads::lessonScreen().get()->startLessonView());
    ASSERT_TRUE(settle([&] { return lessonScreen() && lessonScreen() != old && lessonScreen()->currentPlayer(); },
                       30000, 10));
    EXPECT_EQ(view()->getViewNavigator().length(), before);
    EXPECT_EQ(view()->getGlobalLessonView(), std::static_pointer_cast<QVScreenView>(lessonScreen()));
}


// The server refuses answers: the answer stays on the device, the dialog
// shows Code-A5_2, and its OK gives the student the problem back with her
// answer in it; nothing is graded meanwhile.
class LessonRoadRefusedE2E : public LessonRoadE2E {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions options;
        options.fail.insert("submit_student_answer");
        return options;
    }
    DialogBox* dialog() const
    {
        auto* window = dynamic_cast<PopupDialog*>(popups()->popupWindow().get());
        return window && window->getBox() ? window->getBox().get() : nullptr;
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
    EXPECT_EQ(rows(device, "SELECT problem || ':' || answer FROM answers"), "P01:15") << "kept for the next upload";
    EXPECT_EQ(onServer("P01"), "");
    EXPECT_EQ(current()->field_problems, "-") << "not graded while the server has not taken it";
    EXPECT_TRUE(card().isCardFront());

    ASSERT_NE(dialog()->btn1, nullptr);
    tap(*dialog()->btn1);
    pass(1000);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(PSUtility::boxText(panel(), 1), "15") << "the answer is back in its box";
    // The next try goes the same way and is never doubled on the device.
    tap(*panel()->childByName("button1"));
    ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 30000, 10));
    EXPECT_EQ(rows(device, "SELECT count(*) FROM answers"), "1")
        << rows(device, "SELECT problem || ':' || answer || ':' || trynumber || ':' || time_answered FROM answers");
}

} // namespace
} // namespace qv
