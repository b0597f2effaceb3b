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
#include "PanelKit.h"

namespace qv::clips {
namespace {

using platform::MovieWriter;
using platform::TextAlign;
using namespace panelkit;

constexpr double BOX_W = 80, BOX_H = 40, OPTION_W = 120;

void art(MovieWriter& w)
{
    goButton(w, "mx");
    boxArt(w, "mx", BOX_W, BOX_H);
    fauxBox(w, "mx", BOX_W, BOX_H);
    roundedBox(w, "mx_option_off", {2, EDGE}, BOX, {OPTION_W, BOX_H, 10});
    roundedBox(w, "mx_option_on", {3, EDGE}, CHOSEN, {OPTION_W, BOX_H, 10});
}

std::string option(MovieWriter& w, const std::string& name, const std::string& text)
{
    const std::string symbol = "mx_option_" + name;
    label(w, symbol + "_label", text, OPTION_W - 10, 30, 16, EDGE, TextAlign::Center, true);
    twoStateClip(w, symbol, {"mx_option_off", "mx_option_on", symbol + "_label", "label", 5, 7});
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
    for (const auto& [state, fill] : {std::pair<std::string, uint32_t>{"up", GREEN}, {"down", 0x386E2A}})
        roundedBox(w, "mx_start_" + state, {2, WHITE, 0.8}, fill, {220, 50, 14});
    label(w, "mx_start_label", "Start the proof", 210, 32, 22, WHITE, TextAlign::Center, true);
    twoStateClip(w, "mx_start", {"mx_start_up", "mx_start_down", "mx_start_label", "", 5, 9});

    roundedBox(w, "mx_theorem_body", {2, EDGE}, BOX, {140, 50, 14});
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
