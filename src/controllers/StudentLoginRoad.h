#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "platform/core/LifeToken.h"

namespace qv {

class BoundedWait;
class IControllerSteps;
class RoadContext;
class StudentLoginPasswordForm;

// The controller's way from a tapped name on the student selector to the
// student home: the password form, the check against the device's accounts
// (so it works offline), the grades, the student's keys, the parent-change
// notice and the home. One sign-in runs at a time; its answers are ignored
// once the form it was started from is gone.
class StudentLoginRoad : public IControllerRoad, public std::enable_shared_from_this<StudentLoginRoad> {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.studentLogin";
    static constexpr const char* NO_ENROLMENT_WARNING = "Warning! No enrollment for logged in student! ID=";
    // The longest the grade step may take before the login goes on without it.
    static constexpr int64_t GRADES_WAIT_MS = 15000;

    static const EventTable<StudentLoginRoad> EVENTS;

    explicit StudentLoginRoad(RoadContext& roads);

    // The sign-in under way, for tests: none when nothing is in flight.
    bool signingIn() const { return _attempt.has_value(); }

    // What the controller hands over: the form's keyboard icon, and the
    // communication error's alert closed.
    void keyboardIcon(platform::Event&);
    void commErrorAcknowledged(platform::Event&);

private:
    struct Attempt {
        int number = 0;
        std::weak_ptr<StudentLoginPasswordForm> form;
        std::string userName;
        int studentId = -1;
    };

    void eventViewStudentSelectLogin(platform::Event& e);
    void eventViewStudentPasswordCancel(platform::Event&);
    void eventViewStudentPasswordEntered(platform::Event&);
    void processStudentPasswordEntered();
    void eventLoginStudentDone(int number, int id);
    void getLessonDataForStudentLogin(int id);
    void studentPasswordErrorCallback(int number);
    void noEnrolmentClosed(int number);
    void lessonGradesReady(int number);
    void processUserKeys(int number);
    void processSoftKeypadState();
    void checkForParentChanges();
    void eventClosedParentPrefsWarningPopup();
    // The attempt of that number while it still belongs to the form shown.
    Attempt* current(int number);
    bool alive() const { return !_controllerLife.expired(); }

    IControllerSteps& _controller;
    LifeToken::Watch _controllerLife;
    std::optional<Attempt> _attempt;
    int _attempts = 0;
    std::shared_ptr<BoundedWait> _gradesWait;
};

} // namespace qv
