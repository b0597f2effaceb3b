// Design clips of the alerts (package/clips/alerts.json) and of the waiting
// animations (package/clips/loading.json).
//
// The alert holders are drawn at twice the size they are shown at: a rounded
// paper "back", the guides "bodyArea" and "footerArea", the "checkbox" (a
// two-frame tick "box", frame 1 ticked, and its "label"), the text fields
// "title", "message" and "error", and on the hint holders a "dragArea" strip
// along the top. The parent holder adds the "loading" icon. The download
// animation is drawn at its shown size over the whole stage: the pencil meter
// "pencilmetermc" (frame n shows n percent), the text "pctloadedtf" and the
// seven characters of "charMC".
#include <cmath>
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
constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t PARENT_PURPLE = 0x5C4A93;
constexpr uint32_t INK = 0x2B2B2B;
// Dark enough for the error code's small thin letters.
constexpr uint32_t GREY = 0x555555;
constexpr uint32_t WHITE = 0xFFFFFF;
// The alert button's body reads this with its frame number less one, so the six entries must keep
// pace with the six frames asked for there; the first entry is frame 1.
constexpr uint32_t BUTTON_BODY[6] = {0xCC4A1C, 0xDD6333, 0xA93A12, 0xE0441A, 0xF05A2E, 0xC2360F};

// Appends a command that switches the outline off for what is drawn after it. A line style stays
// in force across endFill, so a shape that has already been outlined needs this before a part that
// should have only a fill.
MovieShape& noLine(MovieShape& s)
{
    platform::MovieShapeCommand c;
    c.op = platform::MovieShapeCommand::Op::NoLine;
    return s.add(c);
}

// A clip holding one invisible guide rectangle of the given size at its origin.
void guide(MovieWriter& w, const std::string& name, double width, double height)
{
    // The zero alpha keeps the rectangle unseen while it still gives the clip its width and
    // height. Since it starts at 0, 0, the position a guide is placed at is the top left corner of
    // the area it marks.
    w.shape(name + "_shape").fill(0x00FF00, 0).rect(0, 0, width, height);
    w.clip(name).place(name + "_shape");
}

// The spinning loading icon: twelve frames of a ring of dots, playing.
void loadingIcon(MovieWriter& w, const std::string& name, double radius, uint32_t color)
{
    constexpr int FRAMES = 12;
    for (int f = 0; f < FRAMES; ++f) {
        auto& s = w.shape(name + "_f" + std::to_string(f + 1));
        for (int i = 0; i < FRAMES; ++i) {
            // Dot 0 sits at the top because of the 90 degree turn back, and the others follow
            // clockwise in steps of 30 degrees, as y grows downwards.
            const double angle = (i * 30.0 - 90) * M_PI / 180;
            // The fade runs from 0.15 to 1 around the ring and shifts by one dot a frame. On the
            // first frame (f = 0) dot 11 gives 11 / 11 and is solid while dot 0 is faintest; at f
            // = 1 dot 0 gives (0 - 1 + 12) % 12 = 11 and is solid instead. Adding FRAMES keeps the
            // remainder from going negative, which would push alpha below 0.15.
            const double alpha = 0.15 + 0.85 * double((i - f + FRAMES) % FRAMES) / (FRAMES - 1);
            s.fill(color, alpha).circle(std::cos(angle) * radius, std::sin(angle) * radius, radius * 0.16);
        }
        s.endFill();
    }
    // Unlike the other multi-frame clips here, this one gets no stop action, which is what lets it
    // keep turning.
    auto& clip = w.clip(name, FRAMES);
    for (int f = 1; f <= FRAMES; ++f)
        clip.place(name + "_f" + std::to_string(f), "", 1).span(f, f);
}

// The table in buildAlerts fills this by position, so the field order matters: a holder with a
// loading icon but no drag strip has to spell out false before true.
struct Holder {
    std::string className;
    double width, height;
    uint32_t frame;
    bool dragArea = false;
    bool loading = false;
};

// Builds the parts from the back forwards and then assembles them in one clip. The layout is
// worked out from both ends: title and message hang from bodyTop, while footer, checkbox and error
// are measured up from the bottom edge, so a taller holder gains its space in the body.
void alertHolder(MovieWriter& w, const Holder& h)
{
    // All holders go into one writer, so the class name in front keeps their part symbols apart.
    const std::string p = h.className + "_";
    const double margin = 40;
    const double titleH = 56;
    const double footerH = 110;
    const double errorH = 34;

    auto& back = w.shape(p + "back_shape");
    back.lineStyle(8, h.frame).fill(PAPER);
    // The inset of 4 is half the line's width, which keeps the outer edge of the outline within
    // the holder's width and height.
    roundRect(back, 4, 4, h.width - 8, h.height - 8, 36);
    back.endFill();
    if (h.dragArea) {
        // The strip shares the shape with the card, so the 8 point line must be switched off first
        // or the strip would be outlined too.
        noLine(back).fill(h.frame, 0.85);
        roundRect(back, 4, 4, h.width - 8, 48, 24);
        back.endFill();
    }
    w.clip(p + "back").place(p + "back_shape");

    // With a strip the body starts lower: the drag guide ends at 4 + 52 = 56, and 70 leaves it
    // clear.
    const double bodyTop = h.dragArea ? 70 : 40;
    // For a height of 526 this is 526 - 40 - 34 - 110 = 342. The body guide then gets 342 - 10 -
    // 40 = 292, ending 10 above the footer.
    const double footerTop = h.height - margin - errorH - footerH;
    guide(w, p + "bodyArea", h.width - 2 * margin, footerTop - 10 - bodyTop);
    guide(w, p + "footerArea", h.width - 4 * margin, footerH);

    // The checkbox: a two-frame tick box and its label.
    auto& box1 = w.shape(p + "tick_on");
    box1.lineStyle(4, h.frame).fill(WHITE).rect(0, 0, 36, 36);
    // The fill is ended before the tick is drawn, so the tick is a bare stroke over the finished
    // box.
    box1.endFill().lineStyle(6, h.frame).add(pathCommand({7, 18, 15, 28, 30, 8}, false));
    auto& box2 = w.shape(p + "tick_off");
    box2.lineStyle(4, h.frame).fill(WHITE).rect(0, 0, 36, 36);
    box2.endFill();
    auto& tick = w.clip(p + "tick", 2);
    tick.place(p + "tick_on", "", 1).span(1, 1);
    tick.place(p + "tick_off", "", 1).span(2, 2);
    tick.action(MovieAction::stop(1));
    label(w, p + "checkbox_label", "", 400, 40, 28, INK);
    auto& checkbox = w.clip(p + "checkbox");
    checkbox.place(p + "tick", "box", 1);
    checkbox.place(p + "checkbox_label", "label", 2).at(50, -2);

    label(w, p + "title", "", h.width - 2 * margin, titleH, 40, h.frame, TextAlign::Center, true);
    auto& message = label(w, p + "message", "", h.width - 2 * margin, 80, 32, INK, TextAlign::Center);
    message.multiline = true;
    message.wordWrap = true;
    label(w, p + "error", "", h.width - 2 * margin, errorH, 22, GREY, TextAlign::Center);

    auto& clip = w.clip(h.className);
    clip.place(p + "back", "back", 1);
    clip.place(p + "bodyArea", "bodyArea", 2).at(margin, bodyTop);
    clip.place(p + "footerArea", "footerArea", 3).at(2 * margin, footerTop);
    // The checkbox lies inside the body area, not under it: with footerTop at 342 it starts at
    // 282, and the body runs to 332. Long body content can therefore reach it.
    clip.place(p + "checkbox", "checkbox", 4).at(2 * margin, footerTop - 60);
    clip.place(p + "title", "title", 5).at(margin, bodyTop);
    clip.place(p + "message", "message", 6).at(margin, bodyTop + 80);
    // The extra 6 sets the error line just below the footer: at a height of 526 the footer ends at
    // 452 and the error starts at 458.
    clip.place(p + "error", "error", 7).at(margin, h.height - margin - errorH + 6);
    // The optional parts take the next free depth, above the fixed seven, so a holder without a
    // strip has its loading icon at 8.
    int depth = 8;
    if (h.dragArea) {
        guide(w, p + "dragArea", h.width - 8, 52);
        clip.place(p + "dragArea", "dragArea", depth++).at(4, 4);
    }
    if (h.loading) {
        loadingIcon(w, p + "loading", 60, h.frame);
        clip.place(p + "loading", "loading", depth++).at(h.width / 2, h.height / 2);
    }
    w.exportClass(h.className, h.className);
}

// The alerts' labelled button, drawn around its origin at its natural size
// (the alert makes it at scale 2 in its clip's doubled units).
void alertButton(MovieWriter& w)
{
    const std::string p = "alert_UIbutton_";
    auto body = [](MovieShape& s) { roundRect(s, -50, -21, 100, 38, 19); };
    // Makes one shape per frame through draw, then a clip that shows each for its own frame only
    // and rests on frame 1. The body has six frames but shadow and stroke only three, so a frame
    // number valid for one is not always valid for the others.
    auto framed = [&](const std::string& name, int frames, auto draw) {
        for (int f = 1; f <= frames; ++f)
            draw(w.shape(name + "_f" + std::to_string(f)), f);
        auto& clip = w.clip(name, frames);
        for (int f = 1; f <= frames; ++f)
            clip.place(name + "_f" + std::to_string(f), "", 1).span(f, f);
        clip.action(MovieAction::stop(1));
    };
    framed(p + "body", 6, [&](MovieShape& s, int f) {
        s.fill(BUTTON_BODY[f - 1]);
        body(s);
        s.endFill();
    });
    framed(p + "shadow", 3, [&](MovieShape& s, int f) {
        s.fill(0x3A2A1A, f == 3 ? 0.2 : 0.35);
        body(s);
        s.endFill();
    });
    framed(p + "stroke", 3, [&](MovieShape& s, int) {
        s.lineStyle(2, WHITE, 0.8);
        body(s);
    });
    // Invisible and placed topmost, this reaches 6 past the body at the sides and 3 above and
    // below it (-24 to 20 against -21 to 17), which also covers the shadow's drop of 3.
    w.shape(p + "hit_shape").fill(WHITE, 0).rect(-56, -24, 112, 44);
    w.clip(p + "hit").place(p + "hit_shape");
    label(w, p + "label", "", 90, 28, 20, WHITE, TextAlign::Center, true);

    auto& clip = w.clip("alert_UIbutton");
    clip.place(p + "shadow", "mc_shd", 1).at(0, 3);
    clip.place(p + "body", "mc_btn", 2);
    clip.place(p + "stroke", "mc_stroke", 3);
    // Half the label's width of 90 to the left centres it on the origin; vertically it spans -16
    // to 12, sharing the body's middle at -2.
    clip.place(p + "label", "tf_label", 4).at(-45, -16);
    clip.place(p + "hit", "invsq", 5);
    clip.action(MovieAction::stop(1));
    w.exportClass("alert_UIbutton", "alert_UIbutton");
}

// The close cross: frame 1 up, frame 2 pressed.
void closeCross(MovieWriter& w)
{
    for (int f = 1; f <= 2; ++f) {
        auto& s = w.shape("closeSquare_f" + std::to_string(f));
        s.fill(f == 1 ? STUDENT_BLUE : 0x24405F);
        // Drawn around the origin, so a placement gives the cross's centre.
        roundRect(s, -20, -20, 40, 40, 8);
        s.endFill().lineStyle(5, WHITE);
        s.add(pathCommand({-9, -9, 9, 9}, false)).add(pathCommand({9, -9, -9, 9}, false));
    }
    auto& clip = w.clip("closeSquareAsset1", 2);
    clip.place("closeSquare_f1", "", 1).span(1, 1);
    clip.place("closeSquare_f2", "", 1).span(2, 2);
    clip.action(MovieAction::stop(1));
    w.exportClass("closeSquareAsset1", "closeSquareAsset1");
}

void buildAlerts(MovieWriter& w)
{
    const Holder holders[] = {
        {"alert_holder", 960, 526, STUDENT_BLUE},
        {"alert_holder_large", 1170, 632, STUDENT_BLUE},
        {"alert_holder_top_rounded", 1010, 522, STUDENT_BLUE, true},
        {"alert_holder_top_rounded_middle", 1110, 614, STUDENT_BLUE, true},
        {"alert_holder_top_rounded_large", 1220, 630, STUDENT_BLUE, true},
        {"alert_holder_top_rounded_huge", 1330, 740, STUDENT_BLUE, true},
        {"parent_alert_holder", 960, 526, PARENT_PURPLE, false, true},
    };
    for (const auto& h : holders)
        alertHolder(w, h);
    alertButton(w);
    closeCross(w);
}

// Frame n of the meter shows a pencil filled to n percent.
void pencilMeter(MovieWriter& w)
{
    // LENGTH is the barrel alone; the tip adds 40, making the pencil 440 long. buildLoading places
    // the meter by that full length.
    constexpr double LENGTH = 400, HEIGHT = 34;
    auto& casing = w.shape("pencil_casing");
    casing.lineStyle(3, INK).fill(WHITE).rect(0, 0, LENGTH, HEIGHT);
    casing.endFill().fill(0xF2C7A5).add(pathCommand({LENGTH, 0, LENGTH + 40, HEIGHT / 2, LENGTH, HEIGHT}));
    casing.endFill().fill(INK).add(pathCommand({LENGTH + 28, HEIGHT / 2 - 6, LENGTH + 40, HEIGHT / 2,
                                                LENGTH + 28, HEIGHT / 2 + 6}));
    casing.endFill();
    noLine(w.shape("pencil_fill")).fill(0xF3B61F).rect(0, 0, LENGTH, HEIGHT - 6);
    auto& meter = w.clip("pencilmeter", 100);
    meter.place("pencil_casing", "", 1);
    auto& fill = meter.place("pencil_fill", "", 2).at(2, 3);
    // Frame 1 takes its scale from this starting state, and the keys below begin at frame 2. There
    // is no frame for 0 percent.
    fill.state.scaleX = 0.01;
    for (int f = 2; f <= 100; ++f) {
        MovieKey k;
        k.frame = f;
        // The full bar is 4 shorter than the barrel, to leave 2 at either end. Frame 50 gives 50 *
        // 396 / 100 = 198 points, a scale of 0.495, and frame 100 gives 0.99.
        k.scaleX = (f * (LENGTH - 4) / 100) / LENGTH;
        fill.key(k);
    }
    meter.action(MovieAction::stop(1));
}

// Seven characters, one per frame: round faces in the course's colours.
void characters(MovieWriter& w)
{
    constexpr uint32_t FACES[7] = {0xE0641A, 0x375982, 0x4E9A3A, 0x8E44AD, 0xD4A017, 0xC0392B, 0x16A085};
    auto& clip = w.clip("downloadCharacters", 7);
    for (int f = 1; f <= 7; ++f) {
        const std::string name = "character_" + std::to_string(f);
        auto& s = w.shape(name);
        s.lineStyle(4, INK).fill(FACES[f - 1]).circle(0, 0, 60);
        // Ending the fill before each new colour keeps face, eyes and pupils as separate fills;
        // overlapping paths of one fill would cancel out.
        s.endFill().fill(WHITE).circle(-20, -12, 12).circle(20, -12, 12);
        s.endFill().fill(INK).circle(-18, -10, 5).circle(22, -10, 5);
        s.endFill().lineStyle(5, INK).add(pathCommand({-24, 22, 0, 36, 24, 22}, false));
        auto& number = label(w, name + "_n", std::to_string(f), 40, 30, 22, WHITE, TextAlign::Center, true);
        (void)number;
        clip.place(name, "", 1).span(f, f);
        clip.place(name + "_n", "", 2).span(f, f).at(-20, 62);
    }
    clip.action(MovieAction::stop(1));
}

void buildLoading(MovieWriter& w)
{
    pencilMeter(w);
    characters(w);
    auto& panel = w.shape("downloadAnimation_panel");
    // The pale wash over the stage is drawn before any line style is set, so only the card on top
    // of it gets the blue outline.
    panel.fill(WHITE, 0.4).rect(0, 0, 960, 550).endFill();
    panel.lineStyle(6, STUDENT_BLUE).fill(PAPER);
    roundRect(panel, 230, 130, 500, 290, 30);
    panel.endFill();
    label(w, "downloadAnimation_pct", "", 200, 44, 34, STUDENT_BLUE, TextAlign::Center, true);
    auto& clip = w.clip("downloadAnimation");
    clip.place("downloadAnimation_panel", "", 1);
    // The card runs from x 230 to 730, so its middle is 480: the character stands there, the 440
    // long meter starts at 260 and the 200 wide text at 380. Changing the size of one means moving
    // it to stay centred.
    clip.place("downloadCharacters", "charMC", 2).at(480, 230);
    clip.place("pencilmeter", "pencilmetermc", 3).at(260, 330);
    clip.place("downloadAnimation_pct", "pctloadedtf", 4).at(380, 366);
    w.exportClass("downloadAnimation", "downloadAnimation");

    loadingIcon(w, "loading_icon_spinner", 26, WHITE);
    w.exportClass("loading_icon_spinner", "loading_icon_spinner");
}

// Constructing these two objects is what ties each builder to its file name; nothing else here
// calls the builders.
const RegisterClipFile alerts("alerts.json", buildAlerts);
const RegisterClipFile loading("loading.json", buildLoading);

} // namespace
} // namespace qv::clips
