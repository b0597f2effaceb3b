/*
 * Scores a centre and two vertices typed into six boxes, and writes them as a line of text on the
 * card. Scoring first flattens the stored points into single numbers so they line up with the
 * boxes. The card instead uses the entries as whole points.
 */
#include "problemtypes/text/TXT_6INPUT_COORDINATE.h"

#include "constants/UIMessages.h"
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

// Turns points into one value per box: "(1,2)", "(3,4)", "(5,6)" lose their brackets, are joined
// to "1,2,3,4,5,6" and split into six values.
std::vector<std::string> TXT_6INPUT_COORDINATE::expectedValues() const
{
    std::vector<std::string> bare;
    // Taken by value, so erasing brackets leaves the problem's correctArray untouched.
    for (std::string part : problemInfo->correctArray) {
        size_t open = part.find('(');
        if (open != std::string::npos)
            part.erase(open, 1);
        size_t close = part.find(')');
        if (close != std::string::npos)
            part.erase(close, 1);
        bare.push_back(part);
    }
    return PSUtility::split(PSUtility::join(bare, ","), ",");
}

int TXT_6INPUT_COORDINATE::reCalcScore()
{
    std::vector<std::string> values = expectedValues();
    if (PSAnswerCheck::matchExact(rawUserAnswer, values, true, true, true))
        return 1;
    // The swap below reaches index 5, so a shorter list ends here with 0.
    if (values.size() < 6)
        return 0;
    // Exchanges the vertices as whole points: 1,2,3,4,5,6 becomes 1,2,5,6,3,4. The centre stays in
    // place, as its order is fixed.
    std::swap(values[2], values[4]);
    std::swap(values[3], values[5]);
    return PSAnswerCheck::matchExact(rawUserAnswer, values, true, true, true) ? 1 : 0;
}

void TXT_6INPUT_COORDINATE::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    if (!card)
        return;
    cleanupFeedbackGraphics(card);
    PSDisplay::showFrame(card, "GENERAL");
    std::vector<std::string> b = PSUtility::split(answer, "@");
    const auto& e = entries();
    auto at = [](const std::vector<std::string>& v, size_t i) { return i < v.size() ? v[i] : std::string(); };
    // Both forms carry the same points; only the final wrong answer drops the line break and the
    // closing full stop.
    std::string line = correct || !complete
        ? "Center: " + PSDisplay::getCoordString(b, 0) + "; \nVertices: " + PSDisplay::getCoordString(b, 2) + ", " + PSDisplay::getCoordString(b, 4) + "."
        : "Center: " + PSDisplay::getCoordString(b, 0) + "; Vertices: " + PSDisplay::getCoordString(b, 2) + ", " + PSDisplay::getCoordString(b, 4);
    // Entries hold one point each, hence indexes 0, 1, 2 here against 0, 2, 4 for the typed boxes.
    std::string correctLine = "Center: " + at(e, 0) + "; Vertices: " + at(e, 1) + ", " + at(e, 2);
    auto content2 = card->childAs<TextBox>("content2");
    auto correctAnswer = card->childAs<TextBox>("correctAnswer");
    if (auto score = card->childByName("totalScore"))
        score->setVisible(complete);
    auto set = [](const std::shared_ptr<TextBox>& f, const std::string& t) {
        if (f)
            f->setText(t);
    };
    if (!complete && !correct) {
        set(content2, std::string(UIMessages::TEXT_YOUR_ANSWER_WAS) + line);
        set(correctAnswer, "\n" + std::string(UIMessages::TEXT_SECOND_CHANCE_3));
    } else if (correct) {
        set(content2, std::string(UIMessages::TEXT_CORRECT_ANSWER) + line);
        set(correctAnswer, "");
    } else {
        set(content2, "Your Answer: " + line);
        PSUtility::autosizeFeedback(content2);
        set(correctAnswer, "Correct Answer: " + correctLine);
    }
}

} // namespace qv
