/*
 * Shows one lesson problem by problem, with a summary under the rows. populate() replaces the old
 * rows, fills the summary, places it below the last row and creates the scroll pane if there is
 * none. hide() takes that pane apart and returns the content to the book, so the next populate()
 * builds a new one. Edit clicks on a row store the selected problem here, while a bonus reset is
 * announced on the book and applied by resetBonusRoundSuccess().
 */
#include "components/gradebookLists/GradebookDetails.h"

#include <nlohmann/json.hpp>

#include "components/ui/Scroller.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "components/gradebookLists/GradeRules.h"
#include "components/gradebookLists/LessonLog.h"

namespace qv {

namespace {

// Summary parts whose design height is recorded at construction, because fillSummary() moves them.
constexpr const char* RECORDED[] = {"finalPercentageScoreLabel", "bonusPointsLabel", "finalScoreLabel", "bonusLabel",
                                    "lowerRows"};

// Does nothing when the item is missing or is not a text box, so callers can pass a lookup result
// straight in.
void setText(const std::shared_ptr<platform::DisplayItem>& item, const std::string& text)
{
    if (auto field = std::dynamic_pointer_cast<platform::TextBox>(item))
        field->setText(text);
}

} // namespace

// The book must not be null, as it is used unchecked from here on. The content and the summary may
// be missing.
GradebookDetails::GradebookDetails(std::shared_ptr<platform::Container> book) : _book(std::move(book))
{
    _content = _book->childAs<platform::Container>("lessonsMC");
    _summary = _content ? _content->childAs<platform::Container>("summaryMC") : nullptr;
    if (auto reset = summaryPart("resetBonusRound"))
        _resetListener.listen(*reset, platform::InputEvents::CLICK,
            [this](platform::Event&) {
                // Looked up again at click time: the button counts only while fillSummary() has
                // left it visible.
                if (auto button = summaryPart("resetBonusRound"); !button || !button->visible())
                    return;
                platform::Event e(RESET_BONUS_ROUND, true);
                _book->dispatchEvent(e);
            });
    // Must run before the first populate(), while the parts still stand where the design put them.
    for (const char* name : RECORDED)
        if (auto part = summaryPart(name))
            _designY[name] = part->y();
}

GradebookDetails::~GradebookDetails() { dispose(); }

std::shared_ptr<platform::DisplayItem> GradebookDetails::summaryPart(const char* name) const
{
    return _summary ? _summary->childByName(name) : nullptr;
}

GradebookDetails::RowTexts GradebookDetails::rowTexts(const ProblemData& problem)
{
    return {problem.getLabel(), problem.field_problems, GradeRules::convertHintLabel(problem.field_hints),
            problem.usedSecondChance(), GradeRules::convertSolutionLabel(problem.field_solutions)};
}

std::string GradebookDetails::rawScore(int correct, int total)
{
    return std::to_string(correct) + " / " + std::to_string(total);
}

void GradebookDetails::clearRows()
{
    // The listeners hold indexes into _problems, so they go before the rows and before that list
    // is refilled.
    _rowListeners.clear();
    for (auto& row : _rows)
        if (row->parent())
            row->parent()->removeChild(row.get());
    _rows.clear();
}

void GradebookDetails::populate(std::shared_ptr<LessonGrade> lesson, bool readOnly)
{
    clearRows();
    _lesson = std::move(lesson);
    _readOnly = readOnly;
    _problems.clear();
    // A null lesson leaves the view without rows, with the old summary and name still in place.
    if (!_lesson || !_content)
        return;
    fillSummary(readOnly);
    if (auto list = _lesson->getProblemDataCollection(true))
        for (const auto& problem : list->getAndBuildProblemDataList(false))
            if (problem && problem->isValid())
                _problems.push_back(problem);
    for (size_t i = 0; i < _problems.size(); ++i) {
        const auto& problem = _problems[i];
        const RowTexts t = rowTexts(*problem);
        // The last argument tells the row whether the problem was attempted; readOnly is passed
        // beside it.
        auto row = std::make_shared<LessonLog>(static_cast<int>(i), t.label, t.mark, t.hint, t.chance, t.solution,
                                               readOnly, problem->field_problems != ProblemData::PROB_NOT_ATTEMPTED);
        row->positionLog(static_cast<int>(i));
        _rowListeners.listen(*row, EDIT_PROBLEM,
            [this, index = static_cast<int>(i)](platform::Event&) {
                // The index is captured by value and stays right until the next populate(), which
                // clears these listeners.
                _selectedIndex = index;
                _selectedData = _problems[static_cast<size_t>(index)];
            });
        _content->addChild(row);
        _rows.push_back(row);
    }
    // The lesson info's label comes first, then the configuration's, then an empty text.
    const std::string label = _lesson->getLessonInfo() ? _lesson->getLessonInfo()->label
                              : _lesson->lessonConfig ? _lesson->lessonConfig->lessonLabel
                                                      : std::string();
    setName(label + " Details");
    // One step below the rows: with 10 rows the summary stands at 11 * 64.5 = 709.5.
    if (_summary)
        _summary->setY((static_cast<double>(_rows.size()) + 1) * SUMMARY_STEP);
    if (auto key = _book->childAs<platform::Clip>("detailsKeyMC"))
        key->gotoAndStop(readOnly ? 2 : 1);
    // Created on the first populate() and again after hide(), which drops it. While it exists,
    // only its content is refreshed.
    if (!_scroller) {
        auto border = _book->childByName("detailsBorder");
        Json settings = {{"masked", true},
                         {"direction", "vertical"},
                         {"width", border ? border->width() : 0},
                         {"height", border ? border->height() : 0},
                         {"vScrollOffset", {{"x", 54}, {"y", -100}}},
                         {"zoomable", false},
                         {"gap", 0},
                         {"dragFPS", 24},
                         {"autoStart", false},
                         {"weakHitCheck", true},
                         {"innerVScroll", false}};
        _scroller = std::make_shared<Scroller>(settings);
        if (border)
            _scroller->moveTo(border->x(), border->y());
        _scroller->setShift(66);
        _book->addChild(_scroller);
        if (border) {
            // Added after the scroller so the frame lies on top; with the mouse disabled it leaves
            // taps to the rows.
            _book->addChild(border);
            border->setMouseEnabled(false);
        }
        _content->moveTo(0, 0);
        _scroller->setContent(_content);
        _scroller->moveScrollBar("vertical", {0, -10});
        _scroller->enable(true);
        _scroller->setVisible(true);
    } else {
        _scroller->updateContent();
    }
}

void GradebookDetails::fillSummary(bool readOnly)
{
    const auto& g = _lesson->gradeData;
    // Without a grade the summary keeps its earlier texts.
    if (!g)
        return;
    setText(summaryPart("summaryDate"), GradeRules::getLastWorkDate(*g, ""));
    setText(summaryPart("rawLabel"), rawScore(g->probscorrect, g->probstotal));
    // The percentage is of the problems done, while the raw score above is out of the lesson's
    // total: 18 correct, 20 done and 30 in all read "18 / 30" and "90%".
    setText(summaryPart("percentLabel"),
            std::to_string(GradeRules::getTotalAverage(g->probscorrect, g->probsdone, 0)) + "%");
    // Needs a course with bonus points and a lesson whose own configuration has a bonus.
    const bool bonus =
        GradeRules::isBonusAvailableInProduct() && _lesson->lessonConfig && _lesson->lessonConfig->thenbonus > 0;
    auto reset = summaryPart("resetBonusRound");
    auto withoutBonus = summaryPart("percentageScoreWithoutBonusLabel");
    if (bonus) {
        setText(summaryPart("bonusLabel"), "+" + std::to_string(g->bonuspoints));
        setText(summaryPart("finalScoreLabel"),
                std::to_string(GradeRules::getTotalAverage(g->probscorrect, g->probsdone, g->bonuspoints)) + "%");
        // Puts back the heights and visibility that an earlier lesson without a bonus may have
        // changed.
        for (const char* name : RECORDED)
            if (auto part = summaryPart(name)) {
                part->setY(_designY[name]);
                part->setVisible(true);
            }
        if (withoutBonus)
            withoutBonus->setVisible(true);
        // Offered only to someone who may edit, and only when there are points to take away.
        if (reset)
            reset->setVisible(!readOnly && g->bonuspoints > 0);
        return;
    }
    // Without a bonus there is one percentage, so its label moves to the place of the "without
    // bonus" label, hidden below.
    if (auto final = summaryPart("finalPercentageScoreLabel"))
        final->setY(withoutBonus ? withoutBonus->y() : final->y());
    for (const char* name : {"bonusPointsLabel", "finalScoreLabel", "bonusLabel", "lowerRows"})
        if (auto part = summaryPart(name)) {
            // Counted from the recorded height, not the current one, so repeated calls do not push
            // the part further up.
            part->setY(_designY[name] - 100);
            part->setVisible(false);
        }
    if (withoutBonus)
        withoutBonus->setVisible(false);
    if (reset)
        reset->setVisible(false);
}

void GradebookDetails::resetBonusRoundSuccess()
{
    if (!_lesson || !_lesson->gradeData)
        return;
    const auto& g = _lesson->gradeData;
    // Changes the lesson's own grade data, so whoever shares that lesson sees the zero too.
    g->bonuspoints = 0;
    setText(summaryPart("bonusLabel"), "+0");
    // The final score falls back to the plain percentage: 18 correct and 2 bonus of 20 done drop
    // from 100% to 90%.
    setText(summaryPart("finalScoreLabel"),
            std::to_string(GradeRules::getTotalAverage(g->probscorrect, g->probsdone, 0)) + "%");
    if (auto reset = summaryPart("resetBonusRound"))
        reset->setVisible(false);
}

void GradebookDetails::show() { _book->setVisible(true); }

void GradebookDetails::hide()
{
    _book->setVisible(false);
    if (_scroller) {
        // The content goes back into the book for the next pane.
        _scroller->dispose();
        if (_scroller->parent())
            _scroller->parent()->removeChild(_scroller.get());
        // Put back only if disposing the scroller left the content without a parent; index 0
        // places it behind the book's other children.
        if (_content && !_content->parent())
            _book->addChildAt(_content, 0);
        // The null pointer is what makes the next populate() build a new pane.
        _scroller.reset();
    }
}

bool GradebookDetails::isActive() const { return _book && _book->visible(); }

void GradebookDetails::block(bool flag)
{
    if (_scroller)
        _scroller->enable(!flag);
}

void GradebookDetails::setName(const std::string& text)
{
    setText(_book->childByName("nameField"), text);
}

void GradebookDetails::dispose()
{
    // Can run more than once, as hide() may already have dropped the scroller and the destructor
    // calls it again.
    clearRows();
    _resetListener.clear();
    if (_scroller)
        _scroller->dispose();
    _scroller.reset();
}

} // namespace qv
