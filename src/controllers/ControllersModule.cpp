#include "controllers/ControllersModule.h"

#include "controllers/BonusRoundRoad.h"
#include "controllers/DebugPanelHost.h"
#include "controllers/LessonScreenControl.h"
#include "model/ModelServices.h"
#include "testing/DebugPopup.h"

namespace qv {

void ControllersModule::registerWith(ModelServices& services)
{
    DebugPopup::host().fill(DebugPanelHost::live());
    services.navigator.fill(LessonScreenControl::navigatorServices());
    services.lesson.fill(LessonScreenControl::lessonServices());
    // A new round's state needs no controller: it answers after one has gone too.
    services.bonusRound.fill(BonusRoundRoad::modelServices());
}

} // namespace qv
