/*
 * Fills the awards pane: once the rows are parsed, it creates an award list of the pane's size,
 * shows the pane, and sets or clears the text for an empty list. It can also make random sample
 * rows for populate(). The constructor builds the pane at once, since the border is found by name
 * in the panel.
 */
#include "components/gradebookLists/GradebookAwardsList.h"

#include <nlohmann/json.hpp>

#include "components/ui/Scroller.h"
#include "platform/display/Container.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"
#include "components/gradebookLists/AwardsList.h"
#include "components/gradebookLists/FieldKeys.h"
#include "components/gradebookLists/GradebookItemsEntity.h"

namespace qv {

GradebookAwardsList::GradebookAwardsList(std::shared_ptr<platform::Container> panel)
    : GradebookAbstractList(std::move(panel), Settings{1, {54, -120}, 0.5, -20, 66})
{
    build();
}

Json GradebookAwardsList::getFakeData(int count)
{
    Json items = Json::array();
    for (int i = 0; i < count; ++i) {
        Json row = {{FieldKeys::ID, i}, {FieldKeys::SECTION, QVUtils::randomInt(1, 99)},
                    {FieldKeys::LESSON, QVUtils::randomInt(1, 140)}, {FieldKeys::SAMPLE, true}};
        // About half the rows get a quiz key; in the others it is absent, not zero.
        if (QVUtils::randomFloat(0, 1) <= 0.5)
            row[std::string(FieldKeys::QUIZ)] = QVUtils::randomInt(1, 10);
        items.push_back(std::move(row));
    }
    return Json{{"items", std::move(items)}};
}

std::shared_ptr<platform::DisplayItem> GradebookAwardsList::getBorder() const
{
    return _panel ? _panel->childByName("border") : nullptr;
}

void GradebookAwardsList::itemsParsed()
{
    auto border = getBorder();
    ContentListConfig config;
    config.gap = -1;
    // Doubled like the pane in build(), because this list's scroller is scaled by 0.5.
    config.area = {0, 0, border ? border->width() * 2 : 0, border ? border->height() * 2 : 0};
    setContentList(std::make_shared<AwardsList>(config, _store));
    // Comes after setContentList(), whose listener must be in place when the list reports
    // completion.
    _content->validate();
    if (_scroller) {
        _scroller->setVisible(true);
        // Parsing may finish after the panel was hidden, and a hidden pane must not scroll.
        if (!panelVisible())
            _scroller->enable(false);
    }
    if (auto empty = _panel ? _panel->childAs<platform::TextBox>("emptyText") : nullptr) {
        // An empty string clears the notice when there are awards.
        empty->setText(_store && _store->isEmpty() ? NO_AWARDS : "");
        _panel->addChild(empty);
    }
}

} // namespace qv
