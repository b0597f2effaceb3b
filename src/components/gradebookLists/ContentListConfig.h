#pragma once

#include <string>

#include "platform/display/Geometry.h"

namespace qv {

// How a content list stacks its rows.
struct ContentListConfig {
    platform::Rect area{0, 0, 0, 0};
    double gap = 0;
    std::string align = "center";
    int perTick = 500;
    int fps = 24;
};

} // namespace qv
