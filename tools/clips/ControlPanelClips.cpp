// Design clip of the lesson screen's control panel (package/clips/controlpanel.json):
// "ControlPanelUI" with its open and closed backgrounds and four toggles
// (Controls, Problems, Scratchpad, Wallpapers), each with up, down, over and
// disabled looks. The panel's origin is where the lesson screen places it
// (809, 20); the column hangs inside the card's right edge, below the card's
// flip ribbon and left of the lesson keypad, so that all three stay in reach.
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;

constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t DARK_BLUE = 0x22385A;
constexpr uint32_t LIGHT_BLUE = 0x5A86BE;
constexpr uint32_t YELLOW = 0xF3B61F;
constexpr uint32_t GREY = 0xB8B8B8;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr double LEFT = -113;
constexpr double TOP = 92;
constexpr double SIZE = 30;
constexpr double GAP = 4;

void looks(MovieWriter& w, const std::string& name)
{
    struct Look {
        const char* suffix;
        uint32_t fill;
        uint32_t line;
    };
    const Look all[] = {{"_up", WHITE, STUDENT_BLUE},
                        {"_down", YELLOW, DARK_BLUE},
                        {"_over", 0xDCE8F6, LIGHT_BLUE},
                        {"_disabled", 0xEEEEEE, GREY}};
    for (const auto& look : all)
        roundRect(w.shape(name + look.suffix).fill(look.fill).lineStyle(2, look.line), 0, 0, SIZE, SIZE, 7);
}

// The icons: three lines (controls), a 2 by 2 grid (problems), a pencil
// (scratchpad), hills under a sun (wallpapers).
void icons(MovieWriter& w)
{
    auto& controls = w.shape("cp_icon_controls").fill(STUDENT_BLUE);
    for (int i = 0; i < 3; ++i)
        controls.rect(8, 9 + i * 5.0, 14, 2.5);
    auto& problems = w.shape("cp_icon_problems").fill(STUDENT_BLUE);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            problems.rect(8 + c * 8.0, 8 + r * 8.0, 6, 6);
    auto& pencil = w.shape("cp_icon_scratchpad").fill(STUDENT_BLUE);
    pencil.add(pathCommand({8, 22, 10, 16, 20, 6, 24, 10, 14, 20}));
    auto& hills = w.shape("cp_icon_wallpapers").fill(STUDENT_BLUE);
    hills.add(pathCommand({6, 23, 13, 13, 18, 19, 21, 16, 25, 23}));
    w.shape("cp_icon_sun").fill(YELLOW).lineStyle(1, DARK_BLUE).circle(21, 9, 3.5);
}

// The Controls button is a fixed mark of the open panel: it has no hover look.
void toggle(MovieWriter& w, const std::string& name, const std::string& icon, bool sun = false, bool hover = true)
{
    looks(w, name);
    auto& clip = w.clip(name);
    clip.place(name + "_up", "upState", 1);
    clip.place(name + "_down", "downState", 2);
    if (hover)
        clip.place(name + "_over", "overState", 3);
    clip.place(name + "_disabled", "disabledState", 4);
    clip.place(icon, "", 5);
    if (sun)
        clip.place("cp_icon_sun", "", 6);
    clip.action(MovieAction::stop(1));
}

void controlPanel(MovieWriter& w)
{
    icons(w);
    toggle(w, "cp_controls", "cp_icon_controls", false, false);
    toggle(w, "cp_problems", "cp_icon_problems");
    toggle(w, "cp_scratchpad", "cp_icon_scratchpad");
    toggle(w, "cp_wallpapers", "cp_icon_wallpapers", true);

    constexpr double W = SIZE + 2 * GAP;
    constexpr double H = 4 * SIZE + 5 * GAP;
    roundRect(w.shape("cp_background_open").fill(STUDENT_BLUE, 0.85).lineStyle(1.5, DARK_BLUE), LEFT, TOP, W, H, 10);
    roundRect(w.shape("cp_background_closed").fill(STUDENT_BLUE, 0.85).lineStyle(1.5, DARK_BLUE), LEFT, TOP, W,
              SIZE + 2 * GAP, 10);

    auto& panel = w.clip("ControlPanelUI");
    panel.place("cp_background_open", "BackgroundOpen", 1);
    panel.place("cp_background_closed", "BackgroundClosed", 2);
    const char* names[] = {"cp_controls", "cp_problems", "cp_scratchpad", "cp_wallpapers"};
    const char* instances[] = {"ControlsButton", "ProblemsButton", "ScratchpadButton", "WallpapersButton"};
    for (int i = 0; i < 4; ++i)
        panel.place(names[i], instances[i], 3 + i).at(LEFT + GAP, TOP + GAP + i * (SIZE + GAP));
    w.exportClass("ControlPanelUI", "ControlPanelUI");
}

const RegisterClipFile controlPanelClips("controlpanel.json", controlPanel);

} // namespace
} // namespace qv::clips
