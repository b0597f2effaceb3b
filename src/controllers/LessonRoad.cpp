#include "controllers/LessonRoad.h"

#include "constants/QVEvents.h"
#include "controllers/ControllerRoads.h"
#include "controllers/LessonSelectionRoad.h"
#include "controllers/MenuController.h"
#include "model/QVModel.h"
#include "model/data/ReportCard.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/shell/Screen.h"
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "views/QVView.h"

namespace qv {

LessonRoad::LessonRoad(std::shared_ptr<LessonSelectionRoad> selection) : _selection(std::move(selection)) {}

bool LessonRoad::offersNextLesson(const ReportCard& card, const std::shared_ptr<LessonGrade>& active,
                                  bool lessonsLimited, bool canStartOffline)
{
    return !lessonsLimited && canStartOffline && card.getNextLessonGrade(active) != nullptr;
}

void LessonRoad::handleEvent(QVController& controller, std::string_view event, platform::Event&)
{
    if (event == QVEvents::EVENT_VIEW_LESSON_FLIP_BUTTON)
        eventViewLessonFlipButton();
    else if (event == QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE)
        eventViewLessonCongratsComplete(controller);
    else if (event == QVEvents::EVENT_VIEW_LESSON_COMPLETE_CLOSE && _selection)
        _selection->setReturningFromLessonComplete(true);
    else
        ControllerRoads::notBuilt("controller.lesson", event);
}

void LessonRoad::eventViewLessonFlipButton()
{
    auto& card = MenuController::getInstance();
    if (!card.getUpdatedLessonView())
        return;
    if (card.isMoviePlayerView())
        if (auto popups = PopupManager::getInstance())
            popups->removePopup();
    card.swapView();
}

void LessonRoad::eventViewLessonCongratsComplete(QVController& controller)
{
    auto* model = QVModel::getInstance();
    auto* view = QVView::getInstance();
    if (!model || !view || !view->getActiveView())
        return;
    std::weak_ptr<bool> alive = _alive;
    QVController* owner = &controller;
    model->getReportCard(true, view->getActiveView()->stage(), [this, alive, owner](const std::shared_ptr<ReportCard>& card) {
        if (!alive.lock() || !card)
            return;
        auto* m = QVModel::getInstance();
        auto accounts = m ? m->getStudentSubscriptionData() : nullptr;
        const UserPreference preferences = accounts ? accounts->getLoggedInStudentPreferences() : UserPreference();
        card->checkLessonsLock(preferences);
        const bool canStart = !_selection || _selection->canStartNextOfflineLesson(*owner);
        auto grades = m ? m->getGradeData() : nullptr;
        const bool next = grades && offersNextLesson(*card, grades->activeLessonGrade(), preferences.lessonsLimited(),
                                                     canStart);
        AlertUtil::lessonComplete(
            next,
            [this, alive, owner] {
                if (alive.lock() && _selection)
                    _selection->switchToNextLesson(*owner);
            },
            [] { ControllerRoads::notBuilt("controller.lesson", "eventViewLessonCompleteGradebook"); },
            [] { ControllerRoads::notBuilt("controller.lesson", "eventViewLessonCompleteLogout"); },
            [this, alive] {
                if (alive.lock() && _selection)
                    _selection->setReturningFromLessonComplete(true);
                if (auto popups = PopupManager::getInstance())
                    popups->removePopup();
            });
    });
}

} // namespace qv
