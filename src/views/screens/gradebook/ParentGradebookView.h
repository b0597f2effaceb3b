#pragma once

#include "views/screens/gradebook/StudentGradebookView.h"

namespace qv {

// The parent's gradebook as a page of its own, until the parent area hosts
// it: the same screen built as a parent screen; Back pops it.
class ParentGradebookView : public StudentGradebookView {
public:
    static constexpr const char* TYPE_NAME = "ParentGradebookView";
    ParentGradebookView() : StudentGradebookView(TYPE_NAME, true) {}
};

} // namespace qv
