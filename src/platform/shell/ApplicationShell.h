#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/events/EventDispatcher.h"
#include "platform/shell/StageFit.h"

namespace qv::platform {

class Stage;
class InputRouter;
class ScreenNavigator;

// Names of the notices the shell sends on itself.
struct ShellEvents {
    static constexpr const char* RESIZE = "resize";         // also sent on the stage
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";       // cancelable: preventing it keeps the program running
    static constexpr const char* USER_IDLE = "userIdle";    // no input for the idle threshold
};

// The mobile application shell: the design stage fitted into the window, the
// input router, the screen navigator (on the stage until the application
// moves it into its own skin), the frame tick, the program-level notices and
// the uncaught-error hook. A host (window or headless) feeds it window size,
// input and activation, and draws the stage after the frames it runs. The
// shell must not outlive its run loop.
class ApplicationShell : public EventDispatcher {
public:
    explicit ApplicationShell(RunLoop& loop, double designWidth = StageFit::DESIGN_WIDTH,
                              double designHeight = StageFit::DESIGN_HEIGHT);
    ~ApplicationShell() override;

    RunLoop& loop() const { return _loop; }
    Stage& stage() const { return *_stage; }
    const std::shared_ptr<Stage>& stageShared() const { return _stage; }
    InputRouter& input() const { return *_input; }
    ScreenNavigator& navigator() const { return *_navigator; }
    const std::shared_ptr<ScreenNavigator>& navigatorShared() const { return _navigator; }

    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }

    // The window's size in pixels and its pixels per point; a change refits
    // the stage and sends the resize notice.
    void setWindowSize(double pixelWidth, double pixelHeight, double systemScale = 1);
    double windowPixelWidth() const { return _pixelWidth; }
    double windowPixelHeight() const { return _pixelHeight; }
    const StageFit& fit() const { return _fit; }
    // On: the stage takes the window's size in points (scale 1, no bands) and
    // the application fits its own content into it; off: the fixed design
    // stage is fitted into the window with bands.
    void setStageFollowsWindow(bool on);
    bool stageFollowsWindow() const { return _stageFollowsWindow; }
    Point windowToStage(Point pixel) const { return _fit.pixelsToStage(pixel); }

    void activate();
    void deactivate();
    bool isActive() const { return _active; }
    // Off: while deactivated, frames pause (the stage neither ticks nor draws).
    void setRunInBackground(bool on) { _runInBackground = on; }
    bool runInBackground() const { return _runInBackground; }
    bool framesPaused() const { return !_active && !_runInBackground; }
    int64_t framesRun() const { return _framesRun; }
    // Runs after each frame the stage ticked (the host draws here).
    void setFrameHandler(std::function<void()> handler) { _frameHandler = std::move(handler); }

    // Seconds without input before USER_IDLE; 0 turns the notice off. Sent once
    // per idle spell.
    void setIdleThreshold(int64_t seconds);
    int64_t idleThreshold() const { return _idleThresholdMs / 1000; }

    // The back key (Escape): the navigator gets it first; when nothing takes
    // it the program is asked to end.
    void backKey();
    // Sends EXITING; unless a listener prevents it, the run loop quits.
    bool requestExit();
    bool exitRequested() const { return _exitRequested; }

    // Hands an http(s) address to the desktop's opener; false when refused.
    static bool openURL(const std::string& url);
    // Errors that escape any handler on the run loop end here.
    void setUncaughtErrorHandler(RunLoop::ErrorHandler handler);

private:
    void frame();
    void noteInput();
    void armIdleTimer(int64_t delayMs);
    void idleCheck();

    RunLoop& _loop;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<InputRouter> _input;
    std::shared_ptr<ScreenNavigator> _navigator;
    std::string _title = "Orvessa";
    double _pixelWidth;
    double _pixelHeight;
    StageFit _fit;
    double _designWidth;
    double _designHeight;
    bool _stageFollowsWindow = false;
    bool _active = true;
    bool _runInBackground = true;
    int64_t _framesRun = 0;
    std::function<void()> _frameHandler;
    RunLoop::FrameListenerId _frameListener = 0;
    int64_t _idleThresholdMs = 300 * 1000;
    int64_t _lastInput = 0;
    bool _idleSent = false;
    RunLoop::TimerId _idleTimer = 0;
    bool _exitRequested = false;
};

} // namespace qv::platform
