#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The student selector and password form; the update tag of the selector.
void QVController::initStudentLoginEvents()
{
    ControllerEventGroup& g = group("initStudentLoginEvents");
    forwardToRoad(g, ControllerRoads::Road::StudentLogin,
                  {
                      QVEvents::EVENT_VIEW_STUDENT_SELECT_LOGIN,
                      QVEvents::EVENT_VIEW_STUDENT_PASSWORD_CANCEL,
                      QVEvents::EVENT_VIEW_STUDENT_PASSWORD_ENTERED,
                  });
    g.add(QVEvents::EVENT_VIEW_LOGIN_UPDATE_CLICK, [this](platform::Event& e) { eventViewLoginUpdateClick(e); });
}

} // namespace qv
