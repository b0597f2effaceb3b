/*
 * Routes the answer-key book's two view events, its creation and its Back, to the student-home
 * road rather than the parent area's.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The parents' answer-key book.
void QVController::initAnswerKeyBookEvents()
{
    forwardToRoad(group("initAnswerKeyBookEvents"), ControllerRoads::Road::StudentHome,
                  {
                      QVEvents::EVENT_VIEW_ANSWER_KEY_BOOK_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_ANSWER_KEY_BOOK_BACK,
                  });
}

} // namespace qv
