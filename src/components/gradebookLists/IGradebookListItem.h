#pragma once

#include <memory>

namespace qv::platform {
class DisplayItem;
}

namespace qv {

class GradebookItemEntity;

// One row view of a gradebook list. A view that sends "tapped" does so from
// its display item.
class IGradebookListItem {
public:
    virtual ~IGradebookListItem() = default;
    virtual void show() = 0;
    virtual void reset() = 0;
    virtual void setData(const GradebookItemEntity& row) = 0;
    virtual std::shared_ptr<platform::DisplayItem> item() = 0;
};

} // namespace qv
