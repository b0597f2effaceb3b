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
#include "views/LessonView.h"
#include "views/QVView.h"

namespace qv {

namespace {

std::shared_ptr<ProblemData> currentProblem()
{
    auto navi = LessonSession::navigatorOf(QVView::getInstance());
    auto list = navi ? navi->getProblemData() : nullptr;
    return list ? list->getCurrentProblem() : nullptr;
}

UserPreference preferences()
{
    auto* model = QVModel::getInstance();
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    return accounts ? accounts->getLoggedInStudentPreferences() : UserPreference();
}

} // namespace

ProofLessonHost::ProofLessonHost(std::function<LessonView*()> lessonScreen) : _lessonScreen(std::move(lessonScreen)) {}

std::string ProofLessonHost::lessonSpecificPrefix()
{
    auto* model = QVModel::getInstance();
    return model ? model->getLessonSpecificPrefix() : std::string();
}

std::string ProofLessonHost::frameLabel()
{
    auto* model = QVModel::getInstance();
    return model ? model->getFrameLabel(false, false) : std::string();
}

std::string ProofLessonHost::storedAnswer()
{
    auto problem = currentProblem();
    return problem ? problem->userAnswer : std::string();
}

bool ProofLessonHost::isProblemComplete()
{
    auto navi = LessonSession::navigatorOf(QVView::getInstance());
    return navi && navi->isProblemComplete();
}

bool ProofLessonHost::problemHasSecondChance()
{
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
    return std::dynamic_pointer_cast<platform::Container>(screen->layer("overlapContainer").sharedSelf());
}

void ProofLessonHost::customAnswerSubmit(int score, const std::string& answer, bool finished)
{
    if (auto navi = LessonSession::navigatorOf(QVView::getInstance()))
        navi->customAnswerSubmit(score, answer, finished);
}

} // namespace qv
