/*
 * Judges the typed texts as groups and takes the input lengths from the same answer entries.
 */
#include "lectures/TXT_NINPUT_GROUPS.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"

namespace qv {

bool TXT_NINPUT_GROUPS::checkAnswer() { return problemInfo && LectureAnswerCheck::groups(typedTexts(), problemInfo->correctArray(), problemInfo->commutative); }

void TXT_NINPUT_GROUPS::settings()
{
    // Whatever lengths the record held are replaced.
    if (problemInfo)
        problemInfo->cursorArray = LectureAnswerCheck::groupCursorArray(problemInfo->correctArray());
}

} // namespace qv
