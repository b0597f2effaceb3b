#include "ebook/ui/Indices.h"

#include "ebook/CourseIndexVO.h"
#include "ebook/EBookUtils.h"
#include "platform/display/Container.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"

namespace qv::ebook {

namespace {
constexpr uint32_t INK = 0x1F2F45, LINK = 0x1E5591;

std::shared_ptr<platform::TextBox> text(const std::string& value, double size, uint32_t color, bool bold = false)
{
    auto t = std::make_shared<platform::TextBox>();
    platform::TextFormat format;
    format.size = size;
    format.color = color;
    format.bold = bold;
    t->setDefaultTextFormat(format);
    t->setAutoSize(platform::AutoSize::Left);
    t->setText(value);
    return t;
}
} // namespace

Indices::Indices(double x, double y, Handler handler) : _x(x), _y(y), _handler(std::move(handler)) {}

void Indices::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    _rows = std::make_shared<platform::Container>();
    _rows->moveTo(90, 75);
    addChild(_rows);
    moveTo(_x, _y);
    layout();
}

std::vector<std::string> Indices::pageParts(const std::string& pages)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= pages.size()) {
        size_t comma = pages.find(',', start);
        std::string part = pages.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (EBookUtils::isNumericPage(Json(part)))
            part = EBookUtils::clearSpecChars(part, true);
        else
            part = EBookUtils::trim(part);
        if (!part.empty())
            parts.push_back(part);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

void Indices::setContent(std::vector<CourseVO::Index> entries)
{
    _entries = std::move(entries);
    layout();
}

void Indices::layout()
{
    if (!_rows)
        return;
    _listeners.clear();
    _links.clear();
    _rows->removeChildren();
    double x = 0, y = 0;
    for (const auto& entry : _entries) {
        auto row = std::make_shared<platform::Container>();
        auto title = text(entry->title, entry->isSubItem ? 28 : 34, INK, !entry->isSubItem);
        title->setX(entry->isSubItem ? 30 : 0);
        row->addChild(title);
        double linkX = title->x() + title->width() + 14;
        const auto pointer = entry->pagePointer();
        for (const auto& part : pointer ? std::vector<std::string>{*pointer} : pageParts(entry->pageString())) {
            const bool numeric = !pointer && EBookUtils::isNumericPage(Json(part));
            auto link = text(part, 28, numeric ? LINK : INK);
            link->moveTo(linkX, 4);
            linkX += link->width() + 12;
            row->addChild(link);
            if (numeric) {
                const int page = static_cast<int>(EBookUtils::parsePageNumber(Json(part)));
                _links.emplace_back(page, link);
                link->setMouseEnabled(true);
            }
        }
        if (y + row->height() > HEIGHT) {
            y = 0;
            x += COLUMN_WIDTH + COLUMN_GAP;
            if (x > 2 * (COLUMN_WIDTH + COLUMN_GAP))
                break;
        }
        row->moveTo(x, y);
        y += row->height() + ROW_GAP;
        _rows->addChild(row);
    }
    for (auto& [page, link] : _links)
        _listeners.listen(*link, platform::InputEvents::CLICK, [this, page = page](platform::Event&) {
            if (_handler)
                _handler(page);
        });
}

} // namespace qv::ebook
