#include <sqlite3.h>

#include <functional>
#include <string>

#include "ControllerKit.h"
#include "constants/QVEvents.h"
#include "controllers/ILessonScreenControl.h"
#include "controllers/ScratchpadControl.h"
#include "controllers/ScratchpadRoad.h"
#include "model/data/Subscription.h"
#include "scratchpad/ScratchpadKit.h"
#include "views/screens/components/scratchpad/DrawControls.h"
#include "views/screens/components/scratchpad/Scratchpad.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

using E = QVEvents;

// The lesson screen as far as the scratchpad asks it: the layer goes over the
// active screen, so its events bubble to the view manager like a lesson's.
struct PadLesson : ILessonScreenControl {
    explicit PadLesson(QVView& view) : view(view) {}
    void stopCurrentSound() override {}
    bool currentProblemIsProof() override { return false; }
    void setPopupAnswer() override {}

    std::shared_ptr<Scratchpad> scratchpad() override { return pad; }
    std::string currentProblemLti() override { return "QV.PC.L001.P01"; }
    void hideInLessonProblem() override { problemHidden = true; }
    void restoreInLessonProblem() override { problemHidden = false; }
    void processShowScratchpad() override
    {
        pad = std::make_shared<Scratchpad>();
        pad->setProblemSource(problem);
        view.activeScreen()->addChild(pad);
    }
    void removeScratchpad(bool) override
    {
        if (pad)
            pad->dispatch(E::EVENT_VIEW_LESSON_HIDE_SCRATCHPAD);
    }
    void processRemoveScratchpad() override
    {
        if (!pad)
            return;
        pad->unload();
        view.activeScreen()->removeChild(pad.get());
        pad.reset();
    }
    bool isTwoFrameQuestion() override { return twoPages; }
    bool isTwoFrameStartPage() override { return twoPages && firstPage; }
    void twoPageNextClick() override
    {
        firstPage = false;
        ++pageTurns;
    }
    void removeUI(bool) override { ++answerPanelRemoved; }
    void setWorkingAnswer() override { ++workingAnswerKept; }

    QVView& view;
    std::shared_ptr<scratchpadkit::StandInProblem> problem = std::make_shared<scratchpadkit::StandInProblem>();
    std::shared_ptr<Scratchpad> pad;
    bool problemHidden = false;
    bool twoPages = false;
    bool firstPage = true;
    int pageTurns = 0;
    int answerPanelRemoved = 0;
    int workingAnswerKept = 0;
};

class ScratchpadRoadTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        for (const char* file : {"scratchpad.json", "buttons.json"})
            ASSERT_EQ(qv::testing::loadPackageClips(file), "") << file;
    }
    void TearDown() override
    {
        if (lesson && lesson->pad)
            lesson->processRemoveScratchpad();
        lesson.reset();
        AppFixture::TearDown();
    }

    void startWithLesson()
    {
        startApp();
        lesson = std::make_shared<PadLesson>(*view());
        controller()->roads().links().lessonScreen = lesson.get();
    }
    // The control panel's scratchpad button, then the layer's own start-up.
    Scratchpad& openPad()
    {
        view()->activeScreen()->dispatch(std::string(E::EVENT_VIEW_LESSON_SHOW_SCRATCHPAD), true);
        EXPECT_TRUE(lesson->pad);
        settle([&] { return lesson->pad && lesson->pad->paperIndex() >= 0; });
        return *lesson->pad;
    }

    std::shared_ptr<PadLesson> lesson;
};

} // namespace

// Started, the controller serves the scratchpad road itself: every event of
// the scratchpad group is answered, and the road goes with the controller.
TEST_F(ScratchpadRoadTest, theControllerBuildsTheScratchpadRoadAndAnswersEveryEventOfItsGroup)
{
    std::weak_ptr<ScratchpadRoad> road;
    roadFactory.replace<ScratchpadRoad>([&](RoadContext& roads) {
        auto made = std::make_shared<ScratchpadRoad>(roads);
        road = made;
        return made;
    });
    startApp();
    EXPECT_FALSE(road.expired());

    const ControllerEventGroup* group = nullptr;
    for (const auto& g : controller()->eventGroups())
        if (g.name() == "controller.scratchpad")
            group = &g;
    ASSERT_NE(group, nullptr);
    // No lesson screen yet: each name is answered and none is left unanswered.
    for (const auto& entry : group->entries()) {
        EXPECT_NO_THROW(view()->dispatch(entry.event)) << entry.event;
        const auto& rows = ScratchpadControl::EVENTS;
        EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                               [&](const auto& row) { return row.handler && row.event == entry.event; }),
                  rows.end())
            << entry.event;
    }
    EXPECT_EQ(countLines("no road answers scratchpad"), 0);
    view()->dispatch(std::string(E::EVENT_VIEW_LESSON_SHOW_SCRATCHPAD));
    EXPECT_EQ(countLines("no road answers lessonScreen"), 0);

    app.reset();
    EXPECT_TRUE(road.expired());
}

// The layer's events, sent from the layer over the active screen, reach the
// control through the view manager and the controller's table, and come back
// as calls on the layer.
TEST_F(ScratchpadRoadTest, theLayersEventsComeBackToItThroughTheController)
{
    startWithLesson();
    Scratchpad& pad = openPad();
    EXPECT_TRUE(lesson->problemHidden);
    EXPECT_EQ(pad.tool(), Scratchpad::Tool::Pencil) << "loaded for an open problem";
    EXPECT_TRUE(pad.drawControls()->full());

    // A stroke through the input layer: begin and end drawing go round the controller.
    scratchpadkit::Pointer pointer{shell->input()};
    pointer.line({300, 300}, 120);
    loop.pump();
    ASSERT_EQ(pad.strokeCount(), 1);
    EXPECT_TRUE(pad.drawingHasChanged());

    struct Case {
        std::string_view event;
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {E::EVENT_VIEW_SCRATCHPAD_HAND_BUTTON, [&] { return pad.tool() == Scratchpad::Tool::Hand; }},
        {E::EVENT_VIEW_SCRATCHPAD_ERASER_BUTTON, [&] { return pad.tool() == Scratchpad::Tool::Eraser; }},
        {E::EVENT_VIEW_SCRATCHPAD_PENCIL_BUTTON, [&] { return pad.tool() == Scratchpad::Tool::Pencil; }},
        {E::EVENT_VIEW_SCRATCHPAD_USER_INPUT_BUTTON, [&] { return lesson->answerPanelRemoved == 1; }},
        {E::EVENT_VIEW_SCRATCHPAD_CLEAR_DRAWING, [&] { return pad.strokeCount() == 0; }},
    };
    for (const auto& c : cases) {
        pad.dispatch(c.event);
        loop.pump();
        EXPECT_TRUE(c.holds()) << c.event;
    }

    // The back button saves and closes; the lesson's hide answer puts the problem back.
    pad.dispatch(E::EVENT_VIEW_SCRATCHPAD_BACK_BUTTON);
    ASSERT_TRUE(settle([&] { return !lesson->pad && !controller()->scratchpadControl().saving(); }));
    EXPECT_FALSE(lesson->problemHidden);
    EXPECT_EQ(lesson->workingAnswerKept, 1);
    EXPECT_EQ(countLines("no road answers scratchpad"), 0);
}

// On the first page of a two-page problem the scratchpad button turns the
// page; the scratchpad opens once the navigator reports the turned page.
TEST_F(ScratchpadRoadTest, onTheFirstOfTwoPagesThePadOpensOnceThePageHasTurned)
{
    startWithLesson();
    lesson->twoPages = true;
    view()->activeScreen()->dispatch(std::string(E::EVENT_VIEW_LESSON_SHOW_SCRATCHPAD), true);
    EXPECT_EQ(lesson->pageTurns, 1);
    EXPECT_EQ(lesson->pad, nullptr) << "not before the page has turned";
    view()->dispatch(std::string(E::EVENT_VIEW_PROBNAV_2PAGE_ENTERFRAME));
    ASSERT_NE(lesson->pad, nullptr) << "the pad opens over the second page";
    EXPECT_TRUE(lesson->problemHidden);
    // A later page turn with no scratchpad asked for opens nothing.
    lesson->processRemoveScratchpad();
    view()->dispatch(std::string(E::EVENT_VIEW_PROBNAV_2PAGE_ENTERFRAME));
    EXPECT_EQ(lesson->pad, nullptr);
}

// With a changed drawing the first exit request is held back, the sketch is
// written on the device, and only then (offline: the upload waits in its
// queue) the run ends, without a second request.
TEST_F(ScratchpadRoadTest, anExitWithAChangedDrawingSavesTheSketchFirst)
{
    startWithLesson();
    auto sub = std::make_shared<Subscription>();
    sub->id = 201;
    sub->student_id = 11;
    model()->getGradeData()->setCurrentSubscription(sub);
    openPad();
    scratchpadkit::Pointer pointer{shell->input()};
    pointer.stroke({{200, 300}, {230, 280}, {260, 300}, {290, 330}});
    loop.pump();
    ASSERT_TRUE(lesson->pad->drawingHasChanged());

    EXPECT_FALSE(shell->requestExit());
    EXPECT_EQ(controller()->exitMessageLimit(), 1);
    EXPECT_FALSE(loop.quitRequested());
    EXPECT_TRUE(controller()->scratchpadControl().saving());

    ASSERT_TRUE(settle([&] { return loop.quitRequested(); }, 10000));
    EXPECT_FALSE(lesson->pad) << "the scratchpad closed on the way";
    EXPECT_EQ(controller()->exitMessageLimit(), 2);
    EXPECT_TRUE(model()->appShuttingDown());

    // The sketch is on the device, queued for the next synchronisation.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "storage" / "qv_PC.db").string().c_str(), &db), SQLITE_OK);
    auto count = [&](const char* table) {
        sqlite3_stmt* st = nullptr;
        const std::string q = std::string("SELECT count(*) FROM ") + table + " WHERE lti = 'QV.PC.L001.P01'";
        EXPECT_EQ(sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        int n = -1;
        if (st && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    EXPECT_EQ(count("sketches"), 1);
    EXPECT_EQ(count("sketchesQ"), 1);
    sqlite3_close(db);
}

// Settings alone (nothing drawn) are saved on the first request, which stays
// refused; the next request ends the run.
TEST_F(ScratchpadRoadTest, anExitWithOnlyChangedSettingsSavesThemAndWaitsForTheNextRequest)
{
    startWithLesson();
    Scratchpad& pad = openPad();
    ASSERT_TRUE(pad.prefsHaveChanged());
    ASSERT_FALSE(pad.drawingHasChanged());

    EXPECT_FALSE(shell->requestExit());
    ASSERT_TRUE(settle([&] { return !lesson->pad && !controller()->scratchpadControl().saving(); }));
    settle([] { return false; }, 1000, 20);
    EXPECT_FALSE(loop.quitRequested());
    EXPECT_EQ(controller()->exitMessageLimit(), 1);

    shell->requestExit();
    loop.pump();
    EXPECT_TRUE(loop.quitRequested());
}
