/*
 * Splits one group between the controller, which answers the login screen's creation itself, and
 * the set-up wizard's road, which gets the first-time sign-in events.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The login screen's fork and the first-time sign-in.
void QVController::initFirstTimeEvents()
{
    ControllerEventGroup& g = group("initFirstTimeEvents");
    // The lambda captures this, so it must not run once the controller is gone.
    g.add(QVEvents::EVENT_VIEW_LOGIN_CREATION_COMPLETE, [this](platform::Event& e) { eventViewLoginCreationComplete(e); });
    forwardToRoad(g, ControllerRoads::Road::SetupWizard,
                  {
                      QVEvents::EVENT_VIEW_FIRST_TIME_SPLASH_START_CLICK,
                      QVEvents::EVENT_VIEW_FIRST_TIME_LOGIN,
                      QVEvents::EVENT_VIEW_FIRST_TIME_SUBMIT,
                  });
}

} // namespace qv
