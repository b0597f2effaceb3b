#pragma once

namespace qv {

// The idle count of a buddy and the cycle or stage its style runs.
struct LoopsCycles {
    int cycleID = 0;
    int loopCount = 0;
    int nextFidgetLoopCount = 0; // 0: not drawn yet
    bool resetCycle = false;     // back to frame 1 when the movie next stands still
    int cycleProgress = 0;
    int cycleCount = 0;
};

} // namespace qv
