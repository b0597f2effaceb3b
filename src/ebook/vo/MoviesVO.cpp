/*
 * Copies the loader's finished pages into a map by stem and answers lookups from that map, so a
 * page that finishes later is found only after an add. Disposing takes the lesson, quiz and test
 * pages off their parents before the loader itself is disposed.
 */
#include "ebook/vo/MoviesVO.h"

#include "ebook/utils/MoviesLoader.h"
#include "ebook/vo/FileLoaderEntity.h"
#include "platform/display/Container.h"

namespace qv::ebook {

MoviesVO::MoviesVO(std::shared_ptr<MoviesLoader> loader) : _loader(std::move(loader))
{
    if (!_loader)
        return;
    for (const auto& [stem, page] : _loader->getMovies())
        if (page && page->isComplete() && !page->isFailed())
            _pages[stem] = page;
}

// A name already present gets the new page, whereas the sorted lists keep their first value.
void MoviesVO::add(const std::string& name, Page page) { _pages[name] = std::move(page); }

MoviesVO::Page MoviesVO::getMovie(const std::string& name) const
{
    auto it = _pages.find(name);
    return it == _pages.end() ? nullptr : it->second;
}

// Tests the key alone: after an add with a null page this is true while getMovie returns null.
bool MoviesVO::has(const std::string& name) const { return _pages.count(name) != 0; }

// The names come out in the map's sorted order, whatever order the pages were added in.
std::vector<std::string> MoviesVO::names() const
{
    std::vector<std::string> list;
    for (const auto& [name, page] : _pages)
        list.push_back(name);
    return list;
}

void MoviesVO::dispose()
{
    // The tests' pages too: none of the lists' pages stays shown after its loader has gone.
    for (auto* list : {&_lessons, &_quizzes, &_tests})
        if (*list)
            for (const auto& page : **list)
                if (page && page->parent())
                    page->parent()->removeChild(page.get());
    if (_loader)
        _loader->dispose();
    _loader.reset();
    _lessons.reset();
    _quizzes.reset();
    _tests.reset();
}

std::string MoviesVO::toString() const
{
    // A list that was never set counts as 0, just like an empty one.
    auto count = [](const std::optional<Pages>& list) { return std::to_string(list ? list->size() : 0); };
    return "[MoviesVO pages=" + std::to_string(_pages.size()) + " lessons=" + count(_lessons) +
           " quizzes=" + count(_quizzes) + " tests=" + count(_tests) + " answers=" + count(_answers) + "]";
}

} // namespace qv::ebook
