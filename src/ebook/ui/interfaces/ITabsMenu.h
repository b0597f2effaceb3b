#pragma once

#include "components/ui/IUIItem.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

// A row of tabs with one selected key. Its visibility and listeners are those of its display item.
class ITabsMenu : public IUIItem {
public:
    // Null while nothing is selected.
    virtual const Json& getSelection() const = 0;
    virtual void reset() = 0;
    virtual void select(const Json& key) = 0;
    virtual void disable(const Json& key) = 0;
};

} // namespace qv::ebook
