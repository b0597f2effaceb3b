#pragma once

// Ann's lesson with the whole application against the course server on
// loopback: the device set up, lesson 1 downloaded to it, the sign-in, the
// book and lesson 1 opened by taps, and the steps a test takes on the lesson
// screen. Tests of the lesson's later roads derive from LessonRoadE2E.

#include <sqlite3.h>
#include "ControllerKit.h"
#include "SqlRows.h"
#include "SampleContent.h"
#include "components/movieplayer/ILecturePlayer.h"
#include "components/movieplayer/IPSPlayer.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/LessonStartRoad.h"
#include "lectures/LectureProblem.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "controllers/StudentHomeRoad.h"
#include "model/data/LessonGrade.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Stage.h"
#include "platform/text/TextBox.h"
#include "platform/media/SoundSystem.h"
#include "popups/Alert.h"
#include "popups/DialogBox.h"
#include "popups/PopupDialog.h"
#include "platform/shell/HeadlessHost.h"
#include "problemtypes/PSUtility.h"
#include "components/FauxTextInputs.h"
#include "components/RadioButtons.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "components/unscroller/Unscroller.h"
#include "views/LessonView.h"
#include "views/UserMainMenuView.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "views/screens/StudentLoginPasswordForm.h"
#include "views/screens/SubscriptionStudentSelectForm.h"
#include "views/screens/SubscriptionsView.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "views/screens/components/lesson/ControlPanel.h"
#include "views/screens/components/lesson/LessonProblemNavigation.h"
#include "views/screens/components/lesson/UI/LessonUI.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "views/screens/lessonSelector/LessonSelectView.h"
#include "views/screens/lessonSelector/LessonSelectorPage.h"
#include "views/screens/lessonSelector/LessonSelectorScreen.h"
#include "views/screens/lessonSelector/LessonsSelector.h"
#include "model/submodels/StudentSubscriptionData.h"

namespace qv::lessonroadtest {


namespace fs = std::filesystem;

// The first column of each row, joined by ";"; a file or statement that fails fails the test.
inline std::string rows(const std::filesystem::path& file, const std::string& text)
{
    return qv::testing::sqlFirstColumn(file, text);
}

// Lesson 1's grid: 0 lecture, 1 to 3 practice A to C, 4 to 8 problems 1 to 5.
constexpr int PRACTICE_A = 1;
constexpr int PROBLEM_1 = 4;
constexpr int PROBLEM_2 = 5;

class LessonRoadE2E : public controllertest::AppFixture {
public:
    LessonRoadE2E() = default;
    // On the real clock (the benchmarks): settle and pass then wait in real time.
    explicit LessonRoadE2E(std::shared_ptr<platform::Clock> clock) : AppFixture(std::move(clock)) {}

protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadEveryPackageClip());
        server = std::make_unique<qv::testing::SampleServer>(
            "qv-lesson-road", serverOptions(), [this](const fs::path& dataDir) { prepareServerTables(dataDir); });
        writeContent(server->dir());
        sounds = std::make_unique<platform::SoundSystem>(loop);
        prepareDevice();
    }
    virtual courseserver::ServerOptions serverOptions() const { return {}; }
    // Changes to the server's course tables, made before it serves them and
    // before the device is set up from them.
    virtual void prepareServerTables(const fs::path& /*dataDir*/) const {}
    // Whether lesson 1 is downloaded before the application starts; without
    // it the book's tap downloads the lesson first.
    virtual bool lessonOneOnTheDevice() const { return true; }

    void TearDown() override
    {
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        if (auto screen = lessonScreen())
            if (auto* ps = screen->getProblemSetPlayer())
                ps->unloadMovie();
        app.reset();
        AppFixture::TearDown();
        sounds.reset();
        server.reset();
    }

    // The device as the first run and the lesson downloads leave it.
    void prepareDevice()
    {
        controllertest::useServer(server->url());
        // The content mirror (a developer's account fetches from it) is this server too.
        Config::FALLBACK_CONTENT_HOST_ROOT = server->url() + "/content";
        auto m = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        ASSERT_NO_FATAL_FAILURE(setUpDevice(*m));
        if (lessonOneOnTheDevice()) {
            ASSERT_NO_FATAL_FAILURE(downloadLesson(*m, 1));
        }
        ASSERT_NO_FATAL_FAILURE(closeDevice(m));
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
        ASSERT_NO_FATAL_FAILURE(tapNameTag(1, 600));
        // The password on the on-screen keyboard, then its Enter.
        pass(1000);
        ASSERT_NO_FATAL_FAILURE(typeOnFullKeyboard({"A", "P", "P", "L", "E", "Enter"}));
        ASSERT_NO_FATAL_FAILURE(untilStudentHome());
    }
    // The selector's name tag at that place, and the password form it opens.
    void tapNameTag(size_t at, int settleMs)
    {
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        auto selector = login()->getStudentLoginScreen();
        ASSERT_TRUE(selector && selector->picker());
        auto tag = selector->picker()->clip()->childByName("nametag" + std::to_string(at));
        ASSERT_NE(tag, nullptr);
        tap(*tag);
        pass(settleMs);
        ASSERT_NE(login()->getStudentLoginPasswordForm(), nullptr) << shownPopup() << "\n" << tail();
    }
    // Keys of the full on-screen keyboard by name; the screen checked before the first.
    void typeOnFullKeyboard(const std::vector<std::string>& keys)
    {
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr) << "the password form brings up the on-screen keyboard";
        for (size_t i = 0; i < keys.size(); ++i) {
            auto key = keyboard->asset()->childByName("key" + keys[i]);
            ASSERT_TRUE(key && key->visible()) << "key " << keys[i];
            tap(*key, i == 0);
            pass(10);
        }
    }
    // The student's home with her data, its tour closed.
    void untilStudentHome()
    {
        ASSERT_TRUE(settle(
            [&] {
                auto home = view()->getMainMenuView();
                return home && home->getScreenMainMenu() && home->getScreenMainMenu()->studentData();
            },
            30000, 10))
            << shownPopup() << "\n" << tail();
        pass(700);
        ASSERT_NO_FATAL_FAILURE(closeStudentHomeTour());
    }
    // The parent's sign-in asks first, on the set-up wizard, whether to set
    // up the account's open enrolment (the sample account's third) while
    // students of the course are on this device. Yes goes on to the set-up;
    // "Not right now" and its notice's OK leave it for later. False when no
    // question came.
    bool answerSetUpNow(bool yes, int64_t ms = 5000)
    {
        auto asked = [&] {
            return view()->getSubscriptionsView() && dialogBox() && dialogBox()->btn2 &&
                   popupText().find("Would you like to set it up now?") != std::string::npos &&
                   !popups()->showingLoading();
        };
        if (!settle(asked, ms, 10))
            return false;
        pass(800);
        tapDialogButton(yes ? 1 : 2);
        pass(800);
        if (yes)
            return true;
        if (!settle([&] { return dialogBox() && popupText().rfind("No problem.", 0) == 0; }, 2000, 10))
            return false;
        pass(800);
        tapDialogButton(1);
        pass(500);
        return true;
    }
    bool leaveTheSetUpForLater(int64_t ms = 5000) { return answerSetUpNow(false, ms); }
    // Home, the Lessons tile, the book's page button of lesson 1.
    void openLessonOneFromTheBook()
    {
        ASSERT_NO_FATAL_FAILURE(openTheBook());
        ASSERT_NO_FATAL_FAILURE(openLessonOneOnTheSpread());
    }
    // Home's Lessons tile: the lesson book with its data.
    void openTheBook()
    {
        auto home = view()->getMainMenuView();
        ASSERT_NE(home, nullptr);
        tap(*home->getScreenMainMenu()->part("btnLesson"));
        pass(StudentHomeRoad::OPEN_DELAY_MS + 100);
        ASSERT_TRUE(settle(
            [&] {
                auto* b = book();
                return b && b->hasData();
            },
            30000, 10))
            << tail();
        pass(1500);
    }
    LessonsSelector* book() const
    {
        auto page = view()->activeViewAs<LessonSelectView>();
        auto screen = page ? page->getScreenLessonSelector() : nullptr;
        return screen ? screen->book() : nullptr;
    }
    // One of the book's page buttons ("forward", "rewind"); the turn played out.
    void turnPage(const char* button)
    {
        ASSERT_NE(book()->part(button), nullptr) << button;
        tap(*book()->part(button));
        ASSERT_TRUE(settle([&] { return !book()->isTurning(); }, 10000, 10));
        pass(500);
    }
    // The page button of lesson 1 on the open spread.
    void openLessonOneOnTheSpread()
    {
        auto* book = this->book();
        ASSERT_NE(book, nullptr);
        LessonSelectorPage* one = nullptr;
        for (LessonSelectorPage* p : {&book->leftPage(), &book->rightPage()})
            if (p->getInfo() && p->getInfo()->getLessonInfo() && p->getInfo()->getLessonInfo()->id == 1)
                one = p;
        ASSERT_NE(one, nullptr) << "lesson 1 is on the open spread (page " << book->page() << ")";
        ASSERT_NE(one->part("button"), nullptr);
        tap(*one->part("button"));
        ASSERT_TRUE(settle([&] { return lessonScreen() && lessonScreen()->currentPlayer(); }, 30000, 10))
            << "active " << view()->getViewID() << " page " << book->page() << " popup "
            << (popups()->popupWindow() ? "yes" : "no") << "\n"
            << Debug::getBuffer().substr(0, 3000);
        pass(500);
    }

    // The newest lines of the debug log (it keeps the newest first).
    static std::string tail() { return Debug::getBuffer().substr(0, 4000); }
    // The shown popup's text, for the messages of failed checks.
    std::string shownPopup() const
    {
        auto window = popups()->popupWindow();
        if (auto* alert = dynamic_cast<Alert*>(window.get()))
            return "alert: " + (alert->messageField() ? alert->messageField()->text() : std::string());
        if (auto* dialog = dynamic_cast<PopupDialog*>(window.get()))
            if (auto box = dialog->getBox())
                return "dialog: " + (box->messageField() ? box->messageField()->text() : std::string());
        return window ? "a popup" : "no popup";
    }
    std::shared_ptr<LessonView> lessonScreen() const
    {
        return view() ? view()->activeViewAs<LessonView>() : nullptr;
    }
    // The navigator of the open lesson's session.
    std::shared_ptr<ProblemNavi> navi() const { return LessonSession::navigatorOf(view()); }
    Notepad& card() const { return *lessonScreen()->notepad(); }
    // Every text the card's answer side shows, in drawing order, "|" between pieces.
    std::string cardText() const
    {
        std::string out;
        std::function<void(const platform::DisplayItem&)> walk = [&](const platform::DisplayItem& item) {
            if (!item.visible())
                return;
            if (auto* t = dynamic_cast<const platform::TextBox*>(&item)) {
                if (!t->text().empty())
                    out += (out.empty() ? "" : "|") + t->text();
            }
            if (auto* c = dynamic_cast<const platform::Container*>(&item))
                for (const auto& child : c->children())
                    walk(*child);
        };
        if (auto answers = card().answerContainer())
            walk(*answers);
        return out;
    }
    // The message dialog on show, or none.
    DialogBox* dialog() const
    {
        auto* window = dynamic_cast<PopupDialog*>(popups()->popupWindow().get());
        return window && window->getBox() ? window->getBox().get() : nullptr;
    }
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

    // ---- Steps of other roads
    // The control panel's Problems button.
    void openGrid()
    {
        auto* panel = lessonScreen()->controlPanel();
        auto button = panel && panel->panelClip() ? panel->panelClip()->childByName("ProblemsButton") : nullptr;
        ASSERT_NE(button, nullptr) << "the control panel has its Problems button";
        tap(*button);
        pass(200);
    }
    // The card's Try Again: the card turns back and the player shows the problem again.
    void tryAgain()
    {
        ASSERT_FALSE(card().isCardFront()) << "the card shows the result";
        ASSERT_TRUE(card().tryAgainButton() && card().tryAgainButton()->visible()) << "a second chance is offered";
        tap(*card().tryAgainButton());
        pass(500);
    }
    // The card's See the Answer, next to Try Again after a first wrong try.
    void seeTheAnswer()
    {
        ASSERT_FALSE(card().isCardFront()) << "the card shows the result";
        auto button = card().solutionButton();
        ASSERT_TRUE(button && button->visible());
        tap(*button);
        pass(500);
    }
    // The card's Watch the Solution on a finished problem: the solution player plays it.
    void watchTheSolution()
    {
        ASSERT_FALSE(card().isCardFront()) << "the card shows the result";
        auto button = card().solutionButton();
        ASSERT_TRUE(button && button->visible());
        tap(*button);
        ASSERT_TRUE(settle([&] { return lessonScreen()->usingSolutionPlayer(); }, 10000, 10)) << tail();
        pass(500);
    }
    // The lesson chrome's next arrow.
    void nextArrow()
    {
        auto* ui = lessonScreen()->lessonViewUI();
        ASSERT_TRUE(ui && ui->nextBtn());
        tap(*ui->nextBtn());
        pass(200);
    }
    // The chrome's hint button, come in and at rest: it drops or slides in
    // over a few frames, and a tap on its way in lands beside it (above the
    // stage or on Home), as a child's would.
    void waitForHintButton()
    {
        auto atRest = [&] {
            auto* ui = lessonScreen()->lessonViewUI();
            auto button = ui ? ui->hintBtn() : nullptr;
            if (!button || !lessonScreen()->hintBtnActive() || !button->parent())
                return false;
            auto* animator = dynamic_cast<platform::Clip*>(button->parent()->parent());
            return animator && animator->visible() && animator->currentFrame() == animator->totalFrames();
        };
        ASSERT_TRUE(settle(atRest, 30000, 10)) << tail();
    }
    // The chrome's hint button, once the problem's sound has ended.
    void openHint()
    {
        ASSERT_NO_FATAL_FAILURE(waitForHintButton());
        auto* ui = lessonScreen()->lessonViewUI();
        ASSERT_TRUE(ui && ui->hintBtn());
        tap(*ui->hintBtn());
        pass(500);
    }

    // ---- The lecture
    ILecturePlayer* lecture() const { return lessonScreen()->getLecturePlayer(); }
    // The lecture stopped at a question, its clip on screen.
    void waitForLectureQuestion()
    {
        ASSERT_TRUE(settle([&] { return lecture() && lecture()->getLectureProblem() && lecture()->getUserInput(); },
                           120000, 10))
            << tail();
        pass(300);
    }
    // The lecture's next question that asks for a choice, ready for a tap.
    void waitForLectureChoice()
    {
        ASSERT_TRUE(settle(
            [&] {
                auto q = lecture()->getLectureProblem();
                return q && q->problemType == "MC_NCHOICE" && lecture()->getUserInput();
            },
            60000, 10))
            << tail();
        pass(300);
    }
    // Keys of the device's keyboard.
    void typeOnKeyboard(const std::string& text)
    {
        for (char c : text) {
            shell->input().keyDown(0, static_cast<char32_t>(c));
            shell->input().keyUp(0, static_cast<char32_t>(c));
        }
        loop.pump();
    }

    // The lesson keypad's keys, tapped one by one where they stand on screen.
    void typeOnKeypad(const std::string& text)
    {
        auto pad = popups()->popupKeyboardSmall();
        ASSERT_NE(pad, nullptr) << "the lesson keypad is up";
        for (char c : text) {
            const std::string id = c == '-' ? "Minus" : c == '.' ? "Period" : c == ',' ? "Comma" : c == '+' ? "Plus"
                                                                                                     : std::string(1, c);
            auto key = pad->asset()->childByName("key" + id);
            ASSERT_TRUE(key && key->visible()) << "key " << id;
            tap(*key);
        }
        pass(100);
    }
    // The keypad stands at its design size beside the card, on the stage,
    // and its keys share no spot with the control panel or the submit button.
    void expectKeypadInReach()
    {
        auto pad = popups()->popupKeyboardSmall();
        ASSERT_NE(pad, nullptr) << "the lesson keypad is up";
        const auto& clip = pad->asset();
        EXPECT_DOUBLE_EQ(clip->scaleX(), 1.0) << "the keypad at its design size";
        const std::vector<std::shared_ptr<platform::DisplayItem>> others = {
            panel() ? panel()->childByName("button1") : nullptr,
            lessonScreen()->controlPanel() ? lessonScreen()->controlPanel()->panelClip() : nullptr};
        for (int i = 0; i < clip->numChildren(); ++i) {
            auto key = clip->childAt(i);
            if (!key || !key->visible() || key->name().rfind("key", 0) != 0)
                continue;
            const auto k = key->bounds(key->root());
            EXPECT_GE(k.x, 0) << key->name();
            EXPECT_LE(k.x + k.width, shell->stage().stageWidth()) << key->name();
            EXPECT_LE(k.y + k.height, shell->stage().stageHeight()) << key->name();
            for (const auto& other : others) {
                if (!other)
                    continue;
                const auto o = other->bounds(other->root());
                const bool apart = k.x + k.width <= o.x || o.x + o.width <= k.x || k.y + k.height <= o.y
                                   || o.y + o.height <= k.y;
                EXPECT_TRUE(apart) << key->name() << " lies over " << other->name();
            }
        }
    }

    void chooseInGrid(int slot)
    {
        openGrid();
        auto* grid = lessonScreen()->getNavigationView();
        ASSERT_NE(grid, nullptr) << "the grid opens";
        ASSERT_NE(grid->slot(slot), nullptr);
        tap(*grid->slot(slot));
    }
    // A tap on the problem's box (from 0): the keys go there next.
    void selectBox(int index)
    {
        auto boxes = PSUtility::getFauxInputAssets();
        ASSERT_LT(static_cast<size_t>(index), boxes.size());
        tap(*boxes[static_cast<size_t>(index)]);
    }
    // The device keyboard's keys into the problem's active box.
    void type(const std::string& text)
    {
        ASSERT_NE(PSUtility::fauxTextInputs(), nullptr) << "the panel's boxes take keys";
        ASSERT_NO_FATAL_FAILURE(typeOnKeyboard(text));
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
    // Problem -> what the server holds for it, "answer:correct:try;...".
    using ServerAnswers = std::vector<std::pair<std::string, std::string>>;
    void expectOnServer(const ServerAnswers& want) const
    {
        for (const auto& [problem, answers] : want) {
            EXPECT_EQ(onServer(problem), answers) << problem;
        }
    }
    std::string localGrade() const
    {
        return rows(dir / "storage" / "qv_PC.db", "SELECT problems FROM lssngrade WHERE lti = 'QV.PC.L001'");
    }
    void screenshot(const std::string& file)
    {
        pass(500);
        checkLayout();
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

// A lesson worked through to its end by taps: the congratulation movies in
// the package, the steps that answer, choose and give up, and the
// lesson-complete choices.
class LessonWorkE2E : public LessonRoadE2E {
protected:
    void SetUp() override
    {
        LessonRoadE2E::SetUp();
        // The congratulation movies ship in the application's package.
        const char* root = std::getenv("QV_SOURCE_DIR");
        fs::copy(fs::path(root ? root : ".") / "package" / "congrats", dir / "package" / "congrats",
                 fs::copy_options::recursive);
    }
    Alert* choicesAlert() const { return dynamic_cast<Alert*>(popups()->alertPopup()); }

    void open(int slot, int index)
    {
        ASSERT_NO_FATAL_FAILURE(chooseInGrid(slot));
        ASSERT_NO_FATAL_FAILURE(waitForProblem(index));
    }
    // Each part into the problem's next box, on the lesson keypad.
    void fill(const std::vector<std::string>& parts)
    {
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                ASSERT_NO_FATAL_FAILURE(selectBox(static_cast<int>(i)));
            }
            ASSERT_NO_FATAL_FAILURE(typeOnKeypad(parts[i]));
        }
    }
    void answer(int slot, int index, const std::vector<std::string>& parts)
    {
        ASSERT_NO_FATAL_FAILURE(open(slot, index));
        ASSERT_NO_FATAL_FAILURE(fill(parts));
        ASSERT_NO_FATAL_FAILURE(submit());
    }
    // A choice problem: the given option (from 1), then Check.
    void choose(int slot, int index, size_t option)
    {
        ASSERT_NO_FATAL_FAILURE(open(slot, index));
        auto options = PSUtility::getOptionNameArray(panel());
        ASSERT_GE(options.size(), option) << "a choice problem";
        auto button = panel()->childByName(options[option - 1]);
        ASSERT_NE(button, nullptr);
        tap(*button);
        ASSERT_NO_FATAL_FAILURE(submit());
    }
    // A wrong first try, then See the Answer.
    void giveUp(int slot, int index, const std::vector<std::string>& wrong)
    {
        ASSERT_NO_FATAL_FAILURE(answer(slot, index, wrong));
        ASSERT_EQ(current()->field_problems, "I") << "a second chance is open";
        ASSERT_NO_FATAL_FAILURE(seeTheAnswer());
    }
    // Problem 5 (a time): hours, minutes and the P.M. option.
    void answerTheTimeProblem()
    {
        ASSERT_NO_FATAL_FAILURE(open(7, PROBLEM_2 + 3));
        ASSERT_NO_FATAL_FAILURE(typeOnKeypad("8"));
        ASSERT_NO_FATAL_FAILURE(selectBox(1));
        ASSERT_NO_FATAL_FAILURE(typeOnKeypad("30"));
        auto pm = panel()->childByName("inputGroup1b");
        ASSERT_NE(pm, nullptr);
        tap(*pm);
        ASSERT_NO_FATAL_FAILURE(submit());
    }
    // Picks the lesson-complete option with that label and presses OK.
    void choose(const std::string& label)
    {
        auto* alert = choicesAlert();
        ASSERT_NE(alert, nullptr);
        const auto& options = *alert->info().radioButtons;
        auto widgets = alert->radioWidgets();
        ASSERT_EQ(options.size(), widgets.size());
        bool found = false;
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i].label == label) {
                tap(*widgets[i]->clip());
                found = true;
            }
        ASSERT_TRUE(found) << label;
        pass(300);
        ASSERT_NE(alert->getSelectedRadio(), nullptr);
        ASSERT_EQ(alert->getSelectedRadio()->label, label);
        tap(*alert->buttonClips().at(0));
        pass(500);
    }
    // The alert on show when its message is that text.
    Alert* alertSaying(std::string_view message) const
    {
        auto* alert = choicesAlert();
        return alert && alert->info().message && *alert->info().message == message ? alert : nullptr;
    }
    // Lesson 1 offers its Bonus Round at its end: "Not right now", then "OK"
    // plays the congratulations instead.
    void declineTheBonusRound()
    {
        ASSERT_TRUE(settle([&] { return alertSaying(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND) != nullptr; }, 60000,
                           10))
            << tail();
        pass(500);
        tap(*alertSaying(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND)->buttonClips().at(1));
        ASSERT_TRUE(settle([&] { return alertSaying(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND_AGAIN) != nullptr; },
                           10000, 10));
        pass(500);
        tap(*alertSaying(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND_AGAIN)->buttonClips().at(1));
        pass(300);
    }
    void untilTheChoices()
    {
        ASSERT_TRUE(settle(
            [&] {
                return (choicesAlert() && choicesAlert()->info().radioButtons) ||
                       alertSaying(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND);
            },
            120000, 10))
            << tail();
        if (alertSaying(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND)) {
            ASSERT_NO_FATAL_FAILURE(declineTheBonusRound());
            ASSERT_TRUE(settle([&] { return choicesAlert() && choicesAlert()->info().radioButtons; }, 120000, 10))
                << tail();
        }
    }
};

} // namespace qv::lessonroadtest
