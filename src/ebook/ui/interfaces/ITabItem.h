#pragma once

#include <string>

#include "components/ui/IUIItem.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

// One tab as its menu holds it. Its place, width and listeners are those of its display item.
class ITabItem : public IUIItem {
public:
    virtual const Json& getKey() const = 0;
    virtual bool isSelected() const = 0;
    virtual bool isDisabled() const = 0;
    virtual void select() = 0;
    virtual void unselect() = 0;
    virtual void disable() = 0;
    virtual void setLabel(const std::string& text) = 0;
    virtual void setSubLabel(const std::string& text) = 0;
    virtual void setState(const std::string& state) = 0;
};

} // namespace qv::ebook
