/*
 * Without a mask the ordinary bounds suffice; with one, the item's own content and its children
 * are measured separately and united.
 */
#include "components/ui/UnmaskedBounds.h"

#include "platform/display/Container.h"
#include "platform/display/DisplayItem.h"

namespace qv {

platform::Rect unmaskedBounds(const platform::DisplayItem& item)
{
    if (!item.mask())
        return item.boundsAfter(item.matrix());
    const platform::Matrix m = item.matrix();
    platform::Rect r;
    if (platform::Rect own = item.contentBounds(); !own.isEmpty())
        r = m.map(own);
    if (auto* container = dynamic_cast<const platform::Container*>(&item))
        for (const auto& child : container->children())
            if (!child->isMask())
                r = r.united(child->boundsAfter(m * child->matrix()));
    return r;
}

} // namespace qv
