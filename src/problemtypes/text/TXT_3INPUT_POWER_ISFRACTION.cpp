/*
 * Fills the feedback card differently for a wrong try with another to come, a right answer and a
 * final wrong answer. The first two write the boxes here, while the last is handed to PSDisplay.
 */
#include "problemtypes/text/TXT_3INPUT_POWER_ISFRACTION.h"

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

void TXT_3INPUT_POWER_ISFRACTION::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    if (!card)
        return;
    std::string header = PSDisplay::pickHeaderText(complete, correct);
    // Part 0 goes to "u1", part 1 to "u2" and so on; a part whose box is not on the card is
    // skipped.
    auto fill = [&card](const std::vector<std::string>& parts) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (auto f = card->childAs<TextBox>("u" + std::to_string(i + 1)))
                f->setText(parts[i]);
    };
    auto text = [&card](const char* name, const std::string& value) {
        if (auto f = card->childAs<TextBox>(name))
            f->setText(value);
    };
    if (!correct && !complete) {
        PSDisplay::showFrame(card, "TXT3INPIF2nd");
        text("content2", header);
        fill(PSUtility::split(answer, "@"));
        text("correctAnswer", PSDisplay::getAnswerString(correct, complete, answer, serializeCorrectAnswer()));
    } else if (correct) {
        // The header is written on both sides of the frame change, so a content2 found only after
        // the change gets it too.
        text("content2", header);
        PSDisplay::showFrame(card, "TXT3INPIFC");
        text("content2", header);
        fill(PSUtility::split(answer, "@"));
    } else {
        PSDisplay::displayItemPartUneven(card, std::string(PS::TXT_3INPUT_POWER_ISFRACTION), answer, serializeCorrectAnswer());
    }
    // Runs after all three branches, so the score shows only once the problem is complete.
    if (auto score = card->childByName("totalScore"))
        score->setVisible(complete);
}

} // namespace qv
