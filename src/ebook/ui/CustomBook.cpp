/*
 * Stacks the configured pages and derives the page label, the chapter title and the print job from
 * the config and the current index. getTitle() builds on getPage(), so the page offset affects
 * which chapter is found.
 */
#include "ebook/ui/CustomBook.h"

#include <cmath>

namespace qv::ebook {

CustomBook::CustomBook(CustomBookConfig config)
    : PageStrip(config.area(), config.align(), config.gap()), _config(std::move(config))
{
}

void CustomBook::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    stack(_config.movies());
}

Json CustomBook::getPage(bool raw) const
{
    const int index = currentIndex();
    if (index < 0)
        return 0;
    if (!raw && index == 0)
        return _config.coverLabel();
    return index + 1 + _config.pageOffset();
}

std::string CustomBook::getTitle() const
{
    const auto chapters = _config.chapters();
    const Json label = getPage();
    // A text label, such as the cover's, counts as 0 and gives n = -1.
    const int n = (label.is_number() ? static_cast<int>(std::floor(label.get<double>())) : 0) - 1;
    std::string title;
    if (!chapters.empty()) {
        title = chapters.front().title;
        // Searching from the back finds the last chapter that starts at or before n, which relies
        // on chapters in ascending page order. With starts 0, 3 and 8, n = 4 picks the one at 3;
        // if none fits, the first chapter's title stays.
        for (auto it = chapters.rbegin(); it != chapters.rend(); ++it)
            if (it->page <= n) {
                title = it->title;
                break;
            }
    }
    return title.empty() ? _config.title() : title;
}

PrintTaskVO CustomBook::getPrintTask() const { return PrintTaskVO(_config.title(), _config.movies()); }

void CustomBook::dispose()
{
    if (_disposed)
        return;
    PageStrip::dispose();
    _config.dispose();
}

} // namespace qv::ebook
