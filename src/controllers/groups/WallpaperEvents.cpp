/*
 * Sends the wallpaper chooser's events to the student-home road, while the lesson screen's
 * requests to show or hide wallpaper go to the lesson navigation road.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The wallpaper chooser.
void QVController::initWallpaperEvents()
{
    forwardToRoad(group("initWallpaperEvents"), ControllerRoads::Road::StudentHome,
                  {
                      QVEvents::EVENT_VIEW_WALLPAPER_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_WALLPAPER_INITIALIZED,
                      QVEvents::EVENT_VIEW_WALLPAPER_VIEWED,
                      QVEvents::EVENT_VIEW_WALLPAPER_CHOSEN,
                  });
}

} // namespace qv
