#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv::ebook {

// A forward cursor over its own copy of a list of objects, starting before the first.
template <typename T>
class ObjectsIterator {
public:
    using Item = std::shared_ptr<T>;

    explicit ObjectsIterator(std::vector<Item> items = {}) : _items(std::move(items)) {}

    size_t size() const { return _items.size(); }
    bool hasNext() const { return _next < _items.size(); }
    bool isDone() const { return !hasNext(); }
    // Moves on and gives the object; at the end gives null and stays.
    Item next() { return hasNext() ? _items[_next++] : nullptr; }
    void dispose() { _items.clear(); _next = 0; }

    std::string toString() const
    {
        return "[ObjectsIterator position=" + std::to_string(_next) + " done=" + (isDone() ? "true" : "false") +
               " size=" + std::to_string(_items.size()) + "]";
    }

private:
    std::vector<Item> _items;
    size_t _next = 0; // items handed out so far
};

} // namespace qv::ebook
