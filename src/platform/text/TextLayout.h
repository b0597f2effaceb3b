#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"

typedef struct _cairo cairo_t;

namespace qv::platform {

// Size and place of one laid-out line, in the box's local space.
struct LineMetrics {
    double x = 0;      // left edge of the line's text
    double y = 0;      // top of the line
    double width = 0;
    double height = 0; // ascent + descent
    double ascent = 0;
    double descent = 0;
    double leading = 0; // extra space below the line before the next one
};

// Lays styled text out with pango into lines inside a text box: one pango
// layout per paragraph, lines stacked with each paragraph's leading, the
// 2-point gutter of text boxes around the text. All positions are in the
// box's local space; character indices count code points.
class TextLayout {
public:
    static constexpr double GUTTER = 2;

    struct Settings {
        double boxWidth = 100;
        bool wordWrap = false;
        // Lines are aligned among themselves (the box will take the text's
        // width) rather than in the box's width. Ignored with word wrap.
        bool fitToText = false;
        bool operator==(const Settings&) const = default;
    };

    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // shown: what to draw in place of the characters (same length, e.g. a
    // password's mask), or nullptr. emptyFormat (complete) sizes an empty text.
    void update(const StyledText& text, const std::u32string* shown, const TextFormat& emptyFormat,
                const Settings& settings);

    double textWidth() const { return _textWidth; }
    double textHeight() const { return _textHeight; }
    // Widest line with its indent and margins: the box width is this plus the gutters.
    double contentWidth() const { return _contentWidth; }

    int numLines() const;
    LineMetrics lineMetrics(int line) const;
    int lineOffset(int line) const;  // index of the line's first character
    int lineLength(int line) const;  // its characters, without the paragraph break
    int lineIndexOfChar(int index) const; // -1 when out of range

    // Bounding box of character i, nullopt for a paragraph break or out of range.
    std::optional<Rect> charBounds(int index) const;
    // The character under a point, or -1.
    int charAtPoint(Point p) const;
    // The caret position (0..length) nearest to a point.
    int caretAtPoint(Point p) const;
    // Where a caret before character index stands (1 point wide).
    Rect caretRect(int index) const;
    // The boxes that cover the characters [begin, end), one or more per line.
    std::vector<Rect> rangeRects(int begin, int end) const;
    // Family of the installed font character i is drawn in ("" when none).
    std::string fontFamilyAt(int index) const;

    // Draws the lines at their places with the current cairo matrix, the text
    // colours passed through transform and multiplied by alpha.
    void draw(cairo_t* cr, const ColorTransform& transform, double alpha) const;

private:
    struct Paragraph;
    struct Line;
    const Line* lineForCaret(int index) const;

    std::vector<std::unique_ptr<Paragraph>> _paragraphs;
    std::vector<Line> _lines;
    double _textWidth = 0;
    double _textHeight = 0;
    double _contentWidth = 0;
    int _length = 0;
    // What the lines were laid out from: the same again is not shaped anew
    // (a label set to the text it shows, every frame of a drag).
    struct Source {
        std::u32string chars;
        std::vector<FormatRun> runs;
        std::u32string shown;
        bool masked = false;
        TextFormat emptyFormat;
        Settings settings;
        uint64_t fonts = 0;
        bool operator==(const Source&) const = default;
    };
    std::optional<Source> _source;
};

} // namespace qv::platform
