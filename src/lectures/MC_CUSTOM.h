#pragma once

#include "lectures/LectureChoiceQuestion.h"

namespace qv {

// A question wholly of the lecture content: nothing is wired here.
class MC_CUSTOM : public LectureChoiceQuestion {
public:
    using LectureChoiceQuestion::LectureChoiceQuestion;
};

} // namespace qv
