#pragma once

#include <functional>

#include "components/gradebookLists/GradebookAbstractList.h"

namespace qv {

// The overview's table: lesson rows in a scroll pane over "listArea". A row's
// View or Delete goes to the given action with the row's id, and no further.
class GradebookLessonsList : public GradebookAbstractList {
public:
    using Action = std::function<void(int)>;

    GradebookLessonsList(std::shared_ptr<platform::Container> panel, Action view, Action remove);

protected:
    std::shared_ptr<platform::DisplayItem> getBorder() const override;
    void itemsParsed() override;
    void itemsUpdateParsed() override;

private:
    Action _view;
    Action _delete;
};

} // namespace qv
