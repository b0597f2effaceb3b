#pragma once

#include <memory>

#include "lectures/LectureChoiceQuestion.h"

namespace qv {

// The lecture's own question of this name; the problem type of the same
// name lives in qv, and two classes of one name in one namespace would let
// the linker keep one destructor for both.
namespace lectures {

// One tap on an option ends the question: right when it is the option the
// first answer entry names. The answer clip shows the right answer (frame 2)
// before the verdict, whichever option was tapped.
class MC_NCHOICE : public LectureChoiceQuestion {
public:
    explicit MC_NCHOICE(std::shared_ptr<platform::Clip> clip);
    ~MC_NCHOICE() override;

    void start() override;

protected:
    virtual void button_clickHandler(platform::DisplayItem& option);
    void addUserEvents(bool on);
    void showAnswer();

    std::shared_ptr<platform::Clip> answerClip;
};

} // namespace lectures
} // namespace qv
