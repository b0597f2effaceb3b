/*
 * Combines formats field by field, where an unset optional carries meaning of its own. Three small
 * templates hold the rules for overwriting, comparing and filling one field, and the methods apply
 * them across the field list. A new field has to be added to each of these lists, or it is
 * silently dropped.
 */
#include "platform/text/TextFormat.h"

namespace qv::platform {

namespace {

template <typename T>
void take(std::optional<T>& into, const std::optional<T>& from)
{
    if (from)
        into = from;
}

template <typename T>
void keepEqual(std::optional<T>& into, const std::optional<T>& other)
{
    // Two unset fields count as equal and stay unset; a set and an unset one differ. A field once
    // cleared stays cleared, so intersecting run after run gives what a whole range shares.
    if (into != other)
        into.reset();
}

template <typename T>
void fill(std::optional<T>& into, T value)
{
    // A set field wins even when it holds false or 0.
    if (!into)
        into = std::move(value);
}

} // namespace

void TextFormat::merge(const TextFormat& o)
{
    take(font, o.font);
    take(size, o.size);
    take(color, o.color);
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(letterSpacing, o.letterSpacing);
    take(align, o.align);
    take(indent, o.indent);
    take(leftMargin, o.leftMargin);
    take(rightMargin, o.rightMargin);
    take(leading, o.leading);
}

void TextFormat::intersect(const TextFormat& o)
{
    keepEqual(font, o.font);
    keepEqual(size, o.size);
    keepEqual(color, o.color);
    keepEqual(bold, o.bold);
    keepEqual(italic, o.italic);
    keepEqual(underline, o.underline);
    keepEqual(letterSpacing, o.letterSpacing);
    keepEqual(align, o.align);
    keepEqual(indent, o.indent);
    keepEqual(leftMargin, o.leftMargin);
    keepEqual(rightMargin, o.rightMargin);
    keepEqual(leading, o.leading);
}

TextFormat TextFormat::resolved() const
{
    TextFormat r = *this;
    fill(r.font, std::string("_sans"));
    fill(r.size, 12.0);
    fill(r.color, uint32_t{0});
    fill(r.bold, false);
    fill(r.italic, false);
    fill(r.underline, false);
    fill(r.letterSpacing, 0.0);
    fill(r.align, TextAlign::Left);
    fill(r.indent, 0.0);
    fill(r.leftMargin, 0.0);
    fill(r.rightMargin, 0.0);
    fill(r.leading, 0.0);
    return r;
}

bool TextFormat::isComplete() const
{
    // Tests whether fields are set, not their values: bold set to false counts.
    return font && size && color && bold && italic && underline && letterSpacing && align && indent &&
           leftMargin && rightMargin && leading;
}

TextFormat TextFormat::characterPart() const
{
    TextFormat r;
    r.font = font;
    r.size = size;
    r.color = color;
    r.bold = bold;
    r.italic = italic;
    r.underline = underline;
    r.letterSpacing = letterSpacing;
    return r;
}

// Together with characterPart this covers all fields without overlap, so merging the two parts
// gives back the whole.
TextFormat TextFormat::paragraphPart() const
{
    TextFormat r;
    r.align = align;
    r.indent = indent;
    r.leftMargin = leftMargin;
    r.rightMargin = rightMargin;
    r.leading = leading;
    return r;
}

} // namespace qv::platform
