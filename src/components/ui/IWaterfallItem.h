#pragma once

#include <memory>

namespace qv::platform {
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {

// What a waterfall grid reads of an item beyond its size and place: whether
// it is a heading or a sub-entry, the heading of a sub-entry, and on a
// heading a copy that continues it at the top of a new column. Items
// without it count as plain entries.
class IWaterfallItem {
public:
    virtual ~IWaterfallItem() = default;

    virtual bool isTitle() const = 0;
    virtual bool isSubtitle() const = 0;
    // The heading this sub-entry belongs to, or nullptr.
    virtual std::shared_ptr<platform::DisplayItem> getParent() const = 0;
    // A new, unbuilt item with the same content; nullptr when it has none.
    virtual std::shared_ptr<platform::DisplayItem> clone() const = 0;
    // Builds the item now, after adding it to the container when one is given.
    virtual void forceInit(platform::Container* container = nullptr) = 0;
    // Shows or hides the mark of a heading continued from an earlier column.
    virtual void setExtra(bool extra, bool relink = false) = 0;
};

} // namespace qv
