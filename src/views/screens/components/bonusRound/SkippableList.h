#pragma once

#include <vector>

namespace qv {

// The play order of a round: question numbers from 1. Skip sends the shown
// question to the back; Back brings the one at the back to the front.
class SkippableList {
public:
    explicit SkippableList(int n = 0);
    // The question number at position p (from 1); 0 outside the list.
    int getIndexAt(int p) const;
    void skipForward(int p);
    void skipBackward(int p);
    int size() const { return static_cast<int>(_order.size()); }

private:
    std::vector<int> _order;
};

} // namespace qv
