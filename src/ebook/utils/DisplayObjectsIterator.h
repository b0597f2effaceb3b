#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv::platform {
class DisplayItem;
}

namespace qv::ebook {

// A forward cursor over its own copy of a list of display objects (the frames of a
// multi-page tutorial), starting before the first.
class DisplayObjectsIterator {
public:
    using Item = std::shared_ptr<platform::DisplayItem>;

    explicit DisplayObjectsIterator(std::vector<Item> items = {});

    void reset() { _next = 0; }
    size_t size() const { return _items.size(); }
    bool hasNext() const { return _next < _items.size(); }
    bool isDone() const { return !hasNext(); }
    // The object under the cursor; null before the first and past the end.
    Item current() const;
    // Moves on and gives the object; at the end gives null and stays.
    Item next();
    void dispose();
    std::string toString() const;

private:
    std::vector<Item> _items;
    size_t _next = 0; // objects handed out so far; the current one is _next - 1
};

} // namespace qv::ebook
