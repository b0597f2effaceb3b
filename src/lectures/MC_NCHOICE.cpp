/*
 * Runs a question that one tap decides. start() rests the answer clip on frame 1 and listens to
 * the options; a tap closes the options, turns the answer clip and hands the verdict to
 * LectureUtility. button_clickHandler is virtual, so derived questions keep this wiring and change
 * what a tap means.
 */
#include "lectures/MC_NCHOICE.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"

namespace qv::lectures {

using platform::DisplayItem;

MC_NCHOICE::MC_NCHOICE(std::shared_ptr<platform::Clip> clip) : LectureChoiceQuestion(std::move(clip)) {}

MC_NCHOICE::~MC_NCHOICE() = default;

void MC_NCHOICE::start()
{
    optionCount = LectureUtility::getMCOptionsCount(*mainMovie);
    answerClip = LectureUtility::getCorrectAnsMC(*mainMovie);
    if (answerClip)
        answerClip->gotoAndStop(1);
    addUserEvents(true);
}

// Clearing first keeps a second call from leaving two listeners on an option. Switching off
// disables state buttons alone; for other options the cleared listeners and _ended stop the taps.
void MC_NCHOICE::addUserEvents(bool on)
{
    _options.clear();
    for (const auto& option : LectureUtility::getMCOptionsList(*mainMovie)) {
        if (on) {
            DisplayItem* raw = option.get();
            _options.listen(*option, platform::InputEvents::CLICK, [this, raw](platform::Event&) {
                if (_ended)
                    return;
                // A fault in one tap must not take the lesson down.
                try {
                    button_clickHandler(*raw);
                } catch (...) {
                }
            });
        } else if (dynamic_cast<platform::StateButton*>(option.get())) {
            LectureUtility::setOptionEnabled(*option, false);
        }
    }
    _ended = !on;
}

void MC_NCHOICE::showAnswer()
{
    if (answerClip && answerClip->totalFrames() > 1)
        answerClip->gotoAndStop(2);
}

void MC_NCHOICE::button_clickHandler(DisplayItem& option)
{
    addUserEvents(false);
    showAnswer();
    // With no record or no entries the tap is wrong. A first entry "button2" makes the option
    // named button2 right.
    const Json& entries = problemInfo ? problemInfo->correctArray() : Json::array();
    bool right = !entries.empty() && option.name() == LectureAnswerCheck::entryText(entries[0]);
    LectureUtility::playSoundResponse(right);
}

} // namespace qv::lectures
