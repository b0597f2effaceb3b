#pragma once

#include <memory>

namespace qv {

class Grade;
class LessonInfoConfig;

// What the report card asks of the grade store: the grade of one lesson or
// test of the current enrolment.
class IGradeSource {
public:
    virtual ~IGradeSource() = default;

    // The stored grade itself (shared, so changes through it reach the
    // store), with isNewLesson set exactly when no problem of it has been
    // attempted; when none is stored, a new empty grade made from the
    // configuration and the current enrolment, marked isNewLesson and not
    // stored. Never null.
    virtual std::shared_ptr<Grade> getGradeForLessonInfoConfig(const LessonInfoConfig& config) = 0;
};

} // namespace qv
