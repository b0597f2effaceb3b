// Design clips of the lesson book (package/clips/lessonbook.json): the body
// "LessonsSelectorBody" with the open book "back", the two page clips
// "leftPage" and "rightPage", the tabs "underMarkLeft" and "underMarkRight"
// (a short wiggle from frame 1), the drag area "hit", the turn buttons
// "rewind" and "forward" and the slider ("draggerMC" with "valueTxt" and
// "NumBGMC", "timelineMC"). A page holds "content" (printed matter and the
// labelled button "button"), "back" and "lock" (stack edges, thinnest first),
// the ribbon "mark" and its own "area".
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieKey;
using platform::MovieWriter;
using platform::TextAlign;

constexpr double PAGE_W = 360;
constexpr double PAGE_H = 380;
constexpr int STACK_FRAMES = 10;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t PAPER = 0xFBF8F1;
constexpr uint32_t PAPER_EDGE = 0xE2DCCB;
constexpr uint32_t COVER = 0x375982;
constexpr uint32_t INK = 0x2F3B4A;
constexpr uint32_t BLUE = 0x2D6CB5;
constexpr uint32_t RIBBON = 0xB71C1C;
constexpr uint32_t STAMP_GREEN = 0x3E9A45;
constexpr uint32_t HIGHLIGHT = 0xFFE45C;
constexpr uint32_t LOCK_GREY = 0x55606E;
// An orange body, which the page tints green or blue.
constexpr uint32_t BUTTON[3] = {0xCC4A1C, 0xDD6333, 0xA93A12};

// The labelled button of a page: body frames up, hover, pressed, a shadow,
// an outline, the label and the hit area, centred on the origin.
void pageButton(MovieWriter& w)
{
    auto& body = w.clip("lb_button_body", 3);
    for (int f = 1; f <= 3; ++f) {
        const std::string s = "lb_button_body_f" + std::to_string(f);
        roundRect(w.shape(s).fill(BUTTON[f - 1]), -90, -20, 180, 40, 20);
        body.place(s, "", 1).span(f, f);
    }
    body.action(MovieAction::stop(1));
    roundRect(w.shape("lb_button_shadow_s").fill(0x3A2A1A, 0.3), -90, -20, 180, 40, 20);
    w.clip("lb_button_shadow").place("lb_button_shadow_s");
    roundRect(w.shape("lb_button_stroke_s").lineStyle(2, WHITE, 0.9), -90, -20, 180, 40, 20);
    w.clip("lb_button_stroke").place("lb_button_stroke_s");
    label(w, "lb_button_label", "View the Lesson", 170, 28, 19, INK, TextAlign::Center, true);
    w.shape("lb_button_hit_s").fill(WHITE, 0).rect(-92, -22, 184, 44);
    w.clip("lb_button_hit").place("lb_button_hit_s");

    auto& clip = w.clip("lb_button");
    clip.place("lb_button_shadow", "mc_shd", 1).at(0, 3);
    clip.place("lb_button_body", "mc_btn", 2);
    clip.place("lb_button_stroke", "mc_stroke", 3);
    clip.place("lb_button_label", "tf_label", 4).at(-85, -14);
    clip.place("lb_button_hit", "invsq", 5);
    clip.action(MovieAction::stop(1));
}

// A stack edge of frame f: the thicker the stack, the more sheets show under
// the page on its outer side.
void stackShape(MovieWriter& w, const std::string& name, bool left, int f, bool lock)
{
    auto& s = w.shape(name);
    const double sheets = f * 1.2;
    if (lock) {
        s.fill(LOCK_GREY, 0.55).rect(0, 0, PAGE_W, PAGE_H).endFill();
    } else {
        s.fill(PAPER_EDGE).rect(left ? -sheets : 0, sheets * 0.5, PAGE_W + sheets, PAGE_H).endFill();
        s.fill(PAPER).rect(0, 0, PAGE_W, PAGE_H).endFill();
        s.lineStyle(1, 0xCFC6B0).rect(0, 0, PAGE_W, PAGE_H);
    }
}

void framedStack(MovieWriter& w, const std::string& name, bool left, bool lock)
{
    auto& clip = w.clip(name, STACK_FRAMES);
    for (int f = 1; f <= STACK_FRAMES; ++f) {
        const std::string s = name + "_f" + std::to_string(f);
        stackShape(w, s, left, f, lock);
        clip.place(s, "", 1).span(f, f);
    }
    if (lock) {
        // The padlock over the middle of the page, on every frame.
        auto& pad = w.shape(name + "_padlock");
        pad.lineStyle(9, WHITE).add(pathCommand({150, 170, 150, 140, 210, 140, 210, 170}, false));
        roundRect(pad.lineStyle(0, WHITE, 0).fill(WHITE), 132, 165, 96, 74, 10);
        pad.fill(LOCK_GREY).circle(180, 195, 9).rect(176, 198, 8, 20);
        clip.place(name + "_padlock", "", 2);
    }
    clip.action(MovieAction::stop(1));
}

void pageClip(MovieWriter& w, const std::string& name, bool left)
{
    const std::string p = name + "_";
    framedStack(w, p + "back", left, false);
    framedStack(w, p + "lock", left, true);

    // Printed matter.
    auto& art = w.shape(p + "scontent_s");
    art.fill(BLUE, 0.12).rect(20, 20, PAGE_W - 40, 4).endFill();
    art.fill(BLUE, 0.12).rect(20, PAGE_H - 70, PAGE_W - 40, 2).endFill();
    w.clip(p + "scontent").place(p + "scontent_s");
    auto& title = label(w, p + "title", "", PAGE_W - 40, 60, 22, INK, TextAlign::Center, true);
    title.wordWrap = true;
    title.multiline = true;
    label(w, p + "page", "", 60, 22, 14, INK, left ? TextAlign::Left : TextAlign::Right);
    label(w, p + "lesson", "", PAGE_W - 40, 40, 30, BLUE, TextAlign::Center, true);
    label(w, p + "status", "", PAGE_W - 40, 24, 15, INK, TextAlign::Center);
    label(w, p + "score", "", 120, 36, 28, STAMP_GREEN, TextAlign::Left, true);
    label(w, p + "pScoreLabel_t", "Score:", 80, 30, 18, INK, TextAlign::Right);
    w.clip(p + "pScoreLabel").place(p + "pScoreLabel_t");
    roundRect(w.shape(p + "yellowHighlight_s").fill(HIGHLIGHT, 0.8), 0, 0, 120, 26, 6);
    w.clip(p + "yellowHighlight").place(p + "yellowHighlight_s");
    auto& stamp = w.shape(p + "stamp_s");
    stamp.lineStyle(3, STAMP_GREEN).circle(0, 0, 26);
    stamp.lineStyle(5, STAMP_GREEN).add(pathCommand({-12, 0, -3, 10, 13, -10}, false));
    w.clip(p + "stamp").place(p + "stamp_s");
    auto& offline = w.shape(p + "offline_s");
    offline.fill(BLUE).add(pathCommand({0, 0, 14, 0, 14, 10, 20, 10, 7, 22, -6, 10, 0, 10}));
    offline.fill(BLUE).rect(-6, 24, 26, 3).endFill();
    w.clip(p + "offline").place(p + "offline_s");
    // The course figures of the test pages.
    auto& buddy = w.clip(p + "quizBuddy");
    const char* figures[] = {"hydrantM3", "gatorM4", "pickleM5", "toasterM6", "dogM7"};
    for (int i = 0; i < 5; ++i) {
        const std::string s = p + figures[i];
        w.shape(s + "_s").fill(0x8BC34A + i * 0x101010).circle(0, 0, 30);
        w.clip(s).place(s + "_s");
        buddy.place(s, figures[i], i + 1).at(PAGE_W / 2, 50);
    }

    auto& content = w.clip(p + "content");
    content.place(p + "scontent", "scontent", 1);
    content.place(p + "quizBuddy", "quizBuddy", 2);
    content.place(p + "lesson", "lesson", 3).at(20, 40);
    content.place(p + "title", "title", 4).at(20, 90);
    content.place(p + "yellowHighlight", "yellowHighlight", 5).at(PAGE_W / 2 - 60, 178);
    content.place(p + "status", "status", 6).at(20, 180);
    content.place(p + "pScoreLabel", "pScoreLabel", 7).at(90, 225);
    content.place(p + "score", "score", 8).at(180, 222);
    // Right of the score, between the status line and the button.
    content.place(p + "stamp", "stamp", 9).at(PAGE_W - 48, 232);
    content.place(p + "offline", "offline", 10).at(left ? 24 : PAGE_W - 44, PAGE_H - 40);
    content.place(p + "page", "page", 11).at(left ? 24 : PAGE_W - 84, PAGE_H - 58);
    content.place("lb_button", "button", 12).at(PAGE_W / 2, PAGE_H - 100);

    // The ribbon hangs over the top edge near the spine.
    auto& ribbon = w.shape(p + "mark_s");
    ribbon.fill(RIBBON).add(pathCommand({0, -16, 26, -16, 26, 70, 13, 58, 0, 70}));
    w.clip(p + "mark").place(p + "mark_s");
    w.shape(p + "area_s").fill(WHITE, 0).rect(0, 0, PAGE_W, PAGE_H);
    w.clip(p + "area").place(p + "area_s");

    auto& clip = w.clip(name);
    clip.place(p + "area", "area", 1);
    clip.place(p + "back", "back", 2);
    clip.place(p + "content", "content", 3);
    clip.place(p + "lock", "lock", 4);
    clip.place(p + "mark", "mark", 5).at(left ? PAGE_W - 60 : 34, 0);
    clip.action(MovieAction::stop(1));
}

// A tab under the book that wiggles for a few frames from frame 1 and
// then rests.
void tab(MovieWriter& w, const std::string& name, bool left)
{
    constexpr int frames = 9;
    const std::string s = name + "_s";
    auto& shape = w.shape(s);
    shape.fill(RIBBON).add(pathCommand({-14, 0, 14, 0, 14, 34, 0, 26, -14, 34}));
    label(w, name + "_t", left ? "<" : ">", 20, 20, 14, WHITE, TextAlign::Center, true);
    auto& clip = w.clip(name, frames);
    auto& inst = clip.place(s, "", 1);
    const double wiggle[frames] = {0, 8, -8, 6, -6, 3, -3, 0, 0};
    for (int f = 2; f <= frames; ++f) {
        MovieKey k;
        k.frame = f;
        k.rotation = wiggle[f - 1];
        inst.keys.push_back(k);
    }
    clip.place(name + "_t", "", 2).at(-10, 4);
    clip.action(MovieAction::stop(frames));
    clip.action(MovieAction::stop(1));
}

// A round turn button with an arrow.
void turnButton(MovieWriter& w, const std::string& name, bool forward)
{
    auto& s = w.shape(name + "_s");
    s.fill(BLUE).circle(0, 0, 30);
    const double d = forward ? 1 : -1;
    s.fill(WHITE).add(pathCommand({-10 * d, -16, 14 * d, 0, -10 * d, 16}));
    w.clip(name).place(name + "_s");
}

void slider(MovieWriter& w)
{
    auto& track = w.shape("lb_timeline_s");
    roundRect(track.fill(0xB9C7D8), 0, 8, 400, 12, 6);
    w.shape("lb_timeline_hit").fill(WHITE, 0).rect(-6, 0, 412, 28);
    auto& timeline = w.clip("lb_timelineMC");
    timeline.place("lb_timeline_hit");
    timeline.place("lb_timeline_s");
    w.shape("lb_dongle_s").fill(BLUE).lineStyle(2, WHITE).circle(0, 0, 13);
    roundRect(w.shape("lb_numbg_s").fill(INK, 0.9), -70, -64, 140, 36, 8);
    w.clip("lb_numbg").place("lb_numbg_s");
    label(w, "lb_value", "1", 130, 26, 16, WHITE, TextAlign::Center, true);
    auto& dongle = w.clip("lb_draggerMC");
    dongle.place("lb_numbg", "NumBGMC", 1);
    dongle.place("lb_value", "valueTxt", 2).at(-65, -60);
    dongle.place("lb_dongle_s", "", 3);
    auto& clip = w.clip("lb_slider");
    clip.place("lb_timelineMC", "timelineMC", 1);
    clip.place("lb_draggerMC", "draggerMC", 2).at(0, 14);
}

void body(MovieWriter& w)
{
    pageButton(w);
    pageClip(w, "lb_leftPage", true);
    pageClip(w, "lb_rightPage", false);
    tab(w, "lb_underMarkLeft", true);
    tab(w, "lb_underMarkRight", false);
    turnButton(w, "lb_rewind", false);
    turnButton(w, "lb_forward", true);
    slider(w);

    // The open book: the cover behind both pages and the spine.
    auto& book = w.shape("lb_back_s");
    roundRect(book.fill(COVER), 100, 0, 760, 400, 14);
    book.fill(0x2A4566).rect(474, 0, 12, 400).endFill();
    w.clip("lb_back").place("lb_back_s");
    w.shape("lb_hit_s").fill(WHITE, 0).rect(120, 10, 720, 380);
    w.clip("lb_hit").place("lb_hit_s");

    auto& clip = w.clip("LessonsSelectorBody");
    clip.place("lb_back", "back", 1);
    clip.place("lb_hit", "hit", 2);
    clip.place("lb_leftPage", "leftPage", 3).at(120, 10);
    clip.place("lb_rightPage", "rightPage", 4).at(480, 10);
    clip.place("lb_underMarkLeft", "underMarkLeft", 5).at(150, 400);
    clip.place("lb_underMarkRight", "underMarkRight", 6).at(810, 400);
    clip.place("lb_rewind", "rewind", 7).at(55, 200);
    clip.place("lb_forward", "forward", 8).at(905, 200);
    clip.place("lb_slider", "slider", 9).at(280, 420);
    clip.action(MovieAction::stop(1));
    w.exportClass("LessonsSelectorBody", "LessonsSelectorBody");
}

const RegisterClipFile lessonBook{"lessonbook.json", [](MovieWriter& w) { body(w); }};

} // namespace
} // namespace qv::clips
