#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/movieplayer/ListenerGroup.h"
#include "lectures/ILectureProblemType.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class LectureProblem;

// The lecture's own question of this name; the problem type of the same
// name lives in qv, and two classes of one name in one namespace would let
// the linker keep one destructor for both.
namespace lectures {

// One tap on an option ends the question: right when it is the option the
// first answer entry names. The answer clip shows the right answer (frame 2)
// before the verdict, whichever option was tapped.
class MC_NCHOICE : public ILectureProblemType {
public:
    explicit MC_NCHOICE(std::shared_ptr<platform::Clip> clip);
    ~MC_NCHOICE() override;

    void start() override;
    void handleTextChangeEvent(platform::TextBox&) override {}
    void handleFauxTextChangeEvent(FauxTextInputProperties&, bool = false) override {}
    bool ended() const { return _ended; }

protected:
    virtual void button_clickHandler(platform::DisplayItem& option);
    void addUserEvents(bool on);
    void showAnswer();

    std::shared_ptr<platform::Clip> mainMovie;
    std::shared_ptr<LectureProblem> problemInfo;
    int optionCount = 0;
    std::shared_ptr<platform::Clip> answerClip;
    bool _ended = false;

private:
    ListenerGroup _options;
};

} // namespace lectures
} // namespace qv
