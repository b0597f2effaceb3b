#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ebook/vo/SearchVO.h"

namespace qv::ebook {

// The hits of one search in the order found, and the cursor the hit arrows move
// (0 for no current hit, k for the k-th).
class SearchEntity {
public:
    using Hit = std::shared_ptr<SearchVO>;

    Hit result() const { return _current == 0 ? nullptr : _hits[_current - 1]; }
    int current() const { return _current; }
    int total() const { return static_cast<int>(_hits.size()); }
    const std::string& request() const { return _request; }

    void next();
    void prev();
    // The first hit on the given page or a later one; no change when there is none.
    void nearest(int pageIndex);
    void reset(const std::string& request = "");
    void dispose() { reset(); }
    Hit add(std::shared_ptr<platform::DisplayItem> page, int pageIndex,
            std::vector<platform::StaticTextSnapshot::CharInfo> runInfo, int index);

private:
    std::string _request;
    std::vector<Hit> _hits;
    int _current = 0;
};

} // namespace qv::ebook
