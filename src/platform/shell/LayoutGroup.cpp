/*
 * Every pass through layout() walks the children once and moves each so that its bounds start
 * where the one before ended. The setters and element methods trigger it after a change, and an
 * enter-frame listener repeats it each frame, which picks up size changes that no call announces.
 */
#include "platform/shell/LayoutGroup.h"

namespace qv::platform {

LayoutGroup::LayoutGroup(Direction direction) : _direction(direction)
{
    // Enter-frame reaches only items on a stage.
    addEventListener(DisplayEvents::ENTER_FRAME, [this](Event&) { layout(); });
}

LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::setDirection(Direction d)
{
    if (_direction == d)
        return;
    _direction = d;
    layout();
}

void LayoutGroup::setGap(double gap)
{
    if (_gap == gap)
        return;
    _gap = gap;
    layout();
}

void LayoutGroup::setPadding(double padding)
{
    if (_padding == padding)
        return;
    _padding = padding;
    layout();
}

void LayoutGroup::addElement(std::shared_ptr<DisplayItem> element)
{
    addChild(std::move(element));
    layout();
}

void LayoutGroup::addElementAt(std::shared_ptr<DisplayItem> element, int index)
{
    addChildAt(std::move(element), index);
    layout();
}

std::shared_ptr<DisplayItem> LayoutGroup::removeElement(DisplayItem* element)
{
    auto removed = removeChild(element);
    layout();
    return removed;
}

std::shared_ptr<DisplayItem> LayoutGroup::removeElementAt(int index)
{
    auto removed = removeChildAt(index);
    layout();
    return removed;
}

void LayoutGroup::removeAllElements()
{
    // No layout pass follows, since no element is left to place.
    removeChildren();
}

void LayoutGroup::setElementIndex(DisplayItem* element, int index)
{
    setChildIndex(element, index);
    layout();
}

void LayoutGroup::layout()
{
    if (_direction == Direction::Basic)
        return;
    const bool vertical = _direction == Direction::Vertical;
    double along = _padding;
    for (const auto& child : children()) {
        if (!child->visible() || child->isMask())
            continue;
        // Place the element's bounds, not its origin: drawings may start away from 0, 0.
        Rect b = child->bounds(this);
        // The offset from the bounds' corner to the element's origin. An element at x 0 whose
        // bounds start at -5 has dx 5, so with padding 10 a vertical group moves it to 15 and its
        // left edge lands on 10.
        double dx = child->x() - b.x;
        double dy = child->y() - b.y;
        if (vertical)
            child->moveTo(_padding + dx, along + dy);
        else
            child->moveTo(along + dx, _padding + dy);
        // With padding 10 and gap 5, elements 20 and 30 high start at 10 and 35.
        along += (vertical ? b.height : b.width) + _gap;
    }
}

LayoutGroup* LayoutGroup::owningGroup(const DisplayItem& item)
{
    return dynamic_cast<LayoutGroup*>(item.parent());
}

} // namespace qv::platform
