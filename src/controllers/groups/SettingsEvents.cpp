/*
 * Sends the hint settings screen's events, from its creation to the updated settings, to the
 * student-home road, which also hears the home tile that asks for settings.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The hint settings screen.
void QVController::initSettingsEvents()
{
    forwardToRoad(group("initSettingsEvents"), ControllerRoads::Road::StudentHome,
                  {
                      QVEvents::EVENT_VIEW_SETTINGS_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_SETTINGS_INITIALIZED,
                      QVEvents::EVENT_VIEW_SETTINGS_MAIN,
                      QVEvents::EVENT_VIEW_SETTINGS_UPDATED,
                  });
}

} // namespace qv
