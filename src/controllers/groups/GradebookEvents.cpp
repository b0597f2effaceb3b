/*
 * Routes the gradebook's view events to one road: opening, overview, lesson details, awards,
 * printing and the edits.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The gradebook, the student's and the parent's, with the parent's edits.
void QVController::initGradebookEvents()
{
    ControllerEventGroup& g = group("initGradebookEvents");
    // Student and parent share this list, so deleting a summary, editing a lesson's details and
    // resetting a bonus round reach the same road as plain viewing. The registration does not tell
    // the two users apart; an event added here is heard for both.
    forwardToRoad(g, ControllerRoads::Road::Gradebook,
                  {
                      QVEvents::EVENT_VIEW_GRADEBOOK_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_GRADEBOOK_INITIALIZED,
                      QVEvents::EVENT_VIEW_GRADEBOOK_OVERVIEW,
                      QVEvents::EVENT_VIEW_GRADEBOOK_OVERVIEW_CANCEL,
                      QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS,
                      QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_CANCEL,
                      QVEvents::EVENT_VIEW_GRADEBOOK_AWARDS_GET_LIST,
                      QVEvents::EVENT_VIEW_GRADEBOOK_AWARDS_CANCEL,
                      QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_OVERVIEW_PRINT,
                      QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_PRINT,
                      QVEvents::EVENT_VIEW_GRADEBOOK_SUMMARY_DELETE,
                      QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_EDIT,
                      QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_RESET_BONUS_ROUND,
                  });
}

} // namespace qv
