/*
 * Shows one award row on a design clip and reports clicks on its view button. The constructor
 * wires the button once; after that setData may be called again and again, each time clearing the
 * row through reset() before filling it. The click handler and the stripe colour both depend on
 * the _id that setData stores.
 */
#include "components/gradebookLists/AwardListItem.h"

#include <nlohmann/json.hpp>

#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Colors.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"
#include "components/gradebookLists/ContentAbstractList.h"
#include "components/gradebookLists/FieldKeys.h"
#include "components/gradebookLists/GradebookItemEntity.h"
#include "components/gradebookLists/LessonListItem.h"

namespace qv {

AwardListItem::AwardListItem(std::shared_ptr<platform::Clip> design) : _design(std::move(design))
{
    setName("awardListItem");
    _design->setScale(2);
    addChild(_design);
    _view = LessonListItem::viewButtonOf(*_design);
    if (auto clip = _view ? _view->clip() : nullptr) {
        _listeners.listen(*clip, platform::InputEvents::CLICK,
            [this](platform::Event&) {
                // _id is read at click time, so a row given new data reports its current id
                // without being wired again.
                platform::ValueEvent e(ContentAbstractList::TAPPED, std::any(_id));
                dispatchEvent(e);
            });
    }
    // Runs last because reset() uses _view, and it leaves a new row blank until setData fills it.
    reset();
}

AwardListItem::~AwardListItem() = default;

void AwardListItem::reset()
{
    for (const char* name : {"icon", "title"})
        if (auto part = _design->childByName(name))
            part->setVisible(false);
    if (auto title = _design->childAs<platform::TextBox>("title"))
        title->setText("");
    if (_view)
        _view->clip()->setVisible(false);
}

void AwardListItem::setData(const GradebookItemEntity& row)
{
    _id = row.id();
    // Painted before the empty check, so a blank row still keeps its stripe: id 4 takes EVEN_BACK,
    // id 5 ODD_BACK.
    LessonListItem::paint(*_design, _id % 2 == 0 ? EVEN_BACK : ODD_BACK);
    reset();
    if (row.isEmpty())
        return;
    const bool hasQuiz = row.getData().contains(std::string(FieldKeys::QUIZ));
    const auto mark = row.getData().find(std::string(FieldKeys::SAMPLE));
    // Only a JSON boolean true marks a sample; a missing key, 1 or "true" does not.
    const bool sample = mark != row.getData().end() && mark->is_boolean() && mark->get<bool>();
    // A row without a quiz passes -1 as the quiz number, which keeps it apart from a real quiz 0.
    const std::string text = (sample ? std::string(SAMPLE_MARK) : std::string()) +
        GradebookItemEntity::formatAwardTitle(row.getInt(FieldKeys::SECTION), row.getInt(FieldKeys::LESSON),
                                              hasQuiz ? row.getInt(FieldKeys::QUIZ) : -1);
    if (auto icon = _design->childByName("icon"))
        icon->setVisible(true);
    if (auto title = _design->childAs<platform::TextBox>("title")) {
        title->setVisible(true);
        QVUtils::cutSinglelineText(text, *title);
    }
    if (_view)
        _view->clip()->setVisible(true);
}

} // namespace qv
