/*
 * Sends the student home's creation, initialization and tile events to one road.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The student home and its tiles.
void QVController::initMainMenuEvents()
{
    // The tile events name other screens, but the tap itself is answered by the student-home road.
    // The lesson book and the gradebook then have roads of their own for what happens inside them.
    forwardToRoad(group("initMainMenuEvents"), ControllerRoads::Road::StudentHome,
                  {
                      QVEvents::EVENT_VIEW_MMENU_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_MMENU_INITIALIZED,
                      QVEvents::EVENT_VIEW_MMENU_LESSONS,
                      QVEvents::EVENT_VIEW_MMENU_EBOOK,
                      QVEvents::EVENT_VIEW_MMENU_GB,
                      QVEvents::EVENT_VIEW_MMENU_WALLPAPER,
                      QVEvents::EVENT_VIEW_MMENU_STICKER,
                      QVEvents::EVENT_VIEW_MMENU_SETTINGS,
                      QVEvents::EVENT_VIEW_MMENU_MESSAGES,
                  });
}

} // namespace qv
