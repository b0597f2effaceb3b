/*
 * Hooks the answer card into the lesson-start road, which also gets the problem grid's events, so
 * a right or wrong answer and the grid update meet in one place.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The answer card of the lesson screen.
void QVController::initMenuControllerEvents()
{
    forwardToRoad(group("initMenuControllerEvents"), ControllerRoads::Road::LessonStart,
                  {
                      QVEvents::EVENT_VIEW_MENU_CONTROLLER_PREP_CORRECT_ANSWER,
                      QVEvents::EVENT_VIEW_MENU_CONTROLLER_GOT_CORRECT_ANSWER,
                      QVEvents::EVENT_VIEW_MENU_CONTROLLER_GOT_WRONG_ANSWER,
                      QVEvents::EVENT_VIEW_MENU_CONTROLLER_UPDATE_GRID,
                      QVEvents::EVENT_VIEW_MENU_CONTROLLER_FLIPPED,
                  });
}

} // namespace qv
