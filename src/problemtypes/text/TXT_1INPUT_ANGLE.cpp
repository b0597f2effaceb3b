/*
 * Accepts a point name read forwards or backwards and shows it with an angle or triangle sign. The
 * first entry is the name; the optional second is a flag that affects the card alone, not the
 * score.
 */
#include "problemtypes/text/TXT_1INPUT_ANGLE.h"

#include <algorithm>

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_1INPUT_ANGLE::initConstructor()
{
    TXT_PARENT::initConstructor();
    problemInfo->caseConvert = static_cast<int>(PS::UPPERCASE);
}

void TXT_1INPUT_ANGLE::init()
{
    TXT_PARENT::init();
    enableLetters(false);
}

void TXT_1INPUT_ANGLE::handleTextChangeEvent(const std::shared_ptr<TextBox>& field)
{
    // Set again on each change, before the base handler runs, so that handler works with the same
    // letter setting as init left.
    enableLetters(false);
    TXT_PARENT::handleTextChangeEvent(field);
}

int TXT_1INPUT_ANGLE::reCalcScore()
{
    // Takes the name without the flag, so "t" or "a" can't count as an answer; min keeps the range
    // valid when there are no entries.
    std::vector<std::string> name(entries().begin(), entries().begin() + std::min<size_t>(1, entries().size()));
    return PSAnswerCheck::matchEither(rawUserAnswer, PSUtility::genReverseStringArray(name)) ? 1 : 0;
}

void TXT_1INPUT_ANGLE::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    std::string e = entries().empty() ? std::string() : entries()[0];
    std::string flag = entries().size() > 1 ? entries()[1] : std::string();
    std::string reversed = PSUtility::split(PSUtility::genReverseStringArray({e}).front(), "|").back();
    std::string angle(PS::ANGLE), triangle(PS::TRIANGLE);
    std::string shownAnswer, shownCorrect;
    if (flag == "t") {
        shownAnswer = triangle + answer;
        shownCorrect = triangle + e;
    } else if (flag == "a" && e.size() > 1) {
        // With entries "ABC" and "a" the card gives both readings, ABC or CBA, each with its own
        // angle sign.
        shownAnswer = angle + answer;
        shownCorrect = angle + e + " or " + angle + reversed;
    } else {
        shownAnswer = angle + answer;
        shownCorrect = angle + e;
    }
    generalCard(card, shownAnswer, shownCorrect, correct, complete, "; ");
}

} // namespace qv
