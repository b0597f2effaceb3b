#pragma once

#include <memory>

#include "platform/display/Container.h"
#include "components/gradebookLists/IGradebookListItem.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class DynamicButton2;
class GradebookItemEntity;

// One lesson row of the overview over the row design clip, shown at twice
// its design size. View and Delete send "Gradebook.VIEW_LESSON" and
// "Gradebook.DELETE_LESSON", bubbling, from the row.
class LessonListItem : public platform::Container, public IGradebookListItem {
public:
    static constexpr const char* VIEW_LESSON = "Gradebook.VIEW_LESSON";
    static constexpr const char* DELETE_LESSON = "Gradebook.DELETE_LESSON";
    static constexpr const char* DESIGN_CLASS = "lesson_item_asset";
    static constexpr uint32_t EVEN_BACK = 0xBED8F4;
    static constexpr uint32_t ODD_BACK = 0xE8F1F9;

    explicit LessonListItem(std::shared_ptr<platform::Clip> design);
    ~LessonListItem() override;

    int lessonIndex() const;
    void show() override {}
    void reset() override;
    void setData(const GradebookItemEntity& row) override;
    std::shared_ptr<platform::DisplayItem> item() override { return sharedSelf(); }
    void removable(bool flag);

    // Shared with the award rows: a row's background filled over its own
    // size, and the green View button over the row's "viewBtn".
    static void paint(platform::Container& design, uint32_t color);
    static std::shared_ptr<DynamicButton2> viewButtonOf(platform::Container& design);

    const std::shared_ptr<platform::Clip>& design() const { return _design; }
    DynamicButton2* viewButton() const { return _view.get(); }
    std::shared_ptr<platform::DisplayItem> deleteButton() const { return _delete; }

private:
    void text(const char* child, const std::string& value);
    void paintBack(int id);

    std::shared_ptr<platform::Clip> _design;
    std::shared_ptr<DynamicButton2> _view;
    std::shared_ptr<platform::DisplayItem> _delete;
    std::shared_ptr<GradebookItemEntity> _row;
    platform::ListenerScope _listeners; // on the design's buttons
};

} // namespace qv
