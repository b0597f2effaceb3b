// Design clips of the lesson screen (package/clips/lesson.json): the body
// "LessonViewUI" with the chrome's named parts (Home, the Hint button with
// its two entrances, the notecard's place, the arrows, the place of the
// playback bar, a picture of the control panel) and the hint window
// "hintButtonWindow" with its button "btn".
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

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
constexpr uint32_t INK_DARK = 0x1F2A36;
// The card leaves the right of the stage to the lesson keypad at its design
// size (232 wide, its left edge 20 over the card's): 6 + 750 ends at 756.
constexpr double CARD_W = 750;
constexpr double CARD_H = 490;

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
        shape.add(pathCommand({0, 0, 36, 22, 0, 44}));
    else
        shape.add(pathCommand({36, 0, 0, 22, 36, 44}));
    shape.endFill();
    auto& clip = w.clip(name);
    clip.place(name + "_shape", "", 1);
}


// The notecard: the card turns over frames 1 to 30 (its back) and back to
// the front by frame 40; the ribbon does the same with its stop on 29.
void notecard(MovieWriter& w)
{
    constexpr int FRAMES = 40;
    auto& surface = w.shape("lesson_card_surface");
    surface.fill(WHITE);
    roundRect(surface, 0, 0, CARD_W, CARD_H, 14);
    surface.endFill();
    auto& edge = w.shape("lesson_card_edge");
    edge.lineStyle(3, LINE);
    roundRect(edge, 0, 0, CARD_W, CARD_H, 14);
    auto& card = w.clip("lesson_notecard", FRAMES);
    // Narrowing to the middle and widening again reads as a turn. (A place
    // may move the earlier instances: each is keyed before the next.)
    auto turn = [](platform::MovieInstance& inst, bool surface) {
        for (int f = 2; f <= FRAMES; ++f) {
            const int t = f <= 30 ? f - 1 : f - 30;
            const int span = f <= 30 ? 29 : 10;
            MovieKey k;
            k.frame = f;
            const double s = std::abs(1.0 - 2.0 * t / span);
            k.scaleX = f == 30 || f == FRAMES ? 1.0 : std::max(0.02, s);
            k.x = CARD_W / 2 * (1 - *k.scaleX);
            // The front is open over the problem; the back is paper.
            if (surface)
                k.alpha = (f >= 15 && f <= 35) ? 1.0 : 0.0;
            inst.key(k);
        }
    };
    auto& surfaceInst = card.place("lesson_card_surface", "cardColor", 1).span(1, FRAMES);
    surfaceInst.state.alpha = 0;
    turn(surfaceInst, true);
    turn(card.place("lesson_card_edge", "", 2).span(1, FRAMES), false);
    card.action(MovieAction::stop(1));
    card.action(MovieAction::stop(30));
    card.action(MovieAction::gotoFrame(FRAMES, 1, false));

    auto& ribbonShape = w.shape("lesson_ribbon_shape");
    ribbonShape.lineStyle(2, STUDENT_BLUE).fill(YELLOW).add(pathCommand({0, 0, 56, 0, 56, 56, 28, 40, 0, 56}));
    ribbonShape.endFill();
    auto& ribbon = w.clip("lesson_ribbon", FRAMES);
    auto& r = ribbon.place("lesson_ribbon_shape", "", 1).span(1, FRAMES);
    MovieKey back;
    back.frame = 29;
    back.rotation = 90;
    back.x = 56;
    r.key(back);
    MovieKey front;
    front.frame = FRAMES;
    front.rotation = 0;
    front.x = 0;
    r.key(front);
    ribbon.action(MovieAction::stop(1));
    ribbon.action(MovieAction::stop(29));
    ribbon.action(MovieAction::gotoFrame(FRAMES, 1, false));

    label(w, "lesson_fb_answer", "", 440, 60, 22, STUDENT_BLUE, TextAlign::Center, true);
    label(w, "lesson_fb_correct", "", 440, 104, 22, 0x2E7D32, TextAlign::Center, true);
    label(w, "lesson_fb_score", "", 440, 62, 18, STUDENT_BLUE, TextAlign::Center);
    // The rows the answer layouts draw (fractions, powers, marked-up
    // answers) go into "container": frame "main" holds the wide line "c1"
    // and "u1", frame "pair2" two answer and two correct values.
    label(w, "lesson_fb_wide", "", 440, 104, 20, STUDENT_BLUE, TextAlign::Center);
    label(w, "lesson_fb_value", "", 80, 30, 22, STUDENT_BLUE, TextAlign::Center);
    auto& rows = w.clip("lesson_fb_container", 2);
    rows.place("lesson_fb_wide", "c1", 1).span(1, 1).at(0, 40);
    rows.place("lesson_fb_value", "u1", 2).span(1, 1).at(0, 0);
    rows.place("lesson_fb_value", "u1", 1).span(2, 2).at(100, 0);
    rows.place("lesson_fb_value", "u2", 2).span(2, 2).at(100, 34);
    rows.place("lesson_fb_value", "c1", 3).span(2, 2).at(260, 0);
    rows.place("lesson_fb_value", "c2", 4).span(2, 2).at(260, 34);
    rows.label("main", 1);
    rows.label("pair2", 2);
    rows.action(MovieAction::stop(1));
    rows.action(MovieAction::stop(2));
    auto& answers = w.clip("lesson_feedback");
    answers.place("lesson_fb_answer", "content2", 1).at(0, 0);
    answers.place("lesson_fb_correct", "correctAnswer", 2).at(0, 70);
    answers.place("lesson_fb_score", "totalScore", 3).at(0, 230);
    answers.place("lesson_fb_container", "container", 4).at(0, 0);

    auto& placeholder = w.shape("lesson_fb_placeholder");
    placeholder.fill(WHITE, 0);
    placeholder.rect(0, 0, 200, 40);
    placeholder.endFill();
    auto& placeholderClip = w.clip("lesson_fb_place");
    placeholderClip.place("lesson_fb_placeholder", "", 1);
    auto& buttons = w.clip("lesson_feedback_buttons");
    buttons.place("lesson_fb_place", "tryAgainBtn", 1).at(-128, 0);
    buttons.place("lesson_fb_place", "solutionBtn", 2).at(170, 0);

    auto& fbBack = w.shape("FeedbackUIButton_back");
    fbBack.lineStyle(2, STUDENT_BLUE).fill(YELLOW);
    roundRect(fbBack, 0, 0, 200, 40, 10);
    fbBack.endFill();
    label(w, "FeedbackUIButton_label", "", 200, 28, 17, INK_DARK, TextAlign::Center, true);
    auto& fb = w.clip("FeedbackUIButton");
    fb.place("FeedbackUIButton_back", "", 1);
    fb.place("FeedbackUIButton_label", "label", 2).at(0, 9);
    w.exportClass("FeedbackUIButton", "FeedbackUIButton");

    auto& holder = w.clip("lesson_sticker_holder");
    (void)holder;

    auto& notepad = w.clip("lesson_notepad");
    notepad.place("lesson_notecard", "noteCard", 1);
    // Between the correct answer and the score, so neither covers the sticker.
    notepad.place("lesson_sticker_holder", "stickerHolder", 2).at(0, 165);
    notepad.place("lesson_feedback", "feedbackContainer", 3).at(CARD_W / 2 - 220, 60);
    notepad.place("lesson_feedback_buttons", "feedbackButtons", 4).at(CARD_W / 2 - 60, 380);
    notepad.place("lesson_ribbon", "ribbonBtn", 5).at(CARD_W - 56, 0);

    // The stamps over a finished problem, two variants each. The notecard
    // stands them at the card's top left; the stamp itself lies at the right
    // end of the problem's title row, the one spot of the card that no
    // question text reaches (the prompt spans the card's width below it).
    for (auto [name, text, colour] : {std::tuple{"WaterMarkCorrect", "Correct!", 0x2E7D32u},
                                      std::tuple{"WaterMarkWrong", "Not quite", 0xC62828u}}) {
        const std::string n = name;
        auto& stamp = w.shape(n + "_stamp");
        stamp.lineStyle(5, colour, 0.7);
        roundRect(stamp, -120, -28, 240, 56, 16);
        label(w, n + "_text", text, 240, 46, 34, colour, TextAlign::Center, true);
        // Drawn about its middle, so the tilted variant keeps to the same spot.
        auto& art = w.clip(n + "_art");
        art.place(n + "_stamp", "", 1);
        art.place(n + "_text", "", 2).at(-120, -21);
        auto& clip = w.clip(n, 2);
        MovieKey tilt;
        tilt.frame = 2;
        tilt.rotation = -6;
        clip.place(n + "_art", "", 1).at(556, 8).span(1, 2).key(tilt);
        clip.action(MovieAction::stop(1));
        w.exportClass(n, n);
    }
}

// The problem grid: a panel with its title tab, a close button, the lecture
// button and 36 slots in six rows, each with a body, a shadow and a label.
void problemGrid(MovieWriter& w)
{
    auto& panel = w.shape("grid_panel");
    panel.lineStyle(3, STUDENT_BLUE).fill(PAPER);
    roundRect(panel, 0, 0, 900, 440, 18);
    panel.endFill();
    auto& tab = w.shape("grid_tab");
    tab.lineStyle(3, STUDENT_BLUE).fill(STUDENT_BLUE);
    roundRect(tab, 0, 0, 420, 44, 12);
    tab.endFill();
    label(w, "grid_tab_label", "", 400, 30, 22, WHITE, TextAlign::Center, true);
    auto& tabClip = w.clip("grid_tab_clip");
    tabClip.place("grid_tab", "", 1);
    tabClip.place("grid_tab_label", "headerTabLabel", 2).at(10, 8);

    auto& close = w.shape("grid_close");
    close.lineStyle(3, STUDENT_BLUE).fill(WHITE).circle(20, 20, 20).endFill();
    close.lineStyle(4, STUDENT_BLUE).add(pathCommand({12, 12, 28, 28}, false)).add(pathCommand({28, 12, 12, 28}, false));
    auto& closeClip = w.clip("grid_close_clip");
    closeClip.place("grid_close", "", 1);

    auto& body = w.shape("grid_slot_body");
    // A dark red under the result dyes: each of them (light green, red, light
    // purple, grey, yellow) comes out in its own colour, not washed white.
    body.lineStyle(2, STUDENT_BLUE).fill(0x4C0C0C);
    roundRect(body, 0, 0, 186, 56, 12);
    body.endFill();
    auto& shadow = w.shape("grid_slot_shadow");
    shadow.fill(0x000000, 0.25);
    roundRect(shadow, 0, 0, 186, 56, 12);
    shadow.endFill();
    label(w, "grid_slot_label", "", 186, 34, 22, INK_DARK, TextAlign::Center, true);
    auto& slot = w.clip("grid_slot");
    slot.place("grid_slot_shadow", "mc_shd", 1).at(3, 4);
    slot.place("grid_slot_body", "mc_btn", 2);
    slot.place("grid_slot_label", "tf_label", 3).at(0, 13);

    auto& grid = w.clip("ProblemNavAsset");
    grid.place("grid_panel", "", 1).at(0, 0);
    grid.place("grid_tab_clip", "lessonTab", 2).at(240, -22);
    grid.place("grid_close_clip", "closeNavBtn", 3).at(850, 10);
    grid.place("grid_slot", "lectureButton", 4).at(357, 22);
    for (int n = 0; n < 36; ++n)
        grid.place("grid_slot", "navBtn" + std::to_string(n), 5 + n).at(30 + (n % 6) * 145, 110 + (n / 6) * 52);
    w.exportClass("ProblemNavAsset", "ProblemNavAsset");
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

    notecard(w);

    arrow(w, "lesson_prev", false);
    arrow(w, "lesson_next", true);

    auto& barPlace = w.clip("lesson_bar_place");
    (void)barPlace;

    auto& panel = w.shape("lesson_panel_picture");
    panel.lineStyle(2, STUDENT_BLUE).fill(WHITE);
    roundRect(panel, 0, 0, 140, 200, 12);
    panel.endFill();

    auto& ui = w.clip("LessonViewUI");
    // The problem movie fills the stage below its title; the chrome keeps
    // to the title row and the card frames the movie.
    ui.place("lesson_notepad", "notepadComponent", 1).at(6, 54);
    ui.place("lesson_home", "backButton", 2).at(700, 6);
    ui.place("lesson_hint_animator", "hintAnimator", 3).at(600, 6);
    ui.place("lesson_prev", "lastQuestionMC", 4).at(820, 4);
    ui.place("lesson_next", "nextQuestionMC", 5).at(890, 4);
    ui.place("lesson_bar_place", "playerControls", 6).at(280, 506);
    ui.place("lesson_panel_picture", "ControlPanelUI", 7).at(809, 20);
    w.exportClass("LessonViewUI", "LessonViewUI");

    // The hint window lies over the chrome's hint button, which keeps its own
    // label: the window only rings it, so no second "Hint" covers the first.
    auto& ring = w.shape("lesson_window_ring");
    ring.lineStyle(4, YELLOW, 0.9);
    roundRect(ring, -6, -6, 102, 52, 14);
    auto& ringClip = w.clip("lesson_window_btn");
    ringClip.place("lesson_window_ring", "", 1);
    auto& window = w.clip("hintButtonWindow");
    window.place("lesson_window_btn", "btn", 1);
    w.exportClass("hintButtonWindow", "hintButtonWindow");
    problemGrid(w);
}

const RegisterClipFile lessonClips("lesson.json", body);

} // namespace
} // namespace qv::clips
