/*
 * Measures the time between stage frames while a StressTest draws, and turns a long enough row of
 * slow frames into a low-quality verdict. Construction attaches to the stage or waits for one;
 * stressTest then puts the test on that stage, and onFrame feeds it durations. A test ends by its
 * own callback, by the verdict or by dispose, and these paths meet in testEnded, which runs once
 * per test.
 */
#include "utils/FPSMonitor.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "constants/Config.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "testing/Debug.h"
#include "utils/StressTest.h"

namespace qv {

namespace {
constexpr double BORDER_INSET = 30;

const char* word(bool v) { return v ? "true" : "false"; }
} // namespace

FPSMonitor::FPSMonitor(std::shared_ptr<platform::DisplayItem> topLevel)
    : _topLevel(topLevel), _isMobile(!Config::DESKTOP_VERSION)
{
    if (!topLevel)
        return;
    if (auto* stage = topLevel->stage()) {
        attach(*stage);
        return;
    }
    _stageWait.listen(*topLevel, platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event& e) {
        auto top = _topLevel.lock();
        // The event may concern another item than the top-level one, so the target is compared
        // first.
        if (!top || e.target() != top.get() || !top->stage())
            return;
        _stageWait.clear();
        attach(*top->stage());
    });
}

FPSMonitor::~FPSMonitor() = default;

void FPSMonitor::attach(platform::Stage& stage)
{
    _stage = stage.weak_from_this();
    _timeStamp = platform::RunLoop::current().now();
    _frames.listen(stage, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
}

void FPSMonitor::detachFrames()
{
    _frames.clear();
}

void FPSMonitor::stressTest(double launchDelaySeconds)
{
    if (_lowQualityMode || _stress || _disposed)
        return;
    // Without a stage the request is dropped, not kept for later.
    auto stage = std::dynamic_pointer_cast<platform::Stage>(_stage.lock());
    if (!stage)
        return;
    Debug::msg(std::string("FPSMonitor stress test launch, mobile: ") + word(_isMobile));
    const TestSettings& settings = _isMobile ? MOBILE_STRESS_TEST : DESKTOP_STRESS_TEST;
    platform::Rect border{BORDER_INSET, BORDER_INSET, stage->stageWidth() - 2 * BORDER_INSET,
                          stage->stageHeight() - 2 * BORDER_INSET};
    _ended = false;
    _stress = std::make_shared<StressTest>(settings.triangles, settings.duration, border, [this] { testEnded(); });
    // Index 0 places the test behind the stage's other children.
    stage->addChildAt(_stress, 0);
    _stress->launch(launchDelaySeconds);
}

void FPSMonitor::onFrame()
{
    // Holds the monitor alive to the end of the frame, since a listener may release its last owner
    // during dispatch.
    auto keep = weak_from_this().lock();
    const int64_t now = platform::RunLoop::current().now();
    if (ANALYZE_DURING_STRESS_TEST && (!_stress || !_stress->isLaunched())) {
        // The time stamp stays, so the first drawing frame spans the launch delay.
        _overflowCount = 0;
        return;
    }
    const int64_t duration = now - _timeStamp;
    if (_stress)
        _stress->addFrameDuration(static_cast<double>(duration));
    // One faster frame sets the count back to zero, so slow frames must be consecutive.
    if (duration >= _frameDurationLimit)
        ++_overflowCount;
    else
        _overflowCount = 0;
    if (_overflowCount >= _frameOverflowLimit) {
        // Set before testEnded, so listeners to the finish event, which is sent first, already see
        // the verdict.
        _lowQualityMode = true;
        _overflowCount = 0;
        testEnded();
        dispatch(QUALITY_MODE_CHANGED);
    }
    _timeStamp = now;
}

void FPSMonitor::testEnded()
{
    if (_ended)
        return;
    _ended = true;
    auto keep = weak_from_this().lock();
    detachFrames();
    if (auto test = _stress) {
        char average[32];
        std::snprintf(average, sizeof average, "%.2f", test->avFrameDuration());
        Debug::msg(std::string("FPSMonitor stress test complete, low quality mode - ") + word(_lowQualityMode) +
                   ", (stress test status - " + std::to_string(static_cast<int>(std::trunc(test->getStatus() * 100))) +
                   "%), av sec per frame - " + average);
        // The member is cleared before disposal; the local pointer keeps the test alive until
        // then.
        _stress.reset();
        test->dispose();
    }
    dispatch(STRESS_TEST_FINISHED);
}

void FPSMonitor::dispose()
{
    if (_disposed)
        return;
    // Set first, so a listener that calls dispose on the finish event returns at once.
    _disposed = true;
    if (_stress)
        testEnded();
    detachFrames();
    _stageWait.clear();
}

} // namespace qv
