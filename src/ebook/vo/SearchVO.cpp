/*
 * Folds the corners of a hit's characters into one bounding box and keeps the box, not the
 * characters.
 */
#include "ebook/vo/SearchVO.h"

#include <algorithm>
#include <limits>

namespace qv::ebook {

SearchVO::SearchVO(std::shared_ptr<platform::DisplayItem> page, int pageIndex,
                   std::vector<platform::StaticTextSnapshot::CharInfo> runInfo, int index)
    : _page(std::move(page)), _pageIndex(pageIndex), _index(index)
{
    // Without characters the extreme start values below would end up in the area.
    if (runInfo.empty())
        return;
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    // Corner 0 supplies left and top, corner 1 the right and corner 2 the bottom. Characters
    // spanning x 10 to 18 and 18 to 25 give left 10 and width 15.
    for (const auto& c : runInfo) {
        left = std::min(left, c.corners[0].x);
        top = std::min(top, c.corners[0].y);
        right = std::max(right, c.corners[1].x);
        bottom = std::max(bottom, c.corners[2].y);
    }
    _area = {left, top, right - left, bottom - top};
}

} // namespace qv::ebook
