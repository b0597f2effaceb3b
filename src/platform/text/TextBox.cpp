/*
 * Holds editable, styled text and keeps its layout, box size and selection in step with it. Each
 * text change goes to _text first and then through textChanged, which clamps the selection,
 * rebuilds the password mask and calls relayout; changes of format, box or wrapping call relayout
 * directly. relayout feeds the TextLayout, lets an auto-sized box follow the result and asks for a
 * redraw. User edits pass the type, restriction and length rules before userEdit applies them and
 * sends CHANGE. Metrics, hit tests and drawing read the layout that the last relayout left behind.
 */
#include "platform/text/TextBox.h"

#include <cairo.h>

#include <cmath>

#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"
#include "platform/text/CharRestriction.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Utf8.h"

namespace qv::platform {

namespace {

constexpr char32_t PASSWORD_MASK = U'*';
constexpr uint32_t SELECTION_COLOR = 0xA8CEFF;

// Line breaks arrive as "\n", "\r\n" or "\r"; the text keeps "\n".
std::u32string decodeText(std::string_view utf8)
{
    std::u32string in = Utf8::decode(utf8);
    std::u32string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == U'\r') {
            out.push_back(U'\n');
            // A pair must give one break, or an empty paragraph would appear between its lines:
            // "a\r\nb\rc" becomes "a\nb\nc".
            if (i + 1 < in.size() && in[i + 1] == U'\n')
                ++i;
        } else {
            out.push_back(in[i]);
        }
    }
    return out;
}

// Keeps cairo state changes of one drawing call local to it.
class CairoSaver {
public:
    explicit CairoSaver(cairo_t* cr) : _cr(cr) { cairo_save(_cr); }
    ~CairoSaver() { cairo_restore(_cr); }
    // A copy would call cairo_restore a second time for one cairo_save.
    CairoSaver(const CairoSaver&) = delete;
    CairoSaver& operator=(const CairoSaver&) = delete;

private:
    cairo_t* _cr;
};

} // namespace

TextBox::TextBox()
{
    // Caret and hit-test calls start from the layout's first line, so even an empty box is laid
    // out once before use.
    relayout();
}

// Defined here because the unique_ptr member needs the complete CharRestriction, which the header
// only declares.
TextBox::~TextBox() = default;

void TextBox::setText(std::string_view text)
{
    _text.assign(decodeText(text), _defaultFormat);
    textChanged();
}

void TextBox::setHtmlText(std::string_view html)
{
    auto parsed = HtmlText::parse(html, _defaultFormat);
    _text.assign(std::move(parsed.text), std::move(parsed.runs));
    textChanged();
}

void TextBox::appendText(std::string_view text)
{
    // An empty range at the end is an insertion; a caret standing there moves behind the added
    // text.
    replaceText(length(), length(), text);
}

void TextBox::replaceText(int begin, int end, std::string_view text)
{
    begin = std::clamp(begin, 0, length());
    // With begin as the lower bound, a reversed range becomes an insertion at begin: (5, 2) turns
    // into (5, 5).
    end = std::clamp(end, begin, length());
    std::u32string chars = decodeText(text);
    int delta = static_cast<int>(chars.size()) - (end - begin);
    // Keeps a selection end on the same character. Replacing [2, 5) by one character gives delta
    // -2: index 7 becomes 5, index 3, inside the replaced part, falls back to 2, and index 2
    // stays.
    auto shift = [&](int& i) {
        if (i >= end)
            i += delta;
        else if (i > begin)
            i = begin;
    };
    shift(_anchor);
    shift(_caret);
    _text.replace(begin, end, chars, _defaultFormat);
    textChanged();
}

std::string TextBox::displayedText() const
{
    // textChanged keeps the mask as long as the text, so both have the same indices.
    return Utf8::encode(_password ? _mask : _text.chars());
}

void TextBox::setDefaultTextFormat(const TextFormat& format)
{
    TextFormat merged = _defaultFormat;
    merged.merge(format);
    // Text already in the box keeps its own formats; the merged default reaches only text that
    // comes in later.
    if (merged == _defaultFormat)
        return;
    _defaultFormat = std::move(merged);
    if (_text.length() == 0)
        relayout(); // an empty box takes its line height from the default format
}

TextFormat TextBox::textFormat(int begin, int end) const
{
    if (_text.length() == 0)
        return _defaultFormat;
    // A negative end stands for the end of the text.
    if (end < 0)
        end = length();
    return _text.commonFormat(begin, end);
}

void TextBox::setTextFormat(const TextFormat& format, int begin, int end)
{
    _text.applyFormat(format, begin, end);
    // Formats move no character indices, so mask and selection stay valid and textChanged is not
    // needed.
    relayout();
}

void TextBox::setWidth(double w)
{
    double scale = std::abs(scaleX());
    // w includes the item's scale: 100 at a scaleX of -2 gives a box 50 wide. At scale zero w is
    // taken as it is, which avoids the division.
    double box = scale > 0 ? w / scale : w;
    if (!std::isfinite(box) || box < 0 || box == _boxWidth)
        return;
    _boxWidth = box;
    relayout();
}

void TextBox::setHeight(double h)
{
    double scale = std::abs(scaleY());
    double box = scale > 0 ? h / scale : h;
    if (!std::isfinite(box) || box < 0 || box == _boxHeight)
        return;
    _boxHeight = box;
    // With auto-size on, this puts the height back to that of the text.
    relayout();
}

void TextBox::setSize(double w, double h)
{
    setWidth(w);
    setHeight(h);
}

void TextBox::setAutoSize(AutoSize mode)
{
    if (mode == _autoSize)
        return;
    _autoSize = mode;
    relayout();
}

void TextBox::setWordWrap(bool on)
{
    if (on == _wordWrap)
        return;
    _wordWrap = on;
    relayout();
}

void TextBox::setMultiline(bool on)
{
    // Read only by acceptsChar, so breaks already in the text stay and no layout is needed.
    _multiline = on;
}

std::string TextBox::lineText(int line) const
{
    int offset = lineOffset(line);
    // lineOffset gives -1 for a line that does not exist, and that must not reach substr.
    if (offset < 0)
        return {};
    return Utf8::encode(std::u32string_view(_password ? _mask : _text.chars()).substr(offset, lineLength(line)));
}

void TextBox::setType(TextBoxType type)
{
    if (type == _type)
        return;
    _type = type;
    invalidate();
}

void TextBox::setDisplayAsPassword(bool on)
{
    if (on == _password)
        return;
    _password = on;
    // The mask has to be built or emptied, which relayout alone does not do.
    textChanged();
}

void TextBox::setRestrict(std::optional<std::string> pattern)
{
    _restrictPattern = std::move(pattern);
    // The pattern's text is kept for the getter; nullopt clears the compiled restriction, and
    // acceptsChar then takes all characters but a refused break.
    _restriction = _restrictPattern ? std::make_unique<CharRestriction>(Utf8::decode(*_restrictPattern)) : nullptr;
}

bool TextBox::acceptsChar(char32_t c) const
{
    // A break depends on multiline alone and is not put to the restriction.
    if (c == U'\n')
        return _multiline;
    return !_restriction || _restriction->allows(c);
}

void TextBox::setSelection(int begin, int end)
{
    begin = std::clamp(begin, 0, length());
    end = std::clamp(end, 0, length());
    if (begin == _anchor && end == _caret)
        return;
    // begin may lie after end: (5, 2) puts the caret at 2 and the anchor at 5, while
    // selectionBeginIndex still gives 2.
    _anchor = begin;
    _caret = end;
    invalidate();
}

std::string TextBox::selectedText() const
{
    return _text.utf8(selectionBeginIndex(), selectionEndIndex());
}

void TextBox::replaceSelectedText(std::string_view text)
{
    int begin = selectionBeginIndex(), end = selectionEndIndex();
    std::u32string chars = decodeText(text);
    _text.replace(begin, end, chars, _defaultFormat);
    _anchor = _caret = begin + static_cast<int>(chars.size());
    textChanged();
}

bool TextBox::insertText(std::string_view text)
{
    if (!editable())
        return false;
    // Filtering comes before counting, so refused characters use up no room.
    std::u32string chars = filterInput(decodeText(text));
    int begin = selectionBeginIndex(), end = selectionEndIndex();
    if (_maxChars > 0) {
        // The selection is about to go, so its length counts as free: a maximum of 10 with 9
        // characters, 3 of them selected, leaves room for 4. Text set by code may exceed the
        // maximum, hence the floor of zero.
        int room = std::max(0, _maxChars - (length() - (end - begin)));
        if (static_cast<int>(chars.size()) > room)
            chars.resize(room);
    }
    // Refused input leaves the selection in place.
    if (chars.empty())
        return false;
    return userEdit(begin, end, chars);
}

bool TextBox::backspace()
{
    if (!editable())
        return false;
    int begin = selectionBeginIndex(), end = selectionEndIndex();
    if (begin == end) {
        if (begin == 0)
            return false;
        // Without a selection the range grows to the character before the caret; if that is a
        // "\n", two paragraphs join.
        --begin;
    }
    return userEdit(begin, end, {});
}

bool TextBox::deleteForward()
{
    if (!editable())
        return false;
    int begin = selectionBeginIndex(), end = selectionEndIndex();
    if (begin == end) {
        if (end >= length())
            return false;
        ++end;
    }
    return userEdit(begin, end, {});
}

void TextBox::moveCaret(CaretMove move, bool extendSelection)
{
    bool extend = extendSelection && _selectable;
    bool collapsed = _anchor == _caret;
    int caret = _caret;
    switch (move) {
    case CaretMove::Left:
        // Without extending, a selection collapses to its near edge instead of moving by one: for
        // [2, 6) Left gives 2 and Right gives 6.
        caret = (!extend && !collapsed) ? selectionBeginIndex() : caret - 1;
        break;
    case CaretMove::Right:
        caret = (!extend && !collapsed) ? selectionEndIndex() : caret + 1;
        break;
    case CaretMove::Up:
    case CaretMove::Down: {
        Rect at = _layout.caretRect(caret);
        int line = lineIndexOfChar(std::min(caret, std::max(0, length() - 1)));
        // lineIndexOfChar knows no line for an index equal to the length. In "ab\n" the clamped
        // index 2 would give the first line, yet the caret at 3 stands on the empty second one.
        if (caret == length() && length() > 0)
            line = numLines() - 1;
        line += move == CaretMove::Up ? -1 : 1;
        if (line < 0)
            caret = 0;
        else if (line >= numLines())
            caret = length();
        else {
            LineMetrics m = lineMetrics(line);
            // The x comes from the present caret each time, so a column lost on a short line is
            // not remembered. Half the line's height keeps the point clear of its neighbours.
            caret = caretIndexAtPoint({at.x, m.y + m.height / 2});
        }
        break;
    }
    case CaretMove::LineStart:
    case CaretMove::LineEnd: {
        int line = lineIndexOfChar(std::min(caret, std::max(0, length() - 1)));
        if (caret == length() && length() > 0)
            line = numLines() - 1;
        // Empty text gives line -1, and the caret then stays at 0.
        if (line >= 0)
            caret = move == CaretMove::LineStart ? lineOffset(line) : lineOffset(line) + lineLength(line);
        break;
    }
    case CaretMove::TextStart:
        caret = 0;
        break;
    case CaretMove::TextEnd:
        caret = length();
        break;
    }
    // Left at the start and Right at the end step out of range and are brought back here.
    caret = std::clamp(caret, 0, length());
    setSelection(extend ? _anchor : caret, caret);
}

void TextBox::drawContent(RenderContext& ctx) const
{
    cairo_t* cr = ctx.cairo();
    CairoSaver saver(cr);
    cairo_rectangle(cr, 0, 0, _boxWidth, _boxHeight);
    cairo_clip(cr);

    Stage* s = stage();
    bool focused = s && s->focus() == this;
    // The selection is filled before the text so that the glyphs lie on top of it.
    if (focused && _selectable && !ctx.maskMode() && _anchor != _caret) {
        ctx.setSourceColor(SELECTION_COLOR, 1);
        for (const Rect& r : _layout.rangeRects(selectionBeginIndex(), selectionEndIndex()))
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_fill(cr);
    }
    _layout.draw(cr, ctx.maskMode() ? ColorTransform{} : ctx.colorTransform(), 1);
    if (focused && editable() && !ctx.maskMode() && _anchor == _caret) {
        // The caret takes the colour of the character before it, at index 0 that of the first one;
        // empty text has no format and gives the default's.
        const TextFormat* f = _text.formatAt(_caret > 0 ? _caret - 1 : 0);
        ctx.setSourceColor((f ? *f : _defaultFormat).color.value_or(0), 1);
        Rect r = _layout.caretRect(_caret);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_fill(cr);
    }
}

bool TextBox::setTweenProperty(std::string_view name, double value)
{
    if (name == "width")
        setWidth(value);
    else if (name == "height")
        setHeight(value);
    else
        return DisplayItem::setTweenProperty(name, value);
    return true;
}

void TextBox::textChanged()
{
    clampSelection();
    if (_password) {
        // The mask must be ready before relayout: the layout ignores a mask whose length differs
        // from the text's and would lay out the real characters.
        _mask = _text.chars();
        for (char32_t& c : _mask)
            if (c != U'\n')
                c = PASSWORD_MASK;
    } else {
        _mask.clear();
    }
    relayout();
}

void TextBox::relayout()
{
    TextLayout::Settings settings;
    settings.boxWidth = _boxWidth;
    settings.wordWrap = _wordWrap;
    // Only when the width follows the text are lines aligned within the widest line instead of the
    // box.
    settings.fitToText = _autoSize != AutoSize::None && !_wordWrap;
    _layout.update(_text, _password ? &_mask : nullptr, _defaultFormat, settings);
    if (_autoSize != AutoSize::None) {
        _boxHeight = _layout.textHeight() + 2 * TextLayout::GUTTER;
        if (!_wordWrap) {
            double newWidth = _layout.contentWidth() + 2 * TextLayout::GUTTER;
            // The shift of the left edge in local space: shrinking from 100 to 60 gives 20 for
            // Center and 40 for Right.
            double dx = _autoSize == AutoSize::Center  ? (_boxWidth - newWidth) / 2
                        : _autoSize == AutoSize::Right ? _boxWidth - newWidth
                                                       : 0;
            _boxWidth = newWidth;
            if (dx != 0) {
                // Keep the anchor where it was in the parent's space.
                Matrix m = matrix();
                // dx runs along the local x axis, so the matrix turns it into parent units: at
                // scale 2 a dx of 20 moves the box by 40.
                moveTo(x() + m.a * dx, y() + m.b * dx);
            }
        }
    }
    invalidate();
}

bool TextBox::userEdit(int begin, int end, std::u32string_view chars)
{
    _text.replace(begin, end, chars, _defaultFormat);
    _anchor = _caret = begin + static_cast<int>(chars.size());
    textChanged();
    // Keep the box alive while listeners run: one of them may drop it.
    auto self = weak_from_this().lock();
    Event change(TextBoxEvents::CHANGE, true);
    // Sent last, so listeners find text, caret and layout already updated.
    dispatchEvent(change);
    return true;
}

std::u32string TextBox::filterInput(std::u32string_view text) const
{
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text)
        if (acceptsChar(c))
            out.push_back(c);
    return out;
}

void TextBox::clampSelection()
{
    // An index equal to the length is valid: it is the caret behind the last character.
    _anchor = std::clamp(_anchor, 0, length());
    _caret = std::clamp(_caret, 0, length());
}

} // namespace qv::platform
