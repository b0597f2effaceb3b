/*
 * Judges the typed texts as letters, with upper case set on top of the parent's settings.
 */
#include "lectures/TXT_NINPUT_ALPHA_NOBUTTON.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"

namespace qv {

// Without a record the answer is wrong.
bool TXT_NINPUT_ALPHA_NOBUTTON::checkAnswer() { return problemInfo && LectureAnswerCheck::letters(typedTexts(), problemInfo->correctArray(), problemInfo->commutative); }

void TXT_NINPUT_ALPHA_NOBUTTON::settings()
{
    TXT_NOBUTTON_PARENT::settings();
    setUpperCase(false, true);
}

} // namespace qv
