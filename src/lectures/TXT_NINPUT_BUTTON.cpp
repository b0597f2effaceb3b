/*
 * Judges the typed texts through positionalOrPool, guided by the record's commutative; without a
 * record the answer is wrong.
 */
#include "lectures/TXT_NINPUT_BUTTON.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"

namespace qv {

bool TXT_NINPUT_BUTTON::checkAnswer() { return problemInfo && LectureAnswerCheck::positionalOrPool(typedTexts(), problemInfo->correctArray(), problemInfo->commutative); }

} // namespace qv
