// Design clips of the state toggle buttons and the tabs (package/clips/toggles.json).
#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t DARK_BLUE = 0x22385A;
constexpr uint32_t LIGHT_BLUE = 0x5A86BE;
constexpr uint32_t GREY = 0x9A9A9A;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t PAPER = 0xEDE6D3;

// A 64 by 40 button: up, down, over and disabled looks stacked at (0, 0).
void toggleButton(MovieWriter& w)
{
    roundRect(w.shape("toggle_up").fill(STUDENT_BLUE).lineStyle(2, DARK_BLUE), 0, 0, 64, 40, 8);
    roundRect(w.shape("toggle_down").fill(DARK_BLUE).lineStyle(2, WHITE), 0, 0, 64, 40, 8);
    roundRect(w.shape("toggle_over").fill(LIGHT_BLUE).lineStyle(2, DARK_BLUE), 0, 0, 64, 40, 8);
    roundRect(w.shape("toggle_disabled").fill(GREY).lineStyle(2, 0x6E6E6E), 0, 0, 64, 40, 8);
    w.shape("toggle_mark").fill(WHITE).circle(32, 20, 6);

    auto& full = w.clip("ToggleButtonAsset");
    full.place("toggle_up", "upState", 1);
    full.place("toggle_down", "downState", 2);
    full.place("toggle_over", "overState", 3);
    full.place("toggle_disabled", "disabledState", 4);
    full.place("toggle_mark", "", 5);
    full.action(platform::MovieAction::stop(1));
    w.exportClass("ToggleButtonAsset", "ToggleButtonAsset");

    // The plain kind: only the two required looks, so it has no hover.
    auto& plain = w.clip("ToggleButtonPlainAsset");
    plain.place("toggle_up", "upState", 1);
    plain.place("toggle_down", "downState", 2);
    plain.place("toggle_mark", "", 3);
    plain.action(platform::MovieAction::stop(1));
    w.exportClass("ToggleButtonPlainAsset", "ToggleButtonPlainAsset");
}

// A 180 by 52 tab of a tab strip: paper, hover highlight, active art and two labels.
void tab(MovieWriter& w)
{
    auto& paper = w.shape("tab_paper").fill(PAPER).lineStyle(1.5, 0xB9AE8E);
    roundRect(paper, 0, 0, 180, 60, 12);
    w.shape("tab_highlight").fill(WHITE, 0.45).rect(4, 4, 172, 44);
    auto& active = w.shape("tab_active").fill(WHITE).lineStyle(3, STUDENT_BLUE);
    roundRect(active, 0, 0, 180, 60, 12);
    label(w, "tab_label", "Tab", 170, 26, 18, STUDENT_BLUE, TextAlign::Center, true);
    label(w, "tab_sublabel", "", 170, 20, 12, STUDENT_BLUE, TextAlign::Center);

    auto& clip = w.clip("TabControlAsset");
    clip.place("tab_paper", "", 1);
    clip.place("tab_active", "ActiveTabArt", 2);
    clip.place("tab_highlight", "tabHighlight", 3);
    clip.place("tab_label", "tabLabel", 4).at(5, 4);
    clip.place("tab_sublabel", "subTabLabel", 5).at(5, 28);
    clip.action(platform::MovieAction::stop(1));
    w.exportClass("TabControlAsset", "TabControlAsset");
}

const RegisterClipFile toggles{"toggles.json", [](MovieWriter& w) {
                                   toggleButton(w);
                                   tab(w);
                               }};

} // namespace
} // namespace qv::clips
