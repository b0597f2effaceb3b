#pragma once

#include <memory>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/movie/StaticTextSnapshot.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv::ebook {

// One search hit: its page, the page's place in the searched strip, the corners of
// its characters and the box around them, in the page movie's coordinates.
class SearchVO {
public:
    SearchVO(std::shared_ptr<platform::DisplayItem> page, int pageIndex,
             std::vector<platform::StaticTextSnapshot::CharInfo> runInfo, int index);

    const std::shared_ptr<platform::DisplayItem>& page() const { return _page; }
    int pageIndex() const { return _pageIndex; }
    // The text position just after the hit.
    int index() const { return _index; }
    platform::Rect area() const { return _area; }
    void dispose() { _page.reset(); }

private:
    std::shared_ptr<platform::DisplayItem> _page;
    int _pageIndex;
    int _index;
    platform::Rect _area;
};

} // namespace qv::ebook
