/*
 * Keeps question numbers in play order and moves single ones between a position and the back.
 */
#include "views/screens/components/bonusRound/SkippableList.h"

#include <cstddef>

namespace qv {

SkippableList::SkippableList(int n)
{
    for (int i = 1; i <= n; ++i)
        _order.push_back(i);
}

int SkippableList::getIndexAt(int p) const
{
    if (p < 1 || p > size())
        return 0;
    return _order[static_cast<std::size_t>(p - 1)];
}

void SkippableList::skipForward(int p)
{
    // The last position has nothing behind it to swap with. With 1 2 3 4, skipping forward at 2
    // gives 1 3 4 2, and skipping backward at 2 restores 1 2 3 4.
    if (p < 1 || p >= size())
        return;
    const int number = _order[static_cast<std::size_t>(p - 1)];
    _order.erase(_order.begin() + (p - 1));
    _order.push_back(number);
}

void SkippableList::skipBackward(int p)
{
    if (p < 1 || p >= size())
        return;
    const int number = _order.back();
    _order.pop_back();
    _order.insert(_order.begin() + (p - 1), number);
}

} // namespace qv
