#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/ui/GridConfig.h"
#include "components/ui/UIAbstract.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Shape;
} // namespace qv::platform

namespace qv {

// Lays out a list of display items and shows one page of them at a time, in
// its own coordinates. Paged layouts ("row", "column", "row-column",
// "column-row") cut the items into pages of fixed cells; the waterfall
// stacks items of different heights in columns inside the configured area,
// keeping sub-entries under their heading (moving the heading along, or
// continuing it with a copy), and sends UIEvent::CHANGED after each set.
// The grid builds itself on reaching the stage or on validate; give it
// data after that. An item that does not fit the area even at the top of a
// fresh column (or under the heading that moved with it) stays there alone
// and the next item starts a new column; the first column of a set always
// takes its item, so every set moves forward.
class Grid : public UIAbstract {
public:
    // Throws std::invalid_argument "Grid error! Config required" for nullptr.
    explicit Grid(const GridConfig* config);
    explicit Grid(const GridConfig& config) : Grid(&config) {}
    ~Grid() override;

    bool isFirstPage() const;
    bool isLastPage() const;
    int page() const { return _page; }
    // Ignored by a waterfall; the page is cut to a whole number and held to the pages there are.
    void goToPage(double page);
    void nextPage();
    void prevPage();
    bool hasPrevPage() const;
    bool hasNextPage() const;
    // Paged: the configured columns; waterfall: the columns of the set shown.
    uint32_t columns() const;
    // Replaces the items (nullptr entries are skipped) and shows the first page or set.
    void setData(const std::vector<std::shared_ptr<platform::DisplayItem>>& items);
    // Takes the items off the grid; full also forgets them and goes back to the start.
    void reset(bool full = false);

    void validate() override;
    void dispose() override;
    std::string toString() const;

    const std::vector<std::shared_ptr<platform::DisplayItem>>& items() const { return _items; }
    const std::vector<int>& waterfallHistory() const { return _waterfall.history; }
    size_t waterfallPosition() const { return _waterfall.position; }

protected:
    void render();
    void renderWaterfall();

    GridConfig _config;
    int _page = 0;
    int _pages = 0;
    std::vector<std::shared_ptr<platform::DisplayItem>> _items;
    struct Waterfall {
        size_t position = 0;      // the first item after the set shown
        std::vector<int> history; // the sizes of the sets shown so far
        uint32_t columns = 0;
    } _waterfall;
    std::shared_ptr<platform::Shape> _area;

private:
    bool isWaterfall() const;
    // Items per page of the paged layouts; 0 for any other type.
    uint32_t perPage() const;
    void watch(platform::DisplayItem& item, bool creation);
    void showItem(const std::shared_ptr<platform::DisplayItem>& item);
    platform::ListenerScope _listeners; // on the items
};

} // namespace qv
