#pragma once

#include <memory>
#include <vector>

#include "lectures/ILectureProblemType.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class LectureProblem;

// What the lecture's choice questions share: the clip and the question's
// record, the options found on it, whether the question has ended and the
// options' listeners. They have no text inputs.
class LectureChoiceQuestion : public ILectureProblemType {
public:
    explicit LectureChoiceQuestion(std::shared_ptr<platform::Clip> clip);
    ~LectureChoiceQuestion() override;

    void handleTextChangeEvent(platform::TextBox&) override {}
    void handleFauxTextChangeEvent(FauxTextInputProperties&, bool = false) override {}
    bool ended() const { return _ended; }

protected:
    // The options "button1" to "button<optionCount>" the clip has, in order.
    std::vector<std::shared_ptr<platform::DisplayItem>> numberedOptions() const;

    std::shared_ptr<platform::Clip> mainMovie;
    std::shared_ptr<LectureProblem> problemInfo;
    int optionCount = 0;
    bool _ended = false;
    platform::ListenerScope _options;
};

} // namespace qv
