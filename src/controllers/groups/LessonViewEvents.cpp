/*
 * Divides the lesson screen's view events among four roads under a single group: start and
 * loading, navigation, lesson end, and scratchpad. An event's name does not tell its road: the
 * failed loads of a problem set or lecture go to LessonStart, while the failed load of a solution
 * goes to LessonNavigation, beside the request that loads it. The answer card, the problem
 * navigator and the two players add further events to these same roads from groups of their own,
 * so a change to one road can touch several groups.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The lesson screen and its parts: players, notecard, control panel, problem
// grid and keypad. The scratchpad opens and closes here, once for both groups.
void QVController::initLessonViewEvents()
{
    // Held by reference, because the four calls below must add to the one group kept under this
    // name; a copy would take the events without the kept group knowing. Put a new event in just
    // one of the lists, since a name in two of them would be handed to two roads.
    ControllerEventGroup& g = group("initLessonViewEvents");
    // Opening the screen, choosing where the lesson starts, loading movies
    // and repairing a missing sound; the problem grid.
    forwardToRoad(g, ControllerRoads::Road::LessonStart,
                  {
                      QVEvents::EVENT_VIEW_LESSON_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_LESSON_LOAD_PS_LECTURE_QUIZ,
                      QVEvents::EVENT_VIEW_LESSON_LOAD_BATCH_LESSON,
                      QVEvents::EVENT_VIEW_LESSON_PROGRESS_PS_LECTURE_QUIZ,
                      QVEvents::EVENT_VIEW_LESSON_DONELOAD_PS_LECTURE_QUIZ,
                      QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_PROBLEMSET_QUIZ,
                      QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_PS_AUDIO,
                      QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE,
                      QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE_AUDIO,
                      QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_CHANGE,
                      QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_RENDERED,
                      QVEvents::EVENT_VIEW_LECTURE_PLAYER_LOAD_LECTURE,
                      QVEvents::EVENT_VIEW_LECTURE_STARTED,
                      QVEvents::EVENT_VIEW_LESSON_SHOW_NAV,
                      QVEvents::EVENT_VIEW_LESSON_CLOSE_NAV,
                      QVEvents::EVENT_VIEW_LESSON_NAV_CHANGE,
                  });
    // Lecture questions, the arrows and Back, solutions, the keypad and the
    // wallpaper chooser.
    forwardToRoad(g, ControllerRoads::Road::LessonNavigation,
                  {
                      QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_SOLUTION,
                      QVEvents::EVENT_VIEW_LESSON_REQUEST_LECTURE_AUDIO,
                      QVEvents::EVENT_VIEW_LESSON_LOAD_SOLUTION,
                      QVEvents::EVENT_VIEW_LESSON_NEXT_BUTTON,
                      QVEvents::EVENT_VIEW_LESSON_PREV_BUTTON,
                      QVEvents::EVENT_VIEW_LESSON_BACK_BUTTON,
                      QVEvents::EVENT_VIEW_LESSON_SEE_ANSWER,
                      QVEvents::EVENT_VIEW_LESSON_WATCH_SOLUTION,
                      QVEvents::EVENT_VIEW_LESSON_SHOW_WALLPAPER,
                      QVEvents::EVENT_VIEW_LESSON_HIDE_WALLPAPER,
                      QVEvents::EVENT_VIEW_LESSON_LECTURE_ENDED,
                      QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED,
                      QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE,
                      QVEvents::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO,
                      QVEvents::EVENT_VIEW_SOFT_KEYBOARD_TEXT_CHANGE,
                      QVEvents::EVENT_VIEW_PROBNAV_FAUX_TEXT_CHANGE,
                      QVEvents::EVENT_VIEW_SOFT_KEYBOARD_CLOSE_BUTTON,
                  });
    // The end of the lesson, the notecard's flip ribbon and the proof
    // interactive; the Bonus Round's own selection.
    forwardToRoad(g, ControllerRoads::Road::Lesson,
                  {
                      QVEvents::EVENT_VIEW_LESSON_CLEAN_UP_MOVIEPLAYERS,
                      QVEvents::EVENT_VIEW_LESSON_FLIP_BUTTON,
                      QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_BONUS,
                      QVEvents::EVENT_VIEW_LESSON_COMPLETE_CLOSE,
                      QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE,
                      QVEvents::EVENT_VIEW_LESSON_COMPLETE_BONUS_ROUND,
                      QVEvents::EVENT_VIEW_LESSON_COMPLETE_LOGOUT,
                      QVEvents::EVENT_VIEW_LESSON_COMPLETE_GRADEBOOK,
                      QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_START,
                      QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_STARTED,
                      QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_EXIT,
                      QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_CONFIRMED,
                  });
    // The drawing tools are registered with this same road by initScratchpadEvents(), but showing
    // and hiding the pad stand only here. Listing them there as well would register each of them
    // twice, and one tap could then be answered twice.
    forwardToRoad(g, ControllerRoads::Road::Scratchpad,
                  {
                      QVEvents::EVENT_VIEW_LESSON_SHOW_SCRATCHPAD,
                      QVEvents::EVENT_VIEW_LESSON_HIDE_SCRATCHPAD,
                  });
}

} // namespace qv
