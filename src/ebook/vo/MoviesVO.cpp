#include "ebook/vo/MoviesVO.h"

namespace qv::ebook {

void MoviesVO::add(const std::string& name, Page page) { _pages[name] = std::move(page); }

MoviesVO::Page MoviesVO::getMovie(const std::string& name) const
{
    auto it = _pages.find(name);
    return it == _pages.end() ? nullptr : it->second;
}

bool MoviesVO::has(const std::string& name) const { return _pages.count(name) != 0; }

std::vector<std::string> MoviesVO::names() const
{
    std::vector<std::string> list;
    for (const auto& [name, page] : _pages)
        list.push_back(name);
    return list;
}

} // namespace qv::ebook
