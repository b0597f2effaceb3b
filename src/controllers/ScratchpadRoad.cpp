/*
 * Answers the scratchpad control's Host calls by passing them on to the rest of the controller.
 * Questions and orders about the lesson go to the lesson screen's control, found through the
 * shared links at the time of the call. The loading animation goes to the view manager, the exit
 * calls to the controller. No scratchpad state is copied here: the open layer is fetched again
 * whenever it is needed.
 */
#include "controllers/ScratchpadRoad.h"

#include "constants/QVEvents.h"
#include "controllers/ILessonScreenControl.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "views/QVView.h"
#include "views/screens/components/scratchpad/Scratchpad.h"

namespace qv {

// _control is declared last and so built last: _roads and _controller, which its Host calls read,
// are already set by then.
ScratchpadRoad::ScratchpadRoad(RoadContext& roads) : _roads(roads), _controller(roads.steps()), _control(*this) {}

// Either kind of change is enough: changed settings with untouched strokes still count. With no
// open scratchpad the answer is false.
bool ScratchpadRoad::hasUnsavedChanges() const
{
    auto pad = scratchpad();
    return pad && (pad->prefsHaveChanged() || pad->drawingHasChanged());
}

// The link is read anew at each call, so callers see a lesson screen that has come or gone since.
// The result may be null, and each caller has to choose its own answer for that case.
ILessonScreenControl* ScratchpadRoad::lesson(std::string_view call) const
{
    ILessonScreenControl* road = _roads.links().lessonScreen;
    if (!road)
        RoadContext::unanswered("lessonScreen", call);
    return road;
}

std::shared_ptr<Scratchpad> ScratchpadRoad::scratchpad() const
{
    // Asked before most steps: no lesson screen simply means no scratchpad.
    auto* road = _roads.links().lessonScreen;
    return road ? road->scratchpad() : nullptr;
}

QVView* ScratchpadRoad::view() const { return _controller.view(); }

QVModel* ScratchpadRoad::model() const { return _controller.model(); }

// Without a lesson screen the identifier is empty, so an empty result can mean that no problem is
// there to ask about.
std::string ScratchpadRoad::currentProblemLti() const
{
    auto* road = lesson("currentProblemLti");
    return road ? road->currentProblemLti() : std::string();
}

bool ScratchpadRoad::isProblemComplete() const
{
    auto* road = lesson("isProblemComplete");
    return road && road->isProblemComplete();
}

bool ScratchpadRoad::isTwoFrameQuestion() const
{
    auto* road = lesson("isTwoFrameQuestion");
    return road && road->isTwoFrameQuestion();
}

bool ScratchpadRoad::isTwoFrameStartPage() const
{
    auto* road = lesson("isTwoFrameStartPage");
    return road && road->isTwoFrameStartPage();
}

void ScratchpadRoad::showTwoPageAssets(bool show)
{
    if (auto* road = lesson("showTwoPageAssets"))
        road->showTwoPageAssets(show);
}

void ScratchpadRoad::twoPageNextClick()
{
    if (auto* road = lesson("twoPageNextClick"))
        road->twoPageNextClick();
}

void ScratchpadRoad::hideInLessonProblem()
{
    if (auto* road = lesson("hideInLessonProblem"))
        road->hideInLessonProblem();
}

void ScratchpadRoad::restoreInLessonProblem()
{
    if (auto* road = lesson("restoreInLessonProblem"))
        road->restoreInLessonProblem();
}

void ScratchpadRoad::processShowScratchpad()
{
    if (auto* road = lesson("processShowScratchpad"))
        road->processShowScratchpad();
}

void ScratchpadRoad::removeScratchpad(bool rebuild)
{
    if (auto* road = lesson("removeScratchpad"))
        road->removeScratchpad(rebuild);
}

void ScratchpadRoad::processRemoveScratchpad()
{
    if (auto* road = lesson("processRemoveScratchpad"))
        road->processRemoveScratchpad();
}

// Unlike the other yes-or-no questions to the lesson, this one is true when there is no lesson
// screen, the same answer as Host's default.
bool ScratchpadRoad::isMenuView() const
{
    auto* road = lesson("isMenuView");
    return !road || road->isMenuView();
}

void ScratchpadRoad::startFromScratchpad(Scratchpad& pad)
{
    if (auto* road = lesson("startFromScratchpad"))
        road->startFromScratchpad(pad);
}

void ScratchpadRoad::removeUI(bool keepAnswer)
{
    if (auto* road = lesson("removeUI"))
        road->removeUI(keepAnswer);
}

void ScratchpadRoad::removeScratchpadAnswer()
{
    if (auto* road = lesson("removeScratchpadAnswer"))
        road->removeScratchpadAnswer();
}

void ScratchpadRoad::setWorkingAnswer()
{
    if (auto* road = lesson("setWorkingAnswer"))
        road->setWorkingAnswer();
}

void ScratchpadRoad::removeSmallKeypad()
{
    if (auto* road = lesson("removeSmallKeypad"))
        road->removeSmallKeypad();
}

// Needs no lesson screen, only a view; without a view the call does nothing.
void ScratchpadRoad::addLoadingAnimation()
{
    if (auto* v = _controller.view())
        RoadAlerts(v).loading(true);
}

void ScratchpadRoad::removeLoadingAnimation()
{
    if (auto* v = _controller.view())
        RoadAlerts(v).loading(false);
}

// A limit of 0 means no exit is waiting; 1 or more means one is.
bool ScratchpadRoad::exitWaiting() const { return _controller.exitMessageLimit() > 0; }

void ScratchpadRoad::continueExit() { _controller.continueExit(); }

} // namespace qv
