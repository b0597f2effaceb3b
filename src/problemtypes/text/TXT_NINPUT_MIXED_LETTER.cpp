/*
 * Accepts alternatives for each box when scoring, but reduces each entry to its first alternative
 * when the correct answer is written out.
 */
#include "problemtypes/text/TXT_NINPUT_MIXED_LETTER.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_NINPUT_MIXED_LETTER::reCalcScore()
{
    return PSAnswerCheck::matchEither(rawUserAnswer, entries()) ? 1 : 0;
}

std::string TXT_NINPUT_MIXED_LETTER::serializeCorrectAnswer() const
{
    std::vector<std::string> first;
    // An entry "a|b" gives "a"; without a bar, find returns npos and substr keeps the whole entry.
    for (const std::string& e : problemInfo->correctArray)
        first.push_back(e.substr(0, e.find('|')));
    return PSUtility::join(first, "@");
}

} // namespace qv
