#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv {

// The drawing load of the start-up rendering test: a field of rotating,
// noise-textured, shadowed triangles that draws for a fixed number of frame
// ticks and then ends itself. It only draws and keeps the measured frame
// times; FPSMonitor measures and judges.
class StressTest : public platform::Container {
public:
    using Callback = std::function<void()>;

    // Nothing is drawn until launch. The callback runs once, when the test ends.
    StressTest(int triangles, int durationTicks, platform::Rect border, Callback callback);
    ~StressTest() override;

    // Ignored once launched or disposed. Off the stage it waits until it is
    // added; then the drawing starts delaySeconds later.
    void launch(double delaySeconds = 0);
    // Whether the triangles are drawing.
    bool isLaunched() const { return _action; }
    void addFrameDuration(double ms);
    // Milliseconds; 0 before any frame was measured.
    double avFrameDuration() const;
    // The part of the test done, 0 to 1.
    double getStatus() const;
    // Ends the test: off the stage, triangles gone, launch cancelled, callback
    // once. Safe to call twice.
    void dispose();

    int numTriangles() const { return static_cast<int>(_items.size()); }
    const std::vector<double>& frameDurations() const { return _stats; }

private:
    void startDrawing();
    void countFrame();

    bool _launched = false;
    bool _action = false;
    platform::RunLoop::TimerId _launchedInt = 0;
    double _launchedDelay = 0;
    bool _disposed = false;
    int _num = 0;
    int _duration = 0;
    int _status = 0;
    std::vector<double> _stats;
    double _statsTotal = 0;
    platform::Rect _border;
    Callback _callback;
    std::vector<std::shared_ptr<platform::DisplayItem>> _items;
    platform::ListenerScope _stageWait; // until the test is on a stage
    platform::ListenerScope _frames;    // the drawing's frames, counted
};

} // namespace qv
