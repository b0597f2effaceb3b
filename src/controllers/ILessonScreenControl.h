#pragma once

#include <functional>

namespace qv {

// What the failure and exit handling asks of the lesson screen's road; the
// lesson code fills the seam.
class ILessonScreenControl {
public:
    virtual ~ILessonScreenControl() = default;
    // The sound of the lesson screen's current player stops.
    virtual void stopCurrentSound() = 0;
    // The problem navigator's problem type is the proof type.
    virtual bool currentProblemIsProof() = 0;
    // The student's current answer goes into the open dialog under its text.
    virtual void setPopupAnswer() = 0;
    // Saves the scratchpad when it has unsaved changes and answers true; done
    // runs once a saved drawing has been sent (never for settings alone).
    virtual bool saveScratchpadBeforeExit(std::function<void()> done) = 0;

    // ---- The lesson's start (the lesson book's road)
    // The problem navigator reads its list again from the active lesson grade.
    virtual void refreshProblemList() {}
    // Pops a lesson screen that is active, then pushes a new one; false when
    // there is no lesson screen to push.
    virtual bool startLessonView() { return false; }
};

} // namespace qv
