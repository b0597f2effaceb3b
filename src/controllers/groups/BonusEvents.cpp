/*
 * Binds the Bonus Round's view events to one road, so that the whole round, from its creation
 * through questions, time-up and score to the end choices, is answered in one place.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The Bonus Round screen, from its curtain to its end choices.
void QVController::initBonusEvents()
{
    // The end choices for gradebook, lesson select and logout go to the bonus road too, not to the
    // roads of those screens, so the road that ran the round also handles leaving it.
    forwardToRoad(group("initBonusEvents"), ControllerRoads::Road::BonusRound,
                  {
                      QVEvents::EVENT_VIEW_BONUS_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_BONUS_INTRO_COMPLETE,
                      QVEvents::EVENT_VIEW_BONUS_QUESTION_ANSWERED,
                      QVEvents::EVENT_VIEW_BONUS_RESPONSE_COMPLETED,
                      QVEvents::EVENT_VIEW_BONUS_SKIP_FORWARD_QUESTION,
                      QVEvents::EVENT_VIEW_BONUS_SKIP_BACKWARD_QUESTION,
                      QVEvents::EVENT_VIEW_BONUS_TIMES_UP_COMPLETED,
                      QVEvents::EVENT_VIEW_BONUS_SCORE_COMPLETED,
                      QVEvents::EVENT_VIEW_BONUS_POINTS_COMPLETED,
                      QVEvents::EVENT_VIEW_BONUS_CURTAIN_CLOSE,
                      QVEvents::EVENT_VIEW_BONUS_BACK,
                      QVEvents::EVENT_VIEW_BONUS_END_GOTO_GRADEBOOK,
                      QVEvents::EVENT_VIEW_BONUS_END_LESSON_SELECT,
                      QVEvents::EVENT_VIEW_BONUS_END_LOGOUT,
                  });
}

} // namespace qv
