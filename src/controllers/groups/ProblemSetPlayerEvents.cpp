/*
 * Sends the problem-set player's events to the lesson-start road.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The problem-set player.
void QVController::initProblemSetPlayerEvents()
{
    // The last two names belong to the lesson by their prefix, but they concern this player's
    // audio, so look for them here and not in the lesson screen's group.
    forwardToRoad(group("initProblemSetPlayerEvents"), ControllerRoads::Road::LessonStart,
                  {
                      QVEvents::EVENT_VIEW_PS_PLAYER_LOAD_LESSON,
                      QVEvents::EVENT_VIEW_PS_PLAYER_HIDE,
                      QVEvents::EVENT_VIEW_PS_PLAYER_REMOVE_LISTENERS,
                      QVEvents::EVENT_VIEW_PS_PLAYER_SHOW_HINT,
                      QVEvents::EVENT_VIEW_LESSON_LOAD_PS_AUDIO,
                      QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO,
                  });
}

} // namespace qv
