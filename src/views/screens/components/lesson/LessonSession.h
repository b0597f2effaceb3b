#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lectures/LectureUtility.h"
#include "problemtypes/PSUtility.h"
#include "utils/PSPuzzle.h"
#include "utils/Seam.h"
#include "views/screens/components/lesson/ILessonContentPaths.h"
#include "views/screens/components/lesson/ILessonScreenHost.h"

namespace qv {

class ILessonScreen;
class IScreenHost;
class IWallpaperNotecard;
class MenuController;
class Notepad;
class ProblemNavi;
class WPController;
struct ScreenServices;

// Everything one lesson keeps while it runs: the problem navigator, the
// answer card's controller, the picture puzzle, the current problem and its
// input boxes, and the way to the notecard. The lesson screen makes one when
// it is made and drops it with itself, so the next lesson starts from
// nothing left by this one. services: the lesson screen's (ScreenServices.h);
// its view manager serves the card, its performance turns it, and the
// navigator hands the set on to its problem types. askResponseAudio: how the screen asks for the response audio of a
// lecture question answered (none: nobody is asked).
class LessonSession {
public:
    // Where the lesson's stored content lies; the lesson's module fills it.
    static inline Seam<ILessonContentPaths> paths{"LessonSession.paths"};
    // The view manager of the moment, for the lesson's registrations; the
    // views' module fills it.
    static inline Seam<ILessonScreenHost> screenHost{"LessonSession.screenHost"};

    explicit LessonSession(const std::shared_ptr<ScreenServices>& services = nullptr,
                           std::function<void()> askResponseAudio = nullptr);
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
    // points the session at it once built, with its view manager's
    // wallpaper controller (none: nothing dyes it), which dyes it from then
    // on until the screen is taken off (leaveWallpaper).
    Notepad* notecard() const { return _notecard; }
    void setNotecard(Notepad* card, WPController* wallpapers = nullptr);
    void leaveWallpaper();
    // Ends the faux inputs of the current problem and lecture question (the
    // lesson screen's end).
    void endInputs();

    // The kept lesson screen of the view manager, else its active screen
    // when that is a lesson screen; or none.
    static ILessonScreen* screenOf(const IScreenHost* view);
    // The session of that screen, or none.
    static LessonSession* of(const IScreenHost* view);
    // Its navigator, or none.
    static std::shared_ptr<ProblemNavi> navigatorOf(const IScreenHost* view);
    // Its answer card, or none.
    static MenuController* cardOf(const IScreenHost* view);
    // The view manager of the moment (screenHost), or none.
    static IScreenHost* host();
    // Points the keyboard icon at the lesson (its problem or its lecture
    // question); the session that wrote it last takes it back when it ends.
    void claimKeyboard(std::string_view source);
    // The same for the session of the view manager's lesson screen; with no
    // session the source is only written.
    static void claimKeyboardFor(const IScreenHost* view, std::string_view source);

private:
    // Declared first: the navigator's clean-up still reads the problem and
    // lecture question states.
    PSUtility::State _problemState;
    LectureUtility::State _lectureState;
    PSPuzzle _puzzle;
    std::shared_ptr<ProblemNavi> _navigator;
    std::shared_ptr<MenuController> _card;
    Notepad* _notecard = nullptr;
    // What the wallpaper controller holds weakly to dye the card.
    std::shared_ptr<IWallpaperNotecard> _dyedCard;
    std::string _keyboardClaim;
    // The keyboard belongs to the application; this only says which lesson
    // pointed it last.
    static inline const LessonSession* s_keyboardHolder = nullptr;
};

} // namespace qv
