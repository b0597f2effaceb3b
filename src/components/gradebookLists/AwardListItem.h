#pragma once

#include <memory>

#include "platform/display/Container.h"
#include "components/gradebookLists/IGradebookListItem.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
}

namespace qv {

class DynamicButton2;

// One award row over "awards_list_item", shown at twice its design size;
// View sends "tapped" with the row's id.
class AwardListItem : public platform::Container, public IGradebookListItem {
public:
    static constexpr const char* DESIGN_CLASS = "awards_list_item";
    static constexpr uint32_t EVEN_BACK = 0xBDD8F2;
    static constexpr uint32_t ODD_BACK = 0xE7F1F9;
    // Leads the title of a sample row, so nobody takes it for an award earned.
    static constexpr const char* SAMPLE_MARK = "Sample: ";

    explicit AwardListItem(std::shared_ptr<platform::Clip> design);
    ~AwardListItem() override;

    void show() override {}
    void reset() override;
    void setData(const GradebookItemEntity& row) override;
    std::shared_ptr<platform::DisplayItem> item() override { return sharedSelf(); }
    int id() const { return _id; }
    const std::shared_ptr<platform::Clip>& design() const { return _design; }

private:
    std::shared_ptr<platform::Clip> _design;
    std::shared_ptr<DynamicButton2> _view;
    int _id = 0;
    platform::ListenerScope _listeners; // on the design's buttons
};

} // namespace qv
