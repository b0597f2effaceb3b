#pragma once

#include <string>
#include <vector>

#include "SampleCourse.h"

namespace qv::courseserver {

// The lesson "Every kind of answer": one problem of every typed-answer and
// choice problem type, each with a right and a wrong answer in the stored form
// (parts joined by "@"), for the tests and the answer-checking benchmark.
struct ProblemTypeSample {
    SampleProblem problem;
    std::string right;
    std::string wrong;
};

class SampleProblemTypes {
public:
    static constexpr int LESSON_NUMBER = 5;

    static const std::vector<ProblemTypeSample>& samples();
    // Adds the lesson and the types it uses to the course.
    static void addLesson(SampleCourseDescription& course);
};

} // namespace qv::courseserver
