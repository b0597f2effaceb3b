#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qv::ebook {

// A cursor over its own copy of a list, starting before the first item. Items
// are of a type whose default value means none (a pointer, a Json), which
// next and prev give at either end.
template <typename T>
class ArrayIterator {
public:
    explicit ArrayIterator(std::vector<T> items = {}) : _items(std::move(items)) {}

    void reset() { _index = 0; _started = false; }
    // 0 before the first item.
    size_t index() const { return _index; }
    size_t total() const { return _items.size(); }
    bool hasNext() const { return _started ? _index + 1 < _items.size() : !_items.empty(); }
    bool hasPrev() const { return _started && _index > 0; }
    bool isDone() const { return !hasNext(); }

    // Moves on and gives the item; at the end gives none and stays.
    T next()
    {
        if (!hasNext())
            return T{};
        if (_started)
            ++_index;
        _started = true;
        return _items[_index];
    }
    // Moves back and gives the item; on the first item or before it gives none and stays.
    T prev()
    {
        if (!hasPrev())
            return T{};
        return _items[--_index];
    }
    // Empties the cursor's own copy; the caller's list is untouched.
    void dispose() { _items.clear(); reset(); }

    std::string toString() const
    {
        return "[ArrayIterator index=" + std::to_string(_index) + " done=" + (isDone() ? "true" : "false") +
               " size=" + std::to_string(_items.size()) + "]";
    }

private:
    std::vector<T> _items;
    size_t _index = 0;
    bool _started = false; // the cursor is on an item, not before the first
};

} // namespace qv::ebook
