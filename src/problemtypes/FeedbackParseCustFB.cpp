/*
 * Turns a line of marked-up text into a tree of display items. Values are first put in place of
 * their placeholders, then layoutRow eats the text from the front, making plain runs with
 * textPiece and tokens with drawToken. drawToken calls layoutRow again for the token's body, so
 * markup nests to any depth. What does not fit the width becomes another row, held as a child of
 * the row it overflowed.
 */
#include "problemtypes/FeedbackParseCustFB.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"
#include "platform/text/Utf8.h"

namespace qv {

using platform::Container;
using platform::DisplayItem;
using platform::TextBox;
using platform::Utf8;

namespace {

// Markup characters inside substituted values are carried as private-use
// characters and turned back when drawn, so a value never opens a token.
constexpr char32_t LITERAL_BASE = 0xE000;
// A character's position here is its offset from LITERAL_BASE, so "#" travels as U+E000 and "/" as
// U+E003. literal and shown both rely on this order.
constexpr std::u32string_view MARKUP = U"#[]/";

char32_t literal(char32_t c)
{
    size_t at = MARKUP.find(c);
    return at == std::u32string_view::npos ? c : LITERAL_BASE + static_cast<char32_t>(at);
}

std::u32string shown(std::u32string text)
{
    for (char32_t& c : text) {
        if (c >= LITERAL_BASE && c < LITERAL_BASE + MARKUP.size())
            c = MARKUP[c - LITERAL_BASE];
    }
    return text;
}

// Drops the fraction toward zero, so the pen position in a row stays a whole number: 12.7 becomes
// 12.
double whole(double x)
{
    return std::trunc(x);
}

// The smallest top of the children, in the group's space; 0 without children.
double smallestTop(const Container& group)
{
    double top = std::numeric_limits<double>::infinity();
    for (const auto& child : group.children())
        top = std::min(top, child->bounds(&group).y);
    return std::isfinite(top) ? top : 0;
}

// Compares heights alone and ignores where each child sits; layoutRow corrects for children that
// rise above the row's origin.
double tallest(const Container& group)
{
    double h = 0;
    for (const auto& child : group.children())
        h = std::max(h, child->bounds(&group).height);
    return h;
}

std::shared_ptr<platform::Shape> line(Container& group)
{
    auto shape = std::make_shared<platform::Shape>();
    shape->drawing().lineStyle(2, 0x000000);
    group.addChild(shape);
    return shape;
}

// Finds a fraction at any nesting depth, since the whole text is searched and not just its top
// level.
bool holdsFraction(const std::u32string& text)
{
    return text.find(U"#F") != std::u32string::npos;
}

} // namespace

// Fills #Q[1], #Q[2] and so on, each wherever it occurs. With three values for "#Q[1]=#Q[2]" the
// first two are filled and complete turns false. Values that run out early leave complete true and
// the later placeholders in the text. The result still carries masked characters, which shown must
// turn back before display.
std::string FeedbackParseCustFB::substitute(const std::string& text, const std::vector<std::string>& values,
    bool& complete)
{
    std::u32string out = Utf8::decode(text);
    complete = true;
    for (size_t i = 0; i < values.size(); ++i) {
        std::u32string placeholder = Utf8::decode("#Q[" + std::to_string(i + 1) + "]");
        if (out.find(placeholder) == std::u32string::npos) {
            complete = false;
            break;
        }
        std::u32string value = Utf8::decode(values[i]);
        for (char32_t& c : value)
            c = literal(c);
        for (size_t at = out.find(placeholder); at != std::u32string::npos;
             at = out.find(placeholder, at + value.size()))
            out.replace(at, placeholder.size(), value);
    }
    return Utf8::encode(out);
}

FeedbackParseCustFB::FeedbackParseCustFB(const std::string& text, const std::vector<std::string>& values,
    double rowWidth, const platform::TextFormat& format)
    : feedbackFormat(format)
    , maxRow(static_cast<int>(rowWidth))
{
    // More values than placeholders still draws the row: the header and
    // what could be filled in stay readable.
    bool complete = true;
    // Layout reads feedbackFormat and maxRow, so both must be set before this body runs.
    std::string filled = substitute(text, values, complete);
    addChild(layoutRow(Utf8::decode(filled)));
}

std::shared_ptr<DisplayItem> FeedbackParseCustFB::textPiece(const std::u32string& text)
{
    auto piece = std::make_shared<TextBox>();
    piece->setSelectable(false);
    piece->setDefaultTextFormat(feedbackFormat);
    piece->setText(Utf8::encode(shown(text)));
    double width = piece->textWidth() + 5;
    double height = piece->textHeight() + 3;
    // A run ending in a blank is measured with a dot after it, so that the blank counts in the
    // width and the next item does not close up on it. The text is then set again without the dot.
    if (!text.empty() && text.back() == U' ') {
        piece->setText(Utf8::encode(shown(text)) + ".");
        width = piece->textWidth();
        piece->setText(Utf8::encode(shown(text)));
    }
    piece->setSize(width, height);
    return piece;
}

// Shortens the piece until it fits at x and returns the words taken off, in reading order. If only
// "one" of "one two three" fits, "three" and then "two" are moved and "two three" is returned.
std::u32string FeedbackParseCustFB::splitWords(DisplayItem& item, double x)
{
    auto& piece = static_cast<TextBox&>(item);
    std::u32string text = Utf8::decode(piece.text());
    std::u32string overflow;
    auto moveFront = [&overflow](const std::u32string& words) {
        overflow = overflow.empty() ? words : words + U" " + overflow;
    };
    auto resize = [&piece](const std::u32string& t) {
        piece.setText(Utf8::encode(t));
        piece.setSize(piece.textWidth() + 5, piece.height());
    };
    // Each pass removes one blank, so the loop ends. A trailing blank yields an empty word and is
    // dropped.
    while (text.find(U' ') != std::u32string::npos && x + piece.width() > maxRow) {
        size_t blank = text.rfind(U' ');
        moveFront(text.substr(blank + 1));
        text.erase(blank);
        resize(text);
    }
    // A word wider than a whole row stays, overflowing, on a row of its own;
    // moving it on would only give the next row the same word again.
    if (x + piece.width() > maxRow && x > 0) {
        // The next row starts at x 0, where this branch cannot be taken, so the word is not passed
        // on for ever.
        moveFront(text);
        text.clear();
        resize(text);
    }
    return overflow;
}

// Lays text out from left to right. lead is a token already drawn that did not fit the previous
// row; it goes first here instead of being drawn again.
std::shared_ptr<Container> FeedbackParseCustFB::layoutRow(std::u32string text, std::shared_ptr<Container> lead,
    int depth)
{
    auto row = std::make_shared<Container>();
    std::shared_ptr<Container> overflow;
    double x = 0;
    if (lead) {
        row->addChild(lead);
        x = whole(x + lead->width());
    }
    while (!text.empty()) {
        if (text.front() != U'#') {
            size_t end = text.find(U'#');
            std::u32string pieceText = text.substr(0, end);
            text.erase(0, pieceText.size());
            auto piece = textPiece(pieceText);
            piece->setX(x);
            if (x + piece->width() > maxRow) {
                std::u32string rest = splitWords(*piece, x);
                row->addChild(piece);
                // The words split off go before the unread text, which keeps the reading order; no
                // row is made when both are empty.
                if (!rest.empty() || !text.empty())
                    overflow = layoutRow(rest + text, nullptr, depth + 1);
                break;
            }
            x = whole(x + piece->width());
            row->addChild(piece);
            continue;
        }
        // The token ends where its brackets balance, so "#F[#R[2]/3]+1" gives "#F[#R[2]/3]" and
        // leaves "+1".
        int open = 0, close = 0;
        size_t end = 0;
        for (; end < text.size(); ++end) {
            if (text[end] == U'[')
                ++open;
            else if (text[end] == U']')
                ++close;
            if (open > 0 && open == close)
                break;
        }
        if (end == text.size())
            return row; // an unbalanced token: nothing from here on is drawn
        std::u32string tokenText = text.substr(0, end + 1);
        text.erase(0, end + 1);
        auto token = drawToken(tokenText, depth);
        // A token is never split. At x 0 it stays even when too wide, as moving it would only
        // leave an empty row above.
        if (x > 0 && token->width() + x > maxRow) {
            overflow = layoutRow(text, token, depth + 1);
            break;
        }
        std::u32string kind = tokenText.substr(0, tokenText.find(U'['));
        double d = 0;
        // 6 and 10 match the shift to the right that drawToken gives a radical. A plain one 40
        // wide at x 100 moves x to 146, and the 8 taken off below makes it 138.
        if (kind == U"#R")
            d = holdsFraction(tokenText) ? 10 : 6;
        else if (kind == U"#E" || kind == U"#U")
            d = -3;
        token->setX(token->x() + x);
        x = whole(x + token->width() + d);
        // The token is already cut from text, so text[1] is the second character of what follows,
        // as in "#R".
        if (kind == U"#E" && text.size() >= 2 && text[1] == U'R')
            x = whole(x - 2);
        if (kind == U"#R")
            x = whole(x - 8);
        if (kind == U"#E")
            x = whole(x - 3);
        row->addChild(token);
    }
    if (overflow && overflow->numChildren() > 0) {
        // With a tallest child of 40 and a top at -10, the next row starts at 30. Since rows nest,
        // a third row is placed relative to the second.
        overflow->setY(tallest(*row) + std::min(0.0, smallestTop(*row)));
        row->addChild(overflow);
    }
    return row;
}

// Draws one token in a group of its own. A kind without a branch, such as a leftover #Q[3], gives
// a group with no children.
std::shared_ptr<Container> FeedbackParseCustFB::drawToken(const std::u32string& token, int depth)
{
    auto group = std::make_shared<Container>();
    size_t open = token.find(U'[');
    size_t close = token.rfind(U']');
    std::u32string kind = token.substr(0, open);
    std::u32string body = (open != std::u32string::npos && close != std::u32string::npos && close > open)
        ? token.substr(open + 1, close - open - 1)
        : std::u32string();
    double size = feedbackFormat.size.value_or(24);

    if (kind == U"#F") {
        int level = 0;
        size_t slash = std::u32string::npos;
        // Only a slash outside inner brackets divides: "#F[1/2]/3" has numerator "#F[1/2]" and
        // denominator "3". Without one, the whole body is the numerator.
        for (size_t i = 0; i < body.size(); ++i) {
            if (body[i] == U'[')
                ++level;
            else if (body[i] == U']')
                --level;
            else if (body[i] == U'/' && level == 0) {
                slash = i;
                break;
            }
        }
        std::u32string numText = body.substr(0, slash);
        std::u32string denText = slash == std::u32string::npos ? std::u32string() : body.substr(slash + 1);
        auto num = layoutRow(numText, nullptr, depth + 1);
        auto den = layoutRow(denText, nullptr, depth + 1);
        double nh = num->height(), dh = den->height();
        // Either branch sets the denominator right under the numerator, offset by the shorter
        // part's height. With both 30 high the tops are -12 and 18, then -11 and 17 after the
        // adjustment by 1.
        if (nh > dh) {
            den->setY(den->y() - 0.4 * dh + dh);
            num->setY(den->y() - nh);
        } else {
            num->setY(num->y() - 0.4 * nh);
            den->setY(num->y() + nh);
        }
        num->setY(num->y() + 1);
        den->setY(den->y() - 1);
        // The negative top moves from the numerator to the group, so the parts start at 0 while
        // the fraction still rises above the row.
        double top = num->y();
        group->setY(group->y() + top);
        den->setY(den->y() - top);
        num->setY(0);
        double wide = std::max(num->width(), den->width());
        if (num->width() < wide)
            num->setX((wide - num->width()) / 2);
        else
            den->setX((wide - den->width()) / 2);
        // An inner fraction reaches above its row's origin, so that row is pushed down by as much.
        if (holdsFraction(numText))
            num->setY(num->y() - std::min(0.0, smallestTop(*num)));
        if (holdsFraction(denText))
            den->setY(den->y() - std::min(0.0, smallestTop(*den)));
        group->addChild(num);
        group->addChild(den);
        auto bar = line(*group);
        bar->drawing().moveTo(0, den->y() + 1);
        bar->drawing().lineTo(wide, den->y() + 1);
        // The height is read before scaling: 100 shrinks to 70, and a quarter of the lost 30 moves
        // the group down by 7.5.
        double before = group->height();
        group->setScale(0.7);
        group->setY(group->y() + (before - group->height()) / 4);
    } else if (kind == U"#R") {
        auto inner = layoutRow(body, nullptr, depth + 1);
        group->addChild(inner);
        double top = smallestTop(*inner);
        double right = inner->width() - 1;
        double bottom = inner->height() - 4 + top;
        double a = 0, b = -3, c = -6, tip = bottom - 0.4 * size;
        if (holdsFraction(body)) {
            right += 3;
            a = -2;
            b = -6;
            c = -10;
            tip = bottom - 0.6 * size;
        }
        // Moved only now, because bottom was worked out from the unmoved top.
        top += 2;
        auto sign = line(*group);
        sign->drawing().moveTo(right, top);
        sign->drawing().lineTo(a, top);
        sign->drawing().lineTo(b, bottom);
        sign->drawing().lineTo(c, tip);
        // The sign's left end lies at the negative c; the shift brings it to 0.
        group->setX(group->x() - c);
    } else if (kind == U"#E" || kind == U"#U") {
        auto inner = layoutRow(body, nullptr, depth + 1);
        inner->setScale(0.65);
        // At size 24 an exponent sits at -4.8 and lowered text at 9.6.
        inner->setY(kind == U"#E" ? -0.2 * size : 0.4 * size);
        inner->setX(-3);
        group->addChild(inner);
    } else if (kind == U"#L") {
        auto inner = layoutRow(body, nullptr, depth + 1);
        group->addChild(inner);
        double top = smallestTop(*inner);
        auto bar = line(*group);
        bar->drawing().moveTo(inner->width() - 1, top + 2);
        bar->drawing().lineTo(0, top + 2);
    }
    return group;
}

} // namespace qv
