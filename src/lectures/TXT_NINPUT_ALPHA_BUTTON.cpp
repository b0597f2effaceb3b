/*
 * Keeps the judging of TXT_NINPUT_BUTTON and adds upper case to its settings.
 */
#include "lectures/TXT_NINPUT_ALPHA_BUTTON.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"

namespace qv {

void TXT_NINPUT_ALPHA_BUTTON::settings()
{
    TXT_NINPUT_BUTTON::settings();
    setUpperCase(false, true);
}

} // namespace qv
