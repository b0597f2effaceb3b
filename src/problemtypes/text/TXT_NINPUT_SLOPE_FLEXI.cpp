/*
 * Turns a typed slash into a box break, then regroups the boxes by the shapes of the entries
 * before scoring. Typing 3/4 is therefore stored like the two boxes 3@4.
 */
#include "problemtypes/text/TXT_NINPUT_SLOPE_FLEXI.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_NINPUT_SLOPE_FLEXI::reCalcScore()
{
    // The raw answer has one item per box while an entry may span several, so the exact match
    // needs the regrouped list.
    std::vector<std::string> grouped = PSUtility::getRawUserAnswerFlexi(rawUserAnswer, entries());
    return PSAnswerCheck::matchExact(grouped, entries(), true, false) ? 1 : 0;
}

void TXT_NINPUT_SLOPE_FLEXI::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    // The layout comes from the entries, not from what was typed.
    markupCard(card, complete, correct, PSDisplay::genDisplayFormatFlexi(entries(), true), PSUtility::prepareAnsDispFB(PSUtility::split(answer, "@")), PSUtility::prepareAnsDispFB(entries()), "");
}

void TXT_NINPUT_SLOPE_FLEXI::setUserAnswer(const std::string& answer, bool working)
{
    // A typed fraction's slash parts it into the boxes it spans.
    TXT_PARENT::setUserAnswer(replaceAll(answer, "/", "@"), working);
}

} // namespace qv
