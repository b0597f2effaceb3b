/*
 * Shows typed and correct parts as running text by filling the problem's own template with each.
 * The template is the first of correctOptions, and scoring is left to the parent or a subclass.
 */
#include "problemtypes/text/TXT_NINPUT_CUSTOMTEXT.h"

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

std::string TXT_NINPUT_CUSTOMTEXT::fillTemplate(const std::string& pattern, const std::vector<std::string>& parts)
{
    std::string out = pattern;
    // Placeholders count from 0: "x = {0}; y = {1}" with parts 3 and 4 gives "x = 3; y = 4". One
    // without a matching part stays as written.
    for (size_t i = 0; i < parts.size(); ++i)
        out = replaceAll(out, "{" + std::to_string(i) + "}", parts[i]);
    return out;
}

void TXT_NINPUT_CUSTOMTEXT::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    std::string pattern = problemInfo->correctOptions.empty() ? std::string() : problemInfo->correctOptions.front();
    std::string shownAnswer = fillTemplate(pattern, PSUtility::split(answer, "@"));
    std::string shownCorrect = fillTemplate(pattern, entries());
    size_t semicolon = shownAnswer.find(';');
    // A right answer is broken onto a second line after its first semicolon; later semicolons are
    // left alone.
    if (correct && semicolon != std::string::npos)
        shownAnswer = shownAnswer.substr(0, semicolon + 1) + "\n" + shownAnswer.substr(semicolon + 1);
    cleanupFeedbackGraphics(card);
    PSDisplay::displayCustomText(card, shownAnswer, shownCorrect, correct, complete);
}

} // namespace qv
