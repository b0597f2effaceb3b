#include "views/screens/components/bonusRound/Randomizer.h"

#include <algorithm>

#include "utils/QVUtils.h"

namespace qv {

Randomizer::Randomizer(int n) : _n(std::max(1, n)) {}

int Randomizer::take()
{
    if (_pool.empty())
        for (int i = 1; i <= _n; ++i)
            _pool.push_back(i);
    auto at = static_cast<size_t>(QVUtils::randomFloat(0, static_cast<double>(_pool.size())));
    at = std::min(at, _pool.size() - 1);
    const int value = _pool[at];
    _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(at));
    return value;
}

int Randomizer::getRandom()
{
    int value = take();
    if (value == _previous && _n > 1) {
        // Only right after a refill: the repeat goes back just before the
        // pool's last member, so it still comes within this block.
        const int second = take();
        _pool.insert(_pool.empty() ? _pool.end() : _pool.end() - 1, value);
        value = second;
    }
    _previous = value;
    return value;
}

} // namespace qv
