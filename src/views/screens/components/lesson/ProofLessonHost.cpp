/*
 * Answers questions about the running lesson and passes a submitted answer on to the navigator.
 * The model supplies labels and preferences, the navigator found through the view supplies the
 * current problem, and the lesson screen supplies the player and overlay layer. Everything is
 * looked up again per call, so the raw model and view pointers must outlive this object. A missing
 * link yields an empty, default, false or null result.
 */
#include "views/screens/components/lesson/ProofLessonHost.h"

#include "components/movieplayer/IPSPlayer.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "model/QVModel.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/display/Container.h"
#include "popups/PopupManager.h"
#include "views/base/IScreenHost.h"
#include "views/screens/components/lesson/ILessonScreen.h"

namespace qv {

// The screen comes as a function called at the time of use, so it need not exist yet at
// construction.
ProofLessonHost::ProofLessonHost(QVModel* model, const IScreenHost* view, std::function<ILessonScreen*()> lessonScreen)
    : _model(model), _view(view), _lessonScreen(std::move(lessonScreen))
{
}

std::shared_ptr<ProblemData> ProofLessonHost::currentProblem() const
{
    auto navi = LessonSession::navigatorOf(_view);
    auto list = navi ? navi->getProblemData() : nullptr;
    return list ? list->getCurrentProblem() : nullptr;
}

UserPreference ProofLessonHost::preferences() const
{
    // Without account data a default-constructed UserPreference stands in, and both assignment
    // flags then report its defaults.
    auto accounts = _model ? _model->getStudentSubscriptionData() : nullptr;
    return accounts ? accounts->getLoggedInStudentPreferences() : UserPreference();
}

std::string ProofLessonHost::lessonSpecificPrefix()
{
    return _model ? _model->getLessonSpecificPrefix() : std::string();
}

std::string ProofLessonHost::frameLabel()
{
    return _model ? _model->getFrameLabel(false, false) : std::string();
}

std::string ProofLessonHost::storedAnswer()
{
    auto problem = currentProblem();
    // An empty string can mean no current problem as well as no stored answer.
    return problem ? problem->userAnswer : std::string();
}

bool ProofLessonHost::isProblemComplete()
{
    auto navi = LessonSession::navigatorOf(_view);
    return navi && navi->isProblemComplete();
}

bool ProofLessonHost::problemHasSecondChance()
{
    // Reads the problem's own flag; the assignment-wide preference is a separate query, not
    // combined here.
    auto problem = currentProblem();
    return problem && problem->hasSecondChance;
}

bool ProofLessonHost::secondChanceAssignment() { return preferences().secondChanceAssignment(); }

bool ProofLessonHost::hintsAssignment() { return preferences().hintsAssignment(); }

bool ProofLessonHost::hasHint()
{
    auto* screen = _lessonScreen ? _lessonScreen() : nullptr;
    auto* player = screen ? screen->getProblemSetPlayer() : nullptr;
    return player && player->hasHint();
}

bool ProofLessonHost::isPausedOnLoad()
{
    auto* screen = _lessonScreen ? _lessonScreen() : nullptr;
    auto* player = screen ? screen->getProblemSetPlayer() : nullptr;
    return player && player->isPausedOnLoad();
}

void ProofLessonHost::initialPlayProblemSound()
{
    auto* screen = _lessonScreen ? _lessonScreen() : nullptr;
    if (auto* player = screen ? screen->getProblemSetPlayer() : nullptr)
        player->initialPlayProblemSound();
}

std::shared_ptr<platform::Container> ProofLessonHost::overlapContainer()
{
    auto* screen = _lessonScreen ? _lessonScreen() : nullptr;
    if (!screen)
        return nullptr;
    // The screen check must come first, as layer() is called through the pointer. A layer that is
    // not a Container gives null.
    return std::dynamic_pointer_cast<platform::Container>(screen->layer("overlapContainer").sharedSelf());
}

std::shared_ptr<PopupManager> ProofLessonHost::popups() { return _view ? _view->getPopupManager() : nullptr; }

void ProofLessonHost::customAnswerSubmit(int score, const std::string& answer, bool finished)
{
    // The finished flag arrives as the navigator's forceCompleted; score and answer pass
    // unchanged.
    if (auto navi = LessonSession::navigatorOf(_view))
        navi->customAnswerSubmit(score, answer, finished);
}

} // namespace qv
