// The student's road with the scratchpad in the running program: Ann's
// lesson problem, the control panel's scratchpad button, strokes drawn
// through the input layer, closed with its back button; the sketch stored on
// the device and sent to the course server on loopback. On a device set up
// anew the sign-in's synchronisation brings it back and it is drawn the same.

#include "LessonRoadKit.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleLessButton.h"
#include "controllers/ScratchpadControl.h"
#include "model/data/StudentSubscription.h"
#include "model/valueobjects/UserPreference.h"
#include "views/screens/components/scratchpad/ColorPickerDot.h"
#include "views/screens/components/scratchpad/DrawControls.h"
#include "views/screens/components/scratchpad/PapersTab.h"
#include "views/screens/components/scratchpad/PencilOptionsUI.h"
#include "views/screens/components/scratchpad/Scratchpad.h"
#include "views/screens/components/scratchpad/ScratchpadDrawer.h"

namespace qv {
namespace {

using namespace lessonroadtest;
using platform::Point;

constexpr uint32_t RED = 0xDD312C;  // the pencil's second colour dot
constexpr uint32_t BLUE = 0x375982; // its fifth

class ScratchpadSaveE2E : public LessonRoadE2E {
protected:
    // Ann on problem 1 of lesson 1.
    void annOnProblemOne()
    {
        ASSERT_NO_FATAL_FAILURE(annInLessonOne());
        ASSERT_NO_FATAL_FAILURE(chooseInGrid(PROBLEM_1 - 1));
        ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    }
    ScratchpadControl& control() { return controller()->scratchpadControl(); }
    std::shared_ptr<Scratchpad> pad() const { return lessonScreen() ? lessonScreen()->getScratchpad() : nullptr; }

    // The control panel's scratchpad button; the stored sketch is read in the background.
    Scratchpad& open()
    {
        auto* controls = lessonScreen()->controlPanel();
        auto button = controls && controls->panelClip() ? controls->panelClip()->childByName("ScratchpadButton")
                                                        : nullptr;
        EXPECT_NE(button, nullptr);
        if (button)
            tap(*button);
        EXPECT_TRUE(settle([&] { return pad() && pad()->paperIndex() >= 0; }, 10000, 10)) << tail();
        pass(300);
        return *pad();
    }
    void stroke(const std::vector<Point>& points)
    {
        auto& input = shell->input();
        input.pointerMove(points.front());
        input.pointerDown(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            input.pointerMove(points[i]);
        input.pointerUp(points.back());
        loop.pump();
    }
    void tapButton(const std::shared_ptr<ToggleButton>& button)
    {
        ASSERT_NE(button, nullptr);
        tap(*button->clip());
        pass(100);
    }
    void tapButton(const std::shared_ptr<ToggleLessButton>& button)
    {
        ASSERT_NE(button, nullptr);
        tap(*button->clip());
        pass(100);
    }
    // The drawer's edge at the pad's left, as it peeks out closed and stands open.
    void tapDrawerEdge()
    {
        auto background = pad()->drawer()->papers()->parent()->childByName("background");
        ASSERT_NE(background, nullptr);
        const auto b = background->bounds(background->root());
        const Point at{b.x + b.width - 8, b.y + b.height / 2};
        ASSERT_TRUE(landsOn(*background, at)) << "the drawer's edge at " << at.x << "," << at.y;
        tapAt(at);
        pass(500);
    }
    // The drawer opened, its pencil tab, a colour dot, and the drawer closed again.
    void choosePencilColour(int dot)
    {
        auto* drawer = pad()->drawer();
        ASSERT_NE(drawer, nullptr);
        ASSERT_NO_FATAL_FAILURE(tapDrawerEdge());
        ASSERT_TRUE(drawer->isOpen());
        auto tabs = drawer->papers()->parent();
        ASSERT_NE(tabs->childByName("pencilTabButton"), nullptr);
        tap(*tabs->childByName("pencilTabButton"));
        pass(500);
        ASSERT_TRUE(drawer->isOpen() && drawer->pencilTabShown());
        tap(*drawer->pencil()->dot(dot).asset());
        pass(100);
        ASSERT_NO_FATAL_FAILURE(tapDrawerEdge());
        ASSERT_FALSE(drawer->isOpen());
    }
    // Two strokes, a third erased again by undo, a red one.
    void drawSomeStrokes()
    {
        Scratchpad& p = *pad();
        stroke({{200, 300}, {230, 280}, {260, 300}, {290, 330}, {320, 300}});
        std::vector<Point> line{{200, 380}};
        for (int i = 1; i <= 12; ++i)
            line.push_back({200 + 180.0 * i / 12, 380});
        stroke(line);
        ASSERT_NO_FATAL_FAILURE(tapButton(p.drawControls()->eraseButton()));
        stroke({{300, 380}, {302, 381}});
        ASSERT_NO_FATAL_FAILURE(tapButton(p.drawControls()->undoButton()));
        ASSERT_NO_FATAL_FAILURE(tapButton(p.drawControls()->writeButton()));
        ASSERT_NO_FATAL_FAILURE(choosePencilColour(1));
        stroke({{600, 200}, {650, 260}, {700, 200}, {750, 260}});
    }
    void back()
    {
        auto button = pad()->uiContainer()->childByName("backBtn");
        ASSERT_NE(button, nullptr);
        tap(*button);
    }
    // The back button's save has ended and the layer is gone.
    void untilClosed(int64_t ms = 10000)
    {
        ASSERT_TRUE(settle([&] { return !control().saving() && !pad(); }, ms, 10)) << tail();
    }
    fs::path device() const { return dir / "storage" / "qv_PC.db"; }
    std::string onDevice(const std::string& sql) const { return rows(device(), sql); }
    // A change of the device's database behind the program's back (a fault of the device).
    void changeDevice(const std::string& sql) const { qv::testing::sqlRun(device(), sql); }
    uint32_t storedColour() const
    {
        auto ann = model()->getStudentSubscriptionData()->loggedInStudent();
        return ann ? UserPreference::fromURLEncodedJSON(ann->preferencesRawData).scratchpad().value("colorValue", 0u)
                   : 0u;
    }

    // The stroke layer alone, drawn at one pixel per point over white.
    static std::shared_ptr<platform::PixelBuffer> renderStrokes(Scratchpad& pad)
    {
        auto pixels = platform::PixelBuffer::create(2880, 1650, false);
        pixels->fill(0xFFFFFFFF);
        for (int i = 0; i < pad.strokeCount(); ++i)
            pixels->draw(*pad.stroke(i));
        return pixels;
    }
};

TEST_F(ScratchpadSaveE2E, aSketchSavedWithTheServerComesBackOnADeviceSetUpAnewAndDrawsTheSame)
{
    ASSERT_NO_FATAL_FAILURE(annOnProblemOne());
    Scratchpad& first = open();
    ASSERT_NO_FATAL_FAILURE(drawSomeStrokes());
    ASSERT_EQ(first.strokeCount(), 3);
    const auto drawn = renderStrokes(first);

    ASSERT_NO_FATAL_FAILURE(back());
    // The sketch's conversion runs under the loading animation, here too short to be seen.
    ASSERT_NO_FATAL_FAILURE(untilClosed());
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_NE(panel()->parent(), nullptr) << "the problem is back";

    const std::string stored =
        onDevice("SELECT sketchdata FROM sketches WHERE lti = 'QV.PC.L001.P01' AND sub_id = 201");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(rows(server->dir() / "server.db",
                   "SELECT sketchdata FROM sketch WHERE sub_id = 201 AND lti = 'QV.PC.L001.P01'"),
              stored);
    EXPECT_EQ(onDevice("SELECT count(*) FROM sketchesQ"), "0") << "the server's reply took the queue row away";
    EXPECT_EQ(storedColour(), RED) << "the settings went with the student's preferences";

    // The program installed anew: the device set up again, Ann back on the problem.
    closeApp();
    fs::remove_all(dir / "storage");
    fs::create_directories(dir / "storage");
    ASSERT_NO_FATAL_FAILURE(prepareDevice());
    ASSERT_EQ(onDevice("SELECT count(*) FROM sketches"), "0");
    ASSERT_NO_FATAL_FAILURE(annOnProblemOne());
    EXPECT_EQ(onDevice("SELECT sketchdata FROM sketches WHERE lti = 'QV.PC.L001.P01'"), stored);

    Scratchpad& again = open();
    ASSERT_EQ(again.strokeCount(), 3);
    EXPECT_FALSE(again.drawingHasChanged());
    EXPECT_EQ(again.colorValue(), RED) << "the student's pencil came back too";
    const auto redrawn = renderStrokes(again);
    int differing = 0;
    for (int y = 0; y < drawn->height(); y += 1)
        for (int x = 0; x < drawn->width(); x += 1)
            differing += drawn->getPixel(x, y) != redrawn->getPixel(x, y);
    EXPECT_EQ(differing, 0);
    int inked = 0;
    for (int y = 0; y < redrawn->height(); ++y)
        for (int x = 0; x < redrawn->width(); ++x)
            inked += redrawn->getPixel(x, y) != 0xFFFFFF;
    EXPECT_GT(inked, 1000) << "the strokes are drawn, not an empty sheet";
}

// Closing after only changing the pencil saves the preferences and writes no sketch.
TEST_F(ScratchpadSaveE2E, closingWithoutDrawingWritesNoSketch)
{
    ASSERT_NO_FATAL_FAILURE(annOnProblemOne());
    open();
    ASSERT_NO_FATAL_FAILURE(choosePencilColour(4));
    ASSERT_NO_FATAL_FAILURE(back());
    ASSERT_NO_FATAL_FAILURE(untilClosed());
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_EQ(onDevice("SELECT count(*) FROM sketches"), "0");
    EXPECT_EQ(storedColour(), BLUE);
}

// A write the device refuses keeps the sketch for the next opening, which
// stores it first and shows it; offline the upload waits in the queue.
TEST_F(ScratchpadSaveE2E, aFailedDeviceWriteKeepsTheSketchForTheNextOpening)
{
    ASSERT_NO_FATAL_FAILURE(annOnProblemOne());
    server->stop();
    Debug::clearBuffer();
    open();
    ASSERT_NO_FATAL_FAILURE(drawSomeStrokes());
    ASSERT_NO_FATAL_FAILURE(changeDevice("ALTER TABLE sketches RENAME TO sketches_away"));
    ASSERT_NO_FATAL_FAILURE(back());
    ASSERT_NO_FATAL_FAILURE(untilClosed(30000));
    ASSERT_TRUE(control().unsavedSketch());
    EXPECT_EQ(control().unsavedSketch()->lti, "QV.PC.L001.P01");
    EXPECT_NE(Debug::getBuffer().find("kept for later"), std::string::npos);

    ASSERT_NO_FATAL_FAILURE(changeDevice("ALTER TABLE sketches_away RENAME TO sketches"));
    Scratchpad& again = open();
    ASSERT_TRUE(settle([&] { return !control().unsavedSketch(); }, 10000, 10));
    EXPECT_EQ(again.strokeCount(), 3);
    EXPECT_EQ(onDevice("SELECT count(*) FROM sketches WHERE lti = 'QV.PC.L001.P01'"), "1");
    EXPECT_EQ(onDevice("SELECT count(*) FROM sketchesQ"), "1") << "queued for the next synchronisation";
}

// A server that takes the settings and the sketch and never answers: the
// settings wait and the sketch's upload each end on their bound, the layer is
// closed, nothing is lost from the device and the lesson goes on. An exit
// asked for with a drawing open is held for the save and not continued by
// the save that got no answer.
class ScratchpadSilentServerE2E : public ScratchpadSaveE2E {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions options;
        options.drop = {"save_preferences", "save_sketch"};
        return options;
    }
};

TEST_F(ScratchpadSilentServerE2E, aSilentServerCannotKeepTheSaveChainWaiting)
{
    // The transport gives up on its own after a minute of real time, and its
    // failure would answer the upload; a slow run (sanitizers, a loaded
    // machine) may reach that before the wait here ends on the manual clock.
    // Only the server's silence is under test.
    Communications::setRequestTimeout(10 * 60 * 1000);
    ASSERT_NO_FATAL_FAILURE(annOnProblemOne());
    open();
    ASSERT_NO_FATAL_FAILURE(drawSomeStrokes());
    ASSERT_NO_FATAL_FAILURE(back());
    const int64_t bound = ScratchpadControl::PREFERENCES_WAIT_MS + ScratchpadControl::SERVER_WAIT_MS + 2000;
    EXPECT_TRUE(settle([&] { return !control().saving(); }, bound, 10));
    EXPECT_EQ(pad(), nullptr);
    EXPECT_EQ(onDevice("SELECT count(*) FROM sketches"), "1");
    EXPECT_EQ(onDevice("SELECT count(*) FROM sketchesQ"), "1") << "the upload waits for the next synchronisation";
    EXPECT_NE(lessonScreen(), nullptr) << "the lesson goes on";
    EXPECT_FALSE(popups()->showingLoading());

    // The window closed with a new drawing open: the exit waits for the save.
    open();
    stroke({{200, 450}, {260, 470}, {320, 450}});
    ASSERT_TRUE(pad()->drawingHasChanged());
    EXPECT_FALSE(shell->requestExit()) << "held for the scratchpad's save";
    EXPECT_TRUE(settle([&] { return !control().saving(); }, bound, 10));
    EXPECT_EQ(pad(), nullptr) << "the scratchpad closed on the way";
    EXPECT_EQ(onDevice("SELECT count(*) FROM sketchesQ"), "1") << "the new drawing waits in the same queue row";
    EXPECT_FALSE(loop.quitRequested()) << "the save without an answer does not end the run";
    EXPECT_EQ(controller()->exitMessageLimit(), 1);
}

} // namespace
} // namespace qv
