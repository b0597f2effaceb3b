#pragma once

// Every road of QVController::Roads, for the files that build or walk them
// all (the controller and its tests): a new road is one more line here.
#include "controllers/AnswerRoad.h"
#include "controllers/BonusRoundRoad.h"
#include "controllers/EbookRoad.h"
#include "controllers/FirstTimeSetup.h"
#include "controllers/GradebookRoad.h"
#include "controllers/LessonNavigationRoad.h"
#include "controllers/LessonRoad.h"
#include "controllers/LessonSelectionRoad.h"
#include "controllers/LessonAnswerStepsRoad.h"
#include "controllers/LessonPlayersRoad.h"
#include "controllers/LessonStartRoad.h"
#include "controllers/MessagesRoad.h"
#include "controllers/ParentAreaRoad.h"
#include "controllers/ParentSetupRoad.h"
#include "controllers/ParentStudentsRoad.h"
#include "controllers/RewardsRoad.h"
#include "controllers/ScratchpadRoad.h"
#include "controllers/StudentHomeRoad.h"
#include "controllers/StudentLoginRoad.h"
