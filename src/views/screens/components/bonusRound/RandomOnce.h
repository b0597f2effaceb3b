#pragma once

#include <vector>

namespace qv {

// Draws the numbers 1..n (0..n-1 with includeZero) in random order: every
// block of n draws is a permutation, then the pool fills again.
class RandomOnce {
public:
    explicit RandomOnce(int n, bool includeZero = false);
    int getRandomIndex();

private:
    int _n;
    bool _includeZero;
    std::vector<int> _pool;
};

} // namespace qv
