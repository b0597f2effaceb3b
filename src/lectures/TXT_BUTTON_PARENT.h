#pragma once

#include "lectures/LectureTextQuestion.h"
#include "platform/events/ListenerScope.h"

namespace qv {

// The typed lecture questions judged on the clip's button "button1" or Enter.
class TXT_BUTTON_PARENT : public LectureTextQuestion {
public:
    using LectureTextQuestion::LectureTextQuestion;

protected:
    bool judgesWhenFull() const override { return false; }
    void prepareInputs() override;
    void wireJudging() override;
    void stopInputs() override;
    void addUserEvents(bool on) override;

private:
    platform::ListenerScope _button;
    platform::ListenerScope _enter;
};

} // namespace qv
