/*
 * Registers the textbook screen's creation, save-data and Back events in a group of their own and
 * sends them to the student-home road.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The textbook screen.
void QVController::initEbookEvents()
{
    forwardToRoad(group("initEbookEvents"), ControllerRoads::Road::StudentHome,
                  {
                      QVEvents::EVENT_VIEW_EBOOK_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_EBOOK_SAVE_DATA,
                      QVEvents::EVENT_VIEW_EBOOK_BACK,
                  });
}

} // namespace qv
