#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The app set-up form at the end of the first-time set-up.
void QVController::initSubscriptionEvents()
{
    forwardToRoad(group("initSubscriptionEvents"), ControllerRoads::Road::SetupWizard,
                  {
                      QVEvents::EVENT_VIEW_APP_SETUP_DO_NOT_DOWNLOAD_OVER_DATA,
                      QVEvents::EVENT_VIEW_APP_SETUP_DOWNLOAD_OVER_DATA,
                      QVEvents::EVENT_VIEW_APP_SETUP_START_DOWNLOAD,
                      QVEvents::EVENT_VIEW_APP_SETUP_START_APP,
                      QVEvents::EVENT_VIEW_APP_SETUP_CHECK_WIFI,
                  });
}

} // namespace qv
