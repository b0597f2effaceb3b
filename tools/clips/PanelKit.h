#pragma once

#include <cstdint>
#include <string>

#include "ClipFiles.h"

// What the problem panels' generators draw alike: the course's panel
// colours, rounded boxes, the GO button, two-state clips (options, faux
// boxes, toggles) and the faux answer box. Each generator keeps its own
// symbol prefix, so the clips it writes keep their names.
namespace qv::clips::panelkit {

constexpr uint32_t INK = 0x2B2B2B;
constexpr uint32_t BOX = 0xFFFFFF;
constexpr uint32_t EDGE = 0x375982;
constexpr uint32_t CHOSEN = 0xCFE3F7;
constexpr uint32_t GREEN = 0x4E9A3A;
constexpr uint32_t WHITE = 0xFFFFFF;

struct Box {
    double width, height, radius;
    double y = 0;
};
struct Line {
    double thickness;
    uint32_t color;
    double alpha = 1;
};

// A shape of one filled rounded rectangle with its edge line.
platform::MovieShape& roundedBox(platform::MovieWriter& w, const std::string& symbol, const Line& line,
                                 uint32_t fill, const Box& box);

// The GO button "<prefix>_go" (its body and its label).
void goButton(platform::MovieWriter& w, const std::string& prefix);

// A clip of two frames: the art off on frame 1, on on frame 2, and over both
// a label (or text field) placed as instance at x, y. It stops on frame 1,
// and on frame 2 too unless it is a box the keypad moves through.
struct TwoStates {
    std::string off, on, label, instance;
    double x, y;
    bool stopOnBoth = true;
};
platform::MovieTimeline& twoStateClip(platform::MovieWriter& w, const std::string& symbol, const TwoStates& states);

// The art of an answer box: "<prefix>_box_frame" idle, "<prefix>_box_active" active.
void boxArt(platform::MovieWriter& w, const std::string& prefix, double width, double height);
// The faux answer box "<prefix>_faux_box" over boxArt, with its text field "textBox".
void fauxBox(platform::MovieWriter& w, const std::string& prefix, double width, double height);

} // namespace qv::clips::panelkit
