/*
 * Handles coordinates whose entries may each take several boxes. For scoring, the typed boxes are
 * first regrouped to match the entries. For the card, a template is built from the entries unless
 * the metadata supplies its own.
 */
#include "problemtypes/text/TXT_COORDINATE_FLEXI.h"

#include <algorithm>

#include "platform/codec/Json.h"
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

int TXT_COORDINATE_FLEXI::reCalcScore()
{
    std::vector<std::string> grouped = PSUtility::getRawUserAnswerFlexi(rawUserAnswer, entries());
    return PSAnswerCheck::matchExact(grouped, entries(), true, false) ? 1 : 0;
}

std::string TXT_COORDINATE_FLEXI::getCoordFormat() const
{
    // One group per entry, numbered by the boxes it takes, so that an entry of
    // several boxes (a fraction, a radical) keeps all its values on the card.
    std::string out;
    // Runs on across all entries, because each group arrives with its own numbering while the card
    // needs one sequence.
    size_t i = 1;
    for (const std::string& entry : entries()) {
        std::string group = PSDisplay::genDisplayFormatFlexi({entry});
        size_t boxes = std::count(group.begin(), group.end(), 'Q');
        std::string numbered;
        for (size_t at = 0; at < group.size(); ++at) {
            if (group.compare(at, 3, "#Q[") == 0) {
                size_t close = group.find(']', at);
                numbered += "#Q[" + std::to_string(i++) + "]";
                // Resumes at the closing bracket, which the loop's own step then passes, so the
                // old number is not copied.
                at = close;
            } else {
                numbered += group[at];
            }
        }
        if (boxes == 0)
            continue;
        // Counted from one: entries 1 and 3 open a bracket, 2 and 4 close it. Two single-box
        // entries give "(#Q[1] , #Q[2])".
        bool odd = ((&entry - &entries().front()) % 2) == 0;
        out += odd ? "(" + numbered + " , " : numbered + ") , ";
    }
    // Drops the comma and space left behind by the last group.
    if (out.size() >= 2)
        out.erase(out.size() - 2);
    return out;
}

void TXT_COORDINATE_FLEXI::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    std::string pattern = getCoordFormat();
    if (problemInfo->metaDataObj) {
        const Json& meta = *problemInfo->metaDataObj;
        auto format = meta.find("fbFormat");
        // A string fbFormat replaces the built pattern; a value of another type is ignored.
        if (format != meta.end() && format->is_string())
            pattern = format->get<std::string>();
    }
    markupCard(card, complete, correct, pattern, PSUtility::prepareAnsDispFB(PSUtility::split(answer, "@")),
        PSUtility::prepareAnsDispFB(entries()));
}

void TXT_COORDINATE_FLEXI::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    // The parent receives "@" as the separator, so "4!5" is passed on as "4@5".
    TXT_PARENT::setUserAnswer(replaceAll(answer, "!", "@"), working);
}

} // namespace qv
