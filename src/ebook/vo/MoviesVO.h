#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv::platform {
class DisplayItem;
}

namespace qv::ebook {

// The loaded page movies of the textbook, keyed by file name up to the first dot.
class MoviesVO {
public:
    using Page = std::shared_ptr<platform::DisplayItem>;

    void add(const std::string& name, Page page);
    // The page of that name, or null.
    Page getMovie(const std::string& name) const;
    bool has(const std::string& name) const;
    size_t size() const { return _pages.size(); }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Page> _pages;
};

} // namespace qv::ebook
