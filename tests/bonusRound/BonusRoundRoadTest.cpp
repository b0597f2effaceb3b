// The Bonus Round's road with the whole application and no server: lesson 1
// on top of the book and the student home, its grade the test's own, its
// round's problems the test's own. The form is driven by taps as a student
// would, the show's waits run on the manual clock.

#include <sqlite3.h>

#include "ControllerKit.h"
#include "SqlRows.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BonusRoundRoad.h"
#include "controllers/IScreenEntry.h"
#include "controllers/IControllerRoad.h"
#include "model/ModelServices.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/Subscription.h"
#include "model/submodels/GradeData.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/display/Clip.h"
#include "platform/shell/HeadlessHost.h"
#include "popups/Alert.h"
#include "views/BonusView.h"
#include "views/LessonView.h"
#include "views/base/QVScreenView.h"
#include "views/screens/components/bonusRound/BonusQuestions.h"
#include "views/screens/components/bonusRound/BonusRoundBrondleRatings.h"
#include "views/screens/components/bonusRound/BonusRoundForm.h"

namespace qv {
namespace {

using controllertest::AppFixture;
using E = QVEvents;

// A screen another road opens: it notes what it is handed.
struct RecordingEntry : IScreenEntry {
    // Event types in order of arrival, so a test can check both what was opened and how often.
    std::vector<std::string> events;
    // Only the type is kept, so nothing here depends on the event after the call returns.
    void openScreen(platform::Event& e) override { events.push_back(e.type()); }
};

// A bare screen that takes up one place in the navigator's stack. lessonOnTop() adds two of them,
// so leaving the round can be measured by how many screens remain.
struct Placeholder : QVScreenView {
    Placeholder() : QVScreenView("Placeholder") {}
};

// Lesson 1 names round 1, whose problems the test gives.
struct RoundLesson : ILessonServices {
    std::vector<std::string> texts;
    // Fixed at 1 whatever texts holds, so the case without problems differs from the others in its
    // texts alone.
    int bonusRoundNumber() override { return 1; }
    std::vector<std::string> bonusProblemTexts() override { return texts; }
};

// Each test builds its scene with lessonOnTop(), asks for the round with offer(), and then either
// answers through play() and untilTheRating() or sends an end event to the form. The helpers work
// on the running application, so none of them can be used before lessonOnTop() has started it.
class BonusRoundRoadTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Without the variable the clips are looked up under the working directory, in
        // ./package/clips.
        const char* root = std::getenv("QV_SOURCE_DIR");
        for (const auto& entry : std::filesystem::directory_iterator(std::string(root ? root : ".") + "/package/clips"))
            if (entry.path().extension() == ".json") {
                // The loader returns an error text, and an empty one means success. A failure ends
                // SetUp() at the first clip that does not load and names its path.
                ASSERT_EQ(qv::testing::loadPackageClips(entry.path().filename().string()), "") << entry.path();
            }
    }
    // The lesson is disposed and released while the application still stands, then the base takes
    // the application apart. The null check matters: tests also call TearDown() and SetUp()
    // themselves, and after the last such pair there may be no lesson when the framework tears
    // down.
    void TearDown() override
    {
        if (lesson)
            lesson->dispose();
        lesson.reset();
        AppFixture::TearDown();
    }

    // Starts the application and puts home, book and lesson on the navigator, with a grade that
    // has the given completion and bonus points. An empty problems list gives a lesson that has no
    // round to offer.
    void lessonOnTop(bool complete, int bonuspoints, std::vector<std::string> problems)
    {
        startApp();
        // A fatal failure inside startApp() returns only from startApp(), so it has to be checked
        // here before the model is touched.
        ASSERT_FALSE(HasFatalFailure());
        // The condition is never true, so this lets the start-up run for the whole time given
        // instead of waiting for a particular state.
        settle([] { return false; }, 3000, 10);
        auto sub = std::make_shared<Subscription>();
        sub->id = 201;
        sub->student_id = 11;
        model()->getGradeData()->setCurrentSubscription(sub);
        grade = std::make_shared<Grade>();
        grade->lti = "QV.PC.L001";
        // Must equal the subscription's id above, just as the grade's lti must equal the config's
        // below; the stored row is later looked up by that lti.
        grade->sub_id = 201;
        grade->complete = complete ? 1 : 0;
        grade->probsdone = 5;
        grade->probscorrect = 3;
        grade->bonuspoints = bonuspoints;
        // Comes after the counts it works from. 3 right of 5 with no bonus point is 60, and one
        // point makes it 80, the two scores the tests expect.
        grade->updateScore();
        auto config = std::make_shared<LessonInfoConfig>();
        config->thenbonus = 1;
        config->lti = "QV.PC.L001";
        finished = std::make_shared<LessonGrade>("", "", LessonInfo(1, "lesson", "Lesson 1"), grade, config);
        model()->getGradeData()->setActiveLessonGrade(finished);
        auto round = std::make_shared<RoundLesson>();
        round->texts = std::move(problems);
        // Puts the test's problems in place of the lesson's own before the lesson view is set up.
        // It has to follow startApp(), since each case runs in a newly started application.
        QVModel::services().lesson.fill(round);
        // The link takes a raw pointer, so the recorder is owned by the fixture and lives through
        // a TearDown() and SetUp() in the middle of a test.
        controller()->roads().links().studentGradebook = gradebook.get();
        // The order of adding is the order of the stack: home lowest, then the book, then the
        // lesson. The depths checked in the tests rely on it.
        view()->addView<Placeholder>()->setName("home");
        view()->addView<Placeholder>()->setName("book");
        lesson = view()->addView<LessonView>();
        view()->setGlobalLessonView(lesson);
        lesson->initializePlayers(false);
        lesson->initializeView();
        lesson->initializeData(finished);
        ASSERT_TRUE(settle([&] { return view()->getActiveView() == lesson.get(); }, 3000));
        platform::HeadlessHost host(*shell);
        host.runFrames(3);
        // Whatever already lay under the home counts as zero. With a navigator length of 4 here,
        // baseDepth is 1 and depth() gives 3; opening the round makes it 4.
        baseDepth = view()->getViewNavigator().length() - 3;
    }
    BonusRoundRoad& road() const
    {
        return *controller()->road<BonusRoundRoad>();
    }
    // Sends the event of a finished lesson from the lesson view and gives the road time to react.
    // It asserts nothing, because a refusal is as valid an outcome as an opened round.
    void offer()
    {
        lesson->dispatch(std::string(E::EVENT_VIEW_LESSON_COMPLETE_BONUS_ROUND));
        settle([] { return false; }, 600, 10);
    }
    // Null when no popup is up, and also when the popup is not an Alert.
    Alert* alert() const { return dynamic_cast<Alert*>(popups()->alertPopup()); }
    std::string alertText() const
    {
        // No alert and an alert without a message both give an empty string, so comparing with ""
        // means that nothing was said.
        auto* a = alert();
        return a && a->info().message ? *a->info().message : std::string();
    }
    std::shared_ptr<BonusView> bonusScreen() const { return view()->activeViewAs<BonusView>(); }
    BonusRoundForm* form() const { return bonusScreen() ? bonusScreen()->getBonusRound() : nullptr; }
    // 4 is the round on the lesson, 3 the lesson, 2 the book, 1 the home, and 0 none of them.
    int depth() const { return view()->getViewNavigator().length() - baseDepth; }

    // The show to its questions; each text answered on the keypad.
    void play(const std::vector<std::string>& answers)
    {
        // The long wait covers the show before the first question. play() can be called again in
        // the same round to carry on from the next question.
        ASSERT_TRUE(settle([&] { return form() && form()->inputsEnabled(); }, 40000, 10)) << Debug::getBuffer().substr(0, 3000);
        for (const auto& typed : answers) {
            // The keypad is off while the host reacts, so each answer waits for it to come back.
            // Nothing is waited for after the last Go, which leaves the caller free to act before
            // the round moves on.
            ASSERT_TRUE(settle([&] { return form()->inputsEnabled(); }, 20000, 10));
            // Each character picks its key by name: "10" taps button1, then button0, and Go
            // follows.
            for (char c : typed)
                tap(*form()->clip()->childByName(c == '-' ? std::string("buttonMinus") : std::string("button") + c),
                    false);
            tap(*form()->clip()->childByName("buttonGo"), false);
        }
    }
    // From the round's end to its rating.
    void untilTheRating()
    {
        ASSERT_TRUE(settle([&] { return form() && form()->ratings() != nullptr; }, 30000, 10))
            << Debug::getBuffer().substr(0, 3000);
    }
    std::string queued() const
    {
        // Problem and try number joined by a colon, read from the database file itself rather than
        // from the model. It is empty when nothing is queued.
        return qv::testing::sqlFirstColumn(dir / "storage" / "qv_PC.db", "SELECT problem || ':' || trynumber FROM answers");
    }

    std::shared_ptr<RecordingEntry> gradebook = std::make_shared<RecordingEntry>();
    std::shared_ptr<Grade> grade;
    // The same object goes to the model as the active lesson grade and to the lesson view, and it
    // wraps grade, so the tests see the road's changes through grade.
    std::shared_ptr<LessonGrade> finished;
    std::shared_ptr<LessonView> lesson;
    int baseDepth = 0;
};

// Runs SQL on the application's database through a connection of its own. A trigger created this
// way is stored in the file's schema, so it also applies to writes the application makes on its
// own connection. The sql may hold several statements.
void exec(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it is freed here; freeing null does nothing when there was
    // no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The right answers are 2, 4, 6, 8 and 10.
const std::vector<std::string> FIVE = {"1 + 1", "2 + 2", "3 + 3", "4 + 4", "5 + 5"};

// Who may play: the lesson complete, no points yet, problems to play; the
// developer's switch lets an unfinished lesson in only where the developer
// panel is.
TEST_F(BonusRoundRoadTest, theRoundStartsOnlyWhenItMay)
{
    struct Case {
        const char* name;
        bool complete;
        int points;
        bool bypass, panel, problems;
        std::string_view refusal; // empty: the round's screen opens
        // Kept apart from the refusal because a lesson without problems neither opens the round
        // nor shows a message.
        bool opens;
    };
    const std::vector<Case> cases = {
        {"complete", true, 0, false, false, true, "", true},
        {"not complete", false, 0, false, false, true, UIMessages::WARNING_BONUS_ROUND_LESSON_NOT_COMPLETED, false},
        {"points earned", true, 2, false, false, true, UIMessages::WARNING_BONUS_ROUND_ALREADY_DONE, false},
        {"switch without the panel", false, 0, true, false, true, UIMessages::WARNING_BONUS_ROUND_LESSON_NOT_COMPLETED,
         false},
        {"switch with the panel", false, 0, true, true, true, "", true},
        {"no problems", true, 0, false, false, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(lessonOnTop(c.complete, c.points, c.problems ? FIVE : std::vector<std::string>{}));
        EXPECT_EQ(lesson->hasBonusRound(), c.problems) << "the lesson offers a round only with its problems";
        // Both switches belong to the model of the application just started, so they are set after
        // lessonOnTop() and before the offer that reads them.
        model()->debugBypassBonusRoundRestrictions = c.bypass;
        model()->setShowDebugButton(c.panel);
        offer();
        EXPECT_EQ(bonusScreen() != nullptr, c.opens);
        EXPECT_EQ(alertText(), std::string(c.refusal));
        if (alert()) {
            tap(*alert()->buttonClips().at(0), false);
            settle([] { return false; }, 300, 10);
            EXPECT_EQ(alert(), nullptr) << "OK closes the refusal";
        }
        // Gives every case a new application and database. Ending on SetUp() leaves the fixture in
        // the state that the framework's own TearDown() expects.
        TearDown();
        SetUp();
    }
}

// The point is stored before the host announces it; the log-out button
// closes the lesson and leaves for the login screen.
TEST_F(BonusRoundRoadTest, storedPointsAreAnnouncedAndLogOutLogsOut)
{
    ASSERT_NO_FATAL_FAILURE(lessonOnTop(true, 0, FIVE));
    offer();
    ASSERT_NO_FATAL_FAILURE(play({"2", "4", "6", "8", "10"}));
    ASSERT_NO_FATAL_FAILURE(untilTheRating());
    EXPECT_EQ(road().pointsState(), BonusRoundRoad::Points::Stored);
    EXPECT_EQ(form()->ratings()->points(), 1);
    EXPECT_EQ(grade->bonuspoints, 1);
    // One point on top of 3 right of 5 counts as 4 of 5, so 60 becomes 80.
    EXPECT_EQ(grade->score, 80);
    // Read from the file, this shows that the point was written and not only set on the object in
    // memory.
    EXPECT_EQ(qv::testing::sqlFirstColumn(dir / "storage" / "qv_PC.db",
                                          "SELECT bonuspoints || ':' || score FROM lssngrade WHERE lti = 'QV.PC.L001'"),
              "1:80");
    EXPECT_EQ(queued(), "B1:5") << "the result waits for the server";
    ASSERT_TRUE(settle([&] { return form() && form()->clip()->childByName("exitBtn"); }, 30000, 10));
    settle([] { return false; }, 1500, 10);
    EXPECT_EQ(depth(), 4);
    tap(*form()->clip()->childByName("exitBtn"), false);
    settle([] { return false; }, 1500, 10);
    EXPECT_EQ(depth(), 0) << "the round, the lesson, the book and the home are gone";
    EXPECT_EQ(view()->lessonScreen(), nullptr) << "the lesson is closed";
}

// A grade that cannot be written stops the chain: nothing is queued or
// sent, the student is told, the host announces no points, and the round
// may be played again.
TEST_F(BonusRoundRoadTest, aFailedSaveStopsTheChainAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(lessonOnTop(true, 0, FIVE));
    offer();
    // Stops one answer short, so the round is still running when the triggers go in. They cover
    // both INSERT and UPDATE, so the write is refused whichever way the grade is stored.
    ASSERT_NO_FATAL_FAILURE(play({"2", "4", "6", "8"}));
    // The device's database refuses the grade's write from here on.
    exec(dir / "storage" / "qv_PC.db",
         "CREATE TRIGGER refuse BEFORE INSERT ON lssngrade BEGIN SELECT RAISE(ABORT, 'full'); END;"
         "CREATE TRIGGER refuse2 BEFORE UPDATE ON lssngrade BEGIN SELECT RAISE(ABORT, 'full'); END;");
    ASSERT_NO_FATAL_FAILURE(play({"10"}));
    ASSERT_TRUE(settle([&] { return alertText() == UIMessages::ERROR_BONUS_ROUND_POINTS_NOT_SAVED; }, 30000, 10))
        << Debug::getBuffer().substr(0, 3000);
    EXPECT_EQ(road().pointsState(), BonusRoundRoad::Points::Failed);
    EXPECT_EQ(grade->bonuspoints, 0) << "the grade keeps what the device holds";
    EXPECT_EQ(grade->score, 60);
    // The alert is closed first, and only then is the rating awaited.
    tap(*alert()->buttonClips().at(0), false);
    ASSERT_NO_FATAL_FAILURE(untilTheRating());
    EXPECT_EQ(form()->ratings()->points(), 0) << "no points shown as earned";
    EXPECT_EQ(queued(), "") << "nothing queued for the server";
    // Back on the lesson, the round is offered again.
    bonusScreen()->dispatch(std::string(E::EVENT_VIEW_BONUS_BACK));
    settle([] { return false; }, 500, 10);
    EXPECT_EQ(bonusScreen(), nullptr);
    // Accepted because the grade still has no points; with a point kept it would be refused as
    // already done.
    offer();
    EXPECT_NE(bonusScreen(), nullptr);
}

// The grade takes the point but the round's result cannot be queued for the
// server: the point is not shown as earned and the student is told.
TEST_F(BonusRoundRoadTest, aResultThatCannotBeQueuedIsNeverShownAsStored)
{
    ASSERT_NO_FATAL_FAILURE(lessonOnTop(true, 0, FIVE));
    offer();
    ASSERT_NO_FATAL_FAILURE(play({"2", "4", "6", "8"}));
    // Only the queue's table refuses this time, so the grade's own write goes through and the
    // chain breaks one step later.
    exec(dir / "storage" / "qv_PC.db",
         "CREATE TRIGGER refuse BEFORE INSERT ON answers BEGIN SELECT RAISE(ABORT, 'full'); END;");
    ASSERT_NO_FATAL_FAILURE(play({"10"}));
    ASSERT_TRUE(settle([&] { return alertText() == UIMessages::ERROR_BONUS_ROUND_POINTS_NOT_SAVED; }, 30000, 10))
        << Debug::getBuffer().substr(0, 3000);
    EXPECT_EQ(road().pointsState(), BonusRoundRoad::Points::Failed);
    tap(*alert()->buttonClips().at(0), false);
    ASSERT_NO_FATAL_FAILURE(untilTheRating());
    EXPECT_EQ(form()->ratings()->points(), 0) << "no points shown as earned";
    EXPECT_EQ(queued(), "");
}

// The other end buttons: the lesson selection, and the gradebook after the lesson closes.
TEST_F(BonusRoundRoadTest, theEndButtonsLeadToTheBookAndTheGradebook)
{
    ASSERT_NO_FATAL_FAILURE(lessonOnTop(true, 0, FIVE));
    offer();
    ASSERT_EQ(depth(), 4);
    // The end event is sent straight from the form's clip, so the round need not be played to
    // reach its end buttons.
    bonusScreen()->getBonusRound()->clip()->dispatchEvent(
        *std::make_unique<platform::Event>(std::string(E::EVENT_VIEW_BONUS_END_LESSON_SELECT), true, false));
    settle([] { return false; }, 500, 10);
    EXPECT_EQ(depth(), 2) << "the book";
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(lessonOnTop(true, 0, FIVE));
    offer();
    bonusScreen()->getBonusRound()->clip()->dispatchEvent(
        *std::make_unique<platform::Event>(std::string(E::EVENT_VIEW_BONUS_END_GOTO_GRADEBOOK), true, false));
    settle([] { return false; }, 1500, 10);
    // The recorder adds no screen of its own, so only the home is left to count.
    EXPECT_EQ(depth(), 1) << "the home, under the gradebook";
    // The recorder is not emptied between the two halves, so a single event also shows that going
    // to the book did not open the gradebook.
    EXPECT_EQ(gradebook->events, std::vector<std::string>{std::string(E::EVENT_VIEW_MMENU_GB)});
}

} // namespace
} // namespace qv
