/*
 * Stacks pages in a column and keeps only those the searcher finds visible as children. stack
 * fixes the positions once and builds the searcher; updateContent then has to run after each
 * scroll to bring _shown, the record of displayed pages, in line with it.
 */
#include "ebook/ui/PageStrip.h"

#include <algorithm>

#include "components/ui/UIEvent.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace qv::ebook {

PageStrip::PageStrip(platform::Rect area, std::string align, double gap)
    : _area(area), _align(std::move(align)), _gap(gap)
{
}

PageStrip::~PageStrip() = default;

void PageStrip::stack(std::vector<Page> pages)
{
    _pages = std::move(pages);
    double running = 0;
    double widest = 0;
    for (const auto& page : _pages) {
        page->setY(running);
        running += _gap + page->height();
        widest = std::max(widest, page->width());
        // Nothing on a page takes the press: a drag anywhere on it scrolls the pane.
        page->setMouseEnabled(false);
        if (auto* container = dynamic_cast<platform::Container*>(page.get()))
            container->setMouseChildren(false);
    }
    // Three pages 100 high with a gap of 10 start at 0, 110 and 220; running ends at 330, and
    // dropping the last gap leaves 320.
    const double height = _pages.empty() ? 0 : running - _gap;
    // This transparent rectangle gives the strip its full size, which would otherwise change as
    // pages come and go.
    _measure = std::make_shared<platform::Shape>();
    _measure->drawing().beginFill(0xFFFFFF, 0);
    _measure->drawing().drawRect(0, 0, widest, height);
    _measure->drawing().endFill();
    addChild(_measure);
    for (const auto& page : _pages) {
        if (_align == "right")
            page->setX(widest - page->width());
        else if (_align == "center")
            page->setX((widest - page->width()) / 2);
        else
            page->setX(0);
    }
    _finder = std::make_unique<BinaryListSearcher<Page>>(_pages, _area,
                                                         std::static_pointer_cast<const platform::DisplayItem>(sharedSelf()));
    updateContent();
    UIEvent event(UIEvent::CREATION_COMPLETE, false, false, this);
    dispatchEvent(event);
}

void PageStrip::updateContent()
{
    if (!_finder || _disposed)
        return;
    auto visible = _finder->findVisible();
    if (!visible)
        return;
    // Pages no longer visible go first. One that has since moved to another parent is only
    // forgotten, not removed from there.
    for (auto it = _shown.begin(); it != _shown.end();) {
        const bool stays = std::any_of(visible->begin(), visible->end(),
                                       [&](const auto& entry) { return entry.second.get() == it->first; });
        if (stays) {
            ++it;
            continue;
        }
        if (const auto& holder = it->second.movie(); holder && holder->parent() == this)
            removeChild(holder.get());
        it = _shown.erase(it);
    }
    // A page already shown is left alone unless another parent has taken it, in which case it is
    // added back.
    for (const auto& [index, page] : *visible)
        if (!_shown.count(page.get()) || page->parent() != this) {
            addChild(page);
            _shown.insert_or_assign(page.get(), PageVO(static_cast<int>(index), page));
        }
}

// With an area from 0 to 600 and the strip at y -500, unscaled, tops at 0, 400 and 810 lie at
// -500, -100 and 310; the last one within the middle, 300, is index 1. The map is ordered by
// address, so the highest index is sought.
int PageStrip::currentIndex() const
{
    if (_shown.size() == 1)
        return _shown.begin()->second.index();
    const double middle = _area.y + _area.height / 2;
    int current = -1;
    for (const auto& [item, vo] : _shown)
        if (item->y() * scaleY() + y() <= middle)
            current = std::max(current, vo.index());
    return current;
}

// The pages come in the map's address order, not in reading order.
std::vector<PageVO> PageStrip::currentPages() const
{
    std::vector<PageVO> pages;
    for (const auto& [item, vo] : _shown)
        pages.push_back(vo);
    return pages;
}

double PageStrip::positionOf(const Page& page, double offset) const
{
    return page->y() * scaleY() + y() + offset * scaleY();
}

void PageStrip::dispose()
{
    if (_disposed)
        return;
    UIAbstract::dispose();
    for (auto& [item, vo] : _shown)
        if (vo.movie() && vo.movie()->parent() == this)
            removeChild(vo.movie().get());
    _shown.clear();
    _pages.clear();
    if (_finder)
        _finder->dispose();
}

} // namespace qv::ebook
