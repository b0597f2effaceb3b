// Design clips of the check boxes (package/clips/checkboxes.json):
// "LabeledCheckboxAsset", frame 1 empty and frame 2 ticked, with the button
// "btn" (from x -10, so that it reaches as far beyond the label as it
// starts before the box) and the label "label" at x 40.
#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieButtonState;
using platform::MovieWriter;

constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x333333;
constexpr uint32_t TICK = 0x61AF45;

void labeledCheckbox(MovieWriter& w)
{
    auto& box = w.shape("checkbox_box").fill(WHITE).lineStyle(2.5, STUDENT_BLUE);
    roundRect(box, 0, 0, 30, 30, 5);
    w.shape("checkbox_tick").lineStyle(5, TICK).add(pathCommand({6, 15, 13, 23, 25, 6}, false));
    w.shape("checkbox_btn_up").fill(STUDENT_BLUE, 0).rect(0, 0, 50, 50);
    w.shape("checkbox_btn_over").fill(STUDENT_BLUE, 0.08).rect(0, 0, 50, 50);
    w.shape("checkbox_btn_down").fill(STUDENT_BLUE, 0.16).rect(0, 0, 50, 50);
    auto& button = w.button("checkbox_btn", "checkbox_btn_up");
    button.over = MovieButtonState{"checkbox_btn_over", {}};
    button.down = MovieButtonState{"checkbox_btn_down", {}};
    button.hit = MovieButtonState{"checkbox_btn_up", {}};
    label(w, "checkbox_label", "", 200, 30, 20, INK);

    auto& clip = w.clip("LabeledCheckboxAsset", 2);
    clip.place("checkbox_box", "", 1).span(1, 2);
    clip.place("checkbox_tick", "", 2).span(2, 2);
    clip.place("checkbox_label", "label", 3).at(40, 0).span(1, 2);
    clip.place("checkbox_btn", "btn", 4).at(-10, -10).span(1, 2);
    clip.action(MovieAction::stop(1));
    w.exportClass("LabeledCheckboxAsset", "LabeledCheckboxAsset");
}

const RegisterClipFile checkboxes{"checkboxes.json", [](MovieWriter& w) { labeledCheckbox(w); }};

} // namespace
} // namespace qv::clips
