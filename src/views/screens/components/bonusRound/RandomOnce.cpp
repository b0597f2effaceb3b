/*
 * Draws numbers at random from a pool, removing each, and refills the pool when it runs empty.
 */
#include "views/screens/components/bonusRound/RandomOnce.h"

#include <algorithm>

#include "utils/QVUtils.h"

namespace qv {

// At least 1, so a refill never leaves the pool empty.
RandomOnce::RandomOnce(int n, bool includeZero) : _n(std::max(1, n)), _includeZero(includeZero) {}

int RandomOnce::getRandomIndex()
{
    if (_pool.empty())
        for (int i = 0; i < _n; ++i)
            _pool.push_back(_includeZero ? i : i + 1);
    auto at = static_cast<size_t>(QVUtils::randomFloat(0, static_cast<double>(_pool.size())));
    // Covers a draw equal to the upper bound.
    at = std::min(at, _pool.size() - 1);
    const int value = _pool[at];
    _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(at));
    return value;
}

} // namespace qv
