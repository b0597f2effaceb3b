/*
 * Moves a cursor that counts from 1, with 0 for none, over a vector indexed from 0. Adding a hit
 * leaves the cursor alone, so after a search next, prev or nearest has to choose the current hit.
 */
#include "ebook/vo/SearchEntity.h"

namespace qv::ebook {

void SearchEntity::next()
{
    if (_hits.empty())
        return;
    // With 3 hits the cursor runs 0, 1, 2, 3, 1.
    _current = _current >= total() ? 1 : _current + 1;
}

void SearchEntity::prev()
{
    if (_hits.empty())
        return;
    // Both 0 and 1 step back to the last hit.
    _current = _current <= 1 ? total() : _current - 1;
}

void SearchEntity::nearest(int pageIndex)
{
    // Takes the first match in list order, which is the nearest page only if hits were added by
    // rising page index.
    for (size_t i = 0; i < _hits.size(); ++i)
        if (_hits[i]->pageIndex() >= pageIndex) {
            _current = static_cast<int>(i) + 1;
            return;
        }
}

void SearchEntity::reset(const std::string& request)
{
    _request = request;
    _current = 0;
    // Others may still hold a hit that add returned, so each lets go of its page before the list
    // drops it.
    for (auto& h : _hits)
        h->dispose();
    _hits.clear();
}

SearchEntity::Hit SearchEntity::add(std::shared_ptr<platform::DisplayItem> page, int pageIndex,
                                    std::vector<platform::StaticTextSnapshot::CharInfo> runInfo, int index)
{
    auto hit = std::make_shared<SearchVO>(std::move(page), pageIndex, std::move(runInfo), index);
    _hits.push_back(hit);
    return hit;
}

} // namespace qv::ebook
