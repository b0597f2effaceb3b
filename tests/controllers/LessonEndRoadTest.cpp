// The end of a lesson with the whole application: the lesson screen on top of
// the book and the student home, the lesson-complete alert answered by taps,
// each choice taking its road. The report card is the test's own (a lesson
// 1 just finished, and lesson 2 open or not); the device is offline.

#include "ControllerKit.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "components/RadioButtons.h"
#include "controllers/ILessonScreenControl.h"
#include "controllers/IScreenEntry.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/MenuController.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "model/IReportCardBuilder.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/ReportCard.h"
#include "model/data/Subscription.h"
#include "model/valueobjects/LessonInfo.h"
#include "model/valueobjects/UserPreference.h"
#include "components/ui/MovieButton.h"
#include "platform/shell/HeadlessHost.h"
#include "popups/Alert.h"
#include "popups/AlertUtil.h"
#include "views/LessonView.h"
#include "views/base/QVScreenView.h"

namespace qv {
namespace {

using controllertest::AppFixture;
using E = QVEvents;

// A card ready at once: the finished lesson 1 and, when open, lesson 2.
class FixedCards : public IReportCardServices {
public:
    std::shared_ptr<ReportCard> card;
    std::unique_ptr<IReportCardBuilder> makeReportCardBuilder(bool, bool) override
    {
        struct Builder : IReportCardBuilder {
            std::shared_ptr<ReportCard> card;
            std::shared_ptr<ReportCard> launch(platform::Stage*, bool, Callback callback) override
            {
                if (callback)
                    callback(card);
                return card;
            }
            bool isDone() const override { return true; }
            void dispose() override {}
        };
        auto b = std::make_unique<Builder>();
        b->card = card;
        return b;
    }
};

// The gradebook and the Bonus Round as the lesson's road reaches them: each notes what it is handed.
struct RecordingEntry : IScreenEntry {
    std::vector<std::string> events;
    void openScreen(platform::Event& e) override { events.push_back(e.type()); }
};

// What the answer card asks of the lesson screen, noted.
struct CardScreen : ILessonScreenControl {
    std::vector<std::string> calls;
    void stopCurrentSound() override {}
    bool currentProblemIsProof() override { return false; }
    void setPopupAnswer() override {}
    bool hasCurrentPlayer() override { return true; }
    void hideCurrentPlayer() override { calls.push_back("hidePlayer"); }
    void unhideCurrentPlayer() override { calls.push_back("unhidePlayer"); }
};

struct Placeholder : QVScreenView {
    Placeholder() : QVScreenView("Placeholder") {}
};

class LessonEndRoadTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadEveryPackageClip());
    }
    void TearDown() override
    {
        if (lesson)
            lesson->dispose();
        lesson.reset();
        AppFixture::TearDown();
    }

    static std::shared_ptr<LessonGrade> entry(int n, bool complete)
    {
        auto grade = std::make_shared<Grade>();
        grade->complete = complete ? 1 : 0;
        grade->isNewLesson = !complete;
        grade->lastmod = complete ? 1 : 0;
        return std::make_shared<LessonGrade>("", "", LessonInfo(n, "lesson", "Lesson " + std::to_string(n)), grade);
    }

    // Ann has just finished lesson 1; with nextOpen lesson 2 waits for her,
    // otherwise lesson 1 was the curriculum's last.
    void lessonFinished(bool nextOpen)
    {
        startApp();
        ASSERT_FALSE(HasFatalFailure());
        // The start road runs on to its first-time splash; the lesson comes after it.
        settle([] { return false; }, 3000, 10);
        auto student = std::make_shared<StudentSubscription>();
        student->id = 11;
        student->firstname = "Ann";
        student->subscriptionId = 201;
        model()->getStudentSubscriptionData()->setLoggedInStudent(student);
        auto sub = std::make_shared<Subscription>();
        sub->id = 201;
        sub->student_id = 11;
        model()->getGradeData()->setCurrentSubscription(sub);

        finished = entry(1, true);
        std::vector<std::shared_ptr<LessonGrade>> list{std::make_shared<LessonGrade>(), finished};
        if (nextOpen)
            list.push_back(entry(2, false));
        cards->card = std::make_shared<ReportCard>();
        cards->card->setGradeList(list);
        cards->card->setLastLessonWorkedOnIndx(1);
        QVModel::services().reportCards.fill(cards);
        model()->getGradeData()->setActiveLessonGrade(finished);
        controller()->roads().links().studentGradebook = gradebook.get();
        controller()->roads().links().bonusRound = bonusRound.get();

        // The student home, the book, then the lesson on top.
        view()->addView<Placeholder>()->setName("home");
        view()->addView<Placeholder>()->setName("book");
        lesson = view()->addView<LessonView>();
        view()->setGlobalLessonView(lesson); // as the start road keeps it
        lesson->initializePlayers(false);
        lesson->initializeView();
        lesson->initializeData(finished);
        lesson->addEventListener(std::string(E::EVENT_VIEW_LESSON_DISPOSE), [this](platform::Event&) { ++disposed; });
        ASSERT_TRUE(settle([&] { return view()->getActiveView() == lesson.get(); }, 3000));
        platform::HeadlessHost host(*shell);
        host.runFrames(3); // the clips reach their first stops
        baseDepth = view()->getViewNavigator().length() - 3;
    }

    Alert* shownAlert()
    {
        settle([] { return false; }, 600, 10);
        return dynamic_cast<Alert*>(popups()->alertPopup());
    }
    std::vector<std::string> choices()
    {
        std::vector<std::string> labels;
        if (auto* alert = shownAlert(); alert && alert->info().radioButtons)
            for (const auto& option : *alert->info().radioButtons)
                labels.push_back(option.label);
        return labels;
    }
    // Picks the option with that label and presses OK.
    void choose(const std::string& label)
    {
        auto* alert = shownAlert();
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
        tap(*alert->buttonClips().at(0));
        settle([] { return false; }, 1500, 10);
    }
    void lessonEnds()
    {
        lesson->dispatch(std::string(E::EVENT_VIEW_LESSON_CONGRATS_COMPLETE));
        ASSERT_NE(shownAlert(), nullptr) << Debug::getBuffer().substr(Debug::getBuffer().size() > 3000 ? Debug::getBuffer().size() - 3000 : 0);
    }
    int depth() const { return view()->getViewNavigator().length() - baseDepth; }

    std::shared_ptr<FixedCards> cards = std::make_shared<FixedCards>();
    std::shared_ptr<RecordingEntry> gradebook = std::make_shared<RecordingEntry>();
    std::shared_ptr<RecordingEntry> bonusRound = std::make_shared<RecordingEntry>();
    std::shared_ptr<LessonGrade> finished;
    std::shared_ptr<LessonView> lesson;
    int disposed = 0;
    int baseDepth = 0;
};

const std::string NEXT = "Go to the next lesson";
const std::string GRADEBOOK = "Check your gradebook";
const std::string LOGOUT = "Log out for the day";

TEST_F(LessonEndRoadTest, theNextLessonIsOfferedOnlyWhenOneFollows)
{
    lessonFinished(true);
    lessonEnds();
    EXPECT_EQ(choices(), (std::vector<std::string>{NEXT, GRADEBOOK, LOGOUT}));
}

TEST_F(LessonEndRoadTest, afterTheLastLessonThereIsNoNextLesson)
{
    lessonFinished(false);
    lessonEnds();
    EXPECT_EQ(choices(), (std::vector<std::string>{GRADEBOOK, LOGOUT}));
}

// Offline with lesson 2 not on the device: the lesson closes and the book's
// road answers with its not-downloaded message; the closed screen stays
// until Back takes it away.
TEST_F(LessonEndRoadTest, theNextLessonGoesThroughTheBooksChecks)
{
    lessonFinished(true);
    controller()->lessonRun().returningFromLessonCongrats = true;
    lessonEnds();
    choose(NEXT);
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(controller()->lessonRun().returningFromLessonCongrats);
    auto* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->info().message.value_or(""), std::string(UIMessages::DIALOG_LESSON_OFFLINE_NOT_DOWNLOADED));
    EXPECT_EQ(view()->getActiveView(), lesson.get());
    EXPECT_FALSE(popups()->showingLoading());
}

TEST_F(LessonEndRoadTest, theGradebookLeavesTheStudentHomeUnderIt)
{
    lessonFinished(true);
    lessonEnds();
    choose(GRADEBOOK);
    EXPECT_EQ(disposed, 1);
    settle([&] { return view()->getActiveView()->name() == "home"; }, 3000);
    EXPECT_EQ(depth(), 1) << "the lesson and the book are gone";
    EXPECT_EQ(view()->getActiveView()->name(), "home");
    EXPECT_EQ(gradebook->events, (std::vector<std::string>{std::string(E::EVENT_VIEW_MMENU_GB)}));
}

TEST_F(LessonEndRoadTest, loggingOutSyncsNothingAndLeavesTheLoginScreen)
{
    lessonFinished(true);
    lessonEnds();
    choose(LOGOUT);
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(popups()->showingLoading()) << "no synchronisation";
    settle([&] { return view()->getActiveView() == view()->getLoginView().get(); }, 3000);
    EXPECT_EQ(depth(), 0);
    EXPECT_NE(view()->getLoginView(), nullptr);
    EXPECT_EQ(view()->getActiveView(), view()->getLoginView().get());
    EXPECT_TRUE(gradebook->events.empty());
}

TEST_F(LessonEndRoadTest, theCrossKeepsTheFinishedLessonOnScreen)
{
    lessonFinished(true);
    lessonEnds();
    auto* alert = shownAlert();
    ASSERT_NE(alert->cross(), nullptr);
    tap(*alert->cross());
    settle([] { return false; }, 600, 10);
    EXPECT_FALSE(popups()->isActive());
    EXPECT_EQ(disposed, 0);
    EXPECT_EQ(view()->getActiveView(), lesson.get());

    // Closing it afterwards is Back: the grades are refreshed (offline they
    // answer at once), the lesson goes and the book is shown again.
    lesson->dispatch(std::string(E::EVENT_VIEW_LESSON_COMPLETE_CLOSE));
    EXPECT_EQ(disposed, 1);
    settle([&] { return view()->getActiveView()->name() == "book"; }, 3000);
    EXPECT_EQ(view()->getActiveView()->name(), "book");
    EXPECT_EQ(depth(), 2);
    EXPECT_FALSE(popups()->showingLoading());
}

TEST_F(LessonEndRoadTest, anAcceptedBonusRoundClearsTheCongratulationsAndHandsOver)
{
    lessonFinished(true);
    lesson->layer("congratsContainer").addChild(std::make_shared<platform::Container>());
    lesson->dispatch(std::string(E::EVENT_VIEW_LESSON_COMPLETE_BONUS_ROUND));
    EXPECT_EQ(lesson->layer("congratsContainer").numChildren(), 0);
    EXPECT_EQ(bonusRound->events, (std::vector<std::string>{std::string(E::EVENT_VIEW_LESSON_COMPLETE_BONUS_ROUND)}));
    EXPECT_EQ(view()->getActiveView(), lesson.get());
}

// The flip ribbon with a solution shown on the menu side: the problem comes
// back before the card turns to its player side.
TEST_F(LessonEndRoadTest, theFlipPutsTheProblemBackBeforeTheSwap)
{
    lessonFinished(true);
    CardScreen screen;
    auto& card = lesson->session().card();
    card.init(screen);
    card.currentView = MenuController::MENU_VIEW;
    lesson->watchSolution();
    ASSERT_TRUE(lesson->usingSolutionPlayer());
    lesson->dispatch(std::string(E::EVENT_VIEW_LESSON_FLIP_BUTTON));
    EXPECT_TRUE(lesson->usingProblemSetPlayer());
    EXPECT_FALSE(card.isMenuView()) << "the player side shows again";
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"unhidePlayer"}));
}

// A confirmed proof answer turns the card to its result only from the front.
TEST_F(LessonEndRoadTest, aConfirmedProofFlipsOnlyFromTheFront)
{
    lessonFinished(true);
    CardScreen screen;
    auto& card = lesson->session().card();
    card.init(screen);
    auto* notecard = lesson->notepad();
    ASSERT_NE(notecard, nullptr);
    ASSERT_TRUE(notecard->isCardFront());
    ASSERT_FALSE(notecard->isAnimating());

    card.currentView = MenuController::MOVIE_PLAYER_VIEW;
    lesson->dispatch(std::string(E::EVENT_VIEW_LESSON_CUSTOM_CONTENT_CONFIRMED));
    EXPECT_TRUE(card.isMenuView()) << "flipped to the result";
    EXPECT_FALSE(notecard->isCardFront());

    settle([&] { return !notecard->isAnimating(); }, 3000);
    card.currentView = MenuController::MOVIE_PLAYER_VIEW;
    lesson->dispatch(std::string(E::EVENT_VIEW_LESSON_CUSTOM_CONTENT_CONFIRMED));
    EXPECT_FALSE(card.isMenuView()) << "on the back nothing happens";
    EXPECT_FALSE(notecard->isCardFront());
}

// Before the players unload, the popup over the lesson goes.
TEST_F(LessonEndRoadTest, theCleanUpRemovesThePopupOverTheLesson)
{
    lessonFinished(true);
    AlertUtil(popups()).emptyLessonAnswer(nullptr);
    ASSERT_TRUE(settle([&] { return popups()->isActive(); }, 1000));
    lesson->dispatch(std::string(E::EVENT_VIEW_LESSON_CLEAN_UP_MOVIEPLAYERS));
    settle([] { return false; }, 600, 10);
    EXPECT_FALSE(popups()->isActive());
    EXPECT_EQ(view()->getActiveView(), lesson.get());
}

} // namespace
} // namespace qv
