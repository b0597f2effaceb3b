#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayItem.h"

namespace qv::platform {

// A display item with ordered, named children; index 0 is at the bottom.
// Adding sends added (bubbling) on the child, then added-to-stage on every
// item of its subtree when the container is on a stage; removing sends
// removed and removed-from-stage while the items are still in place. A
// listener may change the tree during those sends.
class Container : public DisplayItem {
public:
    Container();
    ~Container() override;

    const Container* asContainer() const override { return this; }
    int numChildren() const { return static_cast<int>(_children.size()); }
    const std::vector<std::shared_ptr<DisplayItem>>& children() const { return _children; }

    // Adding an item that has another parent takes it from there first; one
    // already here moves to the top (or the index). Returns nullptr for
    // nullptr, the container itself or one of its ancestors.
    DisplayItem* addChild(std::shared_ptr<DisplayItem> child);
    DisplayItem* addChildAt(std::shared_ptr<DisplayItem> child, int index);
    // Builds an item of type T and adopts it on top.
    template <typename T, typename... Args>
    std::shared_ptr<T> make(Args&&... args)
    {
        auto item = std::make_shared<T>(std::forward<Args>(args)...);
        addChild(item);
        return item;
    }
    std::shared_ptr<DisplayItem> removeChild(DisplayItem* child);
    std::shared_ptr<DisplayItem> removeChildAt(int index);
    void removeChildren();
    std::shared_ptr<DisplayItem> childAt(int index) const;
    // The first child of that name, or nullptr.
    std::shared_ptr<DisplayItem> childByName(std::string_view name) const;
    template <typename T>
    std::shared_ptr<T> childAs(std::string_view name) const
    {
        return std::dynamic_pointer_cast<T>(childByName(name));
    }
    int childIndex(const DisplayItem* child) const; // -1 when not a child
    void setChildIndex(DisplayItem* child, int index);
    void swapChildren(DisplayItem* a, DisplayItem* b);
    // Whether item is this container or lies anywhere below it.
    bool contains(const DisplayItem* item) const;

    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool v) { _mouseChildren = v; }

protected:
    Pick pick(Point local) override;
    // Hooks for subclasses that track their children (clips keep timeline children).
    virtual void childAdded(DisplayItem* child) {}
    virtual void childRemoved(DisplayItem* child) {}
    // Clears the stage of every item below, without events (destruction).
    void leaveStageTree();

private:
    friend class DisplayItem;
    void detach(DisplayItem* child); // unlinks without events
    std::vector<std::shared_ptr<DisplayItem>> _children;
    bool _mouseChildren = true;
};

} // namespace qv::platform
