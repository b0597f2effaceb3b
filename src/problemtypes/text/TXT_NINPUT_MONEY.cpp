/*
 * Scores and shows amounts of money. The entries are examined once at setup, and the flag found
 * there picks range or money matching for later scoring. Typing is watched separately, to move on
 * to the next box when an amount is finished.
 */
#include "problemtypes/text/TXT_NINPUT_MONEY.h"

#include <algorithm>

#include "components/FauxTextInputs.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_NINPUT_MONEY::initConstructor()
{
    // The base setup runs first, before the entries are read here.
    TXT_PARENT::initConstructor();
    const auto& e = entries();
    // One entry with a '#' is enough to switch the whole problem to range matching.
    isRangeProblem = std::any_of(e.begin(), e.end(), [](const std::string& p) { return p.find('#') != std::string::npos; });
}

int TXT_NINPUT_MONEY::reCalcScore()
{
    if (isRangeProblem)
        return PSAnswerCheck::matchRange(rawUserAnswer, entries(), false) ? 1 : 0;
    return PSAnswerCheck::matchMoney(rawUserAnswer, entries()) ? 1 : 0;
}

void TXT_NINPUT_MONEY::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    std::vector<std::string> cut;
    // Only the text before '#' is shown; an entry without one stays whole.
    for (const std::string& e : entries())
        cut.push_back(e.substr(0, e.find('#')));
    std::string shownAnswer = "$" + PSUtility::join(PSUtility::split(answer, "@"), " ; $");
    std::string shownCorrect = "$" + PSUtility::join(cut, " ; $");
    generalCard(card, shownAnswer, shownCorrect, correct, complete, "; ");
}

void TXT_NINPUT_MONEY::handleFauxTextChangeEvent()
{
    auto& faux = PSUtility::fauxTextInputs();
    if (!faux)
        return;
    int active = faux->getActiveIndex();
    // Moves on only once the amount has its two decimals.
    std::string text = faux->getTextByIndex(active);
    size_t point = text.find('.');
    // For "12.50" the point is at 2 and 5 - 2 - 1 = 2, so the focus moves; "12.5" and "12" stay.
    if (jumpDue(active) && point != std::string::npos && text.size() - point - 1 == 2)
        faux->advanceTo(active + 1);
}

} // namespace qv
