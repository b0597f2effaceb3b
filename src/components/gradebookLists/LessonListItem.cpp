/*
 * Shows one lesson row in a design clip and turns clicks on its buttons into bubbling events.
 * setData() first resets the view, then fills it from the row, so nothing from an earlier lesson
 * lingers when a view is reused. The row is kept as a clone, from which lessonIndex() tells a
 * listener which lesson was clicked. Design children are looked up by name, and an absent one is
 * skipped.
 */
#include "components/gradebookLists/LessonListItem.h"

#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Colors.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "components/gradebookLists/FieldKeys.h"
#include "components/gradebookLists/GradebookItemEntity.h"

namespace qv {

namespace {

// getString() reports missing and null fields as the words "undefined" and "null", so these count
// as no value, even where a field really holds that text.
std::string orDefault(const GradebookItemEntity& row, std::string_view key, const char* fallback)
{
    std::string value = row.getString(key);
    return value.empty() || value == "undefined" || value == "null" ? fallback : value;
}

} // namespace

LessonListItem::LessonListItem(std::shared_ptr<platform::Clip> design) : _design(std::move(design))
{
    setName("lessonListItem");
    _design->setScale(2);
    addChild(_design);
    _view = viewButtonOf(*_design);
    if (auto clip = _view ? _view->clip() : nullptr) {
        _listeners.listen(*clip, platform::InputEvents::CLICK,
            [this](platform::Event&) {
                // Checked at click time, because setData() and reset() switch the button on and
                // off while the listener stays attached.
                if (!_view->enabled() || !_view->clip()->visible())
                    return;
                platform::Event e(VIEW_LESSON, true);
                dispatchEvent(e);
            });
    }
    _delete = _design->childByName("deleteBtn");
    if (_delete)
        _listeners.listen(*_delete, platform::InputEvents::CLICK,
            [this](platform::Event&) {
                if (!_delete->visible())
                    return;
                platform::Event e(DELETE_LESSON, true);
                dispatchEvent(e);
            });
    // Comes last, since it hides the buttons found above and needs _view and _delete to be set.
    reset();
}

LessonListItem::~LessonListItem() = default;

// Gives -1 after a reset, when no row is held.
int LessonListItem::lessonIndex() const { return _row ? _row->id() : -1; }

void LessonListItem::text(const char* child, const std::string& value)
{
    if (auto field = _design->childAs<platform::TextBox>(child))
        field->setText(value);
}

void LessonListItem::paint(platform::Container& design, uint32_t color)
{
    auto back = design.childAs<platform::Shape>("back");
    if (!back)
        return;
    // The bounds have to be read before clear(), which empties the drawing they are measured from.
    const auto bounds = back->drawing().bounds();
    back->drawing().clear();
    back->drawing().beginFill(color);
    back->drawing().drawRect(bounds.x, bounds.y, bounds.width, bounds.height);
    back->drawing().endFill();
}

std::shared_ptr<DynamicButton2> LessonListItem::viewButtonOf(platform::Container& design)
{
    auto clip = design.childAs<platform::Clip>("viewBtn");
    if (!clip)
        return nullptr;
    auto button = std::make_shared<DynamicButton2>(clip);
    button->say("View");
    button->dye(Colors::COLORDATA_LIGHT_GREEN_BUTTON);
    return button;
}

// Shades alternate by id, not by place in the list: id 2 gets EVEN_BACK, id 3 gets ODD_BACK.
void LessonListItem::paintBack(int id) { paint(*_design, id % 2 == 0 ? EVEN_BACK : ODD_BACK); }

void LessonListItem::removable(bool flag)
{
    if (_delete) {
        _delete->setVisible(flag);
        _delete->setMouseEnabled(flag);
    }
}

// Leaves the look of a lesson not yet tried, with dashes, zeros and both buttons off. setData()
// relies on this for the parts it sets only in some cases.
void LessonListItem::reset()
{
    _row.reset();
    text("lessonName", "-");
    removable(false);
    if (auto mark = _design->childByName("completeSymb"))
        mark->setVisible(false);
    for (const char* count : {"totalProblems", "numCompleted", "numberCorrect", "percentScore"})
        text(count, "0");
    if (auto bonus = _design->childByName("bonusField"))
        bonus->setVisible(false);
    text("lastWorkDate", "-");
    if (auto line = _design->childByName("topLine"))
        line->setVisible(false);
    if (_view) {
        _view->enable(false);
        _view->clip()->setVisible(false);
    }
    paintBack(0);
}

void LessonListItem::setData(const GradebookItemEntity& row)
{
    reset();
    // A clone keeps the id and data of this fill, so a later update of the stored row shows only
    // after another setData().
    _row = row.clone();
    const bool canView = row.getBoolean(FieldKeys::CAN_VIEW) && !row.isEmpty();
    // A refill that makes the lesson viewable brings View back.
    if (_view) {
        _view->clip()->setVisible(canView);
        _view->enable(canView);
    }
    paintBack(row.id());
    // Only the row with id 0 draws the line at its top.
    if (auto line = _design->childByName("topLine"))
        line->setVisible(row.id() == 0);
    // Fillers leave here with their shade set; Delete, the completion mark and the bonus stay
    // hidden from reset().
    if (row.isEmpty()) {
        // A filler only rules the table: dashes and zeros would read as lessons never tried.
        for (const char* cell : {"lessonName", "totalProblems", "numCompleted", "numberCorrect", "percentScore",
                                 "lastWorkDate"})
            text(cell, "");
        return;
    }
    text("lessonName", orDefault(row, FieldKeys::TITLE, "-"));
    // Delete is offered when the row is not flagged as a student's and at least one of the two
    // tried flags is set.
    removable(!row.getBoolean(FieldKeys::STUDENT) &&
              (row.getBoolean(FieldKeys::PRAX_TRIED) || row.getBoolean(FieldKeys::PROB_TRIED)));
    if (auto mark = _design->childByName("completeSymb"))
        mark->setVisible(row.getBoolean(FieldKeys::COMPLETE));
    text("totalProblems", orDefault(row, FieldKeys::PROBLEMS, "0"));
    text("numCompleted", orDefault(row, FieldKeys::DONE, "0"));
    text("numberCorrect", orDefault(row, FieldKeys::CORRECT, "0"));
    const std::string bonus = row.getString(FieldKeys::BONUS);
    if (auto field = _design->childAs<platform::TextBox>("bonusField")) {
        // Compared as text, since getString() has already converted the value: 5 shows "+5 Bonus",
        // while 0 or a missing field hides the box.
        const bool shown = !(bonus.empty() || bonus == "0" || bonus == "NaN" || bonus == "undefined");
        field->setVisible(shown);
        if (shown)
            field->setText("+" + bonus + " Bonus");
    }
    text("percentScore", orDefault(row, FieldKeys::PERCENT, "0"));
    text("lastWorkDate", orDefault(row, FieldKeys::LAST, "-"));
}

} // namespace qv
