/*
 * Keeps at most one proof open and connects it to the view and the lesson. A special-content event
 * opens it, its confirm request submits the answer to the lesson, and the event sent once that
 * answer is processed comes back to make the proof grade itself. Navigation events or the proof's
 * own exit close it. The pointer, answerConfirmed and the global active flag describe one state,
 * so the closing paths reset them together.
 */
#include "problemtypes/proof/CustomContent.h"

#include "constants/QVEvents.h"
#include "platform/events/EventDispatcher.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/proof/IProofLesson.h"
#include "problemtypes/proof/Proof.h"
#include "problemtypes/proof/ProofNavi.h"

namespace qv {

namespace {

std::string name(std::string_view event)
{
    return std::string(event);
}

} // namespace

CustomContent::CustomContent(std::shared_ptr<platform::EventDispatcher> view, std::shared_ptr<IProofLesson> lesson)
    : _view(std::move(view))
    , _lesson(std::move(lesson))
{
    // Without a view nothing is subscribed, so open() and end() never run and can use _view
    // unchecked.
    if (!_view)
        return;
    _listeners.listen(*_view, name(QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT), [this](platform::Event&) { open(); });
    // These may arrive with no proof open; end() then sends nothing and merely resets the flags.
    for (auto event : {QVEvents::EVENT_VIEW_PROBNAV_REGULAR_CONTENT, QVEvents::EVENT_VIEW_PROBNAV_STARTED,
             QVEvents::EVENT_VIEW_PROBNAV_2PAGE_NEXT, QVEvents::EVENT_VIEW_PROBNAV_2PAGE_PREV})
        _listeners.listen(*_view, name(event), [this](platform::Event&) { end(); });
    _listeners.listen(*_view, name(QVEvents::EVENT_VIEW_LESSON_LOAD_PS_AUDIO), [this](platform::Event&) {
        if (currentInteractive && _lesson && !_lesson->isPausedOnLoad())
            _lesson->initialPlayProblemSound();
    });
    _listeners.listen(*_view, name(QVEvents::EVENT_VIEW_LESSON_DISPOSE), [this](platform::Event&) { lessonDisposed(); });
    _listeners.listen(*_view, name(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED),
        [this](platform::Event&) {
            if (!currentInteractive)
                return;
            // Set before grading, so an end() reached during the call already sees it. The local
            // copy keeps the proof alive if that happens.
            answerConfirmed = true;
            auto keep = currentInteractive;
            keep->confirmProofAnswers();
        });
}

CustomContent::~CustomContent()
{
    detach();
}

void CustomContent::open()
{
    auto problem = PSUtility::getProblemData();
    // A repeated request while a proof is open is ignored, so the student's work there is not
    // replaced.
    if (currentInteractive || !_lesson || !problem || problem->problemType != "MIX_PROOF")
        return;
    currentInteractive = std::make_shared<Proof>(*_lesson);
    // The proof's listeners have their own scope, so detach() can drop them while those on the
    // view stay.
    _interactiveListeners.listen(*currentInteractive, ProofNavi::EXIT, [this](platform::Event&) { end(); });
    _interactiveListeners.listen(*currentInteractive, ProofNavi::HINT, [this](platform::Event&) {
        _view->dispatch(name(QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK));
    });
    _interactiveListeners.listen(*currentInteractive, ProofNavi::CONFIRM, [this](platform::Event&) {
        // Submitting can lead to events that close the proof, hence the extra reference held until
        // the call returns.
        auto keep = currentInteractive;
        _lesson->customAnswerSubmit(keep->calcScore(), keep->serializeUserAnswer(), keep->isForceCompleted());
    });
    PSUtility::isCustomContentActive() = true;
}

void CustomContent::detach()
{
    if (!currentInteractive)
        return;
    // Emptying the member first makes isOpen() false and lets a nested detach() return at once,
    // while the local keeps the proof alive through stop().
    auto interactive = std::move(currentInteractive);
    _interactiveListeners.clear();
    interactive->stop();
}

void CustomContent::end()
{
    // Read before detach() empties the pointer. The confirmed event goes out after the proof is
    // gone, and only if its answer was recorded.
    bool wasOpen = currentInteractive != nullptr;
    detach();
    if (wasOpen && answerConfirmed)
        _view->dispatch(name(QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_CONFIRMED));
    answerConfirmed = false;
    PSUtility::isCustomContentActive() = false;
}

// Closes like end() but sends no confirmed event, since the lesson itself is going away.
void CustomContent::lessonDisposed()
{
    detach();
    answerConfirmed = false;
    PSUtility::isCustomContentActive() = false;
}

} // namespace qv
