/*
 * Sends the solution player's single event, the end of playing, to the navigation road, which also
 * hears the request for a solution.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The solution player.
void QVController::initSolutionPlayerEvents()
{
    forwardToRoad(group("initSolutionPlayerEvents"), ControllerRoads::Road::LessonNavigation,
                  {
                      QVEvents::EVENT_VIEW_SPLAYER_FINISHED_PLAYING,
                  });
}

} // namespace qv
