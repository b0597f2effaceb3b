#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The list of students whose passwords the parent changes.
void QVController::initChangePasswordListEvents()
{
    forwardToRoad(group("initChangePasswordListEvents"), ControllerRoads::Road::ParentArea,
                  {
                      QVEvents::EVENT_VIEW_CHANGE_PASSWORD_LIST_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_CHANGE_PASSWORD_LIST_RESIZE,
                      QVEvents::EVENT_VIEW_STUDENT_PASSWORD_CHANGE,
                  });
}

} // namespace qv
