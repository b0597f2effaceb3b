/*
 * Judges the typed roman numerals against the problem's answers, passing on its commutative flag;
 * without a problem the answer is wrong.
 */
#include "lectures/TXT_NINPUT_ROMAN_BUTTON.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"

namespace qv {

bool TXT_NINPUT_ROMAN_BUTTON::checkAnswer() { return problemInfo && LectureAnswerCheck::roman(typedTexts(), problemInfo->correctArray(), problemInfo->commutative); }

void TXT_NINPUT_ROMAN_BUTTON::settings()
{
    TXT_BUTTON_PARENT::settings();
    // Set after the base settings, so that this call has the last word.
    setUpperCase(true, true);
}

} // namespace qv
