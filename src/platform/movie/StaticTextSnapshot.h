#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Geometry.h"

namespace qv::platform {

class DisplayItem;
class StaticText;

// The static text of a page (a clip or any item) as a reader searches and
// marks it: the StaticText items under the page on its current frame, in
// display order (depth first, bottom to top), joined into one text whose
// characters (code points) count from 0. The text and its blocks are taken
// when the snapshot is made; geometry is read from the boxes when asked, in
// the page's own coordinates, so the page need not be on the stage.
class StaticTextSnapshot {
public:
    struct Block {
        std::shared_ptr<StaticText> box;
        int begin = 0; // first character in the joined text
        int end = 0;   // one past the last
    };
    // Corners 0 top left, 1 top right, 2 bottom right, 3 bottom left.
    struct CharInfo {
        char32_t character = 0;
        std::array<Point, 4> corners{};
    };
    struct Hit {
        int begin = 0;
        int end = 0;
        std::shared_ptr<StaticText> box; // the block the hit starts in
    };

    explicit StaticTextSnapshot(std::shared_ptr<DisplayItem> page);

    int charCount() const { return static_cast<int>(_text.size()); }
    // The text of [begin, end), end -1 for the rest; cut to the text.
    std::string text(int begin = 0, int end = -1) const;
    const std::vector<Block>& blocks() const { return _blocks; }
    const Block* blockOf(int index) const;

    // The first hit of needle at or after from, ignoring case.
    std::optional<Hit> find(std::string_view needle, int from = 0) const;
    // The corner points of the characters [begin, end) in page coordinates. A
    // paragraph break has a box of no width at the end of its line.
    std::vector<CharInfo> charInfo(int begin, int end) const;
    // The character whose box lies nearest the point (0 inside it), when no
    // farther than maxDistance; paragraph breaks are never nearest.
    std::optional<int> nearestChar(Point pagePoint, double maxDistance) const;
    // Whether the point lies on the block's box.
    bool blockContains(const StaticText& block, Point pagePoint) const;
    // The first block, in display order, that contains the point.
    std::shared_ptr<StaticText> blockAt(Point pagePoint) const;

private:
    // The character's box in its block's local space, or none for a break.
    std::optional<Rect> localBox(const Block& block, int local) const;
    std::array<Point, 4> corners(const Block& block, const Rect& local) const;

    std::shared_ptr<DisplayItem> _page;
    std::vector<Block> _blocks;
    std::u32string _text;
};

} // namespace qv::platform
