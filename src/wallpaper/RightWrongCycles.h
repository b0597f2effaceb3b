#pragma once

namespace qv {

// The answer settings of a buddy and its every-n-th counters.
struct RightWrongCycles {
    bool randomize = false;
    bool ignoreWrong = false;
    bool ignoreRight = false;
    int rightInterval = 1;
    int rightCounter = 0;
    int wrongInterval = 1;
    int wrongCounter = 0;
};

} // namespace qv
