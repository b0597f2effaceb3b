#pragma once

#include <memory>
#include <string>

namespace qv::platform {
class Container;
}

namespace qv {

class PopupManager;

// What the proof hook needs of the lesson screen, its problem navigator, its
// problem-set player and the logged-in student. The lesson screen provides
// it when the hook is built.
class IProofLesson {
public:
    virtual ~IProofLesson() = default;

    // "L79_" in lesson 79, "Q3_" in test 3.
    virtual std::string lessonSpecificPrefix() = 0;
    // The problem number, or the practice letter.
    virtual std::string frameLabel() = 0;
    // The current problem's stored answer, "" for none.
    virtual std::string storedAnswer() = 0;
    virtual bool isProblemComplete() = 0;
    virtual bool problemHasSecondChance() = 0;
    // The student's preferences.
    virtual bool secondChanceAssignment() = 0;
    virtual bool hintsAssignment() = 0;
    // The problem-set player.
    virtual bool hasHint() = 0;
    virtual bool isPausedOnLoad() = 0;
    virtual void initialPlayProblemSound() = 0;
    // Where the proof panel is laid over the lesson screen.
    virtual std::shared_ptr<platform::Container> overlapContainer() = 0;
    // The popup manager the proof's alerts go up on.
    virtual std::shared_ptr<PopupManager> popups() = 0;
    // The navigator records the answer (finished: without a second chance)
    // and then sends EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED.
    virtual void customAnswerSubmit(int score, const std::string& answer, bool finished) = 0;
};

} // namespace qv
