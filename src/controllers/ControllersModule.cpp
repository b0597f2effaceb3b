#include "controllers/ControllersModule.h"

#include "constants/QVEvents.h"
#include "controllers/AnswerRoad.h"
#include "controllers/BonusRoundRoad.h"
#include "controllers/ControllerRoads.h"
#include "controllers/EbookRoad.h"
#include "controllers/FirstTimeSetup.h"
#include "controllers/GradebookRoad.h"
#include "controllers/LessonNavigationRoad.h"
#include "controllers/LessonRoad.h"
#include "controllers/LessonSelectionRoad.h"
#include "controllers/LessonStartRoad.h"
#include "controllers/MessagesRoad.h"
#include "controllers/ScratchpadControl.h"
#include "controllers/ParentAreaRoad.h"
#include "controllers/ParentSetupRoad.h"
#include "controllers/ParentStudentsRoad.h"
#include "controllers/RewardsRoad.h"
#include "controllers/StudentHomeRoad.h"
#include "controllers/StudentLoginRoad.h"

namespace qv {

void ControllersModule::registerWith()
{
    using Road = ControllerRoads::Road;
    ControllerRoads::ownRows(Road::SetupWizard, FirstTimeSetup::EVENTS);
    ControllerRoads::ownRows(Road::StudentLogin, StudentLoginRoad::EVENTS);
    ControllerRoads::ownRows(Road::StudentHome, StudentHomeRoad::EVENTS);
    ControllerRoads::ownRows(Road::ParentArea, ParentAreaRoad::EVENTS);
    ControllerRoads::ownRows(Road::ParentStudents, ParentStudentsRoad::EVENTS);
    ControllerRoads::ownRows(Road::ParentSetup, ParentSetupRoad::EVENTS);
    ControllerRoads::ownRows(Road::LessonSelection, LessonSelectionRoad::EVENTS);
    ControllerRoads::ownRows(Road::Lesson, LessonRoad::EVENTS);
    ControllerRoads::own(Road::Scratchpad, ScratchpadControl::events(),
                         {QVEvents::EVENT_VIEW_SCRATCHPAD_NEXT_PAPER, QVEvents::EVENT_VIEW_SCRATCHPAD_PREV_PAPER});
    ControllerRoads::ownRows(Road::LessonStart, LessonStartRoad::EVENTS);
    ControllerRoads::ownRows(Road::Answer, AnswerRoad::EVENTS);
    ControllerRoads::ownRows(Road::LessonNavigation, LessonNavigationRoad::EVENTS);
    ControllerRoads::ownRows(Road::Gradebook, GradebookRoad::EVENTS);
    ControllerRoads::ownRows(Road::Ebook, EbookRoad::EVENTS);
    ControllerRoads::ownRows(Road::Messages, MessagesRoad::EVENTS);
    ControllerRoads::ownRows(Road::BonusRound, BonusRoundRoad::EVENTS);
    ControllerRoads::ownRows(Road::Rewards, RewardsRoad::EVENTS);
}

} // namespace qv
