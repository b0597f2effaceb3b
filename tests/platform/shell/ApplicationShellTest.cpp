/*
 * Drives an ApplicationShell through a manual clock and direct calls in place of a real window.
 * The fixture writes the type of each resize, activation, exit and idle notice into one vector,
 * and tests compare it whole, so an extra, missing or misplaced notice fails them. Time moves only
 * through loop.advance(), and at 25 frames per second a frame falls every 40 ms.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/ScreenNavigator.h"

using namespace qv::platform;

namespace {

// The shell is built on the loop and the loop on the clock, so the members must stay in this
// order.
struct Shell : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    ApplicationShell shell{loop};
    std::vector<std::string> notices;

    void SetUp() override
    {
        loop.setFrameRate(25);
        for (const char* type : {ShellEvents::RESIZE, ShellEvents::ACTIVATE, ShellEvents::DEACTIVATE,
                                 ShellEvents::EXITING, ShellEvents::USER_IDLE})
            shell.addEventListener(type, [this](Event& e) { notices.push_back(e.type()); });
    }
};

TEST_F(Shell, windowSizeRefitsTheStageAndNotifiesOnlyOnChange)
{
    int stageResizes = 0;
    shell.stage().addEventListener(ShellEvents::RESIZE, [&](Event&) { ++stageResizes; });
    shell.setWindowSize(1920, 1080, 2);
    // 1920x1080 pixels at density 2 are 960x540 points. The 960x550 design stage must shrink to
    // 540/550 to fit, making it 942.55 points wide and leaving a band of (960 - 942.55) / 2 = 8.73
    // on each side.
    EXPECT_NEAR(shell.fit().scale, 540.0 / 550, 1e-9);
    EXPECT_NEAR(shell.fit().x, 8.727272727272727, 1e-9);
    // The argument is in window pixels, hence the band times 2. Its edge is stage x 0, and the
    // window's bottom, 540 points divided by the scale, is stage y 550.
    Point p = shell.windowToStage({2 * 8.727272727272727, 1080});
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 550, 1e-9);
    // The same size again must send nothing, so three calls give two notices.
    shell.setWindowSize(1920, 1080, 2);
    shell.setWindowSize(1024, 768, 1);
    // Here the width limits the scale: 1024/960 makes the stage 586.67 high, leaving (768 -
    // 586.67) / 2 = 90.67 above and below.
    EXPECT_NEAR(shell.fit().y, 90.66666666666667, 1e-9);
    EXPECT_EQ(notices, (std::vector<std::string>{"resize", "resize"}));
    EXPECT_EQ(stageResizes, 2);
}

TEST_F(Shell, aStageThatFollowsTheWindowTakesItsSizeInPointsWithNoBands)
{
    shell.setWindowSize(1920, 1080, 2);
    shell.setStageFollowsWindow(true);
    EXPECT_EQ(shell.stage().stageWidth(), 960);
    EXPECT_EQ(shell.stage().stageHeight(), 540);
    EXPECT_EQ(shell.fit().scale, 1);
    EXPECT_EQ(shell.fit().x, 0);
    EXPECT_EQ(shell.fit().y, 0);
    Point p = shell.windowToStage({1920, 1080});
    EXPECT_EQ(p.x, 960);
    EXPECT_EQ(p.y, 540);
    shell.setWindowSize(1024, 768, 1);
    EXPECT_EQ(shell.stage().stageWidth(), 1024);
    EXPECT_EQ(shell.stage().stageHeight(), 768);
    // Switched off again, the design stage comes back with its bands.
    shell.setStageFollowsWindow(false);
    EXPECT_EQ(shell.stage().stageWidth(), 960);
    EXPECT_NEAR(shell.fit().y, 90.66666666666667, 1e-9);
    // Switching the mode on and off counts as a resize each time, as do the two window sizes.
    EXPECT_EQ(notices, (std::vector<std::string>{"resize", "resize", "resize", "resize"}));
}

TEST_F(Shell, exitingCanBeCancelled)
{
    auto keep = shell.addEventListener(ShellEvents::EXITING, [](Event& e) { e.preventDefault(); });
    EXPECT_FALSE(shell.requestExit());
    // A cancelled request must leave no trace in the shell or the loop, so that a later one starts
    // afresh.
    EXPECT_FALSE(shell.exitRequested());
    EXPECT_FALSE(loop.quitRequested());
    shell.removeEventListener(keep);
    EXPECT_TRUE(shell.requestExit());
    EXPECT_TRUE(loop.quitRequested());
    // The notice goes out for both requests, since listeners decide the outcome through it.
    EXPECT_EQ(notices, (std::vector<std::string>{"exiting", "exiting"}));
}

TEST_F(Shell, escapeGoesBackAScreenAndAtTheFirstOneAsksToExit)
{
    ScreenNavigator& nav = shell.navigator();
    // Without transitions a push or pop is complete when the call returns, so the active screen
    // can be checked at once.
    nav.setDefaultPushTransition(ScreenTransition::none());
    nav.setDefaultPopTransition(ScreenTransition::none());
    auto first = std::make_shared<Screen>("First");
    auto second = std::make_shared<Screen>("Second");
    nav.pushScreen(first);
    nav.pushScreen(second);

    shell.input().keyDown(KeyCodes::ESCAPE, 27);
    EXPECT_EQ(nav.activeScreen(), first.get());
    EXPECT_TRUE(notices.empty());

    first->setWantsBackKey(true); // the screen keeps the key: nothing leaves
    shell.input().keyDown(KeyCodes::ESCAPE, 27);
    EXPECT_TRUE(notices.empty());

    // With one screen left there is nothing to go back to, so the key turns into an exit request.
    first->setWantsBackKey(false);
    shell.input().keyDown(KeyCodes::ESCAPE, 27);
    EXPECT_EQ(notices, (std::vector<std::string>{"exiting"}));
    EXPECT_TRUE(shell.exitRequested());
}

TEST_F(Shell, escapePreventedByAKeyListenerDoesNothing)
{
    // Preventing the key event's default stops the exit that Escape otherwise leads to at the
    // first screen.
    shell.stage().addEventListener(InputEvents::KEY_DOWN, [](Event& e) { e.preventDefault(); });
    shell.input().keyDown(KeyCodes::ESCAPE, 27);
    EXPECT_FALSE(shell.exitRequested());
    EXPECT_TRUE(notices.empty());
}

TEST_F(Shell, idleNoticeComesOnceAfterTheThresholdWithoutInput)
{
    // The threshold is in seconds while advance() takes milliseconds. Input at 3000 moves the
    // notice from 5000 to 8000.
    shell.setIdleThreshold(5);
    loop.advance(3000);
    shell.input().pointerMove({10, 10}); // input restarts the count
    loop.advance(4999);
    EXPECT_TRUE(notices.empty());
    loop.advance(1);
    EXPECT_EQ(notices, (std::vector<std::string>{"userIdle"}));
    // Once sent, the notice stays quiet until new input starts another count.
    loop.advance(20000);
    EXPECT_EQ(notices.size(), 1u);

    shell.input().keyDown(KeyCodes::A, 'a');
    loop.advance(5000);
    EXPECT_EQ(notices.size(), 2u);

    // A threshold of 0 turns the notice off, even after fresh input.
    shell.setIdleThreshold(0);
    shell.input().pointerMove({20, 20});
    loop.advance(60000);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(Shell, framesPauseWhenDeactivatedUnlessRunningInBackground)
{
    int ticks = 0;
    shell.stage().addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) { ++ticks; });
    // 200 ms at 40 ms a frame give 5 ticks.
    loop.advance(200);
    EXPECT_EQ(ticks, 5);

    shell.deactivate();
    loop.advance(200);
    EXPECT_EQ(ticks, 10); // running in the background is the default

    // The setting takes effect at once on a shell that is already deactivated.
    shell.setRunInBackground(false);
    loop.advance(200);
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(shell.framesPaused());

    shell.activate();
    loop.advance(200);
    // The frames missed while paused are not made up: 15 ticks, not 20.
    EXPECT_EQ(ticks, 15);
    EXPECT_EQ(notices, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(Shell, uncaughtErrorsReachTheOneHook)
{
    std::vector<std::string> errors;
    // An exception_ptr cannot be read directly; rethrowing it gives access to the message.
    shell.setUncaughtErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            errors.push_back(ex.what());
        }
    });
    loop.setTimeout(0, [] { throw std::runtime_error("boom"); });
    shell.stage().addEventListener(DisplayEvents::ENTER_FRAME, [](Event&) { throw std::runtime_error("frame"); });
    // The timeout comes before the first frame at 40 ms, so the second error also shows that the
    // loop goes on after the first.
    loop.advance(40);
    EXPECT_EQ(errors, (std::vector<std::string>{"boom", "frame"}));
}

TEST_F(Shell, opensOnlyWebAddresses)
{
    EXPECT_FALSE(ApplicationShell::openURL("file:///etc/passwd"));
    EXPECT_FALSE(ApplicationShell::openURL("javascript:x"));
}

} // namespace
