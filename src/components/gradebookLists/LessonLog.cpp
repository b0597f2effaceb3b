/*
 * Shows one problem's result in a row clip: its label, a mark, three text columns and an edit
 * button. The constructor creates the clip, attaches the click listener once and hands over to
 * setData(), which also sets the row's place and shade. The edit event carries no index, so a
 * receiver reads problemIndex() from the row that sent it.
 */
#include "components/gradebookLists/LessonLog.h"

#include <cmath>
#include <stdexcept>

#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

namespace qv {

namespace {
constexpr const char* EDIT_PROBLEM = "GradebookDetails.EDIT_PROBLEM";
}

LessonLog::LessonLog(int index, const std::string& label, const std::string& mark, const std::string& hint,
                     const std::string& chance, const std::string& solution, bool readOnly, bool attempted)
{
    std::string error;
    _design = platform::ClassLibrary::instance().createAs<platform::Clip>(DESIGN_CLASS, &error);
    // Without a clip no row comes into being, so the other methods use _design unchecked.
    if (!_design)
        throw std::logic_error(std::string("gradebook: no design clip ") + DESIGN_CLASS + ": " + error);
    setName("lessonLog");
    addChild(_design);
    if (auto edit = editButton())
        _listeners.listen(*edit, platform::InputEvents::CLICK,
            [this](platform::Event&) {
                // The button is looked up again at click time, because setData() may have hidden
                // it since the listener was attached.
                if (auto button = editButton(); !button || !button->visible())
                    return;
                platform::Event e(EDIT_PROBLEM, true);
                dispatchEvent(e);
            });
    setData(index, label, mark, hint, chance, solution, readOnly, attempted);
}

std::shared_ptr<platform::DisplayItem> LessonLog::editButton() const { return _design->childByName("editBtn"); }

void LessonLog::text(const char* child, const std::string& value)
{
    if (auto field = _design->childAs<platform::TextBox>(child))
        field->setText(value);
}

void LessonLog::setData(int index, const std::string& label, const std::string& mark, const std::string& hint,
                        const std::string& chance, const std::string& solution, bool readOnly, bool attempted)
{
    positionLog(index);
    text("problemName", label);
    if (auto edit = editButton()) {
        // Editing needs both a writable gradebook and an attempted problem; otherwise the button
        // is hidden and deaf to the mouse.
        edit->setVisible(!readOnly && attempted);
        edit->setMouseEnabled(!readOnly && attempted);
    }
    if (auto marker = _design->childAs<platform::Clip>("correctMarker")) {
        // The mark picks the marker's frame: "C" 2, "X" 3, "-" 1, and anything else, empty text
        // included, 4.
        if (mark == "C")
            marker->gotoAndStop(2);
        else if (mark == "X")
            marker->gotoAndStop(3);
        else if (mark == "-")
            marker->gotoAndStop(1);
        else
            marker->gotoAndStop(4);
    }
    text("hintLabel", hint);
    text("chanceLabel", chance);
    text("solutionLabel", solution);
    _index = index;
}

void LessonLog::positionLog(int index)
{
    // Rounding down keeps the offset whole: index 3 gives 96.9 and so 96. Even indexes show frame
    // 1, odd ones frame 2.
    setY(y() + std::floor(ROW_STEP * index));
    _design->gotoAndStop(index % 2 == 0 ? 1 : 2);
}

} // namespace qv
