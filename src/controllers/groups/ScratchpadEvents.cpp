/*
 * Registers the scratchpad's tool events, from drawing and erasing to zoom, colour and paper, with
 * the scratchpad road. The lesson screen's group sends that road the show and hide events, so the
 * road hears from two groups.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The scratchpad's tools; its opening and closing come with the lesson screen's group.
void QVController::initScratchpadEvents()
{
    // Drawing and dragging each come as a begin and an end event. Keep both halves of a pair in
    // the list, or the road would see a stroke or drag start and not hear it finish. The pad's own
    // Back button is here as well, apart from the lesson screen's hide event.
    forwardToRoad(group("initScratchpadEvents"), ControllerRoads::Road::Scratchpad,
                  {
                      QVEvents::EVENT_VIEW_SCRATCHPAD_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_BACK_BUTTON,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_BEGIN_DRAWING,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_END_DRAWING,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_CLEAR_DRAWING,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_BEGIN_DRAGGING,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_END_DRAGGING,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_ERASER_BUTTON,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_PENCIL_BUTTON,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_HAND_BUTTON,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_ERASE,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_ERASE_GRAPHIC,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_NAVIGATION_BUTTON,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_BAR_ZOOM,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_FOLDER_CLOSED,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_ADJUST_THICKNESS,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_SET_COLOR,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_CHANGE_PAPER,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_USER_INPUT_BUTTON,
                      QVEvents::EVENT_VIEW_SCRATCHPAD_RESTORE_BUTTON,
                  });
}

} // namespace qv
