#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/EventRow.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"

namespace qv {

class StudentSubscription;
class SubscriptionSetupController;

// The set-up wizard's students, for the open enrolment: a student the account
// already has (the picker and the info form) or a new one (the name, birthday
// and password pages), until the account is read again and the wizard asks for
// more or confirms. A plain member of the wizard, which hears its rows and
// lends it the screen, the popups and the one request at a time.
class SubscriptionSetupStudents {
public:
    using Rows = std::vector<EventRow<SubscriptionSetupStudents, void (SubscriptionSetupStudents::*)()>>;
    static const Rows EVENTS;

    explicit SubscriptionSetupStudents(SubscriptionSetupController& wizard);
    ~SubscriptionSetupStudents() { _life.end(); }
    SubscriptionSetupStudents(const SubscriptionSetupStudents&) = delete;
    SubscriptionSetupStudents& operator=(const SubscriptionSetupStudents&) = delete;

    // The enrolment's set-up starts: the picker, or the new student's name.
    void start(int subscriptionId);
private:
    // The first student of the account whose first name or nickname is the
    // name, ignoring case; null when none.
    std::shared_ptr<StudentSubscription> getConflictingStudentByName(const std::string& name) const;

    // A student the account has.
    void eventPickerAddNewStudent();
    void eventPickerNext();
    void eventPickerBack();
    std::shared_ptr<StudentSubscription> infoStudent() const;
    void eventInfoNickname();
    void nicknameSubmitted(const std::string& text);
    void eventInfoPassword();
    void eventInfoNext();
    void assignReply(const Json& reply);
    void assignFailed(const Json* reply);
    void eventInfoBack();
    void assignExistingPrompt(int studentId);
    void alreadyEnrolledMessage();
    void goBackFromNameForm();

    // A new student.
    void eventNameNext();
    void nameCheckReply(const Json& reply);
    void eventWhatsThisNickname();
    void eventNameBack();
    void eventBirthdayNext();
    void eventBirthdayBack();
    void eventPasswordNext();
    void eventPasswordOops();
    void eventPasswordBack();
    void eventStudentAddedBack();
    void eventStudentAddedNext();
    void createStudentReply(const Json& reply);
    void createStudentFailed(const Json* reply);

    // The account read again, then more to set up or the confirmation.
    void refreshAfterSetup();
    void checkConditionsForConfirm();

    SubscriptionSetupController& _wizard;
    // A password the parent typed for the student of the info form; only a
    // typed one is sent with the assignment.
    std::optional<std::string> _newPassword;
    int _newPasswordFor = 0;
    LifeToken _life;
};

} // namespace qv
