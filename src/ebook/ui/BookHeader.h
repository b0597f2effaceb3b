#pragma once

#include <memory>
#include <string>

#include "components/ui/UIAbstract.h"

namespace qv::platform {
class Container;
class TextBox;
} // namespace qv::platform

namespace qv::ebook {

// The one-line title above a page strip: the lesson (or chapter) being read.
class BookHeader : public UIAbstract {
public:
    BookHeader() = default;
    void setTitle(const std::string& title);
    const std::string& title() const { return _title; }
    std::string shownTitle() const;
    void reset() { setTitle(""); }
    void dispose() override;

protected:
    void init() override;

private:
    std::string _title;
    std::shared_ptr<platform::Container> _holder;
    std::shared_ptr<platform::TextBox> _txt;
};

} // namespace qv::ebook
