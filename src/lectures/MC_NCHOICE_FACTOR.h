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

// Factor pairs: every two taps make a pair, right when the two options stand
// at the same place of the top and bottom lists. A wrong pair ends the
// question, as does the last pair. The content's reactions are data: a pair
// that is right plays the clip's frame label "correctPair" (or the right
// cue), and the verdict moves the clip to its label "right" or "wrong" when
// it has one, then asks for the response audio.
class MC_NCHOICE_FACTOR : public ILectureProblemType {
public:
    static constexpr const char* LENGTH_ERROR = "ERROR: The top array length does not match the bottom array length.";

    explicit MC_NCHOICE_FACTOR(std::shared_ptr<platform::Clip> clip);
    ~MC_NCHOICE_FACTOR() override;

    void start() override;
    void handleTextChangeEvent(platform::TextBox&) override {}
    void handleFauxTextChangeEvent(FauxTextInputProperties&, bool = false) override {}
    bool ended() const { return _ended; }

protected:
    void button_clickHandler(platform::DisplayItem& option);
    void addUserEvents(bool on);
    void onSubmitAnswer(bool correct);
    void playCorrectSFX();

private:
    std::shared_ptr<platform::Clip> mainMovie;
    std::shared_ptr<LectureProblem> problemInfo;
    int optionCount = 0;
    int clickedNum = 0;
    std::vector<int> clickedItems;
    int pairNum = 0;
    bool _ended = false;
    ListenerGroup _options;
};

} // namespace qv
