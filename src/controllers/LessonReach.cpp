/*
 * Finds the open lesson's objects for the roads built on it, asking the controller's context again
 * on each call so that a lesson opened or closed in between is noticed. The lookups are chained,
 * start to control to screen and model to grades to active lesson, and an empty link gives null
 * further along. Callers therefore need to test just the last result, but must test it.
 */
#include "controllers/LessonReach.h"

#include "controllers/IControllerSteps.h"
#include "controllers/ILessonStart.h"
#include "controllers/LessonScreenControl.h"
#include "controllers/RoadContext.h"
#include "model/QVModel.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "popups/PopupManager.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/ProblemNavi.h"

namespace qv {

LessonReach::LessonReach(RoadContext& roads) : _roads(roads), _controller(roads.steps()), _view(roads.view()) {}

ILessonStart* LessonReach::start() const
{
    ILessonStart* road = _roads.links().lessonStart;
    if (!road)
        RoadContext::unanswered("lessonStart", "screenControl");
    return road;
}

LessonScreenControl* LessonReach::control() const
{
    auto* road = start();
    return road ? &road->screenControl() : nullptr;
}

std::shared_ptr<LessonView> LessonReach::screen() const
{
    auto* c = control();
    return c ? c->screen() : nullptr;
}

QVModel* LessonReach::model() const { return _roads.model(); }

std::shared_ptr<GradeData> LessonReach::grades() const
{
    auto* m = model();
    return m ? m->getGradeData() : nullptr;
}

std::shared_ptr<LessonGrade> LessonReach::activeLesson() const
{
    auto store = grades();
    return store ? store->activeLessonGrade() : nullptr;
}

std::shared_ptr<ProblemNavi> LessonReach::navi() const { return LessonSession::navigatorOf(_roads.view()); }

// False also when there is no active lesson or it has no config, so lessonKind then answers
// "lesson".
bool LessonReach::isQuiz() const
{
    auto lesson = activeLesson();
    return lesson && lesson->lessonConfig && lesson->lessonConfig->isQuiz;
}

void LessonReach::removePopup() const
{
    _roads.alerts().remove();
}

// Empty when no student is logged in, so a caller can tell that apart from a student with default
// settings; showHint, for one, then does nothing.
std::optional<UserPreference> LessonReach::preferences() const
{
    auto* m = model();
    auto accounts = m ? m->getStudentSubscriptionData() : nullptr;
    if (!accounts || !accounts->loggedInStudent())
        return std::nullopt;
    return accounts->getLoggedInStudentPreferences();
}

std::string LessonReach::lessonKind() const { return isQuiz() ? "quiz" : "lesson"; }

} // namespace qv
