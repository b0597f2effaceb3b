/*
 * Builds the lesson table once its rows are parsed and turns button events from the rows into
 * calls of two actions. The capturing listeners sit on the content list, and a later update
 * refreshes that same list, so they need not be attached again.
 */
#include "components/gradebookLists/GradebookLessonsList.h"

#include "components/ui/Scroller.h"
#include "platform/display/Container.h"
#include "platform/events/Event.h"
#include "components/gradebookLists/GradebookItemsEntity.h"
#include "components/gradebookLists/LessonListItem.h"
#include "components/gradebookLists/LessonsList.h"

namespace qv {

GradebookLessonsList::GradebookLessonsList(std::shared_ptr<platform::Container> panel, Action view, Action remove)
    : GradebookAbstractList(std::move(panel), Settings{2, {114, -280}, 0.5, -170, 140}), _view(std::move(view)),
      _delete(std::move(remove))
{
    // Runs here because a virtual call made during the base constructor would not reach this
    // class's overrides.
    build();
}

std::shared_ptr<platform::DisplayItem> GradebookLessonsList::getBorder() const
{
    return _panel ? _panel->childByName("listArea") : nullptr;
}

void GradebookLessonsList::itemsParsed()
{
    auto border = getBorder();
    ContentListConfig config;
    config.gap = 0;
    config.align = "center";
    // Rows draw their design at scale 2, so the area is doubled to match: a 300 by 200 border
    // gives 600 by 400. Without a border the area has no size.
    config.area = {0, 0, border ? border->width() * 2 : 0, border ? border->height() * 2 : 0};
    auto list = std::make_shared<LessonsList>(config, _store);
    setContentList(list);
    auto caught = [](platform::Event& e, const Action& action) {
        // Stopped before the target is checked, so the event ends here even when no row or action
        // takes it.
        e.stopImmediatePropagation();
        auto* row = dynamic_cast<LessonListItem*>(e.target());
        if (row && action)
            action(row->lessonIndex());
    };
    // Capture on the list: no other listener sees a row's event.
    _listeners.listen(*list, LessonListItem::VIEW_LESSON,
                      [this, caught](platform::Event& e) { caught(e, _view); }, true);
    _listeners.listen(*list, LessonListItem::DELETE_LESSON,
                      [this, caught](platform::Event& e) { caught(e, _delete); }, true);
    list->validate();
    if (_scroller) {
        _scroller->setVisible(true);
        if (!panelVisible())
            _scroller->enable(false);
    }
}

void GradebookLessonsList::itemsUpdateParsed()
{
    if (_content && _store)
        _content->updateData(*_store);
}

} // namespace qv
