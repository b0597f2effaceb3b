#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/ui/GridSize.h"
#include "components/ui/UIAbstract.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/utils/MovieSmoother.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv {
class Grid;
class UIEvent;
} // namespace qv

namespace qv::ebook {

class IndexItem;

// The letter index: the chosen letter's entries as rows that flow down
// columns, as many columns to a page as fit (three), paged by Next and Back
// through the waterfall grid. A title whose sub-entries go on in the next
// column is repeated at its head with the continuation mark. A page of fewer
// than three columns shows a decoration in the free space. A tapped link
// hands its page number to the handler.
class Indices : public UIAbstract {
public:
    using Handler = std::function<void(int page)>;
    // The index pages through its own grid; the index model counts no pages for it.
    static constexpr bool WATERFALL_TYPE = true;
    static constexpr double GRID_X = 90, GRID_Y = 75, GRID_WIDTH = 1610, GRID_HEIGHT = 570;
    static constexpr double COLUMN_GAP = 40, ROW_GAP = 6;

    // The grid size is the paged layouts' and does not apply to the waterfall.
    Indices(std::vector<CourseVO::Index> entries, uint32_t rows, GridSize size, platform::Point position,
            Handler handler);
    ~Indices() override;

    void setContent(std::vector<CourseVO::Index> entries);
    bool hasPrevPage() const;
    bool hasNextPage() const;
    void prevPage();
    void nextPage();
    void dispose() override;

    // The rows of the page shown, top to bottom and column by column.
    std::vector<std::shared_ptr<IndexItem>> shownRows() const;
    // The page links of the page shown, by the page each opens.
    std::vector<std::pair<int, std::shared_ptr<platform::DisplayItem>>> links() const;
    const std::shared_ptr<Grid>& grid() const { return _grid; }
    const std::shared_ptr<platform::Clip>& decoration() const { return _decoration; }
    size_t poolSize() const { return _rows.size(); }

protected:
    void init() override;

private:
    void onTap(UIEvent& event);
    void decorate();
    void smoothDecoration();

    std::vector<CourseVO::Index> _entries, _content;
    uint32_t _poolSize;
    platform::Point _position;
    Handler _handler;
    std::vector<std::shared_ptr<IndexItem>> _rows;
    std::shared_ptr<Grid> _grid;
    std::shared_ptr<platform::DisplayItem> _back;
    std::shared_ptr<platform::Clip> _decoration;
    std::shared_ptr<platform::DisplayItem> _smoothed;
    MovieSmoother _smoother;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
