/*
 * Drives the frame rate check with a hand-moved clock, so that each frame lasts exactly as long as
 * a test says. FPSMonitor owns the request, the timing and the verdict, while StressTest puts the
 * triangles on the stage and counts ticks; its end leads to the monitor's events. Most tests tick
 * the stage directly. The last ones run the application shell without a window at a set frame
 * rate, to show that the same verdict comes out of the real frame loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenKit.h"
#include "constants/Config.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/Shape.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/HeadlessHost.h"
#include "utils/FPSMonitor.h"
#include "utils/StressTest.h"

using namespace qv;
using namespace qv::platform;

namespace {

// Records events along with the frame they arrived in. DESKTOP_VERSION is global, so the
// destructor sets it back to false for the tests that follow.
struct MonitorTest : screenkit::StageFixture {
    std::shared_ptr<FPSMonitor> monitor;
    // "<event>@<drawing frame> low=<verdict read during the event>"
    std::vector<std::string> events;
    int drawingFrames = 0;

    MonitorTest() { Config::DESKTOP_VERSION = true; }
    ~MonitorTest() override { Config::DESKTOP_VERSION = false; }

    void makeMonitor(std::shared_ptr<DisplayItem> topLevel)
    {
        monitor = std::make_shared<FPSMonitor>(std::move(topLevel));
        // The verdict is read inside the listener, which proves that it is already settled when
        // either event goes out.
        for (const char* name : {FPSMonitor::STRESS_TEST_FINISHED, FPSMonitor::QUALITY_MODE_CHANGED})
            monitor->addEventListener(name, [this, name](Event&) {
                events.push_back(std::string(name == FPSMonitor::STRESS_TEST_FINISHED ? "finished" : "quality") +
                                 "@" + std::to_string(drawingFrames) +
                                 " low=" + (monitor->isLowQualityMode() ? "true" : "false"));
            });
    }
    // Starts a test with the login screen's 1 s delay and lets the delay pass.
    void launch()
    {
        monitor->stressTest(1);
        // Time moves without a stage tick, so the launch timer fires but no frame is measured.
        // These 1000 ms therefore end up in the first frame.
        loop.advance(1000);
        ASSERT_TRUE(monitor->currentTest());
        ASSERT_TRUE(monitor->currentTest()->isLaunched());
    }
    // One stage frame that took ms (the first one also spans the launch delay).
    void frame(int64_t ms)
    {
        loop.advance(ms);
        // Counted before the tick, so an event raised during the fifteenth frame is recorded as
        // @15.
        ++drawingFrames;
        stage->tick();
    }
    bool finished() const { return !events.empty(); }
};

std::vector<int64_t> frames(std::initializer_list<std::pair<int, int64_t>> runs)
{
    std::vector<int64_t> out;
    for (auto [count, ms] : runs)
        out.insert(out.end(), size_t(count), ms);
    // Fills up with fast 40 ms frames to the 48 that a full test takes, so a case names only the
    // frames that matter.
    while (out.size() < 48)
        out.push_back(40);
    return out;
}

} // namespace

// A frame of 80 ms or more is slow, and fifteen in a row end the test at once; otherwise it runs
// for 48 frames and the verdict is fast. With ten slow frames, a fast one and then slow ones, the
// count restarts after frame 11 and is full at 11 + 15 = 26. Thirteen slow frames at the end are
// too few. The first frame is slow even at 40 ms, because it really lasts 1040.
TEST_F(MonitorTest, theVerdictFallsOnFifteenSlowFramesInARow)
{
    struct Case {
        const char* name;
        std::vector<int64_t> durations; // per drawing frame, in order
        std::vector<std::string> events;
        size_t measured;
    } cases[] = {
        {"allFast", frames({}), {"finished@48 low=false"}, 48},
        {"allSlow", frames({{48, 80}}), {"finished@15 low=true", "quality@15 low=true"}, 15},
        {"seventyNineIsFast", frames({{48, 79}}), {"finished@48 low=false"}, 48},
        {"theFirstFrameAlwaysCounts", frames({{1, 40}, {14, 80}}), {"finished@15 low=true", "quality@15 low=true"}, 15},
        {"fourteenThenOneFast", frames({{14, 80}, {1, 79}}), {"finished@48 low=false"}, 48},
        {"aFastFrameStartsTheCountAgain", frames({{10, 80}, {1, 40}, {37, 80}}),
         {"finished@26 low=true", "quality@26 low=true"}, 26},
        {"tooFewFramesLeft", frames({{35, 40}, {13, 80}}), {"finished@48 low=false"}, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        drawingFrames = 0;
        makeMonitor(stage);
        launch();
        // Holds its own reference, because the monitor lets go of the test when it ends and the
        // results are read after that.
        auto test = monitor->currentTest();
        for (int64_t ms : c.durations) {
            if (finished())
                break;
            frame(ms);
        }
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(test->frameDurations().size(), c.measured);
        EXPECT_EQ(test->frameDurations().front(), 1000 + c.durations.front());
        // The test is over: off the stage, its triangles gone, forgotten.
        EXPECT_EQ(test->parent(), nullptr);
        EXPECT_EQ(test->numTriangles(), 0);
        EXPECT_EQ(monitor->currentTest(), nullptr);
        // The monitor served its one test: more frames change nothing.
        frame(500);
        EXPECT_EQ(events.size(), c.events.size());
        monitor.reset();
    }
}

TEST_F(MonitorTest, theLogTellsTheLaunchAndTheOutcome)
{
    makeMonitor(stage);
    launch();
    for (int i = 0; i < 15; ++i)
        frame(80);
    EXPECT_EQ(screenkit::logLinesWith("FPSMonitor stress test launch, mobile: false"), 1);
    // The monitor measures a tick before the test counts it: 14 of 48 ticks
    // counted; (1080 + 14 x 80) / 15 ms on average.
    EXPECT_EQ(screenkit::logLinesWith("FPSMonitor stress test complete, low quality mode - true, (stress test status "
                                      "- 29%), av sec per frame - 146.67"),
              1)
        << Debug::getBuffer();
}

TEST_F(MonitorTest, theRealSceneIsTwoHundredFiftyShadowedTexturedTriangles)
{
    for (bool desktop : {true, false}) {
        SCOPED_TRACE(desktop);
        Config::DESKTOP_VERSION = desktop;
        // Added before the test starts, so finding the test at index 0 shows that it was slipped
        // in beneath existing content.
        auto app = stage->make<Container>(); // what the application shows
        makeMonitor(stage);
        launch();
        auto test = monitor->currentTest();
        EXPECT_EQ(stage->childAt(0), test); // under everything
        EXPECT_FALSE(test->mouseEnabled());
        ASSERT_EQ(test->numTriangles(), desktop ? 250 : 100);
        std::vector<double> before;
        for (const auto& child : test->children()) {
            auto triangle = std::dynamic_pointer_cast<Shape>(child);
            ASSERT_TRUE(triangle);
            // The limits match an area of 900 by 490 placed at 30,30: 30 + 900 = 930 and 30 + 490
            // = 520.
            EXPECT_GE(triangle->x(), 30);
            EXPECT_LE(triangle->x(), 930);
            EXPECT_GE(triangle->y(), 30);
            EXPECT_LE(triangle->y(), 520);
            EXPECT_TRUE(triangle->drawing().usesBitmaps());
            const Rect size = triangle->drawing().bounds();
            EXPECT_GE(size.width, 14);
            EXPECT_LE(size.width, 20);
            ASSERT_EQ(triangle->filters().size(), 1u);
            auto* shadow = dynamic_cast<const DropShadowFilter*>(triangle->filters()[0].get());
            ASSERT_NE(shadow, nullptr);
            EXPECT_EQ(shadow->options().distance, 4);
            EXPECT_EQ(shadow->options().angle, 45);
            EXPECT_EQ(shadow->options().blurX, 4);
            before.push_back(triangle->rotation());
        }
        frame(40);
        // Pairs children with their earlier rotation by index, which relies on a tick leaving the
        // order of the triangles alone.
        for (size_t i = 0; i < before.size(); ++i) {
            const double step = test->children()[i]->rotation() - before[i];
            EXPECT_GE(step, 0);
            EXPECT_LT(step, 6);
        }
        // Only one frame has run, so this ends the test early and takes it off the stage. The
        // event it raises is cleared below, and the next pass starts with an empty stage.
        monitor->dispose();
        stage->removeChild(app.get());
        monitor.reset();
        events.clear();
    }
}

TEST_F(MonitorTest, aSecondRequestWhileRunningOrAfterASlowVerdictDoesNothing)
{
    makeMonitor(stage);
    launch();
    auto test = monitor->currentTest();
    monitor->stressTest();
    EXPECT_EQ(monitor->currentTest(), test);
    EXPECT_EQ(screenkit::logLinesWith("stress test launch"), 1);
    for (int i = 0; i < 15; ++i)
        frame(100);
    ASSERT_TRUE(monitor->isLowQualityMode());
    // The earlier test is over, so it is the low quality verdict that blocks this request: no new
    // test appears and the launch line is still logged just once.
    monitor->stressTest();
    EXPECT_EQ(monitor->currentTest(), nullptr);
    EXPECT_EQ(screenkit::logLinesWith("stress test launch"), 1);
}

TEST_F(MonitorTest, disposeEndsARunningTestOnceAndAnEndedOneSilently)
{
    makeMonitor(stage);
    launch();
    frame(40);
    monitor->dispose();
    monitor->dispose();
    // Stopping early still reports an end, with a verdict of not slow, and the second dispose adds
    // nothing.
    EXPECT_EQ(events, std::vector<std::string>{"finished@1 low=false"});
    EXPECT_EQ(stage->numChildren(), 0);

    events.clear();
    // The frame counter still holds 1 from the first half, so this test would end as @49; only the
    // number of events is compared here.
    makeMonitor(stage);
    launch();
    for (int i = 0; i < 48; ++i)
        frame(40);
    ASSERT_EQ(events.size(), 1u);
    monitor->dispose();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(MonitorTest, aMonitorAttachesWhenItsTopLevelReachesTheStage)
{
    auto app = std::make_shared<Container>();
    makeMonitor(app);
    monitor->stressTest(1);
    // A request made while the top level is off the stage creates no test. launch() therefore asks
    // again once the container has been added.
    EXPECT_EQ(monitor->currentTest(), nullptr);
    loop.advance(5000); // time passes before the application is shown
    stage->addChild(app);
    launch();
    frame(40);
    // The first drawing frame spans from the attachment, not from the start.
    EXPECT_EQ(monitor->currentTest()->frameDurations().front(), 1040);
}

TEST(StressTest, aTestLaunchedOffTheStageStartsItsTimerWhenAdded)
{
    auto clock = std::make_shared<ManualClock>();
    RunLoop loop(clock);
    auto stage = std::make_shared<Stage>();
    int ended = 0;
    // Three triangles, a length of two ticks, the area to scatter them in, and a callback for the
    // end.
    auto test = std::make_shared<StressTest>(3, 2, Rect{30, 30, 900, 490}, [&] { ++ended; });
    test->launch(0.5);
    test->launch(0.1); // a second launch is ignored
    loop.advance(2000);
    EXPECT_FALSE(test->isLaunched());
    stage->addChild(test);
    // The delay of 0.5 s counts from the moment of being added: nothing at 499 ms, launched at
    // 500. The 2000 ms that passed before do not count.
    loop.advance(499);
    EXPECT_FALSE(test->isLaunched());
    loop.advance(1);
    EXPECT_TRUE(test->isLaunched());
    EXPECT_EQ(test->numTriangles(), 3);
    EXPECT_DOUBLE_EQ(test->getStatus(), 0);
    stage->tick();
    // Status is the share of ticks done, here one of two. The second tick reaches the end, so the
    // callback runs and the test leaves the stage by itself.
    EXPECT_DOUBLE_EQ(test->getStatus(), 0.5);
    stage->tick();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(test->parent(), nullptr);
    test->dispose();
    EXPECT_EQ(ended, 1);
    // No monitor has recorded any durations here, and the average of none is 0 rather than a
    // division by zero.
    EXPECT_DOUBLE_EQ(test->avFrameDuration(), 0);
}

namespace {

// The whole application shell, headless, drawing every frame.
struct HeadlessRun : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Built from the clock, so the clock must stay declared above it.
    RunLoop loop{clock};
    std::vector<std::string> events;
    int renders = 0;

    HeadlessRun() { Config::DESKTOP_VERSION = true; }
    ~HeadlessRun() override { Config::DESKTOP_VERSION = false; }

    void run(double frameRate)
    {
        loop.setFrameRate(frameRate);
        ApplicationShell shell(loop);
        HeadlessHost host(shell);
        shell.setFrameHandler([&] {
            HeadlessHost::renderStage(shell.stage());
            ++renders;
        });
        auto monitor = std::make_shared<FPSMonitor>(shell.stageShared());
        monitor->addEventListener(FPSMonitor::STRESS_TEST_FINISHED, [&](Event&) { events.push_back("finished"); });
        monitor->addEventListener(FPSMonitor::QUALITY_MODE_CHANGED, [&](Event&) { events.push_back("quality"); });
        monitor->stressTest(1);
        // Stops at the first event. The limit of 200 only keeps a test that never ends from
        // hanging: at 25 frames a second the delay and the 48 measured frames take about 73.
        for (int i = 0; i < 200 && events.empty(); ++i)
            host.runFrames(1);
        // Two further frames give any repeated or late event the chance to appear in the list
        // before it is compared.
        host.runFrames(2);
        monitor->dispose();
    }
};

} // namespace

TEST_F(HeadlessRun, aDeviceThatDrawsTwelveFramesASecondIsSlow)
{
    // 1000 / 12 is about 83 ms a frame, just over the 80 ms limit.
    run(12);
    EXPECT_EQ(events, (std::vector<std::string>{"finished", "quality"}));
}

TEST_F(HeadlessRun, aDeviceThatDrawsTwentyFiveFramesASecondIsNot)
{
    // 1000 / 25 is 40 ms a frame, so the test runs its full length, which is why at least 48
    // renders are expected.
    run(25);
    EXPECT_EQ(events, std::vector<std::string>{"finished"});
    EXPECT_GE(renders, 48);
}
