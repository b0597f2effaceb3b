/*
 * Steps forward through a list of shared display objects, using one count of objects handed out as
 * its whole state.
 */
#include "ebook/utils/DisplayObjectsIterator.h"

#include <utility>

namespace qv::ebook {

DisplayObjectsIterator::DisplayObjectsIterator(std::vector<Item> items) : _items(std::move(items)) {}

DisplayObjectsIterator::Item DisplayObjectsIterator::current() const
{
    // After the last object was handed out, this keeps giving it until reset or dispose.
    return _next == 0 || _next > _items.size() ? nullptr : _items[_next - 1];
}

DisplayObjectsIterator::Item DisplayObjectsIterator::next() { return hasNext() ? _items[_next++] : nullptr; }

void DisplayObjectsIterator::dispose()
{
    _items.clear();
    _next = 0;
}

std::string DisplayObjectsIterator::toString() const
{
    return "[DisplayObjectsIterator position=" + std::to_string(_next) + " done=" + (isDone() ? "true" : "false") +
           " size=" + std::to_string(_items.size()) + "]";
}

} // namespace qv::ebook
