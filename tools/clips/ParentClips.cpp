// Design clips of the parent area (package/clips/parent.json): the home body
// "ParentHomeBody2" with its five tiles ("gradebook_mc", "settings_mc",
// "students_mc", "ebook_mc", "password_mc"), each with a title "txt" and a
// touch area "btn" and a picture of what it opens, all of one size, and the
// textbook spinner "loadingEbook"; the area's backdrop "ParentWallpaper" and
// its avatar "avatar" (frame 1 empty, frames 2 to 5 a face each).
#include <string>
#include <vector>

#include "ClipFiles.h"
#include "HomeIcons.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x2A1F45;
constexpr uint32_t PARENT_PURPLE = 0x5F4793;
constexpr double TILE_W = 280, TILE_H = 190;

// One row of the home body's table. The child name serves as the tile's instance name and also as
// the ending of its icon and clip symbols, so it must be unique among the tiles.
struct Tile {
    std::string child;
    homeicons::Picture picture;
    uint32_t iconColor;
};

// Draws the back, touch area and title once and reuses them in all the tiles; only the icon
// differs from tile to tile. The title is left empty here, so its text has to be set on each
// tile's "txt".
void homeBody(MovieWriter& w)
{
    roundRect(w.shape("parent_tile_back").fill(WHITE).lineStyle(4, PARENT_PURPLE), 0, 0, TILE_W, TILE_H, 14);
    // Zero alpha keeps the touch area invisible while its rectangle still covers the full 280 by
    // 190 tile.
    w.shape("parent_tile_hit").fill(WHITE, 0).rect(0, 0, TILE_W, TILE_H);
    w.button("parent_tile_button", "parent_tile_hit").hit = platform::MovieButtonState{"parent_tile_hit", {}};
    label(w, "parent_tile_title", "", TILE_W - 20, 60, 20, INK, TextAlign::Center, true).wordWrap = true;

    auto& spin = w.shape("parent_spinner_ring").lineStyle(5, PARENT_PURPLE, 0.9);
    // The points run from the top (18, 0) to the right side (36, 18) of a circle of radius 18
    // around (18, 18), which makes a quarter of a ring.
    spin.add(pathCommand({18, 0, 31, 5, 36, 18}, false));
    auto& spinner = w.clip("parent_spinner");
    spinner.place("parent_spinner_ring", "", 1);
    // The spinner has a single frame, so its timeline holds no turning; any rotation must come
    // from the code that shows it.
    spinner.action(MovieAction::stop(1));

    using homeicons::Picture;
    const std::vector<Tile> tiles = {{"gradebook_mc", Picture::Gradebook, 0xFAC336},
                                     {"settings_mc", Picture::Settings, 0x4FA3E0},
                                     {"students_mc", Picture::Students, 0x61AF45},
                                     {"ebook_mc", Picture::AnswerKey, 0xF05A2E},
                                     {"password_mc", Picture::Password, 0x8E6BD8}};
    // The body spans the page, so that the tiles centre on it.
    w.shape("parent_home_area").fill(WHITE, 0).rect(0, 0, 960, 480);
    auto& body = w.clip("ParentHomeBody2");
    body.place("parent_home_area", "", 1);
    // Depth 1 belongs to the page area, so the five tiles take 2 to 6 and the spinner 7, above
    // them all.
    int depth = 2;
    double x = 0;
    for (const auto& t : tiles) {
        const std::string icon = "parent_icon_" + t.child;
        homeicons::tileIcon(w, icon, t.picture, t.iconColor);
        auto& tile = w.clip("parent_tile_" + t.child);
        tile.place("parent_tile_back", "", 1);
        // Halving the width left over centres the icon, whatever homeicons::WIDTH is.
        tile.place(icon, "icon", 2).at((TILE_W - homeicons::WIDTH) / 2, 20);
        tile.place("parent_tile_title", "txt", 3).at(10, 110);
        // The button lies at the top depth and covers the whole tile, icon and title included.
        tile.place("parent_tile_button", "btn", 4);
        tile.action(MovieAction::stop(1));
        // The code lays the tiles out; the design only gives them a place to start.
        body.place("parent_tile_" + t.child, t.child, depth++).at(22 + x, 38);
        // Start positions run 22, 82, 142, 202, 262. With tiles 280 wide they overlap until they
        // are laid out.
        x += 60;
    }
    body.place("parent_spinner", "loadingEbook", depth++).at(22, 38);
    body.action(MovieAction::stop(1));
    w.exportClass("ParentHomeBody2", "ParentHomeBody2");
}

// The parts the settings editor drives, drawn for this file: a switch
// ("toggle" with "toggleColor", "background"), an option ("RadioFill",
// "radioLabel") and a tab ("tabHighlight", "ActiveTabArt", "tabLabel",
// "subTabLabel").
void settingsParts(MovieWriter& w)
{
    // A radius of 17 is half the height of 34, which rounds the track's ends fully.
    roundRect(w.shape("ps_switch_track").fill(PARENT_PURPLE), 0, 0, 74, 34, 17);
    // The knob spans 0 to 40 across and -3 to 37 down, so it stands 3 out above and below the
    // track.
    w.shape("ps_switch_knob_base").fill(WHITE).lineStyle(1.5, 0x8A8A8A).circle(20, 17, 20);
    w.shape("ps_switch_knob_colour").fill(0x70C123).circle(20, 17, 13);
    auto& knob = w.clip("ps_switch_knob");
    knob.place("ps_switch_knob_base", "", 1);
    // The coloured disc is an instance of its own, so it can be recoloured without touching the
    // white rim around it.
    knob.place("ps_switch_knob_colour", "toggleColor", 2);
    knob.action(MovieAction::stop(1));
    auto& toggle = w.clip("ps_switch");
    toggle.place("ps_switch_track", "background", 1);
    // At x 34 the 40 wide knob ends at 74, flush with the track's right end; at x 0 it would sit
    // flush with the left.
    toggle.place("ps_switch_knob", "toggle", 2).at(34, 0);
    toggle.action(MovieAction::stop(1));

    w.shape("ps_radio_ring").fill(WHITE).lineStyle(2, PARENT_PURPLE).circle(12, 12, 11);
    w.shape("ps_radio_dot").fill(PARENT_PURPLE).circle(12, 12, 6);
    label(w, "ps_radio_label", "Option", 360, 24, 16, INK);
    auto& radio = w.clip("ps_radio");
    radio.place("ps_radio_ring", "", 1);
    // The dot shares the ring's centre (12, 12) and is a separate instance, so it can be shown or
    // hidden while the ring stays.
    radio.place("ps_radio_dot", "RadioFill", 2);
    radio.place("ps_radio_label", "radioLabel", 3).at(28, 0);
    radio.action(MovieAction::stop(1));

    roundRect(w.shape("ps_tab_paper").fill(0xE4DDF2).lineStyle(1.5, PARENT_PURPLE), 0, 0, 260, 56, 12);
    w.shape("ps_tab_highlight").fill(WHITE, 0.45).rect(4, 4, 252, 44);
    // The outline has the same size and radius as the paper, so at the depth above it covers the
    // paper exactly; hiding it brings the paper back.
    roundRect(w.shape("ps_tab_active").fill(WHITE).lineStyle(3, PARENT_PURPLE), 0, 0, 260, 56, 12);
    // A deep purple: the tabs not chosen show their label at half strength,
    // and it still reads on the tab's paper.
    label(w, "ps_tab_label", "Tab", 250, 26, 18, 0x1E0F40, TextAlign::Center, true);
    label(w, "ps_tab_sublabel", "", 250, 18, 12, PARENT_PURPLE, TextAlign::Center);
    auto& tab = w.clip("ps_tab");
    tab.place("ps_tab_paper", "", 1);
    tab.place("ps_tab_active", "ActiveTabArt", 2);
    tab.place("ps_tab_highlight", "tabHighlight", 3);
    tab.place("ps_tab_label", "tabLabel", 4).at(5, 4);
    // The label takes y 4 to 30 and the sublabel starts at 30, so the two lines don't overlap.
    // Both are 250 wide at x 5, centred on the 260 wide tab.
    tab.place("ps_tab_sublabel", "subTabLabel", 5).at(5, 30);
    tab.action(MovieAction::stop(1));
}

// The settings editor's design "ParentSettingsBody" with the editor clip
// "ssManager": the tab strip "tabsContent" (frame 2 three tabs, frame 3 two)
// and the panels "LessonSetContent", "prizesContent" and "wifiContent".
void settingsBody(MovieWriter& w)
{
    // Draws the switch, radio and tab that the panels below place many times by symbol name.
    settingsParts(w);
    constexpr double PANEL_W = 900, PANEL_H = 380;
    roundRect(w.shape("ps_panel_back").fill(WHITE).lineStyle(3, PARENT_PURPLE), 0, 0, PANEL_W, PANEL_H, 14);
    int n = 0;
    // Makes a label under a fresh symbol and returns the symbol for placing. The counter numbers
    // captions in call order, from ps_caption_0 for "Hints in assignments", so a caption added in
    // between renumbers the later ones. Only captions higher than 28 wrap, such as the two-line
    // ones of 50.
    auto caption = [&](const std::string& text, double width = 300, double height = 28) {
        const std::string symbol = "ps_caption_" + std::to_string(n++);
        label(w, symbol, text, width, height, 17, INK, TextAlign::Left, true).wordWrap = height > 28;
        return symbol;
    };

    // Lesson Settings.
    auto& hints1 = w.clip("ps_hints_config1");
    hints1.place(caption("Hints in assignments"), "", 1).at(0, 4);
    hints1.place("ps_switch", "AssignmentHintToggle", 2).at(230, 0);
    hints1.place(caption("Hints in tests"), "", 3).at(0, 44);
    hints1.place("ps_switch", "QuizHintToggle", 4).at(230, 40);
    hints1.place(caption("Hint animations"), "", 5).at(0, 84);
    hints1.place("ps_switch", "EffectsToggle", 6).at(230, 80);
    hints1.action(MovieAction::stop(1));
    auto& hints2 = w.clip("ps_hints_config2");
    hints2.place(caption("Hints"), "", 1).at(0, 4);
    // This instance name also occurs in ps_hints_config1, as both offer the same setting. The
    // switch must therefore be reached through its own parent clip.
    hints2.place("ps_switch", "AssignmentHintToggle", 2).at(230, 0);
    hints2.place("ps_radio", "radio1", 3).at(20, 44);
    hints2.place("ps_radio", "radio2", 4).at(20, 76);
    hints2.action(MovieAction::stop(1));
    label(w, "ps_quiz_label_math", "Second chance in tests", 220, 28, 15, INK, TextAlign::Left, true);
    label(w, "ps_quiz_label", "Second chance\nin tests", 220, 50, 17, INK, TextAlign::Left, true)
        .wordWrap = true;
    // Two wordings of one caption, swapped by frame at the same depth. It stops on frame 1, the
    // one-line text, until something moves it to frame 2.
    auto& quizLabel = w.clip("ps_quiz_caption", 2);
    quizLabel.place("ps_quiz_label_math", "", 1).span(1, 1);
    quizLabel.place("ps_quiz_label", "", 1).span(2, 2);
    quizLabel.action(MovieAction::stop(1));

    auto& lesson = w.clip("ps_lesson_content");
    lesson.place("ps_panel_back", "", 1);
    // The two hint layouts lie at the same point as alternatives, with the second above the first.
    lesson.place("ps_hints_config1", "HintsConfig1", 2).at(24, 18);
    lesson.place("ps_hints_config2", "HintsConfig2", 3).at(24, 18);
    lesson.place(caption("Second chance\nin assignments", 220, 50), "", 4).at(24, 126);
    lesson.place("ps_switch", "SecChancesAssignToggle", 5).at(254, 132);
    lesson.place("ps_quiz_caption", "SecChancesQuizLabel", 6).at(24, 180);
    lesson.place("ps_switch", "SecChancesQuizToggle", 7).at(254, 186);
    lesson.place(caption("Scratchpad", 220), "", 8).at(24, 256);
    lesson.place("ps_switch", "ScratchpadToggle", 9).at(254, 252);
    lesson.place(caption("Lessons in order", 230), "", 10).at(470, 22);
    lesson.place("ps_switch", "LessonLockToggle", 11).at(720, 18);
    lesson.place(caption("New lessons per day"), "", 12).at(470, 84);
    // Depths 13 to 16 follow on from the caption at 12, and the rows fall at y 126, 164, 202 and
    // 240. The names radio1 and radio2 also exist inside HintsConfig2, but under another parent.
    for (int i = 1; i <= 4; ++i)
        lesson.place("ps_radio", "radio" + std::to_string(i), 12 + i).at(490, 88 + 38 * i);
    lesson.action(MovieAction::stop(1));

    // Wallpapers & Stickers.
    auto& prizes = w.clip("ps_prizes_content");
    prizes.place("ps_panel_back", "", 1);
    prizes.place(caption("Wallpapers"), "", 2).at(24, 18);
    // Depths in this panel are fixed by hand: these take 3 to 5, the stickers' radios 8 to 10 and
    // the messages' 11 to 13. A fourth radio in a group would run into the depth of the next item.
    for (int i = 1; i <= 3; ++i)
        prizes.place("ps_radio", "radioWP" + std::to_string(i), 2 + i).at(40, 18 + 38 * i);
    prizes.place(caption("Stickers"), "", 6).at(470, 170);
    prizes.place("ps_switch", "StickersToggle", 7).at(720, 166);
    for (int i = 1; i <= 3; ++i)
        prizes.place("ps_radio", "radioStick" + std::to_string(i), 7 + i).at(490, 170 + 38 * i);
    for (int i = 1; i <= 3; ++i)
        prizes.place("ps_radio", "radioMsg" + std::to_string(i), 10 + i).at(40, 210 + 38 * i);
    // Depth is given explicitly, so placing this caption after its radios changes nothing in the
    // layout.
    prizes.place(caption("Messages:"), "", 14).at(24, 210);
    prizes.action(MovieAction::stop(1));

    // Wi-Fi & Data.
    label(w, "ps_wifi_rec", "", 820, 50, 16, INK).wordWrap = true;
    auto& wifi = w.clip("ps_wifi_content");
    wifi.place("ps_panel_back", "", 1);
    wifi.place(caption("Download lessons only over Wi-Fi", 360), "", 2).at(24, 30);
    wifi.place("ps_switch", "wifiToggle", 3).at(400, 26);
    wifi.place("ps_wifi_rec", "wifiRecLabel", 4).at(24, 90);
    wifi.action(MovieAction::stop(1));

    // The strip: frame 1 unused, frame 2 three tabs, frame 3 two.
    w.shape("ps_tabs_line3").fill(PARENT_PURPLE).rect(0, 52, 820, 4);
    // The line ends at 550, past the second tab's right edge at 535; the longer one ends at 820,
    // past the third tab's at 810.
    w.shape("ps_tabs_line2").fill(PARENT_PURPLE).rect(0, 52, 550, 4);
    w.shape("ps_tabs_mask").fill(0x000000).rect(0, 0, PANEL_W, 56);
    auto& strip = w.clip("ps_tabs_content", 3);
    // Frames choose only the line under the tabs; the tabs themselves and the mask span all three
    // frames.
    strip.place("ps_tabs_line3", "", 1).span(1, 2);
    strip.place("ps_tabs_line2", "", 1).span(3, 3);
    strip.place("ps_tab", "tab1", 2).span(1, 3);
    strip.place("ps_tab", "tab2", 3).at(275, 0).span(1, 3);
    strip.place("ps_tab", "tab3", 4).at(550, 0).span(1, 3);
    // The mask is opaque and lies above the tabs, so drawn as ordinary art it would cover them.
    strip.place("ps_tabs_mask", "tabsMask", 5).span(1, 3);
    strip.action(MovieAction::stop(1));

    auto& manager = w.clip("ps_manager");
    manager.place("ps_tabs_content", "tabsContent", 1);
    // The strip is 56 high, so y 58 leaves a gap of 2 below it. The three panels share this spot
    // and one size, and the later ones cover the earlier.
    manager.place("ps_lesson_content", "LessonSetContent", 2).at(0, 58);
    manager.place("ps_prizes_content", "prizesContent", 3).at(0, 58);
    manager.place("ps_wifi_content", "wifiContent", 4).at(0, 58);
    manager.action(MovieAction::stop(1));

    w.shape("ps_body_area").fill(WHITE, 0).rect(0, 0, 960, 470);
    auto& body = w.clip("ParentSettingsBody");
    body.place("ps_body_area", "", 1);
    // An offset of 30 leaves equal margins beside the 900 wide panels on the 960 wide area. Their
    // foot is at 16 + 58 + 380 = 454, within its 470.
    body.place("ps_manager", "ssManager", 2).at(30, 16);
    body.action(MovieAction::stop(1));
    w.exportClass("ParentSettingsBody", "ParentSettingsBody");
}

// The backdrop of the parent area and its change-password screen: a pale
// wash over the app's background with a shelf of books along the foot.
void backdrop(MovieWriter& w)
{
    w.shape("parent_wp_wash").fill(0xF3EEFB, 0.55).rect(0, 0, 960, 550);
    w.shape("parent_wp_shelf").fill(0xB79CD9, 0.45).rect(0, 538, 960, 12);
    auto& books = w.shape("parent_wp_books");
    const uint32_t colours[] = {0xE9A8A8, 0xA8C8E9, 0xBFE3B0, 0xF2D79B, 0xC9B6E4};
    double x = 0;
    // The running x ends the loop, not a count of books. Sizes come from remainders of i, so the
    // row looks irregular yet is the same on every run: widths stay within 14 to 24 and heights
    // within 26 to 42.
    for (int i = 0; x < 960; ++i) {
        const double width = 14 + (i * 7) % 11, height = 26 + (i * 13) % 17;
        // Subtracting the height stands each book on the shelf's top edge at 538.
        books.fill(colours[i % 5], 0.5).rect(x, 538 - height, width, height);
        // Books are 2 apart, with 36 more after every fourth: the first four start at 0, 16, 39
        // and 58, the fifth at 120.
        x += width + 2 + (i % 4 == 3 ? 36 : 0);
    }
    auto& clip = w.clip("ParentWallpaper");
    clip.place("parent_wp_wash", "", 1);
    clip.place("parent_wp_books", "", 2);
    clip.place("parent_wp_shelf", "", 3);
    clip.action(MovieAction::stop(1));
    w.exportClass("ParentWallpaper", "ParentWallpaper");
}

// The parent's avatar: a round face; each tap shows the next expression.
void avatar(MovieWriter& w)
{
    constexpr double R = 26;
    w.shape("parent_avatar_face").fill(0xF6D2B0).lineStyle(3, PARENT_PURPLE).circle(R, R, R);
    w.shape("parent_avatar_hair").fill(0x6B4A2E).add(pathCommand({6, 18, 12, 4, 26, 0, 40, 4, 46, 18, 38, 10, 14, 10}));
    w.shape("parent_avatar_eyes").fill(INK).circle(17, 23, 3).circle(35, 23, 3);
    // The left eye matches the open pair, and the right one becomes a bar centred on the same x of
    // 35.
    w.shape("parent_avatar_wink").fill(INK).circle(17, 23, 3).rect(31, 22, 8, 2.5);
    w.shape("parent_avatar_smile").lineStyle(3, INK).add(pathCommand({15, 34, 21, 40, 31, 40, 37, 34}, false));
    w.shape("parent_avatar_grin").fill(WHITE).lineStyle(2.5, INK).add(pathCommand({14, 33, 38, 33, 32, 42, 20, 42}));
    w.shape("parent_avatar_oh").fill(INK).circle(R, 37, 4.5);
    auto& clip = w.clip("avatar", 5);
    const char* mouths[] = {"parent_avatar_smile", "parent_avatar_grin", "parent_avatar_oh", "parent_avatar_smile"};
    // Starting at 2 leaves frame 1 empty. Each face is placed for its own frame only, so the four
    // can share depths 1 to 4.
    for (int f = 2; f <= 5; ++f) {
        clip.place("parent_avatar_face", "", 1).span(f, f);
        clip.place("parent_avatar_hair", "", 2).span(f, f);
        clip.place(f == 5 ? "parent_avatar_wink" : "parent_avatar_eyes", "", 3).span(f, f);
        // Frame 2 takes entry 0, the smile, and frame 5 entry 3, the smile again, this time with
        // the wink. Another face needs another entry here as well as a longer clip.
        clip.place(mouths[f - 2], "", 4).span(f, f);
    }
    for (int f = 1; f <= 5; ++f)
        clip.action(MovieAction::stop(f));
    w.exportClass("avatar", "avatar");
}

// Ties the file name to the function that fills it. The four parts use separate symbol names and
// none places a symbol of another, so each can be changed on its own.
const RegisterClipFile parent{"parent.json", [](MovieWriter& w) {
                                  homeBody(w);
                                  settingsBody(w);
                                  backdrop(w);
                                  avatar(w);
                              }};

} // namespace
} // namespace qv::clips
