#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayItem.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace qv::platform {

class CharRestriction;

struct TextBoxEvents {
    static constexpr const char* CHANGE = "change"; // bubbles; after the user edited the text
};

// How a box follows its text. None keeps the box as it is (and clips the
// text); the others make the box as large as the text, keeping its left edge,
// its centre or its right edge. With word wrap only the height follows.
enum class AutoSize { None, Left, Center, Right };

enum class TextBoxType { Dynamic, Input };

enum class CaretMove { Left, Right, Up, Down, LineStart, LineEnd, TextStart, TextEnd };

// A text box on the display tree: plain or HTML text with formats, laid out by
// TextLayout inside a box with a 2-point gutter, and for input boxes a caret,
// a selection and editing. Key and pointer handling belong to the input
// layer, which calls the editing operations below; they apply the box's
// rules (read-only, restriction, maximum length) and send CHANGE.
// Programmatic setters never send CHANGE.
class TextBox : public DisplayItem {
public:
    TextBox();
    ~TextBox() override;

    // Text. The getter gives the plain text, a password's real characters included.
    std::string text() const { return _text.utf8(); }
    void setText(std::string_view text);   // all in the default format
    void setHtmlText(std::string_view html);
    void appendText(std::string_view text);
    void replaceText(int begin, int end, std::string_view text);
    int length() const { return _text.length(); }
    // What the box shows: the text, or one mask character per character.
    std::string displayedText() const;

    // Formats. The default format is what new text takes; setting it merges
    // the fields the given format sets.
    const TextFormat& defaultTextFormat() const { return _defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    // The fields that hold over [begin, end) (the whole text by default).
    TextFormat textFormat(int begin = 0, int end = -1) const;
    void setTextFormat(const TextFormat& format) { setTextFormat(format, 0, length()); }
    void setTextFormat(const TextFormat& format, int begin, int end);

    // The box. Width and height set the box, not the scale.
    double boxWidth() const { return _boxWidth; }
    double boxHeight() const { return _boxHeight; }
    void setWidth(double w) override;
    void setHeight(double h) override;
    void setSize(double w, double h);
    AutoSize autoSize() const { return _autoSize; }
    void setAutoSize(AutoSize mode);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool on);
    bool multiline() const { return _multiline; }
    void setMultiline(bool on);

    // Metrics of the laid-out text, in the box's local space.
    double textWidth() const { return _layout.textWidth(); }
    double textHeight() const { return _layout.textHeight(); }
    int numLines() const { return _layout.numLines(); }
    LineMetrics lineMetrics(int line) const { return _layout.lineMetrics(line); }
    int lineOffset(int line) const { return _layout.lineOffset(line); }
    int lineLength(int line) const { return _layout.lineLength(line); }
    std::string lineText(int line) const;
    int lineIndexOfChar(int index) const { return _layout.lineIndexOfChar(index); }
    std::optional<Rect> charBoundaries(int index) const { return _layout.charBounds(index); }
    int charIndexAtPoint(Point local) const { return _layout.charAtPoint(local); }
    int caretIndexAtPoint(Point local) const { return _layout.caretAtPoint(local); }
    // The installed font character i is drawn in.
    std::string renderedFontFamily(int index) const { return _layout.fontFamilyAt(index); }

    // Input.
    TextBoxType type() const { return _type; }
    void setType(TextBoxType type);
    bool editable() const { return _type == TextBoxType::Input; }
    bool selectable() const { return _selectable; }
    void setSelectable(bool on) { _selectable = on; }
    bool displayAsPassword() const { return _password; }
    void setDisplayAsPassword(bool on);
    int maxChars() const { return _maxChars; } // 0: no limit
    void setMaxChars(int n) { _maxChars = std::max(0, n); }
    // nullopt: every character may be typed (see CharRestriction).
    const std::optional<std::string>& restriction() const { return _restrictPattern; }
    void setRestrict(std::optional<std::string> pattern);
    bool acceptsChar(char32_t c) const;

    // Selection and caret. The caret is the selection's moving end.
    int caretIndex() const { return _caret; }
    int selectionBeginIndex() const { return std::min(_anchor, _caret); }
    int selectionEndIndex() const { return std::max(_anchor, _caret); }
    void setSelection(int begin, int end);
    void selectAll() { setSelection(0, length()); }
    std::string selectedText() const;
    // Replaces the selection as code does: no rules, no CHANGE.
    void replaceSelectedText(std::string_view text);

    // Editing as the user does it: nothing on a dynamic box; characters the
    // restriction refuses and those past the maximum are dropped, line breaks
    // too on a single-line box. True and CHANGE when the text changed.
    bool insertText(std::string_view text);
    bool backspace();
    bool deleteForward();
    void moveCaret(CaretMove move, bool extendSelection = false);

    // DisplayItem hooks.
    void drawContent(RenderContext& ctx) const override;
    Rect contentBounds() const override { return {0, 0, _boxWidth, _boxHeight}; }
    bool drawsColorTransform() const override { return true; }
    bool setTweenProperty(std::string_view name, double value) override;

private:
    void textChanged();
    void relayout();
    bool userEdit(int begin, int end, std::u32string_view text);
    std::u32string filterInput(std::u32string_view text) const;
    void clampSelection();

    StyledText _text;
    TextFormat _defaultFormat = TextFormat{}.resolved();
    TextLayout _layout;
    std::u32string _mask; // what a password box shows
    double _boxWidth = 100;
    double _boxHeight = 100;
    AutoSize _autoSize = AutoSize::None;
    bool _wordWrap = false;
    bool _multiline = false;
    TextBoxType _type = TextBoxType::Dynamic;
    bool _selectable = true;
    bool _password = false;
    int _maxChars = 0;
    std::optional<std::string> _restrictPattern;
    std::unique_ptr<CharRestriction> _restriction;
    int _anchor = 0;
    int _caret = 0;
};

} // namespace qv::platform
