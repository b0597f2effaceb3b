/*
 * Collects the names of tapped options and, at the last expected tap, compares them place by place
 * with the answer entries; wiring and answer clip come from lectures::MC_NCHOICE.
 */
#include "lectures/MC_NCHOICE_ORDER.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "platform/codec/Json.h"
#include "platform/display/DisplayItem.h"

namespace qv {

void MC_NCHOICE_ORDER::button_clickHandler(platform::DisplayItem& option)
{
    if (!problemInfo)
        return;
    const Json& entries = problemInfo->correctArray();
    selected.push_back(option.name());
    if (selected.size() < entries.size())
        return;
    addUserEvents(false);
    showAnswer();
    bool right = true;
    // Entries button2, button1 make the taps button2, button2 wrong; with no entries the first tap
    // is judged wrong.
    for (size_t i = 0; i < selected.size(); ++i)
        right = right && i < entries.size() && selected[i] == LectureAnswerCheck::entryText(entries[i]);
    LectureUtility::playSoundResponse(right);
}

} // namespace qv
