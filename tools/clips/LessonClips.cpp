// Design clips of the lesson screen (package/clips/lesson.json): the body
// "LessonViewUI" with the chrome's named parts (Home, the Hint button with
// its two entrances, the notecard's place, the arrows, the place of the
// playback bar, a picture of the control panel) and the hint window
// "hintButtonWindow" with its button "btn".
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieKey;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t YELLOW = 0xF3B61F;
constexpr uint32_t PAPER = 0xFDFBF3;
constexpr uint32_t LINE = 0xB9AE8E;
constexpr uint32_t WHITE = 0xFFFFFF;

void button(MovieWriter& w, const std::string& name, const std::string& text, double width, uint32_t fill)
{
    auto& back = w.shape(name + "_back");
    back.lineStyle(2, STUDENT_BLUE).fill(fill);
    roundRect(back, 0, 0, width, 40, 10);
    back.endFill();
    label(w, name + "_label", text, width, 30, 20, STUDENT_BLUE, TextAlign::Center, true);
    auto& clip = w.clip(name);
    clip.place(name + "_back", "", 1);
    clip.place(name + "_label", "", 2).at(0, 7);
}

void arrow(MovieWriter& w, const std::string& name, bool pointsRight)
{
    auto& shape = w.shape(name + "_shape");
    shape.lineStyle(3, STUDENT_BLUE).fill(YELLOW);
    if (pointsRight)
        shape.add(pathCommand({0, 0, 44, 32, 0, 64}));
    else
        shape.add(pathCommand({44, 0, 0, 32, 44, 64}));
    shape.endFill();
    auto& clip = w.clip(name);
    clip.place(name + "_shape", "", 1);
}

void body(MovieWriter& w)
{
    button(w, "lesson_home", "Home", 90, WHITE);
    button(w, "lesson_hint_button", " Hint  ", 90, YELLOW);
    auto& btnAnimator = w.clip("lesson_hint_animator_inner");
    btnAnimator.place("lesson_hint_button", "hintButton", 1);

    // Frame 1 rests off to the right; "anim1" drops in from above, "anim2"
    // slides in from the right; both end on frame 12, the button in place.
    constexpr int FRAMES = 12;
    auto& hint = w.clip("lesson_hint_animator", FRAMES);
    auto& inst = hint.place("lesson_hint_animator_inner", "btnAnimator", 1).span(1, FRAMES);
    for (int f = 2; f <= 6; ++f) {
        MovieKey k;
        k.frame = f;
        k.y = -60 + (f - 2) * 15.0;
        inst.key(k);
    }
    for (int f = 7; f <= 11; ++f) {
        MovieKey k;
        k.frame = f;
        k.x = 100 - (f - 7) * 25.0;
        k.y = 0;
        inst.key(k);
    }
    MovieKey rest;
    rest.frame = 12;
    rest.x = 0;
    rest.y = 0;
    inst.key(rest);
    hint.label("anim1", 2);
    hint.label("anim2", 7);
    hint.label("shown", 12);
    hint.action(MovieAction::stop(1));
    hint.action(MovieAction::stop(FRAMES));
    hint.action(MovieAction::gotoLabel(6, "shown", false));

    // The notecard's place: the card is as big as the problem movie.
    auto& card = w.shape("lesson_card");
    card.lineStyle(3, LINE).fill(PAPER);
    roundRect(card, 0, 0, 510, 460, 14);
    card.endFill();
    auto& notepad = w.clip("lesson_notepad");
    notepad.place("lesson_card", "card", 1);

    arrow(w, "lesson_prev", false);
    arrow(w, "lesson_next", true);

    auto& barPlace = w.clip("lesson_bar_place");
    (void)barPlace;

    auto& panel = w.shape("lesson_panel_picture");
    panel.lineStyle(2, STUDENT_BLUE).fill(WHITE);
    roundRect(panel, 0, 0, 140, 200, 12);
    panel.endFill();

    auto& ui = w.clip("LessonViewUI");
    ui.place("lesson_notepad", "notepadComponent", 1).at(222, 62);
    ui.place("lesson_home", "backButton", 2).at(14, 12);
    ui.place("lesson_hint_animator", "hintAnimator", 3).at(14, 64);
    ui.place("lesson_prev", "lastQuestionMC", 4).at(160, 260);
    ui.place("lesson_next", "nextQuestionMC", 5).at(756, 260);
    ui.place("lesson_bar_place", "playerControls", 6).at(280, 478);
    ui.place("lesson_panel_picture", "ControlPanelUI", 7).at(809, 20);
    w.exportClass("LessonViewUI", "LessonViewUI");

    button(w, "lesson_window_btn", "Hint", 90, YELLOW);
    auto& window = w.clip("hintButtonWindow");
    window.place("lesson_window_btn", "btn", 1);
    w.exportClass("hintButtonWindow", "hintButtonWindow");
}

const RegisterClipFile lessonClips("lesson.json", body);

} // namespace
} // namespace qv::clips
