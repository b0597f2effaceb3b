#include "views/screens/components/lesson/LessonSession.h"

#include "utils/SoftKeyboardSource.h"
#include "views/base/IScreenHost.h"
#include "views/base/QVScreenView.h"
#include "views/base/ScreenServices.h"
#include "views/screens/components/lesson/ILessonScreen.h"
#include "views/screens/components/lesson/MenuController.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "wallpaper/IWallpaperNotecard.h"
#include "wallpaper/WPController.h"

namespace qv {

namespace {

// The session's notecard as the wallpaper controller dyes it.
class SessionNotecard : public IWallpaperNotecard {
public:
    explicit SessionNotecard(Notepad& card) : _card(card) {}
    void dyeNotecard(uint32_t rgb) override { _card.dyeNotecard(rgb); }

private:
    Notepad& _card;
};

} // namespace

LessonSession::LessonSession(const std::shared_ptr<ScreenServices>& services, std::function<void()> askResponseAudio)
{
    // Bound before the navigator is made: what it sets up lands here.
    PSUtility::bind(&_problemState);
    _lectureState.askResponseAudio = std::move(askResponseAudio);
    LectureUtility::bind(&_lectureState);
    _navigator = std::make_shared<ProblemNavi>(services);
    _card = std::make_shared<MenuController>(services, ScreenServices::orNone(services).performance);
    // The card speaks to the controller from its first turn on.
    if (auto* view = ScreenServices::orNone(services).view)
        view->setLessonViewMenuController(_card);
    // The lesson chosen before the screen opens is the one it shows: its
    // problem list is there from the start.
    if (auto* model = ProblemNavi::model.peek(); model && model->activeLessonGrade())
        _navigator->refreshData();
}

LessonSession::~LessonSession()
{
    _dyedCard.reset();
    _card.reset();
    _navigator.reset();
    PSUtility::unbind(&_problemState);
    LectureUtility::unbind(&_lectureState);
    // The keyboard icon no longer opens this lesson's keypad; a source
    // another screen or lesson has written since stays.
    if (s_keyboardHolder == this) {
        if (SoftKeyboardSource::source == _keyboardClaim)
            SoftKeyboardSource::clear();
        s_keyboardHolder = nullptr;
    }
}

void LessonSession::setNotecard(Notepad* card, WPController* wallpapers)
{
    _notecard = card;
    _dyedCard = card ? std::make_shared<SessionNotecard>(*card) : nullptr;
    if (wallpapers)
        wallpapers->dyeNotecardOf(_dyedCard);
}

void LessonSession::leaveWallpaper() { _dyedCard.reset(); }

void LessonSession::endInputs()
{
    LectureUtility::dispose();
    PSUtility::dispose();
}

ILessonScreen* LessonSession::screenOf(const IScreenHost* view)
{
    if (!view)
        return nullptr;
    // The kept screen; while a new one is still being set up it is not kept
    // yet, but it is the active screen.
    auto screen = std::dynamic_pointer_cast<ILessonScreen>(view->getGlobalLessonView());
    if (!screen)
        screen = view->activeViewAs<ILessonScreen>();
    return screen.get();
}

LessonSession* LessonSession::of(const IScreenHost* view)
{
    auto* screen = screenOf(view);
    return screen ? &screen->session() : nullptr;
}

std::shared_ptr<ProblemNavi> LessonSession::navigatorOf(const IScreenHost* view)
{
    auto* session = of(view);
    return session ? session->navigator() : nullptr;
}

MenuController* LessonSession::cardOf(const IScreenHost* view)
{
    auto* session = of(view);
    return session ? &session->card() : nullptr;
}

IScreenHost* LessonSession::host()
{
    auto* source = screenHost.peek();
    return source ? source->host() : nullptr;
}

void LessonSession::claimKeyboard(std::string_view source)
{
    SoftKeyboardSource::source = std::string(source);
    _keyboardClaim = SoftKeyboardSource::source;
    s_keyboardHolder = this;
}

void LessonSession::claimKeyboardFor(const IScreenHost* view, std::string_view source)
{
    if (auto* session = of(view))
        session->claimKeyboard(source);
    else
        SoftKeyboardSource::source = std::string(source);
}

} // namespace qv
