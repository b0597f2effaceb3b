/*
 * Compares the typed texts with the problem's correct ones, order ignored; without a problem the
 * answer is wrong.
 */
#include "lectures/TXT_NINPUT_RANDOM_NOBUTTON.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"

namespace qv {

bool TXT_NINPUT_RANDOM_NOBUTTON::checkAnswer() { return problemInfo && LectureAnswerCheck::anyOrder(typedTexts(), problemInfo->correctArray()); }

} // namespace qv
