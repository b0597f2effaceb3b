// Design clips of the name-tag pickers (package/clips/pickers.json): the tag
// "NameTagAsset" (frames 1 up, 2 hover, 3 pressed; a body "frame" centred
// on the origin, so that mirroring it keeps its place, and a label
// "tf_name"), and three pickers on frames "layout1" to "layout4" with tag
// clips "nametag0", "nametag1", ... and, on "layout4", the labelled-button
// clips "btnPrev" and "btnNext": "UnscrollerAsset" (4 / 6 / 12 / pages of
// 10), "Unscroller2Asset" (3 / 5 / 10 / 8) and "Unscroller4Asset" (3 / 5 /
// 9 / 8) with a switch "toggle0", "toggle1", ... beside each tag. The
// pickers fill an area of 800 by 420 points from their origin.
#include <string>
#include <vector>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieInstance;
using platform::MovieShape;
using platform::MovieTimeline;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x1E2E45;
// The labelled buttons' red orange, which the parent tint turns purple; the
// pickers paint every other tag one solid blue.
constexpr uint32_t TAG_BODY = 0xCC4A1C;
constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t SWITCH_ON = 0x70C123;
constexpr uint32_t SHADOW = 0x3A2A1A;
constexpr uint32_t BUTTON_BODY[3] = {0xCC4A1C, 0xDD6333, 0xA93A12};

constexpr double TAG_W = 260;
constexpr double TAG_H = 90;

// A tag: a rounded card with a tab on its top edge; the tab shows which
// tags are mirrored.
void nameTag(MovieWriter& w)
{
    auto& body = w.shape("nametag_body").fill(TAG_BODY);
    roundRect(body, -TAG_W / 2, -TAG_H / 2, TAG_W, TAG_H, 18);
    // A fill of its own: overlapping paths of one fill cancel out.
    body.endFill().fill(TAG_BODY);
    roundRect(body, -TAG_W / 2 + 24, -TAG_H / 2 - 10, 60, 20, 8);
    auto& frame = w.clip("nametag_frame");
    frame.place("nametag_body");

    auto& hover = w.shape("nametag_hover").lineStyle(3, WHITE, 0.9);
    roundRect(hover, -TAG_W / 2 + 4, -TAG_H / 2 + 4, TAG_W - 8, TAG_H - 8, 14);
    auto& pressed = w.shape("nametag_pressed").fill(INK, 0.25);
    roundRect(pressed, -TAG_W / 2, -TAG_H / 2, TAG_W, TAG_H, 18);
    label(w, "nametag_label", "student", TAG_W - 20, 76, 52, WHITE, TextAlign::Center, true);

    auto& clip = w.clip("NameTagAsset", 3);
    clip.place("nametag_frame", "frame", 1).span(1, 3);
    clip.place("nametag_hover", "", 2).span(2, 2);
    clip.place("nametag_pressed", "", 2).span(3, 3);
    clip.place("nametag_label", "tf_name", 3).at(-(TAG_W - 20) / 2, -38).span(1, 3);
    clip.action(MovieAction::stop(1));
    w.exportClass("NameTagAsset", "NameTagAsset");
}

// A clip of three frames, each with its own shape.
void framedClip(MovieWriter& w, const std::string& name, uint32_t alphaColor, const std::vector<double>& outline,
                bool line)
{
    auto& clip = w.clip(name, 3);
    for (int f = 1; f <= 3; ++f) {
        const std::string shape = name + "_f" + std::to_string(f);
        auto& s = w.shape(shape);
        if (line)
            s.lineStyle(2, WHITE, f == 2 ? 1 : 0.8);
        else if (alphaColor == SHADOW)
            s.fill(SHADOW, f == 3 ? 0.2 : 0.35);
        else
            s.fill(BUTTON_BODY[f - 1]);
        s.add(pathCommand(outline));
        clip.place(shape, "", 1).span(f, f);
    }
    clip.action(MovieAction::stop(1));
}

// The paging buttons: labelled-button clips with the arrow head in the
// fixed part of the arrow grids (x below 20 on the left, above -20 on the right).
void pagingButton(MovieWriter& w, const std::string& name, bool left)
{
    const double mid = 3, t = mid - 16, b = mid + 16;
    const double d = left ? -1 : 1;
    const std::vector<double> outline = {-44 * d, t, 30 * d, t, 50 * d, mid, 30 * d, b, -44 * d, b,
                                         -50 * d, b - 6, -50 * d, t + 6};
    framedClip(w, name + "_body", 0, outline, false);
    framedClip(w, name + "_shadow", SHADOW, outline, false);
    framedClip(w, name + "_stroke", 0, outline, true);
    w.shape(name + "_hit_shape").fill(WHITE, 0).rect(-56, -19, 112, 44);
    w.clip(name + "_hit").place(name + "_hit_shape");
    label(w, name + "_label", left ? "previous" : "next", 80, 28, 20, WHITE, TextAlign::Center, true);

    auto& clip = w.clip(name);
    clip.place(name + "_shadow", "mc_shd", 1).at(0, 3);
    clip.place(name + "_body", "mc_btn", 2);
    clip.place(name + "_stroke", "mc_stroke", 3);
    clip.place(name + "_label", "tf_label", 4).at(-40, -19);
    clip.place(name + "_hit", "invsq", 5);
    clip.action(MovieAction::stop(1));
}

// The on/off switch of the switch picker: a 74 by 34 track and a knob drawn on (x 34).
void pickerSwitch(MovieWriter& w)
{
    roundRect(w.shape("picker_switch_track").fill(STUDENT_BLUE), 0, 0, 74, 34, 17);
    w.shape("picker_switch_knob_base").fill(WHITE).lineStyle(1.5, 0x8A8A8A).circle(20, 17, 20);
    w.shape("picker_switch_knob_colour").fill(SWITCH_ON).circle(20, 17, 13);
    auto& knob = w.clip("picker_switch_knob");
    knob.place("picker_switch_knob_base", "", 1);
    knob.place("picker_switch_knob_colour", "toggleColor", 2);
    knob.action(MovieAction::stop(1));
    auto& clip = w.clip("picker_switch");
    clip.place("picker_switch_track", "background", 1);
    clip.place("picker_switch_knob", "toggle", 2).at(34, 0);
    clip.action(MovieAction::stop(1));
}

struct Place {
    double x, y;
};

// Tag centres in reading order: columns across, rows down.
std::vector<Place> grid(int count, int columns, double left, double columnStep, double top, double rowStep)
{
    std::vector<Place> places;
    for (int i = 0; i < count; ++i)
        places.push_back({left + (i % columns) * columnStep, top + double(i / columns) * rowStep});
    return places;
}

struct Arrangement {
    std::vector<Place> tags;
    double scale;
};

void picker(MovieWriter& w, const std::string& className, const std::vector<Arrangement>& layouts, bool switches)
{
    auto& clip = w.clip(className, 4);
    int depth = 1;
    for (int f = 1; f <= 4; ++f) {
        clip.label("layout" + std::to_string(f), f);
        const auto& layout = layouts[size_t(f - 1)];
        for (size_t i = 0; i < layout.tags.size(); ++i) {
            const auto& p = layout.tags[i];
            auto& tag = clip.place("NameTagAsset", "nametag" + std::to_string(i), depth++).at(p.x, p.y).span(f, f);
            tag.state.scaleX = layout.scale;
            tag.state.scaleY = layout.scale;
            if (switches) {
                const double right = p.x + TAG_W / 2 * layout.scale + 16;
                clip.place("picker_switch", "toggle" + std::to_string(i), depth++).at(right, p.y - 17).span(f, f);
            }
        }
        if (f == 4) {
            clip.place("picker_button_prev", "btnPrev", depth++).at(200, 395).span(4, 4);
            clip.place("picker_button_next", "btnNext", depth++).at(600, 395).span(4, 4);
        }
    }
    clip.action(MovieAction::stop(1));
    w.exportClass(className, className);
}

const RegisterClipFile pickers{"pickers.json", [](MovieWriter& w) {
                                   nameTag(w);
                                   pagingButton(w, "picker_button_prev", true);
                                   pagingButton(w, "picker_button_next", false);
                                   pickerSwitch(w);
                                   picker(w, "UnscrollerAsset",
                                          {{grid(4, 2, 230, 340, 120, 150), 1},
                                           {grid(6, 2, 230, 340, 80, 115), 0.9},
                                           {grid(12, 3, 140, 260, 55, 95), 0.75},
                                           {grid(10, 2, 230, 340, 40, 70), 0.7}},
                                          false);
                                   picker(w, "Unscroller2Asset",
                                          {{grid(3, 1, 400, 0, 80, 120), 1},
                                           {grid(5, 2, 230, 340, 80, 115), 0.9},
                                           {grid(10, 2, 230, 340, 45, 80), 0.75},
                                           {grid(8, 2, 230, 340, 45, 85), 0.75}},
                                          false);
                                   picker(w, "Unscroller4Asset",
                                          {{grid(3, 1, 330, 0, 80, 120), 1},
                                           {grid(5, 1, 330, 0, 45, 80), 0.75},
                                           {grid(9, 3, 100, 270, 70, 115), 0.55},
                                           {grid(8, 2, 150, 400, 45, 85), 0.75}},
                                          true);
                               }};

} // namespace
} // namespace qv::clips
