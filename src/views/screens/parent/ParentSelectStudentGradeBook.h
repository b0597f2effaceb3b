/*
 * Reuses the shared student choice, constructors included, for opening a gradebook.
 */
#pragma once

#include "views/screens/parent/ParentStudentChoice.h"

namespace qv {

// Which student's gradebook to open.
class ParentSelectStudentGradeBook : public ParentStudentChoice {
public:
    using ParentStudentChoice::ParentStudentChoice;
    // Position in the list given to setData(), or -1 before a choice.
    int selectedDataIndex() const { return _selected; }

protected:
    std::string title() const override;
    std::string_view submitEvent() const override;
};

} // namespace qv
