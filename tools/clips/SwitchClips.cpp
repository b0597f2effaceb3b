// Design clips of the switches and option buttons (package/clips/switches.json).
#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t SWITCH_ON = 0x70C123;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x333333;
constexpr uint32_t BUTTON_YELLOW = 0xFAC336;

// The sliding switch: a 74 by 34 track and a 40-point knob drawn at the on
// position (x 34), its colour part green.
void onOffToggle(MovieWriter& w)
{
    roundRect(w.shape("switch_track").fill(STUDENT_BLUE), 0, 0, 74, 34, 17);
    // The track is dyed the paper's colour on the student screens: its own
    // light rim, which the dye leaves alone, keeps it in sight there.
    roundRect(w.shape("switch_rim").lineStyle(2, WHITE, 0.85), 1, 1, 72, 32, 16);
    w.shape("switch_knob_base").fill(WHITE).lineStyle(1.5, 0x8A8A8A).circle(20, 17, 20);
    w.shape("switch_knob_colour").fill(SWITCH_ON).circle(20, 17, 13);

    auto& knob = w.clip("switch_knob");
    knob.place("switch_knob_base", "", 1);
    knob.place("switch_knob_colour", "toggleColor", 2);
    knob.action(platform::MovieAction::stop(1));

    auto& clip = w.clip("OnOffToggleAsset");
    clip.place("switch_track", "background", 1);
    clip.place("switch_rim", "", 2);
    clip.place("switch_knob", "toggle", 3).at(34, 0);
    clip.action(platform::MovieAction::stop(1));
    w.exportClass("OnOffToggleAsset", "OnOffToggleAsset");
}

// One radio option: a ring, the dot "RadioFill" and the label "radioLabel".
void radioOption(MovieWriter& w)
{
    w.shape("radio_ring").fill(WHITE).lineStyle(2, STUDENT_BLUE).circle(12, 12, 11);
    w.shape("radio_dot").fill(STUDENT_BLUE).circle(12, 12, 6);
    label(w, "radio_label", "Option", 240, 24, 16, INK);

    auto& clip = w.clip("settings_radio_button_asset");
    clip.place("radio_ring", "", 1);
    clip.place("radio_dot", "RadioFill", 2);
    clip.place("radio_label", "radioLabel", 3).at(28, 0);
    clip.action(platform::MovieAction::stop(1));
    w.exportClass("settings_radio_button_asset", "settings_radio_button_asset");
}

// The show-password button: a 170 by 36 fill "mcFill" and a label
// "labelText" on both frames; frame 1 shows an open eye, frame 2 a struck one.
void showPasswordButton(MovieWriter& w)
{
    roundRect(w.shape("password_fill").fill(BUTTON_YELLOW), 0, 0, 170, 36, 8);
    w.shape("password_eye").lineStyle(2, INK).fill(WHITE).add(pathCommand({8, 18, 18, 10, 28, 18, 18, 26}));
    auto& struck = w.shape("password_eye_struck").lineStyle(2, INK).fill(WHITE);
    struck.add(pathCommand({8, 18, 18, 10, 28, 18, 18, 26}));
    struck.endFill().lineStyle(3, INK).add(pathCommand({8, 28, 28, 8}, false));
    label(w, "password_label", "Show Password", 132, 24, 15, INK, TextAlign::Center, true);

    auto& clip = w.clip("ShowPasswordButtonAsset", 2);
    clip.place("password_fill", "mcFill", 1).span(1, 2);
    clip.place("password_eye", "", 2).span(1, 1);
    clip.place("password_eye_struck", "", 2).span(2, 2);
    clip.place("password_label", "labelText", 3).at(34, 6).span(1, 2);
    clip.action(platform::MovieAction::stop(1));
    w.exportClass("ShowPasswordButtonAsset", "ShowPasswordButtonAsset");
}

const RegisterClipFile switches{"switches.json", [](MovieWriter& w) {
                                    onOffToggle(w);
                                    radioOption(w);
                                    showPasswordButton(w);
                                }};

} // namespace
} // namespace qv::clips
