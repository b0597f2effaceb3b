/*
 * Keeps the marker bars of one page in two structures that must change together: _shapes holds the
 * order and shares ownership, _hash holds the colour and alpha under each bar's address. makeBar
 * draws a bar and addShape records it; neither puts it on the display list. toJSON combines each
 * bar's geometry with its recorded paint.
 */
#include "ebook/vo/HighlightEntity.h"

#include <algorithm>

#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace qv::ebook {

HighlightEntity::HighlightEntity(PageVO page) : _page(std::move(page)) {}

HighlightEntity::Bar HighlightEntity::makeBar(double w, double h, uint32_t color, double alpha)
{
    auto bar = std::make_shared<platform::Shape>();
    bar->drawing().beginFill(color, alpha);
    bar->drawing().drawRect(0, 0, w, h);
    bar->drawing().endFill();
    // Multiply lets dark text show through: black stays black under the bar while white paper
    // takes its colour.
    bar->setBlendMode(platform::BlendMode::Multiply);
    return bar;
}

void HighlightEntity::addShape(const Bar& bar, uint32_t color, double alpha)
{
    if (!bar || hasShape(bar))
        return;
    _shapes.push_back(bar);
    // Only the low 24 bits are kept, so 0xFFFFCC00 is recorded as 0xFFCC00.
    _hash[bar.get()] = {color & 0xFFFFFF, alpha};
}

void HighlightEntity::removeShape(const Bar& bar)
{
    if (!bar || !hasShape(bar))
        return;
    if (auto* parent = bar->parent())
        parent->removeChild(bar.get());
    _hash.erase(bar.get());
    _shapes.erase(std::remove(_shapes.begin(), _shapes.end(), bar), _shapes.end());
}

void HighlightEntity::colorShape(const Bar& bar, uint32_t color, double alpha)
{
    if (!bar || !hasShape(bar))
        return;
    _hash[bar.get()] = {color & 0xFFFFFF, alpha};
    // The size has to be read before clear(), which empties the drawing it is measured from.
    const auto box = bar->drawing().bounds();
    bar->drawing().clear();
    bar->drawing().beginFill(color & 0xFFFFFF, alpha);
    bar->drawing().drawRect(0, 0, box.width, box.height);
    bar->drawing().endFill();
}

HighlightEntity::Bar HighlightEntity::hitTest(double x, double y) const
{
    // Walks from the newest bar back, so where bars overlap the last one added wins; bars off the
    // stage are passed over.
    for (auto it = _shapes.rbegin(); it != _shapes.rend(); ++it)
        if ((*it)->stage() && (*it)->hitTestPoint({x, y}, true))
            return *it;
    return nullptr;
}

void HighlightEntity::showShapes(bool show)
{
    for (const auto& bar : _shapes)
        bar->setVisible(show);
}

std::optional<uint32_t> HighlightEntity::colorOf(const Bar& bar) const
{
    auto it = _hash.find(bar.get());
    if (it == _hash.end())
        return std::nullopt;
    return it->second.color;
}

void HighlightEntity::dispose()
{
    for (const auto& bar : _shapes)
        if (auto* parent = bar->parent())
            parent->removeChild(bar.get());
    _shapes.clear();
    _hash.clear();
    _page.dispose();
}

std::optional<Json> HighlightEntity::toJSON() const
{
    if (_shapes.empty())
        return std::nullopt;
    Json shapes = Json::array();
    for (const auto& bar : _shapes) {
        const auto box = bar->drawing().bounds();
        const auto& paint = _hash.at(bar.get());
        // The drawing's bounds leave out the bar's scale, so a bar drawn 100 wide with scaleX 1.5
        // is saved as w 150.
        shapes.push_back({{"x", bar->x()},
                          {"y", bar->y()},
                          {"w", box.width * bar->scaleX()},
                          {"h", box.height * bar->scaleY()},
                          {"c", paint.color},
                          {"a", paint.alpha}});
    }
    return Json{{"page", _page.index()}, {"shapes", std::move(shapes)}};
}

std::string HighlightEntity::toString() const
{
    return "[HighlightEntity shapes=" + std::to_string(_shapes.size()) + "]";
}

} // namespace qv::ebook
