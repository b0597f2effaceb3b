/*
 * Joins the static texts found under a page into one string and answers searches and position
 * questions about it. The constructor copies the text and gives each box a range of indices,
 * counted in code points and not bytes. Places on the page are asked of the boxes at each call, so
 * they follow later moves, while later text changes do not reach the copied string.
 */
#include "platform/movie/StaticTextSnapshot.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Container.h"
#include "platform/movie/StaticText.h"
#include "platform/text/Utf8.h"

namespace qv::platform {

namespace {

// Goes depth first, a container's children in their order; this sets the order of the joined text.
void collect(const std::shared_ptr<DisplayItem>& item, std::vector<std::shared_ptr<StaticText>>& out)
{
    if (auto text = std::dynamic_pointer_cast<StaticText>(item))
        out.push_back(text);
    if (auto* c = dynamic_cast<const Container*>(item.get()))
        for (const auto& child : c->children())
            collect(child, out);
}

// Simple case folding: Latin, Greek and Cyrillic letters, enough for the
// course's languages.
char32_t fold(char32_t c)
{
    // One character always gives one character, so positions in folded and unfolded text agree;
    // find relies on this.
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 && c != 0x17F) {
        // Pairs: even upper, odd lower, except the run 0x139..0x148 and 0x179..0x17E.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Adding 1 gives the small letter of a pair: 0x100 becomes 0x101, and in the odd run 0x139
        // becomes 0x13A.
        if (oddUpper ? (c % 2 == 1) : (c % 2 == 0))
            return c + 1;
    }
    return c;
}

double distanceTo(const Rect& r, Point p)
{
    // Inside the rectangle both parts are 0. For a 10 by 10 box at the origin and the point (13,
    // 14) they are 3 and 4, so the distance is 5.
    double dx = std::max({r.x - p.x, 0.0, p.x - r.right()});
    double dy = std::max({r.y - p.y, 0.0, p.y - r.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

StaticTextSnapshot::StaticTextSnapshot(std::shared_ptr<DisplayItem> page) : _page(std::move(page))
{
    std::vector<std::shared_ptr<StaticText>> texts;
    if (_page)
        collect(_page, texts);
    for (auto& box : texts) {
        std::u32string t = Utf8::decode(box->text());
        // The range must be taken before the text is added. "Hello" and "World" get 0 to 5 and 5
        // to 10, with nothing between them.
        Block b{box, charCount(), charCount() + static_cast<int>(t.size())};
        _text += t;
        _blocks.push_back(std::move(b));
    }
}

std::string StaticTextSnapshot::text(int begin, int end) const
{
    int n = charCount();
    // A negative or too large end means the end of the text: with "HelloWorld", text(3, -1) gives
    // "loWorld".
    if (end < 0 || end > n)
        end = n;
    begin = std::clamp(begin, 0, n);
    if (begin >= end)
        return {};
    return Utf8::encode(std::u32string_view(_text).substr(size_t(begin), size_t(end - begin)));
}

const StaticTextSnapshot::Block* StaticTextSnapshot::blockOf(int index) const
{
    // Blocks follow each other; empty ones are passed over.
    auto it = std::upper_bound(_blocks.begin(), _blocks.end(), index,
                               [](int i, const Block& b) { return i < b.begin; });
    // The search stops at the first block that begins after the index, so the wanted one lies
    // before it. An empty block holds no index and is stepped over; a filled one that ends too
    // early settles that there is none.
    while (it != _blocks.begin()) {
        --it;
        if (index < it->end)
            return index >= it->begin ? &*it : nullptr;
        if (it->begin < it->end)
            return nullptr;
    }
    return nullptr;
}

std::optional<StaticTextSnapshot::Hit> StaticTextSnapshot::find(std::string_view needle, int from) const
{
    std::u32string n = Utf8::decode(needle);
    if (n.empty() || from < 0)
        return std::nullopt;
    for (auto& c : n)
        c = fold(c);
    const size_t size = _text.size();
    // A match may run across boxes, as "lowo" does in "HelloWorld"; the hit then names the box of
    // its first character. Adding the needle's length in the test keeps the inner loop inside the
    // text.
    for (size_t i = size_t(from); i + n.size() <= size; ++i) {
        size_t k = 0;
        while (k < n.size() && fold(_text[i + k]) == n[k])
            ++k;
        if (k == n.size()) {
            const Block* b = blockOf(static_cast<int>(i));
            return Hit{static_cast<int>(i), static_cast<int>(i + n.size()), b ? b->box : nullptr};
        }
    }
    return std::nullopt;
}

std::optional<Rect> StaticTextSnapshot::localBox(const Block& block, int local) const
{
    return block.box->charBoundaries(local);
}

std::array<Point, 4> StaticTextSnapshot::corners(const Block& block, const Rect& r) const
{
    const DisplayItem* page = _page.get();
    auto map = [&](double x, double y) { return block.box->localTo(page, Point{x, y}); };
    // Clockwise from the top left in the box's own space. Each corner is mapped by itself, so a
    // rotated box keeps its slanted shape.
    return {map(r.x, r.y), map(r.right(), r.y), map(r.right(), r.bottom()), map(r.x, r.bottom())};
}

std::vector<StaticTextSnapshot::CharInfo> StaticTextSnapshot::charInfo(int begin, int end) const
{
    std::vector<CharInfo> out;
    begin = std::max(begin, 0);
    end = std::min(end, charCount());
    for (int i = begin; i < end; ++i) {
        const Block* b = blockOf(i);
        if (!b)
            continue;
        int local = i - b->begin;
        auto box = localBox(*b, local);
        // A character without a box of its own gets one of no width at the end of its line, or of
        // the line of the character before it. If neither has a line, the rectangle is empty, but
        // the character keeps its entry.
        if (!box) {
            int line = b->box->lineIndexOfChar(local);
            if (line < 0 && local > 0)
                line = b->box->lineIndexOfChar(local - 1);
            if (line >= 0) {
                LineMetrics m = b->box->lineMetrics(line);
                box = Rect{m.x + m.width, m.y, 0, m.height};
            } else {
                box = Rect{};
            }
        }
        out.push_back({_text[size_t(i)], corners(*b, *box)});
    }
    return out;
}

std::optional<int> StaticTextSnapshot::nearestChar(Point pagePoint, double maxDistance) const
{
    std::optional<int> best;
    double bestDistance = maxDistance;
    for (const auto& b : _blocks) {
        for (int i = b.begin; i < b.end; ++i) {
            auto box = localBox(b, i - b.begin);
            if (!box)
                continue;
            // The distance is measured to the upright rectangle around the four corners, so for
            // rotated text it can be 0 slightly outside the letter.
            auto c = corners(b, *box);
            double l = c[0].x, t = c[0].y, r = c[0].x, bt = c[0].y;
            for (const auto& p : c) {
                l = std::min(l, p.x), t = std::min(t, p.y);
                r = std::max(r, p.x), bt = std::max(bt, p.y);
            }
            double d = distanceTo(Rect{l, t, r - l, bt - t}, pagePoint);
            // The first candidate may lie exactly at maxDistance; later ones must be strictly
            // nearer, so the earlier character wins a tie.
            if (d <= bestDistance && (!best || d < bestDistance)) {
                best = i;
                bestDistance = d;
            }
        }
    }
    return best;
}

bool StaticTextSnapshot::blockContains(const StaticText& block, Point pagePoint) const
{
    // Maps from the page into the box, the reverse of corners. Blocks exist just when there is a
    // page, so blockAt never gets here without one.
    Point local = _page->localTo(&block, pagePoint);
    return block.hitContent(local);
}

std::shared_ptr<StaticText> StaticTextSnapshot::blockAt(Point pagePoint) const
{
    // Where boxes overlap, the one collected first is returned.
    for (const auto& b : _blocks)
        if (blockContains(*b.box, pagePoint))
            return b.box;
    return nullptr;
}

} // namespace qv::platform
