#pragma once

#include <functional>

namespace qv {

// One step of a tour on screen. show and hide start t seconds from now and
// answer the time, counted from now, at which they end; done runs then.
class ITutorialFrame {
public:
    virtual ~ITutorialFrame() = default;
    virtual double show(double t, std::function<void()> done = nullptr) = 0;
    // At its end the frame disposes itself before done runs.
    virtual double hide(double t, std::function<void()> done = nullptr) = 0;
    virtual void dispose() = 0;
};

} // namespace qv
