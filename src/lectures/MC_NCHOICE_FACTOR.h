#pragma once

#include <memory>
#include <vector>

#include "lectures/LectureChoiceQuestion.h"

namespace qv {

// Factor pairs: every two taps make a pair, right when the two options stand
// at the same place of the top and bottom lists. A wrong pair ends the
// question, as does the last pair. The content's reactions are data: a pair
// that is right plays the clip's frame label "correctPair" (or the right
// cue), and the verdict moves the clip to its label "right" or "wrong" when
// it has one, then asks for the response audio.
class MC_NCHOICE_FACTOR : public LectureChoiceQuestion {
public:
    static constexpr const char* LENGTH_ERROR = "ERROR: The top array length does not match the bottom array length.";

    explicit MC_NCHOICE_FACTOR(std::shared_ptr<platform::Clip> clip);
    ~MC_NCHOICE_FACTOR() override;

    void start() override;

protected:
    void button_clickHandler(platform::DisplayItem& option);
    void addUserEvents(bool on);
    void onSubmitAnswer(bool correct);
    void playCorrectSFX();

private:
    int clickedNum = 0;
    std::vector<int> clickedItems;
    int pairNum = 0;
};

} // namespace qv
