/*
 * Judges taps two by two. button_clickHandler marks the tapped option as used and puts its number
 * in clickedItems; the second tap takes both numbers out and checks them against the record's two
 * lists. clickedNum counts the taps of the whole question, so it tells both when a pair is
 * complete and when the last pair is done.
 */
#include "lectures/MC_NCHOICE_FACTOR.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "utils/SFX.h"

namespace qv {

using platform::DisplayItem;

MC_NCHOICE_FACTOR::MC_NCHOICE_FACTOR(std::shared_ptr<platform::Clip> clip) : LectureChoiceQuestion(std::move(clip)) {}

MC_NCHOICE_FACTOR::~MC_NCHOICE_FACTOR() = default;

void MC_NCHOICE_FACTOR::start()
{
    optionCount = LectureUtility::getMCOptionsCount(*mainMovie);
    const Json& lists = problemInfo ? problemInfo->correctArray() : Json::array();
    // A missing list counts as empty. The lists [2, 3] and [6, 4] give pairNum 2, so four taps in
    // right pairs finish the question.
    const Json top = lists.size() > 0 ? lists[0] : Json::array();
    const Json bottom = lists.size() > 1 ? lists[1] : Json::array();
    pairNum = top.is_array() ? int(top.size()) : 0;
    // The notice does not stop the question: it still starts, with pairNum taken from the top
    // list.
    if (!top.is_array() || !bottom.is_array() || top.size() != bottom.size())
        mainMovie->addChild(LectureUtility::makeErrorNotice(LENGTH_ERROR));
    addUserEvents(true);
    for (int k = 1; k <= optionCount; ++k)
        if (auto cross = mainMovie->childByName("cross" + std::to_string(k)))
            cross->setVisible(false);
}

void MC_NCHOICE_FACTOR::addUserEvents(bool on)
{
    _options.clear();
    for (const auto& option : numberedOptions()) {
        if (on) {
            DisplayItem* raw = option.get();
            _options.listen(*option, platform::InputEvents::CLICK, [this, raw](platform::Event&) {
                // A used option keeps its listener until the question ends, so its mouse flag is
                // checked here to keep it from counting twice.
                if (!_ended && raw->mouseEnabled())
                    button_clickHandler(*raw);
            });
        } else {
            LectureUtility::setOptionEnabled(*option, false);
        }
    }
    _ended = !on;
}

void MC_NCHOICE_FACTOR::button_clickHandler(DisplayItem& option)
{
    // An option serves once.
    LectureUtility::setOptionEnabled(option, false);
    int number = LectureUtility::optionNumber(option.name());
    if (auto cross = mainMovie->childByName("cross" + std::to_string(number)))
        cross->setVisible(true);
    clickedItems.push_back(number);
    ++clickedNum;
    if (clickedNum % 2 == 1)
        return;
    // The later tap is at the back: taps 2 then 6 leave [2, 6], so second is 6 and first is 2.
    int second = clickedItems.back();
    clickedItems.pop_back();
    int first = clickedItems.back();
    clickedItems.pop_back();
    const Json& lists = problemInfo->correctArray();
    bool right = lists.size() > 1 && LectureAnswerCheck::factorPair(first, second, lists[0], lists[1]);
    if (!right || clickedNum == 2 * pairNum) {
        addUserEvents(false);
        onSubmitAnswer(right);
    } else {
        playCorrectSFX();
    }
}

void MC_NCHOICE_FACTOR::onSubmitAnswer(bool correct)
{
    const char* label = correct ? "right" : "wrong";
    if (mainMovie->timeline() && mainMovie->timeline()->frameOfLabel(label))
        mainMovie->gotoAndPlay(label);
    LectureUtility::playSoundResponse(correct);
}

// Goes around playSoundResponse, which would record a verdict while pairs are still open.
void MC_NCHOICE_FACTOR::playCorrectSFX()
{
    if (mainMovie->timeline() && mainMovie->timeline()->frameOfLabel("correctPair"))
        mainMovie->gotoAndPlay("correctPair");
    else
        SFX::play("Nice");
}

} // namespace qv
