#pragma once

#include <memory>

#include "problemtypes/PSUtility.h"
#include "utils/PSPuzzle.h"

namespace qv {

class Notepad;
class ProblemNavi;
class QVView;

// Everything one lesson keeps while it runs: the problem navigator, the
// picture puzzle, the current problem and its input boxes, and the way to
// the notecard. The lesson screen makes one when it is made and drops it
// with itself, so the next lesson starts from nothing left by this one.
class LessonSession {
public:
    LessonSession();
    ~LessonSession();
    LessonSession(const LessonSession&) = delete;
    LessonSession& operator=(const LessonSession&) = delete;

    const std::shared_ptr<ProblemNavi>& navigator() const { return _navigator; }
    PSPuzzle& puzzle() { return _puzzle; }
    PSUtility::State& problemState() { return _problemState; }

    // The card is drawn by the lesson chrome, which owns it; the screen
    // points the session at it once built.
    Notepad* notecard() const { return _notecard; }
    void setNotecard(Notepad* card) { _notecard = card; }

    // The session of the lesson screen the view manager keeps, or none.
    static LessonSession* of(const QVView* view);
    // Its navigator, or none.
    static std::shared_ptr<ProblemNavi> navigatorOf(const QVView* view);

private:
    // Declared first: the navigator's clean-up still reads the problem state.
    PSUtility::State _problemState;
    PSPuzzle _puzzle;
    std::shared_ptr<ProblemNavi> _navigator;
    Notepad* _notecard = nullptr;
};

} // namespace qv
