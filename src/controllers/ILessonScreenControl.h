#pragma once

#include <memory>
#include <string>

namespace qv {

class Scratchpad;

// What the controller asks of the lesson screen's road (the lesson screen,
// its problem navigator and the answer card's menu); the lesson code fills
// the seam. The scratchpad's calls have neutral defaults, so a lesson road
// without a scratchpad need not answer them.
class ILessonScreenControl {
public:
    virtual ~ILessonScreenControl() = default;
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
};

} // namespace qv
