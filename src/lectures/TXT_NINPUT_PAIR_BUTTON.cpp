/*
 * Judges the typed texts as pairs and derives the input lengths from the same answer entries.
 */
#include "lectures/TXT_NINPUT_PAIR_BUTTON.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"

namespace qv {

bool TXT_NINPUT_PAIR_BUTTON::checkAnswer() { return problemInfo && LectureAnswerCheck::pairs(typedTexts(), problemInfo->correctArray()); }

std::optional<std::vector<int>> TXT_NINPUT_PAIR_BUTTON::ownCursorArray() const
{
    // Without a record there are no lengths to offer.
    if (!problemInfo)
        return std::nullopt;
    return LectureAnswerCheck::pairCursorArray(problemInfo->correctArray());
}

} // namespace qv
