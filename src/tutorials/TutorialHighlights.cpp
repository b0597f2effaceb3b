/*
 * Builds a layer of home-page tiles in which one numbered group can be brought forward while the
 * rest are greyed and dimmed. A subclass constructor trims the body, registers its groups and then
 * calls finish(), which makes the dimming sheet and does the first stacking. After that,
 * highlight() restacks the tiles around the sheet inside the same body, first moving them to where
 * the followed screen shows items of the same name. Without a body the layer stays empty.
 */
#include "tutorials/TutorialHighlights.h"

#include <algorithm>

#include "constants/ColorData.h"
#include "platform/display/Shape.h"

namespace qv {

TutorialHighlights::TutorialHighlights(std::shared_ptr<platform::Container> body, bool dimmerFollowsScale)
    : _body(std::move(body)), _dimmerFollowsScale(dimmerFollowsScale)
{
    setName("tutorialHighlights");
}

void TutorialHighlights::removeChildren(const std::vector<std::string>& children)
{
    if (!_body)
        return;
    for (const auto& name : children)
        if (auto child = _body->childByName(name))
            _body->removeChild(child.get());
}

void TutorialHighlights::addGroup(int number, const std::vector<std::string>& children)
{
    if (!_body)
        return;
    // Names the body lacks are skipped, so a group that finds none of its children is not created.
    for (const auto& name : children)
        if (auto child = _body->childByName(name))
            _groups[number].push_back(child);
}

void TutorialHighlights::finish()
{
    _dimmer = std::make_shared<platform::Shape>();
    _dimmer->setName("dimmer");
    _dimmer->drawing().beginFill(0x000000, overlay_alpha);
    _dimmer->drawing().drawRect(0, 0, 960, 550);
    _dimmer->drawing().endFill();
    if (_body)
        addChild(_body);
    if (_body)
        _body->addChild(_dimmer);
    // Stacks the groups registered so far, so a subclass calls finish() after its last addGroup().
    highlight(0);
}

const std::vector<std::shared_ptr<platform::DisplayItem>>& TutorialHighlights::group(int number) const
{
    // The static empty list lets an unknown number return a reference that outlives the call.
    static const std::vector<std::shared_ptr<platform::DisplayItem>> none;
    auto it = _groups.find(number);
    return it == _groups.end() ? none : it->second;
}

namespace {

// The first item named name under root, leaving out the subtrees in skip.
std::shared_ptr<platform::DisplayItem> findNamed(const platform::Container& root, const std::string& name,
                                                 const std::vector<const platform::DisplayItem*>& skip)
{
    for (const auto& child : root.children()) {
        // Skipping an item skips its whole subtree. A child's name is tested before its
        // descendants', so the first match of a depth-first walk wins.
        if (std::find(skip.begin(), skip.end(), child.get()) != skip.end())
            continue;
        if (child->name() == name)
            return child;
        if (auto* c = dynamic_cast<const platform::Container*>(child.get()))
            if (auto found = findNamed(*c, name, skip))
                return found;
    }
    return nullptr;
}

} // namespace

void TutorialHighlights::alignWithScreen()
{
    // The screen is held weakly: before followScreen(), or once the screen is gone, the tiles keep
    // their places.
    auto screen = _screen.lock();
    if (!screen || !_body)
        return;
    // The tour's own overlay lies on the screen too: its copies are no namesakes.
    std::vector<const platform::DisplayItem*> skip;
    // Without this layer in the list, a tile's copy could find itself and be aligned to its own
    // place.
    for (const platform::DisplayItem* up = this; up; up = up->parent())
        skip.push_back(up);
    // A tile the screen does not show (a parent's tile left out) has no copy either.
    for (auto& [n, items] : _groups)
        for (auto& item : items) {
            auto shown = findNamed(*screen, item->name(), skip);
            item->setVisible(shown != nullptr);
            if (!shown)
                continue;
            // Goes through global coordinates because the screen's item and the body may sit under
            // parents with different places and scales.
            const auto at = _body->globalToLocal(shown->localToGlobal({0, 0}));
            item->setX(at.x);
            item->setY(at.y);
        }
}

platform::Rect TutorialHighlights::groupBounds(int number, const platform::DisplayItem* space) const
{
    platform::Rect all;
    for (const auto& item : group(number))
        if (item->visible())
            all = all.united(item->bounds(space));
    return all;
}

std::vector<platform::Rect> TutorialHighlights::allGroupBounds(const platform::DisplayItem* space) const
{
    std::vector<platform::Rect> out;
    for (const auto& [number, items] : _groups)
        for (const auto& item : items)
            if (item->visible())
                out.push_back(item->bounds(space));
    return out;
}

void TutorialHighlights::highlight(int number)
{
    if (!_body || !_dimmer)
        return;
    alignWithScreen();
    _state = number;
    const auto grey = ColorData(0, 0, 0, -100).getFilterData();
    // Bottom to top: the tiles behind, the sheet, the tiles in front.
    std::vector<std::shared_ptr<platform::DisplayItem>> back, front;
    for (auto& [n, items] : _groups)
        for (auto& item : items) {
            // With 2, group 2 goes in front unfiltered and the others go behind the sheet in grey.
            // With 0 every tile is in front; with a negative number every tile is behind the sheet
            // but keeps its colours.
            const bool forward = number == 0 || (number > 0 && n == number);
            item->setFilters(forward || number <= 0 ? std::vector<std::shared_ptr<const platform::Filter>>{}
                                                    : std::vector<std::shared_ptr<const platform::Filter>>{grey});
            (forward ? front : back).push_back(item);
        }
    for (auto& item : back)
        _body->addChild(item);
    _body->addChild(_dimmer);
    for (auto& item : front)
        _body->addChild(item);
}

void TutorialHighlights::move(double x, double y)
{
    setX(x);
    setY(y);
    if (!_dimmer)
        return;
    const double s = _dimmerFollowsScale ? 1 : scaleX();
    _dimmer->setX(-x * s);
    _dimmer->setY(-y * s);
}

// Call it after move(). With x = 100 and factor 0.5, move() puts the sheet at -100 and this makes
// it -200 at scale 2; with the body at the layer's origin, the sheet's edge lands at 100 + 0.5 *
// -200 = 0. A sheet that follows the scale is left alone, as is one given factor 0, which cannot
// be divided by.
void TutorialHighlights::scale(double factor)
{
    setScaleX(factor);
    setScaleY(factor);
    if (!_dimmer || _dimmerFollowsScale || factor == 0)
        return;
    _dimmer->setScaleX(1 / factor);
    _dimmer->setScaleY(1 / factor);
    _dimmer->setX(_dimmer->x() / factor);
    _dimmer->setY(_dimmer->y() / factor);
}

void TutorialHighlights::dispose()
{
    if (_body && _body->parent())
        _body->parent()->removeChild(_body.get());
    _body.reset();
    _groups.clear();
    // Comes last because the parent may hold the last reference to this layer.
    if (parent())
        parent()->removeChild(this);
}

} // namespace qv
