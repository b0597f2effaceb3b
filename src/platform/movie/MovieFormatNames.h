/*
 * Holds the movie format's vocabulary as tables that are read in both directions, plus helpers
 * that spell JSON paths and colours as text. An enum table serves nameOf when a value becomes a
 * word, valueOf when a word becomes a value, and listOf when the permitted words are to be listed.
 * Drawing commands made of plain numbers have a richer table, which opName also searches. The path
 * helpers build on one another: symbolPath calls member, and member calls quoted for keys that are
 * not simple words.
 */
#pragma once

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/movie/MovieDocument.h"

// The words of the movie format, shared by the parser and the writer so the
// two cannot drift apart. Internal to the movie area.
namespace qv::platform::movieformat {

// N must equal the number of rows. A spare slot would be filled with a null word, which valueOf
// would then compare as a string.
template <typename E, size_t N>
using Names = std::array<std::pair<E, const char*>, N>;

inline constexpr Names<MovieSymbolKind, 6> kSymbolKinds{{
    {MovieSymbolKind::Clip, "clip"},
    {MovieSymbolKind::Button, "button"},
    {MovieSymbolKind::Shape, "shape"},
    {MovieSymbolKind::Text, "text"},
    {MovieSymbolKind::Bitmap, "bitmap"},
    {MovieSymbolKind::Sound, "sound"},
}};

inline constexpr Names<MovieBlend, 5> kBlendModes{{
    {MovieBlend::Normal, "normal"},
    {MovieBlend::Multiply, "multiply"},
    {MovieBlend::Screen, "screen"},
    {MovieBlend::Add, "add"},
    {MovieBlend::Layer, "layer"},
}};

inline constexpr Names<MovieFilter::Type, 4> kFilterTypes{{
    {MovieFilter::Type::Blur, "blur"},
    {MovieFilter::Type::Glow, "glow"},
    {MovieFilter::Type::DropShadow, "dropShadow"},
    {MovieFilter::Type::ColorMatrix, "colorMatrix"},
}};

inline constexpr Names<MovieAction::Kind, 8> kActions{{
    {MovieAction::Kind::Stop, "stop"},
    {MovieAction::Kind::Play, "play"},
    {MovieAction::Kind::GotoAndPlay, "gotoAndPlay"},
    {MovieAction::Kind::GotoAndStop, "gotoAndStop"},
    {MovieAction::Kind::Show, "show"},
    {MovieAction::Kind::Hide, "hide"},
    {MovieAction::Kind::PlaySound, "playSound"},
    {MovieAction::Kind::Dispatch, "dispatch"},
}};

inline constexpr Names<MovieText::AutoSize, 4> kAutoSizes{{
    {MovieText::AutoSize::None, "none"},
    {MovieText::AutoSize::Left, "left"},
    {MovieText::AutoSize::Center, "center"},
    {MovieText::AutoSize::Right, "right"},
}};

inline constexpr Names<TextAlign, 4> kAligns{{
    {TextAlign::Left, "left"},
    {TextAlign::Center, "center"},
    {TextAlign::Right, "right"},
    {TextAlign::Justify, "justify"},
}};

inline constexpr Names<MovieShapeCommand::Gradient, 2> kGradients{{
    {MovieShapeCommand::Gradient::Linear, "linear"},
    {MovieShapeCommand::Gradient::Radial, "radial"},
}};

inline constexpr Names<MovieShapeCommand::Spread, 3> kSpreads{{
    {MovieShapeCommand::Spread::Pad, "pad"},
    {MovieShapeCommand::Spread::Reflect, "reflect"},
    {MovieShapeCommand::Spread::Repeat, "repeat"},
}};

// Searches from the top and gives "" for a value without a row, so a new enumerator needs its row
// here before it can be written as a word.
template <typename E, size_t N>
const char* nameOf(const Names<E, N>& names, E value)
{
    for (const auto& [v, n] : names)
        if (v == value)
            return n;
    return "";
}

// The match is exact and case-sensitive: "Linear" is not found in kGradients. No match gives
// nullopt, which leaves the choice of error or default to the caller.
template <typename E, size_t N>
std::optional<E> valueOf(const Names<E, N>& names, std::string_view name)
{
    for (const auto& [v, n] : names)
        if (name == n)
            return v;
    return std::nullopt;
}

// Words come out in table order, so kGradients gives "linear, radial".
template <typename E, size_t N>
std::string listOf(const Names<E, N>& names)
{
    std::string out;
    for (const auto& [v, n] : names) {
        if (!out.empty())
            out += ", ";
        out += n;
    }
    return out;
}

// Drawing commands whose fields are plain numbers: the op, its word, the
// names of its numbers in order, and how many at the end may be left out.
struct PlainOp {
    MovieShapeCommand::Op op;
    const char* name;
    std::vector<const char*> args;
    // Counted from the end of args: roundRect names six numbers with a tail of 1, so five or six
    // are valid.
    int optionalTail = 0;
};

// The table is built on the first call and shared from then on; the reference stays valid for the
// rest of the program.
inline const std::vector<PlainOp>& plainOps()
{
    using Op = MovieShapeCommand::Op;
    // The order of the names is the order of the numbers in MovieShapeCommand::args, so swapping
    // two names would change the meaning of the stored values.
    static const std::vector<PlainOp> ops = {
        {Op::EndFill, "endFill", {}},
        {Op::NoLine, "noLine", {}},
        {Op::MoveTo, "moveTo", {"x", "y"}},
        {Op::LineTo, "lineTo", {"x", "y"}},
        {Op::CurveTo, "curveTo", {"cx", "cy", "x", "y"}},
        {Op::CubicTo, "cubicTo", {"c1x", "c1y", "c2x", "c2y", "x", "y"}},
        {Op::Rect, "rect", {"x", "y", "width", "height"}},
        {Op::RoundRect, "roundRect", {"x", "y", "width", "height", "ellipseWidth", "ellipseHeight"}, 1},
        {Op::Circle, "circle", {"x", "y", "radius"}},
        {Op::Ellipse, "ellipse", {"x", "y", "width", "height"}},
    };
    return ops;
}

// The ops spelled out here have fields beyond plain numbers; the rest are found in plainOps(), so
// a new plain op needs just a table row. An op in neither place gives "".
inline const char* opName(MovieShapeCommand::Op op)
{
    using Op = MovieShapeCommand::Op;
    switch (op) {
    case Op::Fill: return "fill";
    case Op::GradientFill: return "gradientFill";
    case Op::BitmapFill: return "bitmapFill";
    case Op::LineStyle: return "lineStyle";
    case Op::Path: return "path";
    default:
        for (const auto& p : plainOps())
            if (p.op == op)
                return p.name;
    }
    return "";
}

// Must stay in step with the pointer list in colorTransformField, since one index is used for
// both.
inline constexpr std::array<const char*, 8> kColorTransformFields{
    "redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
    "redOffset",     "greenOffset",     "blueOffset",     "alphaOffset",
};

// The index must be below 8, as it is not checked. The pointer leads into t itself, so writing
// through it changes the transform, and it is valid only as long as t.
inline double* colorTransformField(ColorTransform& t, size_t i)
{
    double* fields[8] = {&t.redMultiplier, &t.greenMultiplier, &t.blueMultiplier, &t.alphaMultiplier,
                         &t.redOffset,     &t.greenOffset,     &t.blueOffset,     &t.alphaOffset};
    return fields[i];
}

// A key as it appears in a path: cut short and with control characters shown
// as '?', so a hostile key cannot flood or garble the message.
inline std::string quoted(std::string_view key)
{
    std::string out = "\"";
    size_t n = 0;
    for (char ch : key) {
        // Counts bytes of the key, not of the output: 64 are kept and the 65th brings the dots. A
        // key of 64 quote marks therefore still prints whole, as 128 characters.
        if (++n > 64) {
            out += "...";
            break;
        }
        auto c = static_cast<unsigned char>(ch);
        // Quotes and backslashes are escaped so that the end of the key stays clear in the
        // message.
        if (c == '"' || c == '\\')
            out += '\\', out += ch;
        else
            out += c < 0x20 || c == 0x7F ? '?' : ch;
    }
    return out + "\"";
}

// Extends a path by one key, with a dot for simple words and brackets for the others: "hero" under
// "$.symbols" gives $.symbols.hero, and "2nd" gives $.symbols["2nd"]. Empty keys, keys over 64
// bytes and keys starting with a digit take the bracket form.
inline std::string member(const std::string& path, std::string_view key)
{
    // The casts matter because the ctype functions are undefined for negative char values, which
    // bytes above 0x7F may be. The size test before key[0] keeps an empty key from being read.
    bool plain = !key.empty() && key.size() <= 64 && !std::isdigit(static_cast<unsigned char>(key[0]));
    for (char c : key)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    return plain ? path + "." + std::string(key) : path + "[" + quoted(key) + "]";
}

// The path of a symbol in a document: $.symbols.name or $.symbols["a name"].
inline std::string symbolPath(std::string_view name)
{
    return member("$.symbols", name);
}

// Takes six hex digits from bit 23 down and ignores the top byte, so 10 gives "#00000a" and
// leading zeros stay.
inline std::string colorText(uint32_t rgb)
{
    static const char* digits = "0123456789abcdef";
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        s += digits[(rgb >> shift) & 0xF];
    return s;
}

} // namespace qv::platform::movieformat
