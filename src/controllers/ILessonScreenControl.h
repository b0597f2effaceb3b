#pragma once

#include <functional>
#include <memory>
#include <string>

#include "views/screens/components/lesson/IAnswerCardScreen.h"

namespace qv {

class Scratchpad;

// What the controller asks of the lesson screen's road (the lesson screen,
// its problem navigator and the answer card's menu); the lesson start road's
// control answers, through its link. The scratchpad's calls have neutral
// defaults, so a lesson road without a scratchpad need not answer them.
class ILessonScreenControl : public IAnswerCardScreen {
public:
    ~ILessonScreenControl() override = default;
    // The sound of the lesson screen's current player stops.
    virtual void stopCurrentSound() = 0;
    // The problem navigator's problem type is the proof type.
    virtual bool currentProblemIsProof() = 0;
    // The student's current answer goes into the open dialog under its text.
    virtual void setPopupAnswer() = 0;

    // ---- The scratchpad over the lesson
    // The open scratchpad, or none.
    virtual std::shared_ptr<Scratchpad> scratchpad() { return nullptr; }
    virtual std::string currentProblemLti() { return {}; }
    virtual bool isProblemComplete() { return false; }
    virtual bool isTwoFrameQuestion() { return false; }
    virtual bool isTwoFrameStartPage() { return false; }
    virtual void showTwoPageAssets(bool) {}
    virtual void twoPageNextClick() {}
    virtual void hideInLessonProblem() {}
    virtual void restoreInLessonProblem() {}
    // Makes a new scratchpad and adds it over the lesson.
    virtual void processShowScratchpad() {}
    // Asked to remove the scratchpad; answers with "EVENT_VIEW_LESSON_HIDE_SCRATCHPAD" at once.
    virtual void removeScratchpad(bool /*rebuild*/) {}
    // Unloads and removes the layer.
    virtual void processRemoveScratchpad() {}
    // The answer card shows its menu side.
    virtual bool isMenuView() { return true; }
    virtual void startFromScratchpad(Scratchpad&) {}
    virtual void removeUI(bool) {}
    virtual void removeScratchpadAnswer() {}
    virtual void setWorkingAnswer() {}
    virtual void removeSmallKeypad() {}

    // ---- The lesson's start (the lesson book's road)
    // The problem navigator reads its list again from the active lesson grade.
    virtual void refreshProblemList() {}
    // Pops a lesson screen that is active, then pushes a new one; false when
    // there is no lesson screen to push.
    virtual bool startLessonView() { return false; }

    // ---- The answer card: IAnswerCardScreen's calls.

    // ---- The answer road
    // Before an answer is saved: the player's sound stops, its page buttons
    // and the keypad go, and the problem takes no further submission.
    virtual void prepareForSubmit() {}
    // The answer is kept: the navigator records the result in its list.
    virtual void processSubmitAnswer() {}
    // After a failed save: the input comes back with the answer in it and
    // the problem takes a submission again.
    virtual void restoreProblem() {}
};

} // namespace qv
