/*
 * Gives the parent area's events to one road, from sign-in to the answer key, and defines four
 * subscription set-up names locally to register them with the rest.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

namespace {
// Sent by the parent area and the set-up wizard; not in the shared table yet.
constexpr std::string_view EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW = "EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW";
// The view points at a string literal, which lives as long as the program, so the name stays valid
// after the registration returns.
constexpr std::string_view EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET = "EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET";
// The text has to match the sender's exactly; the compiler cannot catch a difference, and the
// event would then go unheard.
constexpr std::string_view EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES = "EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES";
// Yes and No are separate events, so both must be registered for either answer to be heard.
constexpr std::string_view EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO = "EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO";
} // namespace

// The parent area: sign-in, home page, device students, settings, passwords and the answer key.
void QVController::initParentViewEvents()
{
    // The parent's requests for the textbook and the answer-key book are answered here, but once
    // open, those screens send their own events to the student-home road. Likewise the password
    // form's submit, back and exit are in this list, while the list of students to change has its
    // own group on this same road. The local names mix freely with the shared ones because the
    // call takes plain event names.
    forwardToRoad(group("initParentViewEvents"), ControllerRoads::Road::ParentArea,
                  {
                      QVEvents::EVENT_VIEW_PARENT_CREATION_COMPLETE,
                      QVEvents::EVENT_VIEW_PARENT_INITIALIZED,
                      QVEvents::EVENT_VIEW_PARENT_GOTO_LOGIN,
                      QVEvents::EVENT_VIEW_PARENT_LOGIN_SUBMIT,
                      QVEvents::EVENT_VIEW_PARENT_FORGOT_PASSWORD,
                      QVEvents::EVENT_VIEW_PARENT_LOGIN_BACK,
                      QVEvents::EVENT_VIEW_PARENT_GOTO_HOME,
                      QVEvents::EVENT_VIEW_PARENT_BACK_TO_HOME,
                      QVEvents::EVENT_VIEW_PARENT_LINK_DEVICE,
                      QVEvents::EVENT_VIEW_PARENT_ANSWER_KEY_BOOK,
                      QVEvents::EVENT_VIEW_PARENT_EBOOK,
                      EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW,
                      EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET,
                      EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES,
                      EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO,
                      QVEvents::EVENT_VIEW_PARENT_DEVICE_STUDENTS,
                      QVEvents::EVENT_VIEW_PARENT_DEVICE_STUDENTS_SUBMIT,
                      QVEvents::EVENT_VIEW_PARENT_LINK_GB,
                      QVEvents::EVENT_VIEW_PARENT_SELECT_STUDENT,
                      QVEvents::EVENT_VIEW_PARENT_SELECT_STUDENT_SUBMIT,
                      QVEvents::EVENT_VIEW_PARENT_LINK_SETTINGS,
                      QVEvents::EVENT_VIEW_PARENT_SETTINGS_SELECT_STUDENT,
                      QVEvents::EVENT_VIEW_PARENT_SETTINGS_SELECT_STUDENT_SUBMIT,
                      QVEvents::EVENT_VIEW_PARENT_SETTINGS,
                      QVEvents::EVENT_VIEW_PARENT_SETTINGS_CONFIRM,
                      QVEvents::EVENT_VIEW_PARENT_LINK_PASSWORD,
                      QVEvents::EVENT_VIEW_CHANGE_PASSWORD_SUBMIT,
                      QVEvents::EVENT_VIEW_CHANGE_PASSWORD_BACK,
                      QVEvents::EVENT_VIEW_CHANGE_PASSWORD_EXIT,
                      QVEvents::EVENT_VIEW_PARENT_ANSWER_KEY,
                      QVEvents::EVENT_VIEW_PARENT_ANSWER_KEY_ADDED,
                  });
}

} // namespace qv
