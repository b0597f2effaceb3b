// Design clips of the splash and the application background
// (package/clips/splash.json): "FLogin", the artwork of the splash laid out
// for a 960 x 550 box from its origin, and "LogoPattern", the 80 x 80 tile
// that both backdrops repeat.
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieShape;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t DARK_BLUE = 0x22385A;
constexpr uint32_t SKY = 0xDCE9F5;
constexpr uint32_t PALE_SKY = 0xEAF2FA;
constexpr uint32_t YELLOW = 0xFAC336;
constexpr uint32_t WHITE = 0xFFFFFF;

constexpr double TILE = 80;

// A tile of pale sky with one faint ring-and-dot mark in its middle and two
// small dots on its diagonal, all inside the tile so that it measures 80 x 80.
void logoPattern(MovieWriter& w)
{
    auto& s = w.shape("LogoPattern_tile");
    s.fill(PALE_SKY).rect(0, 0, TILE, TILE).endFill();
    s.lineStyle(4, SKY).circle(TILE / 2, TILE / 2, 14);
    s.fill(SKY).circle(TILE / 2, TILE / 2, 5).endFill();
    s.fill(SKY).circle(10, 10, 4).endFill();
    s.fill(SKY).circle(TILE - 10, TILE - 10, 4).endFill();
    w.clip("LogoPattern").place("LogoPattern_tile");
    w.exportClass("LogoPattern", "LogoPattern");
}

// The splash artwork: a rounded card in the course's blue with the product's
// word mark, centred in the 960 x 550 box; the box itself stays clear so the
// pattern shows around the card.
void fLogin(MovieWriter& w)
{
    auto& card = w.shape("FLogin_card");
    card.lineStyle(6, DARK_BLUE).fill(STUDENT_BLUE);
    roundRect(card, 230, 125, 500, 300, 40);
    card.endFill();
    platform::MovieShapeCommand noLine;
    noLine.op = platform::MovieShapeCommand::Op::NoLine;
    card.add(noLine).fill(YELLOW).circle(480, 215, 46).endFill();
    card.fill(STUDENT_BLUE).circle(480, 215, 26).endFill();
    card.fill(WHITE).circle(480, 215, 10).endFill();

    label(w, "FLogin_title", "Orvessa", 460, 76, 52, WHITE, TextAlign::Center, true);
    label(w, "FLogin_subtitle", "Math 3", 460, 40, 30, YELLOW, TextAlign::Center, true);

    auto& clip = w.clip("FLogin");
    clip.place("FLogin_card", "card", 1);
    clip.place("FLogin_title", "title", 2).at(250, 272);
    clip.place("FLogin_subtitle", "subtitle", 3).at(250, 350);
    w.exportClass("FLogin", "FLogin");
}

const RegisterClipFile splash{"splash.json", [](MovieWriter& w) {
                                  logoPattern(w);
                                  fLogin(w);
                              }};

} // namespace
} // namespace qv::clips
