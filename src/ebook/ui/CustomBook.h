#pragma once

#include <memory>
#include <string>

#include "ebook/vo/PrintTaskVO.h"
#include "ebook/ui/PageStrip.h"
#include "ebook/vo/CustomBookConfig.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

// The answer key's vertical strip over a plain list of pages: it names the
// current page, its chapter and the print task of the whole book.
class CustomBook : public PageStrip {
public:
    explicit CustomBook(CustomBookConfig config);

    // A number, or the cover label on the first page unless raw; 0 when no page is current.
    Json getPage(bool raw = false) const;
    std::string getTitle() const;
    PrintTaskVO getPrintTask() const;
    void dispose() override;
    const CustomBookConfig& config() const { return _config; }

protected:
    void init() override;

private:
    CustomBookConfig _config;
};

} // namespace qv::ebook
