#pragma once

#include <memory>

#include "lectures/LectureChoiceQuestion.h"

namespace qv {

// Any tap on an option is right.
class MC_NCHOICE_ALL_CORRECT : public LectureChoiceQuestion {
public:
    using LectureChoiceQuestion::LectureChoiceQuestion;

    void start() override;

private:
    void end();
};

} // namespace qv
