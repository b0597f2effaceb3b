// Design clips of the problem types (package/clips/problemtypes.json).
//
// "ProblemPanel1" to "ProblemPanel6": input panels with the native answer
// boxes "textBox1".. (digits, points, commas and signs) and the submit
// button "button1". "ProblemPanelFaux2": two faux boxes (clips of two frames
// with the text field "textBox") for the software keypad, and "piButton".
// "ProblemPanelCustom": three faux boxes, "piButton" and the answer button
// "inputGroup1b" (frame 1 not chosen, frame 2 chosen).
//
// "FeedbackPanel" (620 by 110) is the answer notecard's feedback panel, one
// stopped frame per layout label: GENERAL, GENERAL2, TXT_NINPUT_CUSTFB,
// TXT2INRC, TXT_2INPUT_REPEATING, TXT_NINPUT_FRACTION_MIX, TXT3INDP,
// TXT3INDP2nd, TXT_3INPUT_DENOM_POWER, TXT3INPIF2nd, TXT3INPIFC,
// TXT_3INPUT_POWER_ISFRACTION. Every frame carries "content", "content2",
// "correctAnswer", "totalScore", "u1".."u3", "c1".."c3" and the clip
// "container" (frame "main": "c1" then "u1", its two design children;
// frame "pair2": "u1", "u2", "c1", "c2"). On the repeating-decimal frames
// the headings stand right-aligned left of the decimal, and TXT2INRC shows
// "Yep, the correct answer is" as its own text.
#include <string>
#include <vector>

#include "ClipFiles.h"
#include "PanelKit.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;
using namespace panelkit;

constexpr uint32_t CARD = 0xFFFDF4;
constexpr double BOX_W = 90, BOX_H = 40;

void symbolButton(MovieWriter& w, const std::string& name, const std::string& text)
{
    roundedBox(w, name + "_body", {2, EDGE}, BOX, {44, 40, 8});
    label(w, name + "_label", text, 40, 30, 22, EDGE, TextAlign::Center, true);
    auto& clip = w.clip(name);
    clip.place(name + "_body", "", 1);
    clip.place(name + "_label", "", 2).at(2, 5);
}

void nativePanel(MovieWriter& w, int boxes)
{
    const std::string name = "ProblemPanel" + std::to_string(boxes);
    auto& field = w.text("pt_native_box", "", BOX_W - 8, BOX_H - 8);
    field.input = true;
    field.restrict = "0123456789,.+-";
    field.format.size = 22;
    field.format.color = INK;
    auto& clip = w.clip(name);
    for (int n = 1; n <= boxes; ++n) {
        double x = 10 + (n - 1) * (BOX_W + 14);
        clip.place("pt_box_frame", "", n * 2).at(x, 10);
        clip.place("pt_native_box", "textBox" + std::to_string(n), n * 2 + 1).at(x + 4, 14);
    }
    clip.place("pt_go", "button1", 100).at(10 + boxes * (BOX_W + 14), 10);
    w.exportClass(name, name);
}

void answerToggle(MovieWriter& w)
{
    roundedBox(w, "pt_choice_off", {2, EDGE}, BOX, {140, 40, 10});
    roundedBox(w, "pt_choice_on", {2, EDGE}, CHOSEN, {140, 40, 10});
    label(w, "pt_choice_label", "No solution", 130, 30, 18, EDGE, TextAlign::Center, true);
    twoStateClip(w, "pt_choice", {"pt_choice_off", "pt_choice_on", "pt_choice_label", "", 5, 6, false});
}

void fauxPanel(MovieWriter& w, const std::string& name, int boxes, bool choice)
{
    auto& clip = w.clip(name);
    for (int n = 1; n <= boxes; ++n)
        clip.place("pt_faux_box", "textBox" + std::to_string(n), n).at(10 + (n - 1) * (BOX_W + 14), 10);
    double x = 10 + boxes * (BOX_W + 14);
    clip.place("pt_pi", "piButton", 50).at(x, 10);
    x += 58;
    if (choice) {
        clip.place("pt_choice", "inputGroup1b", 51).at(x, 10);
        x += 154;
    }
    clip.place("pt_go", "button1", 100).at(x, 10);
    w.exportClass(name, name);
}

void feedbackPanel(MovieWriter& w)
{
    const std::vector<std::string> frames = {"GENERAL", "GENERAL2", "TXT_NINPUT_CUSTFB", "TXT2INRC",
        "TXT_2INPUT_REPEATING", "TXT_NINPUT_FRACTION_MIX", "TXT3INDP", "TXT3INDP2nd", "TXT_3INPUT_DENOM_POWER",
        "TXT3INPIF2nd", "TXT3INPIFC", "TXT_3INPUT_POWER_ISFRACTION"};
    const int total = static_cast<int>(frames.size());
    const int rightFrame = 4, repeatingFrame = 5; // TXT2INRC, TXT_2INPUT_REPEATING

    auto& back = w.shape("pt_card_back");
    back.lineStyle(1, 0xD8D2BE).fill(CARD);
    roundRect(back, 0, 0, 620, 110, 10);
    back.endFill();
    auto text = [&](const std::string& symbol, const std::string& value, double width, double height, double size,
                    bool wrap, TextAlign align = TextAlign::Center) -> platform::MovieText& {
        auto& t = label(w, symbol, value, width, height, size, INK, align);
        t.multiline = wrap;
        t.wordWrap = wrap;
        return t;
    };
    text("pt_fb_line", "", 600, 34, 22, true);
    text("pt_fb_second", "", 600, 50, 18, true);
    text("pt_fb_score", "", 600, 26, 16, false);
    text("pt_fb_value", "", 80, 30, 22, false);
    text("pt_fb_wide", "", 600, 34, 22, true, TextAlign::Left);
    text("pt_fb_decimal", "", 240, 34, 22, false, TextAlign::Left);
    text("pt_fb_head", "", 290, 34, 22, false, TextAlign::Right);
    text("pt_fb_yep", "Yep, the correct answer is", 310, 34, 22, false, TextAlign::Right);
    text("pt_fb_yours", "Your answer:", 290, 34, 22, false, TextAlign::Right);
    text("pt_fb_theirs", "Correct answer:", 290, 34, 22, false, TextAlign::Right);

    auto& container = w.clip("pt_fb_container", 2);
    container.place("pt_fb_wide", "c1", 1).span(1, 1).at(0, 40);
    container.place("pt_fb_decimal", "u1", 2).span(1, 1).at(0, 0);
    container.place("pt_fb_value", "u1", 1).span(2, 2).at(0, 0);
    container.place("pt_fb_value", "u2", 2).span(2, 2).at(0, 34);
    container.place("pt_fb_value", "c1", 3).span(2, 2).at(120, 0);
    container.place("pt_fb_value", "c2", 4).span(2, 2).at(120, 34);
    container.label("main", 1);
    container.label("pair2", 2);
    container.action(MovieAction::stop(1));
    container.action(MovieAction::stop(2));

    auto& clip = w.clip("FeedbackPanel", total);
    clip.place("pt_card_back", "", 1).span(1, total);
    // The repeating-decimal frames put the headings left of the decimal.
    clip.place("pt_fb_line", "content", 2).span(1, rightFrame - 1).at(10, 0);
    clip.place("pt_fb_head", "content", 30).span(rightFrame, repeatingFrame).at(10, 0);
    clip.place("pt_fb_line", "content", 31).span(repeatingFrame + 1, total).at(10, 0);
    clip.place("pt_fb_line", "content2", 3).span(1, rightFrame - 1).at(10, 0);
    clip.place("pt_fb_yep", "content2", 32).span(rightFrame, rightFrame).at(10, 0);
    clip.place("pt_fb_head", "content2", 33).span(repeatingFrame, repeatingFrame).at(10, 0);
    clip.place("pt_fb_line", "content2", 34).span(repeatingFrame + 1, total).at(10, 0);
    clip.place("pt_fb_yours", "", 7).span(repeatingFrame, repeatingFrame).at(10, 0);
    clip.place("pt_fb_theirs", "", 8).span(repeatingFrame, repeatingFrame).at(10, 40);
    clip.place("pt_fb_second", "correctAnswer", 4).span(1, total).at(10, 34);
    clip.place("pt_fb_score", "totalScore", 5).span(1, total).at(10, 62);
    clip.place("pt_fb_container", "container", 6).span(1, repeatingFrame - 1).at(10, 0);
    clip.place("pt_fb_container", "container", 35).span(repeatingFrame, repeatingFrame).at(306, 0);
    clip.place("pt_fb_container", "container", 36).span(repeatingFrame + 1, total).at(10, 0);
    for (int i = 1; i <= 3; ++i) {
        clip.place("pt_fb_value", "u" + std::to_string(i), 10 + i).span(1, total).at(200 + i * 90, 34);
        clip.place("pt_fb_value", "c" + std::to_string(i), 20 + i).span(1, total).at(200 + i * 90, 70);
    }
    for (int f = 1; f <= total; ++f) {
        clip.label(frames[static_cast<size_t>(f - 1)], f);
        clip.action(MovieAction::stop(f));
    }
    w.exportClass("FeedbackPanel", "FeedbackPanel");
}

void build(MovieWriter& w)
{
    goButton(w, "pt");
    boxArt(w, "pt", BOX_W, BOX_H);
    fauxBox(w, "pt", BOX_W, BOX_H);
    answerToggle(w);
    symbolButton(w, "pt_pi", "\u03C0");
    for (int boxes : {1, 2, 3, 4, 6})
        nativePanel(w, boxes);
    fauxPanel(w, "ProblemPanelFaux2", 2, false);
    fauxPanel(w, "ProblemPanelCustom", 3, true);
    feedbackPanel(w);
}

const RegisterClipFile problemTypes("problemtypes.json", build);

} // namespace
} // namespace qv::clips
