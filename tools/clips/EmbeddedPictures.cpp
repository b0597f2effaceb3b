// The pictures of the embedded asset catalogue (package/images/embedded/),
// drawn plainly in the course's colours: one PNG for every picture and movie
// entry, at the size its users expect.
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ClipFiles.h"
#include "constants/EmbedAssets.h"
#include "platform/display/Container.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextBox.h"

namespace qv::clips {
namespace {

using platform::Container;
using platform::Drawing;
using platform::Shape;

constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t DARK_BLUE = 0x22385A;
constexpr uint32_t PARENT_PURPLE = 0x5F4793;
constexpr uint32_t GREEN = 0x61AF45;
constexpr uint32_t RED = 0xE82E4A;
constexpr uint32_t YELLOW = 0xFAC336;
constexpr uint32_t ORANGE = 0xF08A24;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t PAPER = 0xFBF7EC;

// A picture's pixel size and the routine that draws it. draw runs later, on an empty container
// with its origin at the top left, and must stay within width by height to be seen whole.
struct Picture {
    int width;
    int height;
    std::function<void(Container&)> draw;
};

// Each call adds another child above the earlier ones, so the order of calls is the stacking
// order. The reference is to a drawing inside the child, so it is good only while the container
// holds that child.
Drawing& shape(Container& c)
{
    return c.make<Shape>()->drawing();
}

// Sets one centred bold string in a box of w by h. The font is found by name, so writePictures
// loads the font configuration before it draws. The format goes in ahead of the string so that the
// string takes it.
void text(Container& c, const std::string& s, double x, double y, double w, double h, double size, uint32_t color)
{
    auto box = c.make<platform::TextBox>();
    platform::TextFormat f;
    f.font = "Vantrel";
    f.size = size;
    f.color = color;
    f.bold = true;
    f.align = platform::TextAlign::Center;
    box->setDefaultTextFormat(f);
    box->setSize(w, h);
    box->setText(s);
    box->moveTo(x, y);
}

// Takes x and y in turn as one flat list and joins the points. The first pair is read without a
// check, so at least one point is needed, and a last odd number is ignored. The final line back to
// the start also gives outlined shapes, such as the star, their closing edge.
void polygon(Drawing& d, std::initializer_list<double> points)
{
    auto p = points.begin();
    d.moveTo(p[0], p[1]);
    for (size_t i = 2; i + 1 < points.size(); i += 2)
        d.lineTo(p[i], p[i + 1]);
    d.lineTo(p[0], p[1]);
}

// A round button face of 60 points: blue when up, dark when down.
void face(Container& c, bool down, uint32_t up = STUDENT_BLUE)
{
    // The up colour is used only when the button is up; a pressed face is dark blue whatever
    // colour was asked for. Radius 27 plus half of the 3 wide line reaches 28.5, just inside the
    // 60 by 60 picture.
    auto& d = shape(c);
    d.beginFill(down ? DARK_BLUE : up);
    d.lineStyle(3, WHITE);
    d.drawCircle(30, 30, 27);
    d.endFill();
}

using Glyph = std::function<void(Drawing&)>;

Picture button(bool down, Glyph glyph, uint32_t up = STUDENT_BLUE)
{
    // The lambda copies its values because it runs long after this call has returned. The glyph
    // gets a shape of its own, so it lies over the face and its overlaps are worked out apart from
    // the circle.
    return {60, 60, [=](Container& c) {
                face(c, down, up);
                auto& d = shape(c);
                d.beginFill(WHITE);
                glyph(d);
                d.endFill();
            }};
}

// The triangle's box is off centre, but its corners average to (23 + 45 + 23) / 3, about 30.3, so
// its weight falls on the face's middle at 30.
const Glyph playGlyph = [](Drawing& d) { polygon(d, {23, 16, 45, 30, 23, 44}); };
const Glyph pauseGlyph = [](Drawing& d) {
    d.drawRect(20, 17, 7, 26);
    d.drawRect(33, 17, 7, 26);
};
// The two triangles touch at x 30 without overlapping, so neither cuts a hole in the other.
const Glyph rewindGlyph = [](Drawing& d) {
    polygon(d, {30, 18, 16, 30, 30, 42});
    polygon(d, {44, 18, 30, 30, 44, 42});
};
const Glyph prevGlyph = [](Drawing& d) { polygon(d, {16, 30, 32, 16, 32, 24, 44, 24, 44, 36, 32, 36, 32, 44}); };
// The previous arrow mirrored about x 30: each x becomes 60 - x, so 32 turns into 28. Change both
// together to keep them a pair.
const Glyph nextGlyph = [](Drawing& d) { polygon(d, {44, 30, 28, 16, 28, 24, 16, 24, 16, 36, 28, 36, 28, 44}); };
const Glyph bookGlyph = [](Drawing& d) {
    d.drawRect(16, 18, 13, 24);
    d.drawRect(31, 18, 13, 24);
};
const Glyph gradebookGlyph = [](Drawing& d) {
    for (int row = 0; row < 4; ++row)
        d.drawRect(18, 17 + row * 7, 24, 4);
};
const Glyph normalViewGlyph = [](Drawing& d) {
    d.drawRect(17, 17, 26, 26);
    d.drawRect(21, 21, 18, 18); // the even-odd rule leaves a frame
};
const Glyph printGlyph = [](Drawing& d) {
    d.drawRect(22, 14, 16, 10);
    d.drawRect(15, 26, 30, 14);
    // This sheet overlaps the printer's body from y 36 to 40. By the same even-odd rule that strip
    // is left unfilled, so the face shows through it as the paper slot.
    d.drawRect(22, 36, 16, 10);
};
const Glyph homeGlyph = [](Drawing& d) {
    polygon(d, {30, 14, 46, 29, 41, 29, 41, 45, 19, 45, 19, 29, 14, 29});
};
const Glyph speakerGlyph = [](Drawing& d) { polygon(d, {16, 24, 24, 24, 34, 15, 34, 45, 24, 36, 16, 36}); };
// The speaker ends at x 34 and the bar starts at 37. They share one fill, so a bar laid across the
// speaker would cut a hole where they met.
const Glyph mutedGlyph = [](Drawing& d) {
    speakerGlyph(d);
    polygon(d, {37, 22, 40, 19, 48, 35, 45, 38});
};

Picture statusIcon(std::function<void(Container&)> draw)
{
    return {40, 40, std::move(draw)};
}

// The backing of the status icons. Radius 18 plus half the line reaches 19, which leaves 1 clear
// in the 40 by 40 picture. Call it before the mark, since later shapes lie on top.
void disc(Container& c, uint32_t color)
{
    auto& d = shape(c);
    d.beginFill(color);
    d.lineStyle(2, WHITE);
    d.drawCircle(20, 20, 18);
    d.endFill();
}

void checkMark(Container& c)
{
    auto& d = shape(c);
    d.beginFill(WHITE);
    polygon(d, {9, 21, 14, 16, 18, 21, 28, 10, 33, 15, 18, 30});
    d.endFill();
}

// Builds the table from catalogue names to drawings; nothing is drawn yet. The keys must match the
// catalogue's entry names exactly, since writePictures looks them up by name. std::less<> allows
// that lookup without making a std::string key.
std::map<std::string, Picture, std::less<>> pictures()
{
    std::map<std::string, Picture, std::less<>> p;
    p["practiceFrameCls"] = {700, 420, [](Container& c) {
                                 auto& d = shape(c);
                                 d.beginFill(STUDENT_BLUE);
                                 d.drawRoundRect(0, 0, 700, 420, 36);
                                 // A second outline in the same fill takes the middle out again,
                                 // which leaves a frame 10 wide with an empty inside.
                                 d.drawRoundRect(10, 10, 680, 400, 26);
                                 d.endFill();
                             }};
    p["bgImageCls"] = {960, 600, [](Container& c) {
                           auto& d = shape(c);
                           // The gradient box is turned a quarter circle, so the blend runs from
                           // the darker blue at the top to the pale one at the bottom and not from
                           // left to right.
                           d.beginGradientFill(platform::GradientType::Linear, {0x9CC9EE, 0xE9F4FB}, {1, 1}, {0, 255},
                                               Drawing::gradientBox(960, 600, M_PI / 2));
                           d.drawRect(0, 0, 960, 600);
                           d.endFill();
                       }};
    p["basePopupCls"] = {400, 207, [](Container& c) {
                             auto& d = shape(c);
                             d.beginFill(WHITE);
                             d.lineStyle(4, STUDENT_BLUE);
                             // Set in by half the 4 wide line, so the outline just fits: 2 + 396 +
                             // 2 = 400 and 2 + 203 + 2 = 207. The other outlined boxes keep clear
                             // of their edges in the same way.
                             d.drawRoundRect(2, 2, 396, 203, 30);
                             d.endFill();
                         }};
    p["bgGradebookCls"] = {857, 543, [](Container& c) {
                               auto& d = shape(c);
                               d.beginFill(PAPER);
                               d.lineStyle(3, PARENT_PURPLE);
                               d.drawRoundRect(2, 2, 853, 539, 24);
                               d.endFill();
                               auto& lines = shape(c);
                               lines.lineStyle(1, 0xB8C8E0);
                               // Fifteen rulings from y 90 to 510, with the space above left for a
                               // heading. They stop 20 short of each side: 857 - 20 = 837.
                               for (double y = 90; y < 530; y += 30) {
                                   lines.moveTo(20, y);
                                   lines.lineTo(837, y);
                               }
                           }};
    p["gbHeaderCls"] = {856, 60, [](Container& c) {
                            auto& d = shape(c);
                            d.beginFill(PARENT_PURPLE);
                            d.drawRoundRect(0, 0, 856, 60, 20);
                            d.endFill();
                        }};
    p["loadingIconCls"] = {64, 64, [](Container& c) {
                               auto& d = shape(c);
                               for (int i = 0; i < 8; ++i) {
                                   const double a = i * M_PI / 4;
                                   // The dots grow from alpha 0.3 at i 0 to 1 at i 7, which gives
                                   // the ring a direction. 0.7 * i is worked out first and is a
                                   // double, so dividing by 7 loses no fraction.
                                   d.beginFill(STUDENT_BLUE, 0.3 + 0.7 * i / 7);
                                   d.drawCircle(32 + 22 * std::cos(a), 32 + 22 * std::sin(a), 6);
                                   d.endFill();
                               }
                           }};
    p["loadingIcon2Cls"] = {48, 48, [](Container& c) {
                                auto& d = shape(c);
                                d.lineStyle(6, ORANGE);
                                d.moveTo(24, 4);
                                // A single open curve, so only the right half of a ring is drawn.
                                // It bulges to 24 + 0.75 * 21 = 39.75, and with half the line to
                                // 42.75, inside the 48 wide picture.
                                d.cubicTo(45, 4, 45, 44, 24, 44);
                            }};
    p["systemWallpaper"] = {960, 550, [](Container& c) {
                                auto& sky = shape(c);
                                sky.beginGradientFill(platform::GradientType::Linear, {0x7DB8E8, 0xDDEFFA}, {1, 1},
                                                      {0, 255}, Drawing::gradientBox(960, 550, M_PI / 2));
                                sky.drawRect(0, 0, 960, 550);
                                sky.endFill();
                                auto& sun = shape(c);
                                sun.beginFill(YELLOW);
                                sun.drawCircle(820, 110, 55);
                                sun.endFill();
                                auto& hills = shape(c);
                                hills.beginFill(0x8CC66B);
                                hills.moveTo(0, 430);
                                hills.curveTo(240, 330, 480, 420);
                                hills.curveTo(720, 500, 960, 400);
                                hills.lineTo(960, 550);
                                hills.lineTo(0, 550);
                                hills.lineTo(0, 430);
                                // The far hill's fill is ended before the near one begins. They
                                // overlap, and within one fill the shared part would be left out
                                // instead of covered.
                                hills.endFill();
                                hills.beginFill(GREEN);
                                hills.moveTo(0, 500);
                                hills.curveTo(300, 430, 600, 490);
                                hills.curveTo(800, 530, 960, 480);
                                hills.lineTo(960, 550);
                                hills.lineTo(0, 550);
                                hills.lineTo(0, 500);
                                hills.endFill();
                            }};
    p["ffBarBtnCls"] = {360, 20, [](Container& c) {
                            auto& d = shape(c);
                            d.beginFill(0xC9D3E0);
                            d.lineStyle(2, STUDENT_BLUE);
                            d.drawRoundRect(1, 1, 358, 18, 18);
                            d.endFill();
                        }};
    p["ffBtnCls"] = {24, 30, [](Container& c) {
                         auto& d = shape(c);
                         d.beginFill(ORANGE);
                         d.lineStyle(2, WHITE);
                         d.drawRoundRect(1, 1, 22, 28, 10);
                         d.endFill();
                     }};
    // Each stem yields two entries, as "playBtn" gives "playBtnUpCls" and "playBtnDownCls". A new
    // button in this style needs one line here and two matching catalogue entries.
    const std::pair<const char*, Glyph> pairs[] = {
        {"pauseBtn", pauseGlyph},       {"playBtn", playGlyph},         {"rewindBtn", rewindGlyph},
        {"gradebookBtn", gradebookGlyph}, {"textbookBtn", bookGlyph},   {"normalViewBtn", normalViewGlyph},
        {"prevBtn", prevGlyph},         {"nextBtn", nextGlyph},         {"printBtn", printGlyph},
        {"parentHomeBtn", homeGlyph}};
    for (const auto& [stem, glyph] : pairs) {
        // Only the parent's home button differs, and only when up, because face ignores this
        // colour for a pressed button.
        const uint32_t up = std::string(stem) == "parentHomeBtn" ? PARENT_PURPLE : STUDENT_BLUE;
        p[std::string(stem) + "UpCls"] = button(false, glyph, up);
        p[std::string(stem) + "DownCls"] = button(true, glyph, up);
    }
    p["mutePetUpCls"] = button(false, speakerGlyph, ORANGE);
    p["mutePetDownCls"] = button(true, speakerGlyph, ORANGE);
    // The selected pair swaps in the barred speaker, so the four pictures cover both glyphs, each
    // up and down.
    p["mutePetSelectedUpCls"] = button(false, mutedGlyph, ORANGE);
    p["mutePetSelectedDownCls"] = button(true, mutedGlyph, ORANGE);
    // The lambda captures i by value. It is run after the loop has finished, when a reference to i
    // would no longer be valid.
    for (int i = 1; i <= 6; ++i)
        p["pageBtn" + std::to_string(i) + "Cls"] = {40, 40, [i](Container& c) {
                                                        auto& d = shape(c);
                                                        d.beginFill(STUDENT_BLUE);
                                                        d.lineStyle(2, WHITE);
                                                        d.drawRoundRect(1, 1, 38, 38, 12);
                                                        d.endFill();
                                                        text(c, std::to_string(i), 0, 6, 40, 30, 20, WHITE);
                                                    }};
    p["correctIconCls"] = statusIcon([](Container& c) {
        disc(c, GREEN);
        checkMark(c);
    });
    p["wrongIconCls"] = statusIcon([](Container& c) {
        disc(c, RED);
        auto& d = shape(c);
        d.beginFill(WHITE);
        // The cross is one outline of twelve points. Two crossed bars in the same fill would leave
        // a hole in the middle.
        polygon(d, {11, 14, 14, 11, 20, 17, 26, 11, 29, 14, 23, 20, 29, 26, 26, 29, 20, 23, 14, 29, 11, 26, 17, 20});
        d.endFill();
    });
    p["tryAgainIconCls"] = statusIcon([](Container& c) {
        disc(c, ORANGE);
        auto& d = shape(c);
        d.lineStyle(4, WHITE);
        d.moveTo(28, 14);
        d.cubicTo(20, 6, 8, 14, 11, 23);
        d.cubicTo(14, 32, 27, 33, 30, 24);
        // The arc is stroked without a fill. The line is then turned off and the fill begun, so
        // that the arrowhead is solid and does not grow by the 4 wide stroke.
        d.noLine();
        d.beginFill(WHITE);
        polygon(d, {24, 9, 33, 11, 30, 19});
        d.endFill();
    });
    p["completeIconCls"] = statusIcon([](Container& c) {
        disc(c, STUDENT_BLUE);
        checkMark(c);
    });
    p["incompleteIconCls"] = statusIcon([](Container& c) {
        disc(c, 0xBFC7D2);
        auto& d = shape(c);
        d.beginFill(YELLOW);
        d.moveTo(20, 2);
        // With the control points 24 out, the curve bulges by 0.75 * 24 = 18 to x 38, the disc's
        // own radius. The yellow therefore covers just the right half of the grey disc.
        d.cubicTo(44, 2, 44, 38, 20, 38);
        d.lineTo(20, 2);
        d.endFill();
    });
    p["newLessonIconCls"] = statusIcon([](Container& c) {
        auto& d = shape(c);
        d.beginFill(YELLOW);
        d.lineStyle(2, ORANGE);
        // A five-pointed star in ten points, outer and inner in turn. It stands alone, without the
        // disc behind the other status icons.
        polygon(d, {20, 2, 25, 14, 38, 15, 28, 24, 31, 37, 20, 30, 9, 37, 12, 24, 2, 15, 15, 14});
        d.endFill();
    });
    p["goBtnImageCls"] = {60, 60, [](Container& c) {
                              face(c, false, GREEN);
                              text(c, "GO", 0, 16, 60, 30, 20, WHITE);
                          }};
    return p;
}

// Walks the catalogue, not the table of drawings. An entry without a drawing stops the run with an
// error, while a drawing whose name is not in the catalogue is passed over silently. On failure
// the pictures already written stay on disk.
bool writePictures(const std::filesystem::path& package, std::string& error)
{
    // Has to come before any draw call, since the page numbers and the "GO" button set text in a
    // font found by name.
    platform::FontRegistry::loadConfig((package / "fonts" / "fonts.conf").string());
    auto drawn = pictures();
    for (const auto* entry : EmbedAssets::entries()) {
        // Sounds share the catalogue but have no picture, so they are skipped before the lookup
        // would report them as missing.
        if (entry->kind == EmbeddedAsset::Kind::Sound)
            continue;
        auto found = drawn.find(entry->name);
        if (found == drawn.end()) {
            error = "no drawing for " + std::string(entry->name);
            return false;
        }
        const Picture& picture = found->second;
        // A new container and buffer for each entry, so nothing from one picture shows in the
        // next.
        auto root = std::make_shared<Container>();
        picture.draw(*root);
        auto pixels = platform::PixelBuffer::create(picture.width, picture.height, true, 0);
        pixels->draw(*root);
        const auto path = package / entry->file;
        // The entry's file is relative to the package and may name a folder that does not exist
        // yet.
        std::filesystem::create_directories(path.parent_path());
        if (!pixels->writePng(path.string(), &error))
            return false;
    }
    return true;
}

const RegisterPackageFiles embedded{"images/embedded (the embedded asset catalogue's pictures)", writePictures};

} // namespace
} // namespace qv::clips
