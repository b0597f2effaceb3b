// Design clips of the select menu (package/clips/selectmenu.json): the
// menu's own base "SelectMenuUI" (empty: the menu draws its parts in code),
// the list's paper "SelectMenuListBackground" (200 by 475, stretched by
// 9-slice), the shadows "SelectMenuSideShadow" and "SelectMenuBottomShadow"
// (drawn in multiply), the arrow "SelectMenuArrow", the highlight
// "SelectMenuIndicator", the closed box's frame "SelectMenuSlot" (65 high)
// and the scroll bar "SelectMenuScrollbar" with "trak", "grip", "btnplus"
// and "btnminus" (the step buttons drawn at scale 2).
#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;

constexpr uint32_t PAPER = 0xFFFDF6;
constexpr uint32_t EDGE = 0xB9B2A3;
constexpr uint32_t SHADE = 0x9A9488;
constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t HIGHLIGHT = 0xFAC336;
constexpr uint32_t TRACK = 0xDDD8CC;

void exportClip(MovieWriter& w, const std::string& className, const std::string& shape)
{
    auto& clip = w.clip(className);
    clip.place(shape);
    clip.action(MovieAction::stop(1));
    w.exportClass(className, className);
}

void selectMenu(MovieWriter& w)
{
    auto& base = w.clip("SelectMenuUI");
    base.action(MovieAction::stop(1));
    w.exportClass("SelectMenuUI", "SelectMenuUI");

    // Edges are fills, not lines, so each part measures exactly its drawn size.
    auto& paper = w.shape("select_menu_paper").fill(EDGE);
    roundRect(paper, 0, 0, 200, 475, 10);
    paper.endFill().fill(PAPER);
    roundRect(paper, 1.5, 1.5, 197, 472, 9);
    exportClip(w, "SelectMenuListBackground", "select_menu_paper");
    w.setScale9("SelectMenuListBackground", {12, 12, 176, 451});

    w.shape("select_menu_side_shadow").fill(SHADE, 0.45).rect(0, 0, 12, 460);
    exportClip(w, "SelectMenuSideShadow", "select_menu_side_shadow");
    w.shape("select_menu_bottom_shadow").fill(SHADE, 0.45).rect(0, 0, 226, 18);
    exportClip(w, "SelectMenuBottomShadow", "select_menu_bottom_shadow");

    w.shape("select_menu_arrow").fill(STUDENT_BLUE).add(pathCommand({-12, -7, 12, -7, 0, 7}));
    exportClip(w, "SelectMenuArrow", "select_menu_arrow");

    auto& indicator = w.shape("select_menu_indicator").fill(HIGHLIGHT, 0.6);
    roundRect(indicator, 0, 0, 200, 36, 8);
    exportClip(w, "SelectMenuIndicator", "select_menu_indicator");
    w.setScale9("SelectMenuIndicator", {10, 6, 180, 24});

    auto& slot = w.shape("select_menu_slot").fill(EDGE);
    roundRect(slot, 0, 0, 300, 65, 14);
    slot.endFill().fill(0xE6E1D6);
    roundRect(slot, 2, 2, 296, 61, 12);
    slot.endFill().fill(0xFFFFFF);
    roundRect(slot, 8, 8, 284, 49, 10);
    exportClip(w, "SelectMenuSlot", "select_menu_slot");
    w.setScale9("SelectMenuSlot", {20, 16, 260, 33});
}

// The scroll bar: a 20 by 380 track from the origin, a 60-point grip, and
// the step buttons above and below it.
void scrollBar(MovieWriter& w)
{
    auto& track = w.shape("select_scroll_track").fill(TRACK);
    roundRect(track, 0, 0, 20, 380, 10);
    w.clip("select_scroll_trak").place("select_scroll_track");
    auto& grip = w.shape("select_scroll_grip").fill(STUDENT_BLUE);
    roundRect(grip, 0, 0, 20, 60, 10);
    w.clip("select_scroll_grip_clip").place("select_scroll_grip");
    w.shape("select_scroll_up").fill(STUDENT_BLUE).add(pathCommand({-6, 4, 6, 4, 0, -4}));
    w.clip("select_scroll_plus").place("select_scroll_up");
    w.shape("select_scroll_down").fill(STUDENT_BLUE).add(pathCommand({-6, -4, 6, -4, 0, 4}));
    w.clip("select_scroll_minus").place("select_scroll_down");

    auto& clip = w.clip("SelectMenuScrollbar");
    clip.place("select_scroll_trak", "trak", 1);
    clip.place("select_scroll_grip_clip", "grip", 2);
    auto& plus = clip.place("select_scroll_plus", "btnplus", 3).at(10, -16);
    plus.state.scaleX = plus.state.scaleY = 2;
    auto& minus = clip.place("select_scroll_minus", "btnminus", 4).at(10, 396);
    minus.state.scaleX = minus.state.scaleY = 2;
    clip.action(MovieAction::stop(1));
    w.exportClass("SelectMenuScrollbar", "SelectMenuScrollbar");
}

const RegisterClipFile selectMenuFile{"selectmenu.json", [](MovieWriter& w) {
                                          selectMenu(w);
                                          scrollBar(w);
                                      }};

} // namespace
} // namespace qv::clips
