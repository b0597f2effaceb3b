#pragma once

#include <cstdint>
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class DisplayItem;
class Stage;
} // namespace qv::platform

namespace qv {

class StressTest;

// Times the frames of the start-up rendering test and judges the device: 15
// frames in a row of 80 ms or more make it slow (low-quality mode). It serves
// one test; the login screen makes it, listens to its two events and
// disposes it at the first finish.
class FPSMonitor : public platform::EventDispatcher {
public:
    struct TestSettings {
        int triangles;
        int duration; // frame ticks
    };
    static constexpr TestSettings MOBILE_STRESS_TEST{100, 48};
    static constexpr TestSettings DESKTOP_STRESS_TEST{250, 48};
    static constexpr bool ANALYZE_DURING_STRESS_TEST = true;
    static constexpr const char* QUALITY_MODE_CHANGED = "FPSMonitor.QUALITY_MODE_CHANGED";
    static constexpr const char* STRESS_TEST_FINISHED = "FPSMonitor.STRESS_TEST_FINISHED";

    // topLevel is the application's top-level item (the stage itself will
    // do); the monitor attaches to its stage now, or when it is added to one.
    explicit FPSMonitor(std::shared_ptr<platform::DisplayItem> topLevel);
    ~FPSMonitor() override;

    // The monitor's own verdict: false until a test judged the device slow.
    bool isLowQualityMode() const { return _lowQualityMode; }
    // Ignored after a slow verdict or while a test runs.
    void stressTest(double launchDelaySeconds = 0);
    // Stops measuring; a test still running ends (and sends its finish).
    void dispose();

    // The running test, for the one who watches it.
    const std::shared_ptr<StressTest>& currentTest() const { return _stress; }

private:
    void attach(platform::Stage& stage);
    void detachFrames();
    void onFrame();
    void testEnded();

    std::weak_ptr<platform::DisplayItem> _topLevel;
    std::weak_ptr<platform::EventDispatcher> _stage;
    bool _lowQualityMode = false;
    int64_t _timeStamp = 0;
    bool _isMobile = true;
    int64_t _frameDurationLimit = 80;
    int _frameOverflowLimit = 15;
    int _overflowCount = 0;
    std::shared_ptr<StressTest> _stress;
    bool _ended = false; // the running test's ending step ran
    bool _disposed = false;
    platform::ListenerScope _stageWait; // until the top level is on a stage
    platform::ListenerScope _frames;    // the stage's frames, timed
};

} // namespace qv
