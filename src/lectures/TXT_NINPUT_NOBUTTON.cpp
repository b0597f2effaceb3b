/*
 * Judges the typed texts by position or as a pool; without a record the answer is wrong.
 */
#include "lectures/TXT_NINPUT_NOBUTTON.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"

namespace qv {

bool TXT_NINPUT_NOBUTTON::checkAnswer() { return problemInfo && LectureAnswerCheck::positionalOrPool(typedTexts(), problemInfo->correctArray(), problemInfo->commutative); }

} // namespace qv
