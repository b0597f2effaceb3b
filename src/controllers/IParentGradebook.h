#pragma once

#include <memory>

namespace qv {

class StudentSubscription;

// What the parent area asks of the gradebook's road: a student's gradebook,
// after a synchronisation with the server, in the area's gradebook panel.
class IParentGradebook {
public:
    virtual ~IParentGradebook() = default;
    virtual void showParentGradebook(std::shared_ptr<StudentSubscription> student) = 0;
};

} // namespace qv
