// Design clips of the mixed problem types (package/clips/mixedtypes.json).
//
// Every panel has faux boxes "textBox1".. (clips of two frames, 1 idle and
// 2 active, with the text field "textBox"), option clips of two frames (1 not
// chosen, 2 chosen, each with its text "label") and the submit button
// "button1". "MixedPanel1" to "MixedPanel6": "inputGroup1a" and
// "inputGroup1b" beside one to six boxes. "MixedPanelNotReducible": "option1"
// ("Not Reducible") and two boxes. "MixedPanelOptions": "option1" to
// "option3" and one box. "ProofLaunchPanel": the proof's start button
// "startBTN" (two frames, 1 up and 2 pressed), the theorem button
// "theoremBTN" and "button1".
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t INK = 0x2B2B2B;
constexpr uint32_t BOX = 0xFFFFFF;
constexpr uint32_t EDGE = 0x375982;
constexpr uint32_t CHOSEN = 0xCFE3F7;
constexpr uint32_t GREEN = 0x4E9A3A;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr double BOX_W = 80, BOX_H = 40, OPTION_W = 120;

void art(MovieWriter& w)
{
    auto& body = w.shape("mx_go_body");
    body.lineStyle(2, WHITE, 0.8).fill(GREEN);
    roundRect(body, 0, 0, 70, 40, 12);
    body.endFill();
    label(w, "mx_go_label", "GO", 60, 30, 20, WHITE, TextAlign::Center, true);
    auto& go = w.clip("mx_go");
    go.place("mx_go_body", "", 1);
    go.place("mx_go_label", "", 2).at(5, 6);

    auto& frame = w.shape("mx_box_frame");
    frame.lineStyle(2, EDGE).fill(BOX);
    roundRect(frame, 0, 0, BOX_W, BOX_H, 6);
    frame.endFill();
    auto& active = w.shape("mx_box_active");
    active.lineStyle(3, GREEN).fill(BOX);
    roundRect(active, 0, 0, BOX_W, BOX_H, 6);
    active.endFill();
    auto& field = w.text("mx_faux_text", "", BOX_W - 8, BOX_H - 8);
    field.format.size = 22;
    field.format.color = INK;
    auto& box = w.clip("mx_faux_box", 2);
    box.place("mx_box_frame", "", 1).span(1, 1);
    box.place("mx_box_active", "", 1).span(2, 2);
    box.place("mx_faux_text", "textBox", 2).span(1, 2).at(4, 4);
    box.action(MovieAction::stop(1));

    auto& off = w.shape("mx_option_off");
    off.lineStyle(2, EDGE).fill(BOX);
    roundRect(off, 0, 0, OPTION_W, BOX_H, 10);
    off.endFill();
    auto& on = w.shape("mx_option_on");
    on.lineStyle(3, EDGE).fill(CHOSEN);
    roundRect(on, 0, 0, OPTION_W, BOX_H, 10);
    on.endFill();
}

std::string option(MovieWriter& w, const std::string& name, const std::string& text)
{
    const std::string symbol = "mx_option_" + name;
    label(w, symbol + "_label", text, OPTION_W - 10, 30, 16, EDGE, TextAlign::Center, true);
    auto& clip = w.clip(symbol, 2);
    clip.place("mx_option_off", "", 1).span(1, 1);
    clip.place("mx_option_on", "", 1).span(2, 2);
    clip.place(symbol + "_label", "label", 2).span(1, 2).at(5, 7);
    clip.action(MovieAction::stop(1));
    clip.action(MovieAction::stop(2));
    return symbol;
}

// Boxes first, then the options, then GO, on one row.
void panel(MovieWriter& w, const std::string& name, int boxes, const std::vector<std::pair<std::string, std::string>>& options)
{
    auto& clip = w.clip(name);
    double x = 10;
    int depth = 1;
    for (int n = 1; n <= boxes; ++n, x += BOX_W + 10)
        clip.place("mx_faux_box", "textBox" + std::to_string(n), depth++).at(x, 10);
    x += 6;
    for (const auto& [instance, symbol] : options) {
        clip.place(symbol, instance, depth++).at(x, 10);
        x += OPTION_W + 8;
    }
    clip.place("mx_go", "button1", 100).at(x + 4, 10);
    w.exportClass(name, name);
}

void launchPanel(MovieWriter& w)
{
    for (const auto& [state, fill] : {std::pair<std::string, uint32_t>{"up", GREEN}, {"down", 0x386E2A}}) {
        auto& body = w.shape("mx_start_" + state);
        body.lineStyle(2, WHITE, 0.8).fill(fill);
        roundRect(body, 0, 0, 220, 50, 14);
        body.endFill();
    }
    label(w, "mx_start_label", "Start the proof", 210, 32, 22, WHITE, TextAlign::Center, true);
    auto& start = w.clip("mx_start", 2);
    start.place("mx_start_up", "", 1).span(1, 1);
    start.place("mx_start_down", "", 1).span(2, 2);
    start.place("mx_start_label", "", 2).span(1, 2).at(5, 9);
    start.action(MovieAction::stop(1));
    start.action(MovieAction::stop(2));

    auto& theorem = w.shape("mx_theorem_body");
    theorem.lineStyle(2, EDGE).fill(BOX);
    roundRect(theorem, 0, 0, 140, 50, 14);
    theorem.endFill();
    label(w, "mx_theorem_label", "Theorems", 130, 32, 20, EDGE, TextAlign::Center, true);
    auto& button = w.clip("mx_theorem");
    button.place("mx_theorem_body", "", 1);
    button.place("mx_theorem_label", "", 2).at(5, 9);

    auto& clip = w.clip("ProofLaunchPanel");
    clip.place("mx_start", "startBTN", 1).at(10, 10);
    clip.place("mx_theorem", "theoremBTN", 2).at(250, 10);
    clip.place("mx_go", "button1", 3).at(420, 15);
    w.exportClass("ProofLaunchPanel", "ProofLaunchPanel");
}

void build(MovieWriter& w)
{
    art(w);
    const auto a = option(w, "a", "Choice A");
    const auto b = option(w, "b", "Choice B");
    for (int boxes = 1; boxes <= 6; ++boxes)
        panel(w, "MixedPanel" + std::to_string(boxes), boxes, {{"inputGroup1a", a}, {"inputGroup1b", b}});
    panel(w, "MixedPanelNotReducible", 2, {{"option1", option(w, "nr", "Not Reducible")}});
    panel(w, "MixedPanelOptions", 1,
        {{"option1", option(w, "o1", "Option 1")}, {"option2", option(w, "o2", "Option 2")},
            {"option3", option(w, "o3", "Option 3")}});
    launchPanel(w);
}

const RegisterClipFile mixedTypes("mixedtypes.json", build);

} // namespace
} // namespace qv::clips
