#pragma once

#include <memory>

#include "platform/display/Container.h"

namespace qv::platform {

// A container that places its children (its elements): Basic leaves them where
// they are put, Vertical and Horizontal stack them in child order with a gap,
// inside a padding. The stack is laid out again when elements come, go or
// move, when a setting changes, and once a frame while on the stage, so an
// element that grows pushes the ones after it along.
class LayoutGroup : public Container {
public:
    enum class Direction { Basic, Vertical, Horizontal };

    explicit LayoutGroup(Direction direction = Direction::Basic);
    ~LayoutGroup() override;

    Direction direction() const { return _direction; }
    void setDirection(Direction d);
    double gap() const { return _gap; }
    void setGap(double gap);
    double padding() const { return _padding; }
    void setPadding(double padding);

    int numElements() const { return numChildren(); }
    std::shared_ptr<DisplayItem> elementAt(int index) const { return childAt(index); }
    void addElement(std::shared_ptr<DisplayItem> element);
    void addElementAt(std::shared_ptr<DisplayItem> element, int index);
    std::shared_ptr<DisplayItem> removeElement(DisplayItem* element);
    std::shared_ptr<DisplayItem> removeElementAt(int index);
    void removeAllElements();
    void setElementIndex(DisplayItem* element, int index);

    // Places the elements now.
    void layout();

    // The layout group holding item as an element, or nullptr: code that takes
    // an item out of its container removes it through its group when it has one.
    static LayoutGroup* owningGroup(const DisplayItem& item);

private:
    Direction _direction;
    double _gap = 0;
    double _padding = 0;
};

} // namespace qv::platform
