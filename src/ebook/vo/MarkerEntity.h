#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "ebook/vo/HighlightEntity.h"
#include "ebook/vo/PageVO.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv::ebook {

// The marker pen's bar in progress and the bar last tapped: where the hold
// ended (x) on the top of the character held (y), in page units; the page
// held and its character's box; the one-line bar being drawn; the colour of
// new bars; whether the bar spans whole lines, with each text line's bar
// (by the line's top) and the reverse link.
class MarkerEntity {
public:
    using Bar = HighlightEntity::Bar;
    using Line = double;

    // Clears the gesture: start point, bar, page, page record and line mode;
    // colour, character box, lines and found bar stay. With dispose the page
    // record's page and the lines go too.
    void reset(bool dispose = false);
    void dispose() { reset(true); }

    platform::Point startPoint() const { return _startPoint; }
    void setStartPoint(platform::Point point) { _startPoint = point; }
    const Bar& shape() const { return _shape; }
    void setShape(Bar shape) { _shape = std::move(shape); }
    // The page movie held (the holder's content).
    const std::shared_ptr<platform::DisplayItem>& page() const { return _page; }
    void setPage(std::shared_ptr<platform::DisplayItem> page) { _page = std::move(page); }
    platform::Rect charArea() const { return _charArea; }
    void setCharArea(platform::Rect area) { _charArea = area; }
    // The held page's place in the strip and its holder.
    const std::optional<PageVO>& pageVO() const { return _vo; }
    void setPageVO(PageVO vo) { _vo = std::move(vo); }
    uint32_t color() const { return _color; }
    void setColor(uint32_t color) { _color = color; }
    bool multiline() const { return _multiline; }
    void setMultiline() { _multiline = true; }
    void setSingleline() { _multiline = false; }

    // Marks the line; false when it has an entry already.
    bool addArea(Line line);
    // Links a marked line and its bar both ways; an unmarked line is ignored.
    void setArea(Line line, Bar bar);
    Bar getArea(Line line) const;
    void removeAreaByVal(const Bar& bar);
    void clearAreas();
    const std::map<Line, Bar>& areas() const { return _areas; }

    // The bar last tapped and the page record it is in.
    const Bar& foundShape() const { return _foundShape; }
    const std::shared_ptr<HighlightEntity>& foundEntity() const { return _foundEntity; }
    void setSearched(Bar shape, std::shared_ptr<HighlightEntity> entity);
    void resetSearch();

private:
    platform::Point _startPoint{};
    Bar _shape;
    std::shared_ptr<platform::DisplayItem> _page;
    platform::Rect _charArea{};
    std::optional<PageVO> _vo;
    uint32_t _color = 0;
    bool _multiline = false;
    std::map<Line, Bar> _areas;
    std::map<const platform::Shape*, Line> _areasKeys;
    Bar _foundShape;
    std::shared_ptr<HighlightEntity> _foundEntity;
};

} // namespace qv::ebook
