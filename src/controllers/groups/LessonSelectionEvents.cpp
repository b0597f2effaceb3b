/*
 * Sends the lesson book's events, from its creation to the confirmed choice, to the
 * lesson-selection road; the lesson screen that follows has its own group and roads.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The lesson book.
void QVController::initLessonSelectionEvents()
{
    forwardToRoad(group("initLessonSelectionEvents"), ControllerRoads::Road::LessonSelection,
                  {
                      QVEvents::EVENT_VIEW_SELECT_LESSON_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_SELECT_LESSON_INITIALIZED,
                      QVEvents::EVENT_VIEW_SELECT_LESSON_SELECTOR,
                      QVEvents::EVENT_VIEW_SELECT_LESSON_FLEX_ADD,
                      QVEvents::EVENT_VIEW_SELECT_LESSON_CONFIRM,
                  });
}

} // namespace qv
