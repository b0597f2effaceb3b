#include "ebook/ui/PagesItem.h"

#include <algorithm>
#include <cmath>

#include "ebook/utils/EBookUtils.h"
#include "platform/codec/Json.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

namespace qv::ebook {

namespace {

// The design clip, or a plain stand-in with the same parts when the package lacks it.
std::shared_ptr<platform::Container> lineClip()
{
    if (auto clip = platform::ClassLibrary::instance().createAs<platform::Container>("ebook4_page_item"))
        return clip;
    auto clip = std::make_shared<platform::Container>();
    auto hit = std::make_shared<platform::Container>();
    hit->setName("hit");
    auto area = std::make_shared<platform::Shape>();
    area->drawing().beginFill(0xFFFFFF, 0);
    area->drawing().drawRect(0, 0, 10, 40);
    area->drawing().endFill();
    hit->addChild(area);
    clip->addChild(hit);
    auto txt = std::make_shared<platform::TextBox>();
    txt->setName("txt");
    clip->addChild(txt);
    return clip;
}

} // namespace

PagesItem::PagesItem(Handler handler) : _handler(std::move(handler)) {}

void PagesItem::reset()
{
    _listeners.clear();
    for (auto& line : _lines)
        if (line.clip->parent() == this)
            removeChild(line.clip.get());
    _lines.clear();
}

double PagesItem::widest() const
{
    double w = 0;
    for (const auto& line : _lines)
        w = std::max(w, line.clip->width());
    return w;
}

void PagesItem::populate(const std::vector<std::string>& parts, double gap)
{
    reset();
    double y = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        Line line{lineClip(), part, EBookUtils::isNumericPage(Json(part))};
        auto txt = line.clip->childAs<platform::TextBox>("txt");
        auto hit = line.clip->childByName("hit");
        if (txt) {
            txt->moveTo(0, 0);
            txt->setAutoSize(platform::AutoSize::Left);
            // A line with another under it keeps the comma that parted them:
            // stacked bare, the second number reads as the next row's.
            txt->setText(i + 1 < parts.size() ? part + "," : part);
            txt->setAutoSize(platform::AutoSize::None);
            txt->setWidth(txt->width() + 10);
            txt->setMouseEnabled(false);
        }
        if (hit) {
            hit->setVisible(line.link);
            if (txt && line.link) {
                // The link takes its taps on its hit, which leaves out the text
                // box's gutters: lines stacked closer than their boxes do not
                // share a spot that takes taps.
                constexpr double GUTTER = 2;
                hit->moveTo(txt->x(), txt->y() + GUTTER);
                hit->setWidth(txt->width());
                hit->setHeight(std::max(1.0, txt->height() - 2 * GUTTER));
            }
        }
        if (line.link && hit) {
            hit->setButtonMode(true);
            hit->setUseHandCursor(true);
            const int page = static_cast<int>(EBookUtils::parsePageNumber(Json(part)));
            _listeners.listen(*hit, platform::InputEvents::CLICK, [this, page](platform::Event&) {
                if (_handler)
                    _handler(page);
            });
        } else {
            line.clip->setMouseEnabled(false);
            line.clip->setMouseChildren(false);
        }
        addChild(line.clip);
        line.clip->moveTo(-line.clip->width(), y);
        y = std::ceil(y + line.clip->height() + gap);
        _lines.push_back(std::move(line));
    }
}

} // namespace qv::ebook
