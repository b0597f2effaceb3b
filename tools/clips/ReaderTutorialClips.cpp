// Design clips of the reader's help overlays (package/clips/readertutorials.json),
// in the reader's 1920 by 1100 design. The contents and index designs hold
// holes "hole0".., sticky notes "sticker0".. (each with its text "label") and
// for note s the arrows "arrow_s_0".., each turning its child "arrow". They
// are drawn for the host's offset of 20, 25: holes stand one offset above
// and left of the controls they uncover, notes and arrows two. The pages of
// the highlighting tutorial: frames "ebook4_multipage_tutorial_frame_1/2"
// ("page", "cross"), contents "_content_1/2" ("label") and animations
// "_anim_1/2/3" ("mc").
#include <cmath>
#include <string>
#include <vector>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieKey;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t NOTE = 0xFFF3A8;
constexpr uint32_t NOTE_EDGE = 0xC9A93B;
constexpr uint32_t INK = 0x1F2F45;
constexpr uint32_t MARK = 0xF3C558;
constexpr uint32_t COVER = 0x375982;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t LINE = 0x8FA4BF;
constexpr double OX = 20, OY = 25;

struct Rect {
    double x, y, w, h;
};
struct Arrow {
    double tailX, tailY, headX, headY;
};
struct Note {
    double x, y, width;
    std::vector<Arrow> arrows;
};

// A hole: clear over its control, with a bright rim so the eye finds it.
std::string hole(MovieWriter& w, const std::string& design, int n, const Rect& r)
{
    const std::string name = design + "_hole" + std::to_string(n);
    roundRect(w.shape(name + "_art").fill(WHITE, 0).lineStyle(4, MARK), 2, 2, r.w - 4, r.h - 4, 14).endFill();
    auto& clip = w.clip(name);
    clip.place(name + "_art", "", 1);
    return name;
}

// A sticky note sized for its text, which grows downwards from the top.
std::string note(MovieWriter& w, const std::string& design, int n, double width, double height)
{
    const std::string name = design + "_sticker" + std::to_string(n);
    auto& paper = w.shape(name + "_paper");
    roundRect(paper.fill(0x000000, 0.18), 6, 8, width, height, 10).endFill();
    roundRect(paper.fill(NOTE).lineStyle(2, NOTE_EDGE), 0, 0, width, height, 10).endFill();
    auto& text = label(w, name + "_label", "", width - 40, height - 40, 28, INK);
    text.multiline = true;
    text.wordWrap = true;
    text.autoSize = platform::MovieText::AutoSize::Left;
    auto& clip = w.clip(name);
    clip.place(name + "_paper", "", 1);
    clip.place(name + "_label", "label", 2).at(20, 20);
    return name;
}

// An arrow from its tail to its head: the outer instance stands at the tail,
// turned towards the head; the inner "arrow" is what the entrance turns.
std::string arrow(MovieWriter& w, const std::string& name, const Arrow& a)
{
    const double length = std::hypot(a.headX - a.tailX, a.headY - a.tailY);
    auto& art = w.shape(name + "_art");
    art.fill(COVER).lineStyle(3, WHITE)
        .add(pathCommand({0, -7, length - 30, -7, length - 30, -20, length, 0, length - 30, 20, length - 30, 7, 0, 7}))
        .endFill();
    auto& inner = w.clip(name + "_inner");
    inner.place(name + "_art", "", 1);
    auto& clip = w.clip(name);
    clip.place(name + "_inner", "arrow", 1);
    return name;
}

// One static design: holes over the controls (given where the controls are
// on the reader), and notes with arrows (given where they are to be seen).
void staticDesign(MovieWriter& w, const std::string& design, const std::vector<Rect>& holes,
                  const std::vector<Note>& notes, const std::vector<double>& heights)
{
    auto& clip = w.clip(design);
    int depth = 1;
    for (size_t i = 0; i < holes.size(); ++i) {
        const auto& r = holes[i];
        clip.place(hole(w, design, static_cast<int>(i), r), "hole" + std::to_string(i), depth++)
            .at(r.x - OX, r.y - OY);
    }
    constexpr double PI = 3.14159265358979;
    for (size_t s = 0; s < notes.size(); ++s) {
        const auto& n = notes[s];
        clip.place(note(w, design, static_cast<int>(s), n.width, heights[s]), "sticker" + std::to_string(s), depth++)
            .at(n.x - 2 * OX, n.y - 2 * OY);
        for (size_t a = 0; a < n.arrows.size(); ++a) {
            const auto& ar = n.arrows[a];
            const std::string name = "arrow_" + std::to_string(s) + "_" + std::to_string(a);
            MovieKey turn;
            turn.x = ar.tailX - 2 * OX;
            turn.y = ar.tailY - 2 * OY;
            turn.rotation = std::atan2(ar.headY - ar.tailY, ar.headX - ar.tailX) * 180 / PI;
            clip.place(arrow(w, design + "_" + name, ar), name, depth++).state = turn;
        }
    }
    clip.action(MovieAction::stop(1));
    w.exportClass(design, design);
}

// Where the reader shows its controls (the reader home's space): the first
// contents tile's number, Previous and Next, the index's first page column
// and its letter tabs.
const Rect FIRST_NUMBER{138, 178, 116, 104};
const Rect PREVIOUS{96, 900, 176, 104};
const Rect NEXT{1604, 900, 136, 104};
const Rect PAGE_COLUMN{530, 255, 116, 590};
const Rect LETTERS{56, 104, 1512, 99};

void contentsDesign(MovieWriter& w)
{
    staticDesign(w, "ebook4_toc_tutorial", {FIRST_NUMBER, PREVIOUS, NEXT},
                 {{440, 230, 600, {{430, 270, 270, 235}}},
                  {700, 640, 520, {{700, 720, 290, 930}, {1220, 720, 1600, 930}}}},
                 {200, 130});
}

void indexDesign(MovieWriter& w)
{
    staticDesign(w, "ebook4_indices_tutorial", {PAGE_COLUMN, LETTERS, PREVIOUS, NEXT},
                 {{800, 450, 520, {{790, 500, 660, 500}}},
                  {1080, 280, 560, {{1300, 280, 1300, 210}}},
                  {700, 700, 520, {{700, 780, 290, 930}, {1220, 780, 1600, 930}}}},
                 {130, 130, 130});
}

// A page's frame, 480 by 340 before the page's scale of 2: the page number
// at the top left and the close cross at the top right.
void frame(MovieWriter& w, int n, uint32_t band)
{
    const std::string name = "ebook4_multipage_tutorial_frame_" + std::to_string(n);
    auto& back = w.shape(name + "_back");
    roundRect(back.fill(0x000000, 0.2), 4, 6, 480, 340, 18).endFill();
    roundRect(back.fill(WHITE).lineStyle(3, COVER), 0, 0, 480, 340, 18).endFill();
    back.fill(band).rect(18, 2, 444, 8).endFill();
    auto& page = label(w, name + "_page", "1", 40, 20, 14, COVER, TextAlign::Left, true);
    (void)page;
    w.shape(name + "_cross_art")
        .fill(COVER)
        .circle(0, 0, 14)
        .endFill()
        .lineStyle(3, WHITE)
        .add(pathCommand({-6, -6, 6, 6}, false))
        .add(pathCommand({6, -6, -6, 6}, false));
    auto& cross = w.clip(name + "_cross");
    cross.place(name + "_cross_art", "", 1);
    auto& clip = w.clip(name);
    clip.place(name + "_back", "", 1);
    clip.place(name + "_page", "page", 2).at(14, 12);
    clip.place(name + "_cross", "cross", 3).at(456, 24);
    clip.action(MovieAction::stop(1));
    w.exportClass(name, name);
}

// The content: the text field, right of the animation on the first design,
// across the page on the second.
void content(MovieWriter& w, int n, double x, double width)
{
    const std::string name = "ebook4_multipage_tutorial_content_" + std::to_string(n);
    auto& text = label(w, name + "_label", "", width, 40, 22, INK, TextAlign::Center);
    text.multiline = true;
    text.wordWrap = true;
    text.autoSize = platform::MovieText::AutoSize::Center;
    auto& clip = w.clip(name);
    clip.place(name + "_label", "label", 1).at(x, 20);
    clip.action(MovieAction::stop(1));
    w.exportClass(name, name);
}

// The animations, 200 by 200 at the page's left, 24 frames that loop: a
// press that raises the marker's circle, the circle dragged into a bar,
// and a press on a bar that brings the colour swatches.
void animation(MovieWriter& w, int n)
{
    const std::string name = "ebook4_multipage_tutorial_anim_" + std::to_string(n);
    auto& sheet = w.shape(name + "_sheet");
    roundRect(sheet.fill(0xF7F4EC).lineStyle(2, LINE), 0, 0, 200, 200, 10).endFill();
    for (int i = 0; i < 5; ++i)
        sheet.lineStyle(6, LINE).add(pathCommand({20, 40.0 + i * 32, 180, 40.0 + i * 32}, false));
    w.shape(name + "_bar").fill(MARK, 0.7).rect(0, -10, 100, 20).endFill();
    w.shape(name + "_circle").fill(WHITE, 0).lineStyle(4, 0xE0463C).circle(0, 0, 16).endFill();
    w.shape(name + "_pointer")
        .fill(WHITE)
        .lineStyle(2, INK)
        .add(pathCommand({0, 0, 0, 30, 8, 23, 14, 36, 20, 33, 14, 21, 24, 21}))
        .endFill();
    w.shape(name + "_swatches")
        .fill(0xE0463C).circle(0, 0, 10).endFill()
        .fill(0x61AF45).circle(26, 0, 10).endFill()
        .fill(0x3C7FE0).circle(52, 0, 10).endFill();

    constexpr int FRAMES = 24;
    auto& mc = w.clip(name + "_mc", FRAMES);
    mc.place(name + "_sheet", "", 1);
    auto key = [](int frame) {
        MovieKey k;
        k.frame = frame;
        return k;
    };
    if (n == 1 || n == 2) {
        auto& bar = mc.place(name + "_bar", "bar", 2).at(40, 104);
        auto& circle = mc.place(name + "_circle", "circle", 3).at(40, 104);
        auto& pointer = mc.place(name + "_pointer", "pointer", 4).at(40, 104);
        MovieKey start = key(1);
        start.x = 40;
        start.y = 104;
        start.scaleX = 0.01;
        bar.state = start;
        MovieKey hidden = key(1);
        hidden.alpha = 0;
        circle.state = hidden;
        circle.state.x = 40;
        circle.state.y = 104;
        for (int f = 2; f <= FRAMES; f += 2) {
            // The first design holds still until the circle shows; the second drags on.
            const double t = n == 1 ? 0 : std::max(0.0, (f - 8) / 16.0);
            MovieKey p = key(f);
            p.x = 40 + 120 * t;
            pointer.key(p);
            MovieKey c = key(f);
            c.alpha = f >= 8 ? 1.0 : 0.0;
            c.x = 40 + 120 * t;
            circle.key(c);
            MovieKey b = key(f);
            b.scaleX = std::max(0.01, 1.2 * t);
            bar.key(b);
        }
    } else {
        auto& bar = mc.place(name + "_bar", "bar", 2).at(40, 104);
        bar.state.scaleX = 1.2;
        auto& swatches = mc.place(name + "_swatches", "swatches", 3).at(74, 150);
        auto& pointer = mc.place(name + "_pointer", "pointer", 4).at(90, 104);
        MovieKey hidden = key(1);
        hidden.alpha = 0;
        hidden.x = 74;
        hidden.y = 150;
        swatches.state = hidden;
        MovieKey shown = key(10);
        shown.alpha = 1;
        swatches.key(shown);
        (void)pointer;
    }
    auto& clip = w.clip(name);
    clip.place(name + "_mc", "mc", 1).at(20, 40);
    clip.action(MovieAction::stop(1));
    w.exportClass(name, name);
}

const RegisterClipFile readerTutorials{"readertutorials.json", [](MovieWriter& w) {
                                           contentsDesign(w);
                                           indexDesign(w);
                                           frame(w, 1, MARK);
                                           frame(w, 2, 0x61AF45);
                                           content(w, 1, 250, 210);
                                           content(w, 2, 30, 420);
                                           for (int n = 1; n <= 3; ++n)
                                               animation(w, n);
                                       }};

} // namespace
} // namespace qv::clips
