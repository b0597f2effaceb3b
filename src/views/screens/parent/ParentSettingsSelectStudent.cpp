/*
 * Adds Modify All to the shared student choice. During layout(), addParts() makes the record for
 * all students and the button, whose tap goes through the same choose() as a name tag;
 * getSelectedStudent() then tells the two apart by the index -2.
 */
#include "views/screens/parent/ParentSettingsSelectStudent.h"

#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "model/data/StudentSubscription.h"
#include "platform/display/Container.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

std::string ParentSettingsSelectStudent::title() const
{
    // The product name is put in front only if it contains "Math", spelled with that capital.
    const bool math = Config::PRODUCT_NAME.find("Math") != std::string::npos;
    return (math ? Config::PRODUCT_NAME + " " : std::string()) + "Settings - Select a Student";
}

std::string_view ParentSettingsSelectStudent::submitEvent() const
{
    return QVEvents::EVENT_VIEW_PARENT_SETTINGS_SELECT_STUDENT_SUBMIT;
}

void ParentSettingsSelectStudent::addParts(platform::Container& body)
{
    _allStudents = std::make_shared<StudentSubscription>();
    _allStudents->firstname = ALL_STUDENTS;
    _allStudents->id = 0;
    _modifyAll = SetupFormKit::button(body, "btnModifyAll", "Modify All", 740, 405);
    SetupFormKit::onTap(_taps, _modifyAll, [this] { choose(ALL_STUDENTS_INDEX); });
}

std::shared_ptr<StudentSubscription> ParentSettingsSelectStudent::getSelectedStudent() const
{
    // Tested first, because the base method returns null for a negative index.
    if (_selected == ALL_STUDENTS_INDEX)
        return _allStudents;
    return ParentStudentChoice::getSelectedStudent();
}

} // namespace qv
