#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lectures/LectureUtility.h"
#include "problemtypes/PSUtility.h"
#include "utils/PSPuzzle.h"

namespace qv {

class MenuController;
class Notepad;
class ProblemNavi;
class QVView;
struct ScreenServices;

// Everything one lesson keeps while it runs: the problem navigator, the
// answer card's controller, the picture puzzle, the current problem and its
// input boxes, and the way to the notecard. The lesson screen makes one when
// it is made and drops it with itself, so the next lesson starts from
// nothing left by this one. services: the lesson screen's (ScreenServices.h);
// its view manager serves the card, its performance turns it, and the
// navigator hands the set on to its problem types.
class LessonSession {
public:
    explicit LessonSession(const std::shared_ptr<ScreenServices>& services = nullptr);
    ~LessonSession();
    LessonSession(const LessonSession&) = delete;
    LessonSession& operator=(const LessonSession&) = delete;

    const std::shared_ptr<ProblemNavi>& navigator() const { return _navigator; }
    // Which side of the answer card shows and in which state; the view
    // manager relays its events while the session lives.
    MenuController& card() const { return *_card; }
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
    // Its answer card, or none.
    static MenuController* cardOf(const QVView* view);
    // Points the keyboard icon at the lesson (its problem or its lecture
    // question); the session that wrote it last takes it back when it ends.
    void claimKeyboard(std::string_view source);
    // The same for the session of the view manager's lesson screen; with no
    // session the source is only written.
    static void claimKeyboardFor(const QVView* view, std::string_view source);

private:
    // Declared first: the navigator's clean-up still reads the problem and
    // lecture question states.
    PSUtility::State _problemState;
    LectureUtility::State _lectureState;
    PSPuzzle _puzzle;
    std::shared_ptr<ProblemNavi> _navigator;
    std::shared_ptr<MenuController> _card;
    Notepad* _notecard = nullptr;
    std::string _keyboardClaim;
    // The keyboard belongs to the application; this only says which lesson
    // pointed it last.
    static inline const LessonSession* s_keyboardHolder = nullptr;
};

} // namespace qv
