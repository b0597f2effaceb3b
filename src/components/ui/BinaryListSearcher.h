#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "platform/display/DisplayItem.h"
#include "platform/display/Geometry.h"

namespace qv {

// The box of one list item in its holder's space, or nothing when the item
// lacks one. Items are display objects (or anything with x, y, width and
// height), records with those four numeric fields, or plain rectangles.
namespace listitem {
std::optional<platform::Rect> box(const Json& item);
inline std::optional<platform::Rect> box(const platform::Rect& item) { return item; }
template <typename T>
std::optional<platform::Rect> box(const std::shared_ptr<T>& item)
{
    if (!item)
        return std::nullopt;
    return platform::Rect{item->x(), item->y(), item->width(), item->height()};
}
} // namespace listitem

// Finds the run of items of a long, top-to-bottom list that lie in a visible
// area, so a list can keep on its display only the rows that can be seen. The
// holder (the list's content) is read afresh at each search: its position and
// horizontal scale place the items in the area's space. The items that meet
// the area form one contiguous run, found by a binary search.
template <typename Item>
class BinaryListSearcher {
public:
    // Visible items by their index in the list.
    using Result = std::map<size_t, Item>;

    // The holder is only observed: it is often the very list that owns the searcher.
    BinaryListSearcher(std::vector<Item> list, platform::Rect area, std::weak_ptr<const platform::DisplayItem> holder)
        : _area(area), _holder(std::move(holder))
    {
        if (checkList(list))
            _list = std::move(list);
    }

    // Nothing after dispose; an empty map when no item is visible.
    std::optional<Result> findVisible() const
    {
        if (_disposed)
            return std::nullopt;
        Result found;
        auto holder = _holder.lock();
        if (_list.empty() || !holder)
            return found;
        const size_t last = _list.size() - 1;
        const Placement at{holder->x(), holder->y(), holder->scaleX()};
        if (checkItem(at, 0, found))
            return checkTopBottom(at, 0, found);
        if (checkItem(at, last, found))
            return checkTopBottom(at, last, found);
        return _findVisible(at, 0, last, found);
    }

    // A list that fails the check (an empty one among them) is ignored.
    void update(std::vector<Item> list)
    {
        if (!_disposed && checkList(list))
            _list = std::move(list);
    }

    void dispose()
    {
        if (_disposed)
            return;
        _disposed = true;
        _list.clear();
        _area = {};
        _holder.reset();
    }

    bool isDisposed() const { return _disposed; }

private:
    struct Placement {
        double x = 0;
        double y = 0;
        double scale = 1;
    };

    static bool checkList(const std::vector<Item>& list) { return !list.empty() && listitem::box(list.front()); }

    // The open interval (lo, hi): both ends were tested already.
    Result& _findVisible(const Placement& at, size_t lo, size_t hi, Result& found) const
    {
        for (;;) {
            size_t mid = (lo + hi) / 2;
            if (mid == lo || mid == hi)
                return found;
            if (checkItem(at, mid, found))
                return checkTopBottom(at, mid, found);
            auto rect = placed(at, mid);
            if (rect && rect->bottom() < _area.bottom())
                lo = mid;
            else
                hi = mid;
        }
    }

    Result& checkTopBottom(const Placement& at, size_t from, Result& found) const
    {
        for (size_t i = from + 1; i < _list.size() && checkItem(at, i, found); ++i) {
        }
        for (size_t i = from; i > 0 && checkItem(at, i - 1, found); --i) {
        }
        return found;
    }

    // The item's box in the area's space.
    std::optional<platform::Rect> placed(const Placement& at, size_t i) const
    {
        auto b = listitem::box(_list[i]);
        if (!b)
            return std::nullopt;
        const double s = at.scale;
        return platform::Rect{at.x + b->x * s, at.y + b->y * s, b->width * s, b->height * s};
    }

    bool checkItem(const Placement& at, size_t i, Result& found) const
    {
        auto rect = placed(at, i);
        // Boxes that only touch along an edge do not meet.
        if (!rect || rect->intersected(_area).isEmpty())
            return false;
        found.emplace(i, _list[i]);
        return true;
    }

    std::vector<Item> _list;
    platform::Rect _area;
    std::weak_ptr<const platform::DisplayItem> _holder;
    bool _disposed = false;
};

} // namespace qv
