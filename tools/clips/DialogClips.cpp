// Design clip of the message dialog (package/clips/dialog.json), exported as
// "DialogBoxAsset": three frames (small, medium, large), each with its own
// "Paper", tinted parts "BGColor1?"/"BGColor2?", HTML message field and
// error-code line; on every frame the header "headerMC" (1 none, 2 oops,
// 3 warning, 4 sorry), the footer "footerText", the checkbox
// "checkboxAsset" ("box" frame 1 ticked, "label") and the button area
// "BtnLayoutMC" (7 frames: one, middle pair, spread pair, three, stacked
// pair, password entry, nickname entry). The buttons are the same clips on
// every frame they appear on. The dialog is 400 wide with its centre at x 200.
#include <functional>
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieKey;
using platform::MovieShape;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t PAPER = 0xFFFDF4;
constexpr uint32_t RULE = 0xC9D7E6;
constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t INK = 0x2B2B2B;
constexpr uint32_t GREY = 0x666666;
// Small thin text needs a darker grey than lines do to read as well.
constexpr uint32_t CODE_GREY = 0x555555;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t RED = 0xC0392B;
// One fill for each of the button body's six frames. dialogButton reads it at f - 1, so the array
// must keep as many entries as the body has frames.
constexpr uint32_t BODY[6] = {0xCC4A1C, 0xDD6333, 0xA93A12, 0xE0441A, 0xF05A2E, 0xC2360F};
// Raises the pill, its label and its hit area above the clip's origin. The 38 high pill therefore
// spans y -24 to 14, and a button placed at y 0 has its middle at -5.
constexpr double LIFT = -5;

// Makes a clip that swaps its whole picture from frame to frame. draw is called with a fresh shape
// and the frame number, counted from 1. The shapes can share depth 1 because each one spans a
// single frame, so no two of them meet there.
void framedClip(MovieWriter& w, const std::string& name, int frames, const std::function<void(MovieShape&, int)>& draw)
{
    for (int f = 1; f <= frames; ++f)
        draw(w.shape(name + "_f" + std::to_string(f)), f);
    auto& clip = w.clip(name, frames);
    for (int f = 1; f <= frames; ++f)
        clip.place(name + "_f" + std::to_string(f), "", 1).span(f, f);
    clip.action(MovieAction::stop(1));
}

// The dialog's labelled button, drawn around its origin at 100 by 38.
void dialogButton(MovieWriter& w)
{
    const std::string p = "dialog_button_";
    auto body = [](MovieShape& s) { roundRect(s, -50, LIFT - 19, 100, 38, 19); };
    framedClip(w, p + "body", 6, [&](MovieShape& s, int f) {
        s.fill(BODY[f - 1]);
        body(s);
        s.endFill();
    });
    // The third frame's shadow is fainter, 0.2 against 0.35, while its outline stays the same.
    framedClip(w, p + "shadow", 3, [&](MovieShape& s, int f) {
        s.fill(0x3A2A1A, f == 3 ? 0.2 : 0.35);
        body(s);
        s.endFill();
    });
    framedClip(w, p + "stroke", 3, [&](MovieShape& s, int) {
        s.lineStyle(2, WHITE, 0.8);
        body(s);
    });
    // The hit area is drawn at alpha 0 and reaches past the pill by 6 at the sides and 3 at the
    // top and bottom: x -56 to 56, y -27 to 17.
    w.shape(p + "hit_shape").fill(WHITE, 0).rect(-56, LIFT - 22, 112, 44);
    w.clip(p + "hit").place(p + "hit_shape");
    label(w, p + "label", "", 90, 28, 20, WHITE, TextAlign::Center, true);
    auto& clip = w.clip("dialog_button");
    // The shadow has the pill's own outline, so it shows only because it lies 3 lower than the
    // body above it.
    clip.place(p + "shadow", "mc_shd", 1).at(0, 3);
    clip.place(p + "body", "mc_btn", 2);
    clip.place(p + "stroke", "mc_stroke", 3);
    // The 90 by 28 label runs from y -19 to 9, which puts its middle at -5, level with the lifted
    // pill. A change of label size needs a new offset here.
    clip.place(p + "label", "tf_label", 4).at(-45, LIFT - 14);
    // The hit clip takes the highest depth so that it covers the label as well as the pill.
    clip.place(p + "hit", "invsq", 5);
    clip.action(MovieAction::stop(1));
}

// An entry box: frame 1 idle, frame 2 active, with its text field "textBox".
void fieldBox(MovieWriter& w)
{
    for (int f = 1; f <= 2; ++f) {
        auto& s = w.shape("dialog_field_f" + std::to_string(f));
        s.lineStyle(f == 2 ? 3 : 2, f == 2 ? STUDENT_BLUE : GREY).fill(WHITE);
        roundRect(s, 0, 0, 220, 32, 6);
        s.endFill();
    }
    label(w, "dialog_field_text", "", 208, 26, 18, INK);
    auto& clip = w.clip("dialog_field", 2);
    clip.place("dialog_field_f1", "", 1).span(1, 1);
    clip.place("dialog_field_f2", "", 1).span(2, 2);
    // One text field spans both frames, so the same instance stays while the box behind it
    // changes. It keeps 6 clear at each side and 3 above and below inside the 220 by 32 box.
    clip.place("dialog_field_text", "textBox", 2).span(1, 2).at(6, 3);
    clip.action(MovieAction::stop(1));
}

// The show/hide password toggle: "mcFill" tinted by the code, "labelText".
void passwordToggle(MovieWriter& w)
{
    auto& fill = w.shape("dialog_toggle_fill").fill(0xF3B61F);
    roundRect(fill, 0, 0, 130, 30, 8);
    fill.endFill();
    // The fill is wrapped in a clip of its own so that it can be tinted without touching the label
    // over it.
    w.clip("dialog_toggle_fillMC").place("dialog_toggle_fill");
    label(w, "dialog_toggle_label", "Show Password", 126, 22, 13, INK, TextAlign::Center, true);
    // Both children span both frames and have no keys, so the two frames look the same here.
    auto& clip = w.clip("dialog_toggle", 2);
    clip.place("dialog_toggle_fillMC", "mcFill", 1).span(1, 2);
    clip.place("dialog_toggle_label", "labelText", 2).span(1, 2).at(2, 6);
    clip.action(MovieAction::stop(1));
}

void buttonArea(MovieWriter& w)
{
    auto& note = label(w, "dialog_match_text", "The passwords do not match", 220, 22, 14, RED);
    (void)note;
    auto& area = w.clip("dialog_btnLayout", 7);
    auto key = [](int frame, double x, double y) {
        MovieKey k;
        k.frame = frame;
        k.x = x;
        k.y = y;
        return k;
    };
    // Frame by frame: 1 one, 2 middle, 3 spread, 4 three, 5 stacked, 6 and 7 as 3.
    auto& b1 = area.place("dialog_button", "btn1MC", 1).span(1, 7).at(0, 0);
    // Button centres: 110 apart in the middle pair leaves a gap of 10 between the 100 wide pills,
    // the spread pair is 240 apart, and three stand 125 apart. Frame 6 needs its key, or the
    // stacked place of frame 5 would carry on; frame 7 has none and keeps frame 6's place.
    b1.key(key(2, -55, 0)).key(key(3, -120, 0)).key(key(4, -125, 0)).key(key(5, 0, -24)).key(key(6, -120, 0));
    auto& b2 = area.place("dialog_button", "btn2MC", 2).span(2, 7).at(55, 0);
    b2.key(key(3, 120, 0)).key(key(4, 0, 0)).key(key(5, 0, 24)).key(key(6, 120, 0));
    area.place("dialog_button", "btn3MC", 3).span(4, 4).at(125, 0);
    // The password rows hang above the buttons. The first field covers x -180 to 40 and y -108 to
    // -76, the second starts 6 lower, and the toggle begins 12 to the right of the field. The
    // toggle is 2 less high than the field, so it sits 1 lower to share its middle.
    area.place("dialog_field", "mcPassword", 4).span(6, 6).at(-180, -108);
    area.place("dialog_field", "mcPassword2", 5).span(6, 6).at(-180, -70);
    area.place("dialog_toggle", "togglePassMC", 6).span(6, 6).at(52, -107);
    area.place("dialog_match_text", "matchText", 7).span(6, 6).at(-180, -36);
    // Half of the field's 220 width, so the lone nickname entry is centred over the buttons.
    area.place("dialog_field", "mcNickname", 8).span(7, 7).at(-110, -70);
    area.action(MovieAction::stop(1));
}

void header(MovieWriter& w)
{
    const char* words[] = {"OOPS!", "WARNING", "SORRY"};
    const uint32_t colours[] = {0xE0641A, 0xD4A017, 0x8E44AD};
    auto& clip = w.clip("dialog_header", 4);
    // The words start at frame 2, hence i + 2: "OOPS!" is entry 0 and shows on frame 2. Frame 1
    // gets no child at all, which is what makes it the empty header.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "dialog_header_" + std::to_string(i + 2);
        auto& badge = w.shape(name + "_badge").lineStyle(3, WHITE).fill(colours[i]);
        roundRect(badge, -80, -16, 160, 32, 16);
        badge.endFill();
        label(w, name + "_word", words[i], 150, 26, 20, WHITE, TextAlign::Center, true);
        clip.place(name + "_badge", "", 1).span(i + 2, i + 2);
        clip.place(name + "_word", "", 2).span(i + 2, i + 2).at(-75, -13);
    }
    clip.action(MovieAction::stop(1));
}

void footer(MovieWriter& w)
{
    // The text starts at -180, half its 360 width, so the clip's origin is its centre line and
    // buildDialog can place it at x 200.
    auto& text = label(w, "dialog_footer_text", "Customer service: 1-800-555-0142, Monday to Friday, 9am to 5pm", 360,
                       40, 13, GREY, TextAlign::Center);
    text.multiline = true;
    text.wordWrap = true;
    w.clip("dialog_footer").place("dialog_footer_text", "", 1).at(-180, 0);
}

void checkbox(MovieWriter& w)
{
    auto& on = w.shape("dialog_tick_on");
    on.lineStyle(2, STUDENT_BLUE).fill(WHITE).rect(0, 0, 18, 18);
    // The fill is ended before the tick is added, so the tick is a stroke over the white box and
    // not a filled triangle.
    on.endFill().lineStyle(3, STUDENT_BLUE).add(pathCommand({4, 9, 8, 14, 15, 4}, false));
    w.shape("dialog_tick_off").lineStyle(2, STUDENT_BLUE).fill(WHITE).rect(0, 0, 18, 18);
    auto& tick = w.clip("dialog_tick", 2);
    tick.place("dialog_tick_on", "", 1).span(1, 1);
    tick.place("dialog_tick_off", "", 1).span(2, 2);
    tick.action(MovieAction::stop(1));
    label(w, "dialog_checkbox_label", "", 240, 22, 14, INK);
    auto& clip = w.clip("dialog_checkbox");
    clip.place("dialog_tick", "box", 1);
    clip.place("dialog_checkbox_label", "label", 2).at(26, -1);
}

// One size of the dialog. The letter goes into symbol names and ends the band names, as in
// "BGColor1s". text and code are instance names, not wording, and follow no common pattern, so
// they are spelled out.
struct Tier {
    char letter;
    const char* text;
    const char* code;
    double width, top, height; // paper, centred at x 200
    double areaY;              // the button area's place
};

void buildDialog(MovieWriter& w)
{
    dialogButton(w);
    fieldBox(w);
    passwordToggle(w);
    buttonArea(w);
    header(w);
    footer(w);
    checkbox(w);

    // Row f - 1 serves frame f. areaY leaves room for the stacked pair: in the small dialog the
    // lower pill ends at 168 + 24 + 14 = 206, and the paper ends at -40 + 247 = 207. A change of
    // top or height needs areaY checked against this.
    const Tier tiers[] = {
        {'s', "smallText", "smallCode", 400, -40, 247, 168},
        {'m', "mediumText", "middleCode", 440, -50, 300, 210},
        {'l', "largeText", "bigCode", 500, -60, 370, 270},
    };
    auto& clip = w.clip("DialogBoxAsset", 3);
    // Runs on through the three frames, five children each, so that the shared children placed
    // after the loop get higher depths and lie above every paper.
    int depth = 1;
    for (int f = 1; f <= 3; ++f) {
        const Tier& t = tiers[f - 1];
        const std::string p = std::string("dialog_") + t.letter + "_";
        // Keeps the paper centred on x 200: widths 400, 440 and 500 start at 0, -20 and -50.
        const double left = 200 - t.width / 2;
        auto& paper = w.shape(p + "paper").lineStyle(2, RULE).fill(PAPER);
        roundRect(paper, 0, 0, t.width, t.height, 18);
        paper.endFill();
        w.clip(p + "paperMC").place(p + "paper");
        auto& band1 = w.shape(p + "band1").fill(STUDENT_BLUE);
        roundRect(band1, 0, 0, t.width, 14, 7);
        band1.endFill();
        w.clip(p + "bg1").place(p + "band1");
        // The band's darker underside, not a bar low on the paper.
        w.shape(p + "band2").fill(0x22385A).rect(0, 0, t.width - 36, 3);
        w.clip(p + "bg2").place(p + "band2");
        auto& message = label(w, p + "message", "", t.width - 40, f == 1 ? 120 : 160, 18, INK, TextAlign::Center);
        message.html = true;
        message.multiline = true;
        message.wordWrap = true;
        label(w, p + "code", "", 200, 18, 11, CODE_GREY, TextAlign::Right);

        clip.place(p + "paperMC", "Paper", depth++).span(f, f).at(left, t.top);
        clip.place(p + "bg1", "BGColor1" + std::string(1, t.letter), depth++).span(f, f).at(left, t.top);
        clip.place(p + "bg2", "BGColor2" + std::string(1, t.letter), depth++)
            .span(f, f)
            .at(left + 18, t.top + 14);
        clip.place(p + "message", t.text, depth++).span(f, f).at(left + 20, 10);
        // The code line is 200 wide and right aligned, so its right edge stands 14 inside the
        // paper; its 18 high box ends 8 above the paper's bottom.
        clip.place(p + "code", t.code, depth++).span(f, f).at(left + t.width - 214, t.top + t.height - 26);
    }
    // From here on one instance spans all three frames, so the footer, checkbox, buttons and
    // header are not remade when the size changes.
    clip.place("dialog_footer", "footerText", depth++).span(1, 3).at(200, 120);
    clip.place("dialog_checkbox", "checkboxAsset", depth++).span(1, 3).at(120, 120);
    auto& area = clip.place("dialog_btnLayout", "BtnLayoutMC", depth++).span(1, 3).at(200, tiers[0].areaY);
    for (int f = 2; f <= 3; ++f) {
        MovieKey k;
        k.frame = f;
        // A key carries x as well as y, so 200 is given again to move the area down without
        // shifting it sideways.
        k.x = 200;
        k.y = tiers[f - 1].areaY;
        area.key(k);
    }
    // Placed last, so the badge lies over the coloured band at the paper's top.
    clip.place("dialog_header", "headerMC", depth++).span(1, 3).at(200, -20);
    clip.action(MovieAction::stop(1));
    w.exportClass("DialogBoxAsset", "DialogBoxAsset");
}

// The builder is reached through this object, since everything else here is local to the file.
const RegisterClipFile dialog("dialog.json", buildDialog);

} // namespace
} // namespace qv::clips
