#pragma once

#include "platform/events/ListenerScope.h"
#include "views/screens/parent/ParentStudentChoice.h"

namespace qv {

// Which student's settings to change, with "Modify All" for every student
// on this device (an all-students record of id 0).
class ParentSettingsSelectStudent : public ParentStudentChoice {
public:
    static constexpr const char* ALL_STUDENTS = "All Students";
    static constexpr int ALL_STUDENTS_INDEX = -2;

    using ParentStudentChoice::ParentStudentChoice;

    std::shared_ptr<StudentSubscription> getSelectedStudent() const override;
    int getSelectedID() const { return _selected; }
    const std::shared_ptr<DynamicButton2>& modifyAllButton() const { return _modifyAll; }

protected:
    std::string title() const override;
    std::string_view submitEvent() const override;
    void addParts(platform::Container& body) override;

private:
    std::shared_ptr<StudentSubscription> _allStudents;
    std::shared_ptr<DynamicButton2> _modifyAll;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
