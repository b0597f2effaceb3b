#pragma once

#include <vector>

namespace qv {

// Draws 1..n in random blocks, each block a permutation, and never gives the
// same value twice in a row, not even across two blocks.
class Randomizer {
public:
    explicit Randomizer(int n);
    // No draw of the round uses it (they use RandomOnce); for a draw that must not repeat the last value.
    int getRandom();
    int previous() const { return _previous; }

private:
    int take();

    int _n;
    int _previous = -1;
    std::vector<int> _pool;
};

} // namespace qv
