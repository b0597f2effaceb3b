/*
 * Draws one bar over the marked characters of a text field by adding up character widths measured
 * in the constructor. Marks live in a flag per character position, and marking a position redraws
 * from the field's current text, so that text must be set before marking.
 */
#include "problemtypes/TextFieldDecimalBar.h"

#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"

namespace qv {

TextFieldDecimalBar::TextFieldDecimalBar(std::shared_ptr<platform::TextBox> field, unsigned maxLength)
    : asset(std::move(field))
    , maximumLength(maxLength)
{
    _line = std::make_shared<platform::Shape>();
    addChild(_line);
    if (asset) {
        for (int d = 0; d <= 9; ++d) {
            asset->setText(std::to_string(d));
            digitWidths[static_cast<size_t>(d)] = asset->textWidth();
        }
        asset->setText(".");
        digitWidths[DECIMAL_INDEX] = asset->textWidth();
        asset->setText("");
    }
    // Also gives the flags their first size; until then markPosition would refuse every position
    // but 0.
    clear();
}

void TextFieldDecimalBar::clear()
{
    _line->drawing().clear();
    _span.reset();
    // Every flag is reset, also those a long decimal added beyond the maximum
    // length: a stale flag would bar a digit nobody marked.
    markedArray.assign(std::max<size_t>(maximumLength, markedArray.size()), false);
}

// The flags grow one position at a time: with 8 flags, position 8 appends a ninth, while position
// 9 is ignored.
void TextFieldDecimalBar::markPosition(size_t position)
{
    if (position > markedArray.size())
        return;
    if (position == markedArray.size())
        markedArray.push_back(true);
    else
        markedArray[position] = true;
    redraw();
}

// For "0.3333" and "33" rfind gives 4, so positions 4 and 5 are marked.
void TextFieldDecimalBar::mark(const std::string& decimal, const std::string& repeating)
{
    clear();
    if (repeating.empty())
        return;
    size_t at = decimal.rfind(repeating);
    if (at == std::string::npos)
        return;
    for (size_t i = at; i < at + repeating.size(); ++i)
        markPosition(i);
}

double TextFieldDecimalBar::charWidth(char c) const
{
    if (c == '.' || c == ',')
        return digitWidths[DECIMAL_INDEX];
    if (c >= '0' && c <= '9')
        return digitWidths[static_cast<size_t>(c - '0')];
    return 0;
}

// One span runs from the first marked character to the last. With digits 10 wide and a point 5
// wide, marking position 3 of "0.16" gives 25 to 35, drawn from 27 to 37.
void TextFieldDecimalBar::redraw()
{
    std::string text = asset ? asset->text() : std::string();
    double x = 0, start = -1, end = -1;
    bool started = false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool on = i < markedArray.size() && markedArray[i];
        if (on && !started) {
            start = x;
            started = true;
        }
        x += charWidth(text[i]);
        if (on)
            end = x;
    }
    auto& d = _line->drawing();
    d.clear();
    d.lineStyle(2, 0x000000);
    d.moveTo(start + 2, 0);
    d.lineTo(end + 2, 0);
    if (started)
        _span = std::make_pair(start + 2, end + 2);
    else
        _span.reset();
}

} // namespace qv
