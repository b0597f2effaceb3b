// Design clips of the labelled buttons and of the reader's plain buttons
// (package/clips/buttons.json): the labelled form has "mc_shd", "mc_btn"
// (frames 1-3 up, hover, pressed; 4-6 the vivid set), "mc_stroke" (frames
// 1-3), "tf_label" and the invisible "invsq", all drawn around the origin.
// The bodies are a red orange that the tints turn into the course colours,
// drawn a little above the origin, where the buttons centre their label.
#include <functional>
#include <string>
#include <vector>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieShape;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t SHADOW = 0x3A2A1A;
constexpr uint32_t STUDENT_BLUE = 0x375982;
// How far above the origin the labelled bodies are centred.
constexpr double LIFT = -5;
// Up, hover, pressed, then the vivid up, hover, pressed.
constexpr uint32_t BODY[6] = {0xCC4A1C, 0xDD6333, 0xA93A12, 0xE0441A, 0xF05A2E, 0xC2360F};

using Outline = std::function<void(MovieShape&)>;

// A clip of n frames, each showing its own shape; stopped on frame 1.
void framedClip(MovieWriter& w, const std::string& name, int frames, const std::function<void(MovieShape&, int)>& draw)
{
    for (int f = 1; f <= frames; ++f)
        draw(w.shape(name + "_f" + std::to_string(f)), f);
    auto& clip = w.clip(name, frames);
    for (int f = 1; f <= frames; ++f)
        clip.place(name + "_f" + std::to_string(f), "", 1).span(f, f);
    clip.action(MovieAction::stop(1));
}

// One labelled-button design over an outline drawing function.
void labelledButton(MovieWriter& w, const std::string& className, const Outline& outline, bool withStroke,
                    double hitW, double hitH, double labelW, const std::string& labelText, double labelSize,
                    const Outline& mark = nullptr)
{
    const std::string p = className + "_";
    framedClip(w, p + "body", 6, [&](MovieShape& s, int f) {
        s.fill(BODY[f - 1]);
        outline(s);
        if (mark)
            mark(s.endFill());
    });
    framedClip(w, p + "shadow", 3, [&](MovieShape& s, int f) {
        s.fill(SHADOW, f == 3 ? 0.2 : 0.35);
        outline(s);
    });
    if (withStroke)
        framedClip(w, p + "stroke", 3, [&](MovieShape& s, int f) {
            s.lineStyle(2, WHITE, f == 2 ? 1 : 0.8);
            outline(s);
        });
    w.shape(p + "hit_shape").fill(WHITE, 0).rect(-hitW / 2, LIFT - hitH / 2, hitW, hitH);
    auto& hit = w.clip(p + "hit");
    hit.place(p + "hit_shape");
    label(w, p + "label", labelText, labelW, 28, labelSize, WHITE, TextAlign::Center, true);

    auto& clip = w.clip(className);
    clip.place(p + "shadow", "mc_shd", 1).at(0, 3);
    clip.place(p + "body", "mc_btn", 2);
    if (withStroke)
        clip.place(p + "stroke", "mc_stroke", 3);
    clip.place(p + "label", "tf_label", 4).at(-labelW / 2, LIFT - 14);
    clip.place(p + "hit", "invsq", 5);
    clip.action(MovieAction::stop(1));
    w.exportClass(className, className);
}

void roundBody(MovieShape& s)
{
    roundRect(s, -50, LIFT - 16, 100, 32, 16);
}

// The arrow head sits in the stretchable row of the arrow grid (y -3 to 9),
// so a taller body keeps a straight point.
constexpr double ARROW_MID = 3;

void rightArrowBody(MovieShape& s)
{
    const double t = ARROW_MID - 16, b = ARROW_MID + 16;
    s.add(pathCommand({-44, t, 30, t, 50, ARROW_MID, 30, b, -44, b, -50, b - 6, -50, t + 6}));
}

void leftArrowBody(MovieShape& s)
{
    const double t = ARROW_MID - 16, b = ARROW_MID + 16;
    s.add(pathCommand({44, t, -30, t, -50, ARROW_MID, -30, b, 44, b, 50, b - 6, 50, t + 6}));
}

void circleBody(MovieShape& s)
{
    s.circle(0, LIFT, 28);
}

void shortBody(MovieShape& s)
{
    roundRect(s, -24, LIFT - 16, 48, 32, 16);
}

// The white double triangle of the rewind and forward buttons.
Outline doubleTriangle(bool forward)
{
    return [forward](MovieShape& s) {
        double d = forward ? 1 : -1;
        s.fill(WHITE);
        s.add(pathCommand({-10 * d, LIFT - 8, 0 * d, LIFT, -10 * d, LIFT + 8}));
        s.add(pathCommand({0 * d, LIFT - 8, 10 * d, LIFT, 0 * d, LIFT + 8}));
        s.endFill();
    };
}

MovieShape& noLine(MovieShape& s)
{
    platform::MovieShapeCommand c;
    c.op = platform::MovieShapeCommand::Op::NoLine;
    return s.add(c);
}

// A plain icon: a 30-point square with a white mark, inside a child "mc"
// that the factory lifts one point in the over state.
void icon(MovieWriter& w, const std::string& className, const std::function<void(MovieShape&)>& mark,
          uint32_t back = STUDENT_BLUE)
{
    auto& s = w.shape(className + "_art");
    roundRect(s.fill(back), 0, 0, 30, 30, 6);
    s.endFill();
    mark(s);
    auto& mc = w.clip(className + "_mc");
    mc.place(className + "_art");
    auto& clip = w.clip(className);
    clip.place(className + "_mc", "mc");
    clip.action(MovieAction::stop(1));
    w.exportClass(className, className);
}

void triangle(MovieShape& s, std::vector<double> points)
{
    s.fill(WHITE).add(pathCommand(std::move(points))).endFill();
}

void plainIcons(MovieWriter& w)
{
    icon(w, "ebook4_scroll_up", [](MovieShape& s) { triangle(s, {8, 20, 15, 9, 22, 20}); });
    icon(w, "ebook4_scroll_down", [](MovieShape& s) { triangle(s, {8, 10, 22, 10, 15, 21}); });
    icon(w, "ebook4_scroll_left", [](MovieShape& s) { triangle(s, {20, 8, 20, 22, 9, 15}); });
    icon(w, "ebook4_scroll_right", [](MovieShape& s) { triangle(s, {10, 8, 21, 15, 10, 22}); });
    auto lens = [](MovieShape& s) { noLine(s.lineStyle(2.5, WHITE).circle(13, 13, 7)); };
    icon(w, "ebook4_zoom_in", [&](MovieShape& s) {
        lens(s);
        s.fill(WHITE).rect(9, 12, 8, 2).rect(12, 9, 2, 8).endFill();
        s.lineStyle(3, WHITE).add(pathCommand({18, 18, 24, 24}, false));
    });
    icon(w, "ebook4_zoom_out", [&](MovieShape& s) {
        lens(s);
        s.fill(WHITE).rect(9, 12, 8, 2).endFill();
        s.lineStyle(3, WHITE).add(pathCommand({18, 18, 24, 24}, false));
    });
    icon(w, "ebook4_magnify", [&](MovieShape& s) {
        lens(s);
        s.lineStyle(3, WHITE).add(pathCommand({18, 18, 24, 24}, false));
    });
    icon(w, "ebook4_input_cross", [](MovieShape& s) {
        s.lineStyle(3, WHITE).add(pathCommand({9, 9, 21, 21}, false)).add(pathCommand({21, 9, 9, 21}, false));
    });
    icon(w, "ebook4_rewind", [](MovieShape& s) {
        triangle(s, {15, 9, 15, 21, 7, 15});
        triangle(s, {23, 9, 23, 21, 15, 15});
    });
    icon(w, "ebook4_forward", [](MovieShape& s) {
        triangle(s, {7, 9, 15, 15, 7, 21});
        triangle(s, {15, 9, 23, 15, 15, 21});
    });
    auto corners = [](MovieShape& s, bool outward) {
        s.lineStyle(2.5, WHITE);
        double a = outward ? 7 : 12, b = outward ? 12 : 7;
        s.add(pathCommand({a, b, a, a, b, a}, false));
        s.add(pathCommand({30 - b, a, 30 - a, a, 30 - a, b}, false));
        s.add(pathCommand({a, 30 - b, a, 30 - a, b, 30 - a}, false));
        s.add(pathCommand({30 - b, 30 - a, 30 - a, 30 - a, 30 - a, 30 - b}, false));
    };
    icon(w, "ebook4_full_screen", [&](MovieShape& s) { corners(s, true); });
    icon(w, "ebook4_low_screen", [&](MovieShape& s) { corners(s, false); });
    icon(w, "ebook4_color_picker_trash", [](MovieShape& s) {
        s.fill(WHITE).rect(9, 10, 12, 13).rect(7, 7, 16, 2).rect(12, 5, 6, 2).endFill();
    });
    icon(
        w, "ebook4_go_button", [](MovieShape& s) { triangle(s, {11, 8, 22, 15, 11, 22}); }, 0x61AF45);

    // The colour swatch: a ring, and inside "mc" the fill "shape" that the
    // factory paints in the swatch's colour.
    w.shape("ebook4_color_picker_color_ring").fill(WHITE).lineStyle(1.5, 0x8A8A8A).circle(15, 15, 14);
    w.shape("ebook4_color_picker_color_fill").fill(0x808080).circle(15, 15, 11);
    auto& mc = w.clip("ebook4_color_picker_color_mc");
    mc.place("ebook4_color_picker_color_fill", "shape");
    auto& swatch = w.clip("ebook4_color_picker_color");
    swatch.place("ebook4_color_picker_color_ring", "", 1);
    swatch.place("ebook4_color_picker_color_mc", "mc", 2);
    swatch.action(MovieAction::stop(1));
    w.exportClass("ebook4_color_picker_color", "ebook4_color_picker_color");
}

const RegisterClipFile buttons{"buttons.json", [](MovieWriter& w) {
                                   labelledButton(w, "ebook4_UIbutton", roundBody, true, 112, 36, 90, "Button", 20);
                                   // The tours' Next and Exit.
                                   labelledButton(w, "tutorials_ui_button", roundBody, true, 150, 44, 120, "Next", 22);
                                   labelledButton(w, "ebook4_UIbutton_leftarrow", leftArrowBody, true, 112, 36, 80,
                                                  "Previous", 20);
                                   labelledButton(w, "ebook4_UIbutton_rightarrow", rightArrowBody, true, 112, 36,
                                                  80, "Next", 20);
                                   labelledButton(w, "ebook4_UIbutton_circle", circleBody, false, 60, 60, 50, "GO",
                                                  22);
                                   labelledButton(w, "ebook4_rewind_dyn", shortBody, false, 56, 36, 10, "", 12,
                                                  doubleTriangle(false));
                                   labelledButton(w, "ebook4_forward_dyn", shortBody, false, 56, 36, 10, "", 12,
                                                  doubleTriangle(true));
                                   plainIcons(w);
                               }};

} // namespace
} // namespace qv::clips
