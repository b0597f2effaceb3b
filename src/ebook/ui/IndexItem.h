#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/ui/IWaterfallItem.h"
#include "components/ui/UIAbstract.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class TextBox;
}

namespace qv::ebook {

class PagesItem;

// One row of the letter index over its design clip: a title (bullet and big
// label) or a sub-entry (small label), and on its right the column of page
// links. The labels end LABELS_GAP left of the widest page line, so a long
// title wraps beside its links; the row is as tall as whichever ends lower.
// A title repeated at the head of a column carries the continuation mark.
class IndexItem : public UIAbstract, public IWaterfallItem {
public:
    static constexpr double LABELS_GAP = 14, EXTRA_GAP = 8, MULTI_LINKS_GAP = -4;
    static constexpr double TITLE_SIZE = 37, TITLE_LEADING = -4;

    explicit IndexItem(int key);
    ~IndexItem() override;

    int getKey() const { return _key; }
    const std::string& getLabel() const { return _label; }
    const std::string& getPage() const { return _page; }
    void setLabel(std::string label);
    void setPage(std::string page);
    bool isSubtitle() const override { return _subtitle; }
    void setSubtitle(bool subtitle);
    bool isTitle() const override { return !_subtitle; }
    std::shared_ptr<platform::DisplayItem> getParent() const override { return _parent.lock(); }
    void setParent(const std::shared_ptr<IndexItem>& parent) { _parent = parent; }
    void setExtra(bool extra, bool relink = false) override;
    bool hasExtra() const { return _extra; }
    void reset();
    std::shared_ptr<platform::DisplayItem> clone() const override;
    void forceInit(platform::Container* container = nullptr) override;
    void dispose() override;

    // The label shown (big for a title, small for a sub-entry), the page column and the mark.
    std::shared_ptr<platform::TextBox> shownLabel() const;
    const std::shared_ptr<PagesItem>& pages() const { return _pages; }
    std::shared_ptr<platform::DisplayItem> extra() const;

    // The parts of a page text, cut at its commas: a page number or range
    // loses its blanks (12 - 15 gives 12-15), any other part is trimmed.
    static std::vector<std::string> pageParts(const std::string& pages);

protected:
    void init() override;

private:
    void layout();
    void placeExtra();
    void fitBack();

    int _key;
    std::string _label, _page;
    bool _subtitle = false;
    bool _extra = false;
    bool _relinked = false;
    std::weak_ptr<IndexItem> _parent;
    std::shared_ptr<platform::Container> _clip;
    std::shared_ptr<PagesItem> _pages;
    double _columnRight = 0, _pagesTop = 0;
    double _bigHeight = 0, _smallHeight = 0;
    platform::Rect _extraBox;
};

} // namespace qv::ebook
