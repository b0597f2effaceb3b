/*
 * Sends the sticker book's events to the student-home road, covering its creation, its loading
 * steps and the viewing and choosing of a sticker; the home's sticker tile goes to the same road.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The sticker book.
void QVController::initStickerEvents()
{
    forwardToRoad(group("initStickerEvents"), ControllerRoads::Road::StudentHome,
                  {
                      QVEvents::EVENT_VIEW_STICKER_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_STICKER_INITIALIZED,
                      QVEvents::EVENT_VIEW_STICKER_LOADING,
                      QVEvents::EVENT_VIEW_STICKER_LOADED,
                      QVEvents::EVENT_VIEW_STICKER_VIEWED,
                      QVEvents::EVENT_VIEW_STICKER_CHOSEN,
                  });
}

} // namespace qv
