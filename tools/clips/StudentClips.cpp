// Design clips of the student screens (package/clips/student.json): the
// selector body "StudentLoginSelectorBody" ("mcFrame", and the picker's place
// "nameTagUnscrollerComponent", where the selector lays a name-tag picker),
// the password body "ParentPasswordBody", the student home body
// "StudentHomeBody2" with its six tiles (each with a picture of what it
// opens) and the envelope on the way into the mailbox, the "?" button
// "tutorials_query_mark_button", and the hint settings "HintSettings" with
// its row "HintSoundSetting". Every paper frame has a child "mortise" with
// the part "fill" that the code dyes.
#include <string>
#include <vector>

#include "ClipFiles.h"
#include "HomeIcons.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieFilter;
using platform::MovieKey;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x1E2E45;
constexpr uint32_t GREY = 0x939598;
constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t FRAME_EDGE = 0x6B4F2A;
constexpr uint32_t SWITCH_ON = 0x70C123;
constexpr uint32_t BADGE_RED = 0xD92A45; // white text on it reads at 4.8:1
constexpr uint32_t BUTTON_YELLOW = 0xFAC336;
constexpr uint32_t SHADOW_INK = 0x35332D;
constexpr uint32_t BODY[6] = {0xCC4A1C, 0xDD6333, 0xA93A12, 0xE0441A, 0xF05A2E, 0xC2360F};

// A wooden frame around a ruled sheet: the sheet "fill" inside "mortise"
// takes the tint, the rules stay white over it.
void paperFrame(MovieWriter& w, const std::string& name, double width, double height)
{
    roundRect(w.shape(name + "_edge").fill(FRAME_EDGE), 0, 0, width, height, 14);
    roundRect(w.shape(name + "_sheet").fill(0xFBF8F1), 0, 0, width - 16, height - 16, 8);
    auto& rules = w.shape(name + "_rules").fill(WHITE, 0.18);
    for (double y = 34; y < height - 24; y += 30)
        rules.rect(12, y, width - 40, 1.5);
    auto& mortise = w.clip(name + "_mortise");
    mortise.place(name + "_sheet", "fill", 1);
    mortise.place(name + "_rules", "", 2);
    mortise.action(MovieAction::stop(1));
    auto& clip = w.clip(name);
    clip.place(name + "_edge", "", 1);
    clip.place(name + "_mortise", "mortise", 2).at(8, 8);
    clip.action(MovieAction::stop(1));
}

// A labelled-button clip of the kind the labelled buttons drive.
void labelledButton(MovieWriter& w, const std::string& name, const std::string& text)
{
    auto framed = [&](const std::string& part, int frames, uint32_t rgb, double alpha, bool line) {
        auto& clip = w.clip(part, frames);
        for (int f = 1; f <= frames; ++f) {
            const std::string shape = part + "_f" + std::to_string(f);
            auto& s = w.shape(shape);
            if (line)
                s.lineStyle(2, WHITE, f == 2 ? 1 : 0.8);
            else
                s.fill(frames == 6 ? BODY[f - 1] : rgb, alpha);
            roundRect(s, -45, -22, 90, 34, 17);
            clip.place(shape, "", 1).span(f, f);
        }
        clip.action(MovieAction::stop(1));
    };
    framed(name + "_body", 6, 0, 1, false);
    framed(name + "_shadow", 3, 0x3A2A1A, 0.35, false);
    framed(name + "_stroke", 3, WHITE, 1, true);
    w.shape(name + "_hit_shape").fill(WHITE, 0).rect(-51, -24, 102, 38);
    w.clip(name + "_hit").place(name + "_hit_shape");
    label(w, name + "_label", text, 80, 28, 20, WHITE, TextAlign::Center, true);
    auto& clip = w.clip(name);
    clip.place(name + "_shadow", "mc_shd", 1).at(0, 3);
    clip.place(name + "_body", "mc_btn", 2);
    clip.place(name + "_stroke", "mc_stroke", 3);
    clip.place(name + "_label", "tf_label", 4).at(-40, -19);
    clip.place(name + "_hit", "invsq", 5);
    clip.action(MovieAction::stop(1));
}

// Three stacked copies of a text: shadow, glow and the text layer.
void titleLayers(MovieWriter& w, const std::string& name, double width, double height, double size)
{
    label(w, name + "_text", "", width, height, size, INK, TextAlign::Center, true).wordWrap = true;
    label(w, name + "_glow", "", width, height, size, WHITE, TextAlign::Center, true).wordWrap = true;
    label(w, name + "_shadow", "", width, height, size, SHADOW_INK, TextAlign::Center, true).wordWrap = true;
    auto& clip = w.clip(name);
    clip.place(name + "_shadow", "tf_shadow", 1).at(1, 1);
    MovieKey glow;
    glow.filters = std::vector<MovieFilter>{MovieFilter::glow(WHITE, 1, 4, 4, 2)};
    clip.place(name + "_glow", "tf_glow", 2).state = glow;
    clip.place(name + "_text", "tf_text", 3);
    clip.action(MovieAction::stop(1));
}

// The sliding switch: a track "background" and a knob "toggle" with its
// colour part "toggleColor", drawn at the on position.
void studentSwitch(MovieWriter& w)
{
    roundRect(w.shape("student_switch_track").fill(STUDENT_BLUE), 0, 0, 74, 34, 17);
    // Dyed the paper's colour, the track keeps its light rim in sight.
    roundRect(w.shape("student_switch_rim").lineStyle(2, WHITE, 0.85), 1, 1, 72, 32, 16);
    w.shape("student_switch_knob_base").fill(WHITE).lineStyle(1.5, 0x8A8A8A).circle(20, 17, 20);
    w.shape("student_switch_knob_colour").fill(SWITCH_ON).circle(20, 17, 13);
    auto& knob = w.clip("student_switch_knob");
    knob.place("student_switch_knob_base", "", 1);
    knob.place("student_switch_knob_colour", "toggleColor", 2);
    knob.action(MovieAction::stop(1));
    auto& clip = w.clip("student_switch");
    clip.place("student_switch_track", "background", 1);
    clip.place("student_switch_rim", "", 2);
    clip.place("student_switch_knob", "toggle", 3).at(34, 0);
    clip.action(MovieAction::stop(1));
}

// The password box: frame 1 idle, frame 2 active, with the field "textBox".
void passwordBox(MovieWriter& w)
{
    roundRect(w.shape("student_box_idle").fill(WHITE).lineStyle(2, GREY), 0, 0, 420, 48, 8);
    roundRect(w.shape("student_box_active").fill(WHITE).lineStyle(3, STUDENT_BLUE), 0, 0, 420, 48, 8);
    label(w, "student_box_text", "", 396, 36, 24, INK);
    auto& clip = w.clip("student_password_box", 2);
    clip.place("student_box_idle", "", 1).span(1, 1);
    clip.place("student_box_active", "", 1).span(2, 2);
    clip.place("student_box_text", "textBox", 2).at(12, 7).span(1, 2);
    clip.action(MovieAction::stop(1));
}

void showPasswordButton(MovieWriter& w)
{
    roundRect(w.shape("student_showpass_fill").fill(BUTTON_YELLOW), 0, 0, 170, 36, 8);
    label(w, "student_showpass_label", "Show Password", 150, 24, 15, INK, TextAlign::Center, true);
    auto& clip = w.clip("student_showpass", 2);
    clip.place("student_showpass_fill", "mcFill", 1).span(1, 2);
    clip.place("student_showpass_label", "labelText", 2).at(10, 6).span(1, 2);
    clip.action(MovieAction::stop(1));
}

// The body of the password forms: the instructions, the box, the toggle,
// Next and the link "Forgot your password?", which only the parent's form shows.
void passwordBody(MovieWriter& w)
{
    paperFrame(w, "password_paper", 620, 330);
    label(w, "password_instructions", "Password:", 520, 34, 24, WHITE, TextAlign::Left, true);
    label(w, "password_forgot_text", "Forgot your password?", 240, 24, 16, WHITE);
    auto& forgot = w.clip("password_forgot");
    forgot.place("password_forgot_text", "", 1);
    forgot.action(MovieAction::stop(1));
    auto& clip = w.clip("ParentPasswordBody");
    clip.place("password_paper", "mcFrame", 1);
    // Box, Next and the toggle stay above the on-screen keyboard.
    clip.place("password_instructions", "txtInstructions", 2).at(40, 16);
    clip.place("student_password_box", "passwordMC", 3).at(40, 56);
    clip.place("student_showpass", "togglePassMC", 4).at(40, 116);
    clip.place("student_next_button", "btnNext", 5).at(530, 82);
    clip.place("password_forgot", "forgotBtn", 6).at(260, 124);
    clip.action(MovieAction::stop(1));
    w.exportClass("ParentPasswordBody", "ParentPasswordBody");
}

void selectorBody(MovieWriter& w)
{
    paperFrame(w, "selector_paper", 860, 450);
    w.shape("selector_picker_area").fill(WHITE, 0).rect(0, 0, 800, 420);
    auto& place = w.clip("selector_picker_place");
    place.place("selector_picker_area", "", 1);
    place.action(MovieAction::stop(1));
    auto& clip = w.clip("StudentLoginSelectorBody");
    clip.place("selector_paper", "mcFrame", 1);
    clip.place("selector_picker_place", "nameTagUnscrollerComponent", 2).at(30, 15);
    clip.action(MovieAction::stop(1));
    w.exportClass("StudentLoginSelectorBody", "StudentLoginSelectorBody");
}

// The small parts of the tiles.
void tileParts(MovieWriter& w)
{
    auto& spin = w.shape("home_spinner_ring").lineStyle(5, WHITE, 0.9);
    spin.add(pathCommand({18, 0, 31, 5, 36, 18}, false));
    w.shape("home_spinner_back").fill(0x000000, 0.25).circle(18, 18, 18);
    auto& spinner = w.clip("home_spinner");
    spinner.place("home_spinner_back", "", 1);
    spinner.place("home_spinner_ring", "", 2);
    spinner.action(MovieAction::stop(1));

    w.shape("home_badge_back").fill(BADGE_RED).lineStyle(2, WHITE).circle(24, 24, 24);
    label(w, "home_badge_text", "NEW", 48, 22, 15, WHITE, TextAlign::Center, true);
    auto& badge = w.clip("home_new_badge");
    badge.place("home_badge_back", "", 1);
    badge.place("home_badge_text", "", 2).at(0, 13);
    badge.action(MovieAction::stop(1));

    w.shape("home_lock_shape").fill(0x555555).rect(0, 12, 28, 22).endFill().lineStyle(4, 0x555555).circle(14, 12, 8);
    auto& lock = w.clip("home_lock");
    lock.place("home_lock_shape", "", 1);
    lock.action(MovieAction::stop(1));

    roundRect(w.shape("home_cover_shape").fill(0x4A4A4A, 0.72), 0, 0, 264, 184, 8);
    label(w, "home_cover_text", "CLOSED", 264, 40, 30, WHITE, TextAlign::Center, true);
    auto& cover = w.clip("home_closed_cover");
    cover.place("home_cover_shape", "", 1);
    cover.place("home_cover_text", "", 2).at(0, 60);
    cover.action(MovieAction::stop(1));

    w.shape("home_tile_hit").fill(WHITE, 0).rect(0, 0, 280, 200);
    w.button("home_tile_button", "home_tile_hit").hit = platform::MovieButtonState{"home_tile_hit", {}};
}

// One tile: frame, icon, title, touch area, and the tile's extra parts.
struct Tile {
    std::string key;      // Ebook, Lesson, ...
    std::string iconName; // the icon child
    homeicons::Picture picture;
    uint32_t iconColor;
    double x, y;
};

void homeBody(MovieWriter& w)
{
    paperFrame(w, "home_tile_paper", 280, 200);
    titleLayers(w, "home_tile_title", 250, 60, 24);
    tileParts(w);
    using homeicons::Picture;
    const std::vector<Tile> tiles = {{"Lesson", "mcLessonIcon", Picture::Lesson, 0xF05A2E, 0, 0},
                                     {"Ebook", "mcEbookIcon", Picture::Textbook, 0x61AF45, 305, 0},
                                     {"Gradebook", "mcGradebookIcon", Picture::Gradebook, 0xFAC336, 610, 0},
                                     {"Wallpaper", "mcWallpaperIcon", Picture::Wallpaper, 0x4FA3E0, 0, 225},
                                     {"Sticker", "mcStickerIcon", Picture::Sticker, 0xE04F9C, 305, 225},
                                     {"Hint", "mcHintIcon", Picture::HintSound, 0x8E6BD8, 610, 225}};
    auto& clip = w.clip("StudentHomeBody2");
    int depth = 1;
    for (const auto& t : tiles) {
        const std::string icon = "home_icon_" + t.key;
        homeicons::tileIcon(w, icon, t.picture, t.iconColor);
        clip.place("home_tile_paper", "mc" + t.key, depth++).at(t.x, t.y);
        clip.place(icon, t.iconName, depth++).at(t.x + 95, t.y + 22);
        clip.place("home_tile_title", "txt" + t.key, depth++).at(t.x + 15, t.y + 120);
    }
    // Covers, spinners, badges and locks over the frames, the touch areas on top.
    clip.place("home_closed_cover", "closedWP", depth++).at(8, 233);
    clip.place("home_closed_cover", "closedSticker", depth++).at(313, 233);
    clip.place("home_closed_cover", "closedHints", depth++).at(618, 233);
    clip.place("home_spinner", "loadingEbook", depth++).at(305 + 230, 14);
    clip.place("home_spinner", "loadingWP", depth++).at(230, 239);
    clip.place("home_spinner", "loadingStick", depth++).at(305 + 230, 239);
    clip.place("home_new_badge", "wpNewBadge", depth++).at(14, 239);
    clip.place("home_new_badge", "stickerNewBadge", depth++).at(319, 239);
    clip.place("home_lock", "lockWallpaper", depth++).at(20, 380);
    clip.place("home_lock", "lockSticker", depth++).at(325, 380);
    const char* buttons[6] = {"btnLesson", "btnEbook", "btnGradebook", "btnWallpaper", "btnSticker", "btnHint"};
    for (size_t i = 0; i < tiles.size(); ++i)
        clip.place("home_tile_button", buttons[i], depth++).at(tiles[i].x, tiles[i].y);
    // The mailbox's way in: a pill under the tiles.
    roundRect(w.shape("home_messages_back").fill(0x2A6F96).lineStyle(3, WHITE), 0, 0, 280, 44, 22);
    label(w, "home_messages_text", "Messages", 280, 30, 22, WHITE, TextAlign::Center, true);
    w.shape("home_messages_hit").fill(WHITE, 0).rect(0, 0, 280, 44);
    w.button("home_messages_button", "home_messages_hit").hit = platform::MovieButtonState{"home_messages_hit", {}};
    clip.place("home_messages_back", "mcMessages", depth++).at(305, 437);
    homeicons::envelope(w, "home_messages_icon");
    clip.place("home_messages_icon", "", depth++).at(305 + 30, 437 + (44 - homeicons::ENVELOPE_H) / 2);
    clip.place("home_messages_text", "txtMessagesLabel", depth++).at(305, 440);
    clip.place("home_messages_button", "btnMessages", depth++).at(305, 437);
    clip.action(MovieAction::stop(1));
    w.exportClass("StudentHomeBody2", "StudentHomeBody2");
}

void queryButton(MovieWriter& w)
{
    w.shape("query_mark_back").fill(BUTTON_YELLOW).lineStyle(3, WHITE).circle(0, 0, 26);
    label(w, "query_mark_text", "?", 40, 40, 32, INK, TextAlign::Center, true);
    auto& clip = w.clip("tutorials_query_mark_button");
    clip.place("query_mark_back", "", 1);
    clip.place("query_mark_text", "", 2).at(-20, -21);
    clip.action(MovieAction::stop(1));
    w.exportClass("tutorials_query_mark_button", "tutorials_query_mark_button");
}

// The hint settings: the paper, the animation switch with its label, and the
// row of one hint sound (title "field", switch "toggle", play "button").
void hintSettings(MovieWriter& w)
{
    paperFrame(w, "hint_paper", 860, 450);
    label(w, "hint_animation_label", "Animated Hints", 300, 34, 24, WHITE, TextAlign::Left, true);
    label(w, "hint_sounds_label", "Hint Sounds", 300, 30, 20, WHITE, TextAlign::Left, true);
    auto& clip = w.clip("HintSettings");
    clip.place("hint_paper", "backgroundFrame", 1);
    clip.place("hint_animation_label", "", 2).at(97, 34);
    clip.place("student_switch", "animationButton", 3).at(420, 34);
    clip.place("hint_sounds_label", "", 4).at(97, 76);
    clip.action(MovieAction::stop(1));
    w.exportClass("HintSettings", "HintSettings");

    w.shape("hint_play_up").fill(WHITE).lineStyle(2, STUDENT_BLUE).circle(17, 17, 16).endFill().fill(STUDENT_BLUE).add(
        pathCommand({12, 9, 26, 17, 12, 25}));
    w.shape("hint_play_down").fill(0xDDE6F2).lineStyle(2, STUDENT_BLUE).circle(17, 17, 16).endFill().fill(
        STUDENT_BLUE).add(pathCommand({12, 9, 26, 17, 12, 25}));
    auto& play = w.clip("hint_play_button");
    play.place("hint_play_up", "upState", 1);
    play.place("hint_play_down", "downState", 2);
    play.action(MovieAction::stop(1));

    label(w, "hint_row_title", "Sound", 200, 30, 20, 0x000000);
    // The title's black (grey while the sound is off) stands on a white
    // plate, not on the dark blue paper.
    roundRect(w.shape("hint_row_plate").fill(WHITE), 0, 0, 208, 34, 8);
    auto& row = w.clip("HintSoundSetting");
    row.place("hint_row_plate", "", 1);
    row.place("hint_row_title", "field", 2).at(6, 2);
    row.place("student_switch", "toggle", 3).at(215, 0);
    row.place("hint_play_button", "button", 4).at(300, 0);
    row.action(MovieAction::stop(1));
    w.exportClass("HintSoundSetting", "HintSoundSetting");
}

const RegisterClipFile student{"student.json", [](MovieWriter& w) {
                                   studentSwitch(w);
                                   labelledButton(w, "student_next_button", "Next");
                                   passwordBox(w);
                                   showPasswordButton(w);
                                   passwordBody(w);
                                   selectorBody(w);
                                   homeBody(w);
                                   queryButton(w);
                                   hintSettings(w);
                               }};

} // namespace
} // namespace qv::clips
