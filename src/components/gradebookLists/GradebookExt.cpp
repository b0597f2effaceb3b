/*
 * Drives the lesson overview of the gradebook. populate() turns a report card into plain rows for
 * the lesson list, sets the grade key and writes the course average. A view or delete action in a
 * row comes back as a row id, which select() maps to the lesson before dispatching an event on the
 * overview. Index 0 of the lessons is a placeholder, so row ids run one behind lesson indexes.
 */
#include "components/gradebookLists/GradebookExt.h"

#include <nlohmann/json.hpp>

#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Colors.h"
#include "constants/Config.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "components/gradebookLists/FieldKeys.h"
#include "components/gradebookLists/GradebookLessonsList.h"
#include "components/gradebookLists/GradeRules.h"
#include "components/gradebookLists/LessonListItem.h"

namespace qv {

namespace {

// Passes a null parent through as a null result, so lookups can be chained without checks.
std::shared_ptr<platform::DisplayItem> find(const std::shared_ptr<platform::Container>& parent, const char* name)
{
    return parent ? parent->childByName(name) : nullptr;
}

} // namespace

GradebookExt::GradebookExt(std::shared_ptr<platform::Container> overview, std::function<void()> awardsAction)
    : _overview(std::move(overview))
{
    if (auto key = std::dynamic_pointer_cast<platform::Clip>(find(_overview, "gradeKey")))
        key->gotoAndStop(1);
    // Both callbacks hold this object, which owns the list and disposes it in dispose().
    _list = std::make_shared<GradebookLessonsList>(
        _overview, [this](int id) { select(id, LessonListItem::VIEW_LESSON); },
        [this](int id) { select(id, LessonListItem::DELETE_LESSON); });
    auto headers = std::dynamic_pointer_cast<platform::Container>(find(_overview, "rowHeaders"));
    const bool bonus = GradeRules::isBonusAvailableInProduct();
    if (auto header = find(headers, "bonusPoints"))
        header->setVisible(bonus);
    // The percentage header takes a different height when the bonus header is hidden.
    if (auto header = find(headers, "percentageScore"))
        header->setY(bonus ? PERCENTAGE_SCORE_LABEL_HIGH : PERCENTAGE_SCORE_LABEL_LOW);
    if (auto button = std::dynamic_pointer_cast<platform::Clip>(find(_overview, "awardsBtn"))) {
        // Kept only when the overview has an awards button, as nothing else calls it.
        _awardsAction = std::move(awardsAction);
        _awards = std::make_shared<DynamicButton2>(button);
        _awards->say("Awards");
        _awards->dye(Colors::COLORDATA_ORANGE_BUTTON);
        _awards->vivid(true);
        _listeners.listen(*button, platform::InputEvents::CLICK,
            [this](platform::Event&) {
                if (_awardsAction)
                    _awardsAction();
            });
    }
}

GradebookExt::~GradebookExt() { dispose(); }

Json GradebookExt::rowFor(const LessonGrade& lesson, int index, bool readOnly)
{
    // The lesson at index 1 gets id 0; select() adds the one back.
    Json row = {{"id", index - 1}};
    const auto& g = lesson.gradeData;
    const auto& config = lesson.lessonConfig;
    row[std::string(FieldKeys::TITLE)] = config ? config->lessonLabel : std::string();
    // Without grade data the row holds just its id and title, so readers must allow for the other
    // keys being absent.
    if (!g)
        return row;
    const bool praxTried = g->checkAttempts(true);
    const bool probTried = g->checkAttempts(false);
    row[std::string(FieldKeys::COMPLETE)] = g->getLessonIsCompleted();
    row[std::string(FieldKeys::PRAX_TRIED)] = praxTried;
    row[std::string(FieldKeys::PROB_TRIED)] = probTried;
    // Counts are stored as text, while the tried, complete and view marks stay booleans.
    row[std::string(FieldKeys::PROBLEMS)] = std::to_string(g->probstotal);
    row[std::string(FieldKeys::DONE)] = std::to_string(g->probsdone);
    row[std::string(FieldKeys::CORRECT)] = std::to_string(g->probscorrect);
    // A lesson whose configuration grants no bonus shows "0", whatever its grade holds.
    row[std::string(FieldKeys::BONUS)] =
        config && config->thenbonus > 0 ? std::to_string(g->bonuspoints) : std::string("0");
    row[std::string(FieldKeys::PERCENT)] = std::to_string(g->score);
    row[std::string(FieldKeys::LAST)] = GradeRules::getLastWorkDate(*g, "-");
    // The value is the read-only flag, despite the key's name.
    row[std::string(FieldKeys::STUDENT)] = readOnly;
    // A lesson can be opened once a practice or a regular problem was tried.
    row[std::string(FieldKeys::CAN_VIEW)] = praxTried || probTried;
    return row;
}

void GradebookExt::populate(const Lessons& lessons, bool readOnly)
{
    // The list accepts populate() only once, so later fills must go through update().
    const bool refill = _filled;
    _filled = true;
    // Kept so that select() can turn a row id back into its lesson.
    _lessons = lessons;
    Json items = Json::array();
    for (size_t i = 1; i < lessons.size(); ++i)
        if (lessons[i])
            items.push_back(rowFor(*lessons[i], static_cast<int>(i), readOnly));
    Json rows = {{"items", items}};
    if (!refill)
        _list->populate(rows);
    else
        _list->update(rows);
    if (auto key = std::dynamic_pointer_cast<platform::Clip>(find(_overview, "gradeKey"))) {
        const bool math = GradeRules::isBonusAvailableInProduct();
        // Frames 1 and 2 are for courses with bonus points, 3 and 4 for the others; the even one
        // of each pair is read-only.
        key->gotoAndStop(math ? (readOnly ? 2 : 1) : (readOnly ? 4 : 3));
    }
    // Drops the placeholder. The size test keeps begin() + 1 from stepping past the end of an
    // empty list, which then averages 0.
    Lessons listed(lessons.size() > 1 ? lessons.begin() + 1 : lessons.end(), lessons.end());
    auto header = std::dynamic_pointer_cast<platform::Container>(find(_overview, "gbHeader"));
    if (auto field = std::dynamic_pointer_cast<platform::TextBox>(find(header, "averageField")))
        field->setText("Overall Course Average: " + std::to_string(GradeRules::getCourseAverage(listed)) + "%");
}

void GradebookExt::select(int id, const char* event)
{
    // Row id 4 selects index 5. An index outside the lessons gives a null selection, yet the event
    // is still sent.
    _selectedIndex = id + 1;
    _selectedData = _selectedIndex >= 0 && static_cast<size_t>(_selectedIndex) < _lessons.size()
                        ? _lessons[static_cast<size_t>(_selectedIndex)]
                        : nullptr;
    if (_overview) {
        // Sent after the selection is stored, so a listener can read the chosen lesson at once.
        platform::Event e(event, false);
        _overview->dispatchEvent(e);
    }
}

void GradebookExt::show()
{
    if (_list)
        _list->show();
}

void GradebookExt::hide()
{
    if (_list)
        _list->hide();
}

void GradebookExt::block(bool flag)
{
    if (_list)
        _list->enable(!flag);
}

void GradebookExt::dispose()
{
    if (_list)
        _list->dispose();
    // show(), hide() and block() test for this null and do nothing after disposal.
    _list.reset();
    _listeners.clear();
    _overview.reset();
}

} // namespace qv
