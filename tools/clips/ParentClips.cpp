// Design clips of the parent area (package/clips/parent.json): the home body
// "ParentHomeBody2" with its five tiles ("gradebook_mc", "settings_mc",
// "students_mc", "ebook_mc", "password_mc"), each with a title "txt" and a
// touch area "btn", all of one size, and the textbook spinner "loadingEbook".
#include <string>
#include <vector>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x2A1F45;
constexpr uint32_t PARENT_PURPLE = 0x5F4793;
constexpr double TILE_W = 280, TILE_H = 190;

struct Tile {
    std::string child;
    uint32_t iconColor;
};

void homeBody(MovieWriter& w)
{
    roundRect(w.shape("parent_tile_back").fill(WHITE).lineStyle(4, PARENT_PURPLE), 0, 0, TILE_W, TILE_H, 14);
    w.shape("parent_tile_hit").fill(WHITE, 0).rect(0, 0, TILE_W, TILE_H);
    w.button("parent_tile_button", "parent_tile_hit").hit = platform::MovieButtonState{"parent_tile_hit", {}};
    label(w, "parent_tile_title", "", TILE_W - 20, 60, 20, INK, TextAlign::Center, true).wordWrap = true;

    auto& spin = w.shape("parent_spinner_ring").lineStyle(5, PARENT_PURPLE, 0.9);
    spin.add(pathCommand({18, 0, 31, 5, 36, 18}, false));
    auto& spinner = w.clip("parent_spinner");
    spinner.place("parent_spinner_ring", "", 1);
    spinner.action(MovieAction::stop(1));

    const std::vector<Tile> tiles = {{"gradebook_mc", 0xFAC336},
                                     {"settings_mc", 0x4FA3E0},
                                     {"students_mc", 0x61AF45},
                                     {"ebook_mc", 0xF05A2E},
                                     {"password_mc", 0x8E6BD8}};
    // The body spans the page, so that the tiles centre on it.
    w.shape("parent_home_area").fill(WHITE, 0).rect(0, 0, 960, 480);
    auto& body = w.clip("ParentHomeBody2");
    body.place("parent_home_area", "", 1);
    int depth = 2;
    double x = 0;
    for (const auto& t : tiles) {
        const std::string icon = "parent_icon_" + t.child;
        roundRect(w.shape(icon).fill(t.iconColor).lineStyle(3, WHITE), 0, 0, 90, 80, 14);
        auto& tile = w.clip("parent_tile_" + t.child);
        tile.place("parent_tile_back", "", 1);
        tile.place(icon, "icon", 2).at((TILE_W - 90) / 2, 20);
        tile.place("parent_tile_title", "txt", 3).at(10, 110);
        tile.place("parent_tile_button", "btn", 4);
        tile.action(MovieAction::stop(1));
        // The code lays the tiles out; the design only gives them a place to start.
        body.place("parent_tile_" + t.child, t.child, depth++).at(22 + x, 38);
        x += 60;
    }
    body.place("parent_spinner", "loadingEbook", depth++).at(22, 38);
    body.action(MovieAction::stop(1));
    w.exportClass("ParentHomeBody2", "ParentHomeBody2");
}

const RegisterClipFile parent{"parent.json", [](MovieWriter& w) { homeBody(w); }};

} // namespace
} // namespace qv::clips
