#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qv::platform {

enum class TextAlign { Left, Center, Right, Justify };

// The look of a run of text. An unset field means "leave as it is" when the
// format is applied to text, and "differs within the range" when a format is
// read back from a range. Sizes, margins, indent, leading and letter spacing
// are in points (one point is one unit of the box's own space).
struct TextFormat {
    // Character fields.
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color; // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<double> letterSpacing; // extra space between characters, may be negative
    // Paragraph fields: they hold for the whole paragraph they are set on.
    std::optional<TextAlign> align;
    std::optional<double> indent;      // first line of each paragraph
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> leading;     // extra space between lines, may be negative

    bool operator==(const TextFormat&) const = default;

    // Copies every field that other sets.
    void merge(const TextFormat& other);
    // Keeps only the fields that other holds with the same value.
    void intersect(const TextFormat& other);
    // A format with every field set: unset fields taken from the defaults of
    // a new text box (sans, 12 points, black, left, no margins).
    TextFormat resolved() const;
    bool isComplete() const;
    // The character fields only, or the paragraph fields only.
    TextFormat characterPart() const;
    TextFormat paragraphPart() const;
};

} // namespace qv::platform
