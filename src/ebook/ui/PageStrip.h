#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/ui/BinaryListSearcher.h"
#include "components/ui/IScrollContent.h"
#include "components/ui/UIAbstract.h"
#include "ebook/vo/PageVO.h"

namespace qv::platform {
class Shape;
}

namespace qv::ebook {

// What the textbook's and the answer key's strips share: pages stacked one
// below the other with a gap, aligned on the widest, and only the pages that
// meet the visible area kept on the display.
class PageStrip : public UIAbstract, public IScrollContent {
public:
    using Page = std::shared_ptr<platform::DisplayItem>;
    ~PageStrip() override;

    void updateContent() override;
    // The page whose top is the last one at or above the middle of the area,
    // or the only page shown; -1 when none.
    int currentIndex() const;
    size_t shownCount() const { return _shown.size(); }
    bool isShown(const Page& page) const { return _shown.count(page.get()) > 0; }
    const std::vector<Page>& allPages() const { return _pages; }
    std::vector<PageVO> currentPages() const;
    // The strip position that brings a page's top (plus an offset in page units) to the pane's top.
    double positionOf(const Page& page, double offset = 0) const;
    void dispose() override;

protected:
    PageStrip(platform::Rect area, std::string align, double gap);
    // Stacks the pages, draws the measure, runs the first culling and announces the build.
    void stack(std::vector<Page> pages);

private:
    platform::Rect _area;
    std::string _align;
    double _gap;
    std::vector<Page> _pages;
    std::map<const platform::DisplayItem*, PageVO> _shown;
    std::unique_ptr<BinaryListSearcher<Page>> _finder;
    std::shared_ptr<platform::Shape> _measure;
};

} // namespace qv::ebook
