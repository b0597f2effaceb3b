#include "views/screens/components/lesson/LessonSession.h"

#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/lesson/ProblemNavi.h"

namespace qv {

LessonSession::LessonSession()
{
    // Bound before the navigator is made: what it sets up lands here.
    PSUtility::bind(&_problemState);
    _navigator = std::make_shared<ProblemNavi>();
    // The lesson chosen before the screen opens is the one it shows: its
    // problem list is there from the start.
    if (auto* model = ProblemNavi::model.peek(); model && model->activeLessonGrade())
        _navigator->refreshData();
}

LessonSession::~LessonSession()
{
    _navigator.reset();
    PSUtility::unbind(&_problemState);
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

} // namespace qv
