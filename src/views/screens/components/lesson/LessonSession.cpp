#include "views/screens/components/lesson/LessonSession.h"

#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/base/ScreenServices.h"
#include "utils/SoftKeyboardSource.h"
#include "views/screens/components/lesson/MenuController.h"
#include "views/screens/components/lesson/ProblemNavi.h"

namespace qv {

LessonSession::LessonSession(const std::shared_ptr<ScreenServices>& services)
{
    // Bound before the navigator is made: what it sets up lands here.
    PSUtility::bind(&_problemState);
    LectureUtility::bind(&_lectureState);
    _navigator = std::make_shared<ProblemNavi>(services);
    const ScreenServices& served = ScreenServices::orNone(services);
    auto* view = dynamic_cast<QVView*>(served.view);
    _card = std::make_shared<MenuController>(
        view ? std::static_pointer_cast<const QVView>(view->weak_from_this().lock()) : nullptr, served.performance);
    // The card speaks to the controller from its first turn on.
    if (view)
        view->setLessonViewMenuController(_card);
    // The lesson chosen before the screen opens is the one it shows: its
    // problem list is there from the start.
    if (auto* model = ProblemNavi::model.peek(); model && model->activeLessonGrade())
        _navigator->refreshData();
}

LessonSession::~LessonSession()
{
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

LessonSession* LessonSession::of(const QVView* view)
{
    if (!view)
        return nullptr;
    // The kept screen; while a new one is still being set up it is not kept
    // yet, but it is the active screen.
    auto screen = view->lessonScreen();
    if (!screen)
        screen = view->activeViewAs<LessonView>();
    return screen ? &screen->session() : nullptr;
}

std::shared_ptr<ProblemNavi> LessonSession::navigatorOf(const QVView* view)
{
    auto* session = of(view);
    return session ? session->navigator() : nullptr;
}

void LessonSession::claimKeyboard(std::string_view source)
{
    SoftKeyboardSource::source = std::string(source);
    _keyboardClaim = SoftKeyboardSource::source;
    s_keyboardHolder = this;
}

void LessonSession::claimKeyboardFor(const QVView* view, std::string_view source)
{
    if (auto* session = of(view))
        session->claimKeyboard(source);
    else
        SoftKeyboardSource::source = std::string(source);
}

MenuController* LessonSession::cardOf(const QVView* view)
{
    auto* session = of(view);
    return session ? &session->card() : nullptr;
}

} // namespace qv
