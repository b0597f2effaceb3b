/*
 * Ties the stage, input router and navigator to one run loop and turns window, input and timer
 * activity into shell notices. Each loop frame ticks the stage, refreshes hover and then calls the
 * host's frame handler, unless frames are paused. Input stamps a time that a single idle timer
 * checks later, and Escape goes to the navigator before it becomes an exit request. State is
 * updated before the matching notice goes out, so listeners read the new values.
 */
#include "platform/shell/ApplicationShell.h"

#include <cstdio>
#include <exception>

#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"
#include "platform/input/KeyEvent.h"
#include "platform/shell/ScreenNavigator.h"
#include "platform/shell/UrlOpener.h"

namespace qv::platform {

namespace {

void logUncaught(std::exception_ptr error)
{
    // An exception_ptr can be examined only by rethrowing it; it must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uncaught error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "uncaught error of unknown type\n");
    }
}

} // namespace

ApplicationShell::ApplicationShell(RunLoop& loop, double designWidth, double designHeight)
    : _loop(loop), _stage(std::make_shared<Stage>(designWidth, designHeight)),
      _input(std::make_unique<InputRouter>(_stage)),
      _navigator(std::make_shared<ScreenNavigator>(designWidth, designHeight)), _pixelWidth(designWidth),
      _pixelHeight(designHeight), _designWidth(designWidth), _designHeight(designHeight)
{
    _stage->addChild(_navigator);
    _fit = StageFit::compute(_pixelWidth, _pixelHeight, 1, designWidth, designHeight);
    _input->setActivityHandler([this] { noteInput(); });
    _input->setKeyDefaultHandler([this](const KeyEvent& e) {
        if (e.keyCode() == KeyCodes::ESCAPE)
            backKey();
    });
    _loop.setUncaughtErrorHandler(logUncaught);
    _frameListener = _loop.addFrameListener([this] { frame(); });
    _lastInput = _loop.now();
    armIdleTimer(_idleThresholdMs);
}

ApplicationShell::~ApplicationShell()
{
    // The listener and the timer both hold this, so neither may stay on the loop after the shell
    // is gone.
    _loop.removeFrameListener(_frameListener);
    if (_idleTimer)
        _loop.clearTimer(_idleTimer);
}

void ApplicationShell::setStageFollowsWindow(bool on)
{
    if (_stageFollowsWindow == on)
        return;
    _stageFollowsWindow = on;
    // Copied first, since the size members are overwritten before the call that needs them.
    double w = _pixelWidth, h = _pixelHeight, s = _fit.systemScale;
    _pixelWidth = _pixelHeight = -1; // forces the refit and its notices
    setWindowSize(w, h, s);
}

void ApplicationShell::setWindowSize(double pixelWidth, double pixelHeight, double systemScale)
{
    if (_stageFollowsWindow) {
        // Two passes: this one finds the window's area to use as the stage size, and the later
        // compute fits the window to whichever stage size was set.
        StageFit area = StageFit::compute(pixelWidth, pixelHeight, systemScale, _designWidth, _designHeight);
        _stage->setStageSize(area.areaWidth, area.areaHeight);
    } else {
        _stage->setStageSize(_designWidth, _designHeight);
    }
    StageFit fit = StageFit::compute(pixelWidth, pixelHeight, systemScale, _stage->stageWidth(),
                                     _stage->stageHeight());
    // Compared with the old values before they are replaced. An unchanged size still refits but
    // sends no notice.
    bool changed = pixelWidth != _pixelWidth || pixelHeight != _pixelHeight || fit.systemScale != _fit.systemScale;
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
    _fit = fit;
    if (!changed)
        return;
    _stage->markDirty();
    dispatch(ShellEvents::RESIZE);
    _stage->dispatch(ShellEvents::RESIZE);
}

void ApplicationShell::activate()
{
    if (_active)
        return;
    _active = true;
    dispatch(ShellEvents::ACTIVATE);
}

void ApplicationShell::deactivate()
{
    if (!_active)
        return;
    _active = false;
    dispatch(ShellEvents::DEACTIVATE);
}

void ApplicationShell::frame()
{
    if (framesPaused())
        return;
    ++_framesRun; // so the frame's own listeners see its number
    _stage->tick();
    // After the tick, because the tick may have moved what lies under a pointer that is standing
    // still.
    _input->refreshHover();
    if (_frameHandler)
        _frameHandler();
}

void ApplicationShell::setIdleThreshold(int64_t seconds)
{
    _idleThresholdMs = seconds > 0 ? seconds * 1000 : 0;
    // A new threshold starts a new spell: quiet time counts from now, and USER_IDLE may be sent
    // again.
    _idleSent = false;
    _lastInput = _loop.now();
    armIdleTimer(_idleThresholdMs);
}

void ApplicationShell::armIdleTimer(int64_t delayMs)
{
    // Clearing first keeps at most one timer pending; with a threshold of 0 none is set.
    if (_idleTimer)
        _loop.clearTimer(_idleTimer);
    _idleTimer = 0;
    if (_idleThresholdMs > 0)
        _idleTimer = _loop.setTimeout(delayMs, [this] { idleCheck(); });
}

void ApplicationShell::idleCheck()
{
    _idleTimer = 0;
    int64_t quiet = _loop.now() - _lastInput;
    // With a threshold of 300000 ms and the last input 200000 ms after arming, the timer fires at
    // 300000, finds 100000 quiet and waits 200000 more, so the notice comes at 500000.
    if (quiet < _idleThresholdMs) {
        armIdleTimer(_idleThresholdMs - quiet);
        return;
    }
    // No timer is set again here, so the notice is not repeated until noteInput or
    // setIdleThreshold rearms it. The flag is set before the dispatch so that a listener changing
    // the threshold is not overridden.
    _idleSent = true;
    dispatch(ShellEvents::USER_IDLE);
}

void ApplicationShell::noteInput()
{
    // Input only stamps the time; the one pending timer checks it when it fires.
    _lastInput = _loop.now();
    if (_idleSent || (!_idleTimer && _idleThresholdMs > 0)) {
        _idleSent = false;
        armIdleTimer(_idleThresholdMs);
    }
}

void ApplicationShell::backKey()
{
    if (!_navigator->backKeyPressed())
        requestExit();
}

bool ApplicationShell::requestExit()
{
    Event exiting(ShellEvents::EXITING, false, true);
    if (!dispatchEvent(exiting))
        return false;
    // Set before the loop quits, since HeadlessHost::runFrames stops on this flag. A prevented
    // exit returns earlier and leaves both flag and loop untouched.
    _exitRequested = true;
    _loop.quit();
    return true;
}

bool ApplicationShell::openURL(const std::string& url) { return UrlOpener::open(url); }

void ApplicationShell::setUncaughtErrorHandler(RunLoop::ErrorHandler handler)
{
    // An empty handler brings back logging to stderr rather than leaving the loop with none.
    _loop.setUncaughtErrorHandler(handler ? std::move(handler) : RunLoop::ErrorHandler(logUncaught));
}

} // namespace qv::platform
