#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "components/ui/BinaryListSearcher.h"
#include "components/ui/IScrollContent.h"
#include "components/ui/UIAbstract.h"
#include "ebook/PrintTaskVO.h"
#include "ebook/vo/CustomBookConfig.h"
#include "ebook/vo/PageVO.h"
#include "platform/codec/Json.h"

namespace qv::platform {
class Shape;
}

namespace qv::ebook {

// The answer key's vertical strip over a plain list of pages: it stacks them,
// keeps only the visible ones on the display, and names the current page, its
// chapter and the print task of the whole book.
class CustomBook : public UIAbstract, public IScrollContent {
public:
    using Page = CustomBookConfig::Page;
    explicit CustomBook(CustomBookConfig config);
    ~CustomBook() override;

    // A number, or the cover label on the first page unless raw; 0 when no page is current.
    Json getPage(bool raw = false) const;
    std::string getTitle() const;
    PrintTaskVO getPrintTask() const;
    void updateContent() override;
    void dispose() override;

    // The page whose top is the last one at or above the middle of the area,
    // or the only page shown; -1 when none.
    int currentIndex() const;
    size_t shownCount() const { return _shown.size(); }
    bool isShown(const Page& page) const { return _shown.count(page.get()) > 0; }
    const CustomBookConfig& config() const { return _config; }

protected:
    void init() override;

private:
    CustomBookConfig _config;
    std::map<const platform::DisplayItem*, int> _indices;
    std::map<const platform::DisplayItem*, PageVO> _shown;
    std::unique_ptr<BinaryListSearcher<Page>> _finder;
    std::shared_ptr<platform::Shape> _measure;
};

} // namespace qv::ebook
