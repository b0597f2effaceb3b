/*
 * Sends the messages screen's events to the student-home road: its creation and initialization,
 * the steps of loading and sorting, and the archiving and restoring of messages, so the screen
 * needs no road of its own.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The messages screen.
void QVController::initMessagesEvents()
{
    forwardToRoad(group("initMessagesEvents"), ControllerRoads::Road::StudentHome,
                  {
                      QVEvents::EVENT_VIEW_MESSAGES_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_MESSAGES_INITIALIZED,
                      QVEvents::EVENT_VIEW_MESSAGES_LOADING,
                      QVEvents::EVENT_VIEW_MESSAGES_LOADED,
                      QVEvents::EVENT_VIEW_MESSAGES_SORTED,
                      QVEvents::EVENT_VIEW_MESSAGES_ARCHIVED,
                      QVEvents::EVENT_VIEW_MESSAGES_RESTORED,
                  });
}

} // namespace qv
