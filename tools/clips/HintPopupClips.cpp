// Design clips of the hint popups and loading labels
// (package/clips/hintpopups.json): the playing hint animation
// "hintAnimation", and the pictures the custom download animation shows,
// "ebook4_ebook_loading_label_big" and "ebook4_anwer_key_loading_label_big".
// The hint classes themselves (with "closeBtn" and "hintBox") come with the
// lesson content.
#include <cmath>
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
constexpr uint32_t INK = 0x2B2B2B;
constexpr uint32_t WHITE = 0xFFFFFF;

// Draws one bulb and one ray, then places the ray eight times. The ray runs from y -52 to -70
// relative to the bulb's centre, so turning an instance about the origin carries it around the
// bulb, clear of the radius 40 circle.
void hintAnimation(MovieWriter& w)
{
    constexpr int FRAMES = 24;
    auto& bulb = w.shape("hintAnimation_bulb");
    bulb.lineStyle(4, INK).fill(YELLOW).circle(0, 0, 40);
    bulb.endFill().fill(0x9A9A9A).rect(-16, 38, 32, 22).endFill();
    auto& ray = w.shape("hintAnimation_ray");
    ray.lineStyle(5, YELLOW).add(pathCommand({0, -52, 0, -70}, false));
    auto& clip = w.clip("hintAnimation", FRAMES);
    clip.place("hintAnimation_bulb", "", 1);
    // Depths 2 to 9 give each ray its own layer above the bulb.
    for (int r = 0; r < 8; ++r) {
        auto& inst = clip.place("hintAnimation_ray", "", 2 + r);
        inst.state.rotation = r * 45.0;
        for (int f = 2; f <= FRAMES; ++f) {
            MovieKey k;
            k.frame = f;
            // The cosine repeats every 12 frames, so 24 frames hold two whole pulses; changing
            // FRAMES should keep a multiple of 12. Adding r in radians staggers the rays. Ray 0 is
            // at alpha 0 on frame 6 and at 1 on frame 12.
            k.alpha = 0.5 + 0.5 * std::cos(f * M_PI / 6 + r);
            inst.key(k);
        }
    }
    w.exportClass("hintAnimation", "hintAnimation");
}

void loadingLabel(MovieWriter& w, const std::string& name, const std::string& text)
{
    // Symbols are prefixed with the label's name, so the two labels do not share a shape or text.
    auto& book = w.shape(name + "_book");
    book.lineStyle(4, STUDENT_BLUE).fill(WHITE);
    roundRect(book, 0, 0, 70, 90, 6);
    // The fill ends first because the spine is an open stroke.
    book.endFill().lineStyle(3, STUDENT_BLUE).add(pathCommand({35, 6, 35, 84}, false));
    label(w, name + "_text", text, 260, 40, 28, STUDENT_BLUE, TextAlign::Left, true);
    auto& clip = w.clip(name);
    clip.place(name + "_book", "", 1);
    clip.place(name + "_text", "", 2).at(86, 26);
    w.exportClass(name, name);
}

void build(MovieWriter& w)
{
    hintAnimation(w);
    loadingLabel(w, "ebook4_ebook_loading_label_big", "Opening the textbook");
    loadingLabel(w, "ebook4_anwer_key_loading_label_big", "Opening the answer key");
}

const RegisterClipFile hintPopups("hintpopups.json", build);

} // namespace
} // namespace qv::clips
