#include "ebook/ui/CustomBook.h"

#include <algorithm>
#include <cmath>

#include "components/ui/UIEvent.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace qv::ebook {

CustomBook::CustomBook(CustomBookConfig config) : _config(std::move(config)) {}

CustomBook::~CustomBook() = default;

void CustomBook::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    const auto& pages = _config.movies();
    double running = 0;
    double widest = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto& page = pages[i];
        page->setY(running);
        running += _config.gap() + page->height();
        _indices[page.get()] = static_cast<int>(i);
        widest = std::max(widest, page->width());
    }
    const double height = pages.empty() ? 0 : running - _config.gap();
    _measure = std::make_shared<platform::Shape>();
    _measure->drawing().beginFill(0xFFFFFF, 0);
    _measure->drawing().drawRect(0, 0, widest, height);
    _measure->drawing().endFill();
    addChild(_measure);
    for (const auto& page : pages) {
        if (_config.align() == "right")
            page->setX(widest - page->width());
        else if (_config.align() == "center")
            page->setX((widest - page->width()) / 2);
        else
            page->setX(0);
        page->setMouseEnabled(false);
    }
    _finder = std::make_unique<BinaryListSearcher<Page>>(pages, _config.area(),
                                                         std::static_pointer_cast<const platform::DisplayItem>(sharedSelf()));
    updateContent();
    UIEvent event(UIEvent::CREATION_COMPLETE, false, false, this);
    dispatchEvent(event);
}

void CustomBook::updateContent()
{
    if (!_finder || _disposed)
        return;
    auto visible = _finder->findVisible();
    if (!visible)
        return;
    for (auto it = _shown.begin(); it != _shown.end();) {
        const auto& holder = it->second.movie();
        bool stays = std::any_of(visible->begin(), visible->end(),
                                 [&](const auto& entry) { return entry.second.get() == it->first; });
        if (!stays) {
            if (holder && holder->parent() == this)
                removeChild(holder.get());
            it = _shown.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [index, page] : *visible) {
        auto it = _shown.find(page.get());
        if (it == _shown.end() || page->parent() != this) {
            addChild(page);
            _shown.insert_or_assign(page.get(), PageVO(static_cast<int>(index), page));
        }
    }
}

int CustomBook::currentIndex() const
{
    if (_shown.size() == 1)
        return _shown.begin()->second.index();
    const auto area = _config.area();
    const double middle = area.y + area.height / 2;
    int current = -1;
    for (const auto& [item, vo] : _shown) {
        const double top = item->y() * scaleY() + y();
        if (top <= middle)
            current = std::max(current, vo.index());
    }
    return current;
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
    const int n = (label.is_number() ? static_cast<int>(std::floor(label.get<double>())) : 0) - 1;
    std::string title;
    if (!chapters.empty()) {
        title = chapters.front().title;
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
    UIAbstract::dispose();
    for (auto& [item, vo] : _shown)
        if (vo.movie() && vo.movie()->parent() == this)
            removeChild(vo.movie().get());
    _shown.clear();
    _indices.clear();
    _config.dispose();
    if (_finder)
        _finder->dispose();
}

} // namespace qv::ebook
