/*
 * Finds the named parts of a button design and picks a label ink that stays readable on a dyed
 * body. Lookups of required parts throw an error naming the part, while the optional lookup hands
 * back null. For the ink, one pixel of the body is drawn and dyed, and a short list of colours is
 * tried against it by contrast ratio, the stricter limit before the looser.
 */
#include "components/dynamicButton/LabelledButtonParts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"

namespace qv::labelledbutton {

namespace {

// Does not return, so a lookup that gets past its check holds a child that is not null.
[[noreturn]] void missing(std::string_view name, const char* kind)
{
    throw std::logic_error("labelled button design: no " + std::string(kind) + " child \"" + std::string(name) +
                           "\"");
}

constexpr uint32_t DARK_INK = 0x22385A;
constexpr uint32_t BLACK = 0x000000;
constexpr uint32_t WHITE = 0xFFFFFF;

// Relative luminance as WCAG defines it, 0 for black and 1 for white. Each channel is made linear
// before it is weighted, and the mask inside the lambda trims the shifted colour to one byte.
double luminance(uint32_t rgb)
{
    auto channel = [](uint32_t v) {
        double c = double(v & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

// The order of the two colours does not matter. Equal colours give 1, and black with white gives
// 1.05 / 0.05 = 21.
double contrast(uint32_t a, uint32_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

std::shared_ptr<platform::Clip> requiredClip(const platform::Clip& clip, std::string_view name)
{
    auto child = clip.childAs<platform::Clip>(name);
    if (!child)
        missing(name, "clip");
    return child;
}

std::shared_ptr<platform::DisplayItem> requiredItem(const platform::Clip& clip, std::string_view name)
{
    auto child = clip.childByName(name);
    if (!child)
        missing(name, "display");
    return child;
}

std::shared_ptr<platform::TextBox> requiredText(const platform::Clip& clip, std::string_view name)
{
    auto child = clip.childAs<platform::TextBox>(name);
    if (!child)
        missing(name, "text");
    return child;
}

std::shared_ptr<platform::Clip> optionalClip(const platform::Clip& clip, std::string_view name)
{
    return clip.childAs<platform::Clip>(name);
}

void setEnabledFlag(platform::DisplayItem& item, bool on)
{
    // A clip has its own enabled flag; other items can only stop taking the mouse.
    if (auto* clip = dynamic_cast<platform::Clip*>(&item))
        clip->setEnabled(on);
    else
        item.setMouseEnabled(on);
}

void showFrame(platform::DisplayItem* item, int frame)
{
    // A null item and one that is not a clip both come out of the cast as null and are passed
    // over.
    if (auto* clip = dynamic_cast<platform::Clip*>(item))
        clip->gotoAndStop(frame);
}

} // namespace qv::labelledbutton

namespace qv::labelledbutton {

void labelFollowsDye(platform::DisplayItem& body, platform::TextBox& label, uint32_t designColour,
                     const platform::ColorMatrixFilter& dye)
{
    // The body's colour at its middle, as the design draws it, then dyed.
    const platform::Rect area = body.boundsAfter(platform::Matrix{});
    auto pixel = platform::PixelBuffer::create(1, 1, false, 0xFFFFFFFF);
    // With no pixel or an empty body there is no colour to compare with, so the label keeps the
    // one it has.
    if (!pixel || area.isEmpty())
        return;
    // Moves the body's middle onto the single pixel: a body from x -72 to 72 and y 0 to 30 is
    // shifted by 0 and -15.
    const platform::Matrix toPixel{1, 0, 0, 1, -(area.x + area.width / 2), -(area.y + area.height / 2)};
    platform::Renderer::drawSnapshot(body, *pixel, toPixel, platform::ColorTransform{});
    dye.apply(*pixel, 1);
    const uint32_t dyed = pixel->getPixel(0, 0) & 0xFFFFFF;
    // The ratio a reader needs: 4.5:1, or 3:1 from 18 points on. A button
    // is often scaled after its dye, so the full ratio is sought first, with
    // a margin first for the thin strokes of small bold letters, whose
    // smoothed edges read lighter than their colour.
    const int length = label.length();
    // An empty label has no characters to ask, so its default format gives the size, or 12 when
    // that names none.
    const double size = (length > 0 ? label.textFormat(0, length).size : std::nullopt)
                            .value_or(label.defaultTextFormat().size.value_or(12));
    const platform::Matrix m = label.concatenatedMatrix();
    // The root of the determinant is the mean scale, unaffected by rotation: 12 points scaled by
    // 1.5 both ways show as 18.
    const double shown = size * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    // Listed in order of preference, as first returns the earliest ink that meets the limit.
    const uint32_t inks[] = {designColour, WHITE, DARK_INK, BLACK};
    platform::TextFormat format;
    format.color = designColour;
    auto first = [&](double needed) -> std::optional<uint32_t> {
        for (uint32_t ink : inks)
            if (contrast(ink, dyed) >= needed)
                return ink;
        return std::nullopt;
    };
    // On a dyed grey of 0x808080 a white design colour reaches about 3.9 and black about 5.3, so
    // nothing passes 6 and black is taken at 4.5.
    if (auto ink = first(6.0)) {
        format.color = *ink;
    } else if (auto ink = first(4.5)) {
        format.color = *ink;
    } else if (auto large = shown >= 18 ? first(3.0) : std::nullopt) {
        format.color = *large;
    } else {
        for (uint32_t ink : inks)
            if (contrast(ink, dyed) > contrast(*format.color, dyed))
                format.color = ink;
    }
    // The default format serves text set later; the call after it recolours the text already
    // there.
    label.setDefaultTextFormat(format);
    label.setTextFormat(format);
}

} // namespace qv::labelledbutton
