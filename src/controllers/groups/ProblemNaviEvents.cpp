#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The problem navigator: answers, feedback, solutions and two-page problems.
// The lesson road that answers them closes an open scratchpad once the grade
// is written, through controller.saveScratchpad(its result display), and opens
// a waiting one when the page has turned (scratchpadControl()).
void QVController::initProblemNaviEvents()
{
    forwardToRoad(group("initProblemNaviEvents"), ControllerRoads::Road::LessonStart,
                  {
                      QVEvents::EVENT_VIEW_PROBNAV_STARTED,
                      QVEvents::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD,
                      QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT,
                      QVEvents::EVENT_VIEW_PROBNAV_ANSWER_PROCESSED,
                      QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_PROCESSED,
                      QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED,
                      QVEvents::EVENT_VIEW_PROBNAV_SAVE_GRADE,
                      QVEvents::EVENT_VIEW_PROBNAV_ANSWER_ERROR,
                      QVEvents::EVENT_VIEW_PROBNAV_ANSWER_COMMA_WARNING,
                      QVEvents::EVENT_VIEW_PROBNAV_FEEDBACK_SOUND_COMPLETE,
                      QVEvents::EVENT_VIEW_PROBNAV_LOAD_SOLUTION,
                      QVEvents::EVENT_VIEW_PROBNAV_2PAGE_INIT,
                      QVEvents::EVENT_VIEW_PROBNAV_2PAGE_NEXT,
                      QVEvents::EVENT_VIEW_PROBNAV_2PAGE_PREV,
                      QVEvents::EVENT_VIEW_PROBNAV_2PAGE_ENTERFRAME,
                  });
}

} // namespace qv
