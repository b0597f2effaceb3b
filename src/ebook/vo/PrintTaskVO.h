#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv::platform {
class DisplayItem;
}

namespace qv::ebook {

// The pages of one print and its title, made once from the entries it covers.
class PrintTaskVO {
public:
    using Page = std::shared_ptr<platform::DisplayItem>;

    PrintTaskVO(const std::string& titleSource, std::vector<Page> pages, int chapter = -1, bool appendix = false);

    const std::string& title() const { return _title; }
    std::vector<Page> pages() const { return _pages; }
    void dispose() { _pages.clear(); }

    static std::string makeTitle(const std::string& source, int chapter = -1, bool appendix = false);

private:
    std::string _title;
    std::vector<Page> _pages;
};

} // namespace qv::ebook
