#pragma once

#include "lectures/LectureTextQuestion.h"

namespace qv {

// The typed lecture questions judged as soon as every input is full.
class TXT_NOBUTTON_PARENT : public LectureTextQuestion {
public:
    using LectureTextQuestion::LectureTextQuestion;

protected:
    bool judgesWhenFull() const override { return true; }
    void prepareInputs() override;
    void addUserEvents(bool on) override;
    void fauxInputCleanHandler() { addUserEvents(false); }
};

} // namespace qv
