#pragma once

namespace qv {

// Sent as plain events from a grip clip when its drag starts and stops.
struct SliderEvents {
    static constexpr const char* SLIDER_DRAG_START = "SLIDER_DRAG_START";
    static constexpr const char* SLIDER_DRAG_STOP = "SLIDER_DRAG_STOP";
};

} // namespace qv
