#include "problemtypes/PROBLEM_PARENT.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

PROBLEM_PARENT::PROBLEM_PARENT(std::shared_ptr<platform::Clip> mainMovie, std::shared_ptr<platform::Clip> userInput,
    bool isSubmitActive)
    : mainMovie(std::move(mainMovie))
    , userInput(std::move(userInput))
    , problemInfo(PSUtility::getProblemData())
    , isSubmitActive(isSubmitActive)
{
    // Types read the problem unconditionally; an empty one stands in when the navigator set none.
    if (!problemInfo)
        problemInfo = std::make_shared<Problem>();
}

PROBLEM_PARENT::~PROBLEM_PARENT() = default;

int PROBLEM_PARENT::checkCorrect(const std::string& answer)
{
    rawUserAnswer = PSUtility::split(answer, "@");
    return calcScore();
}

int PROBLEM_PARENT::calcScore()
{
    if (!_calcAnswer || *_calcAnswer != rawUserAnswer) {
        ++_ruleRuns;
        // Kept before the rule runs: a rule may rewrite the parts (capitals).
        _calcAnswer = rawUserAnswer;
        _calculatedScore = reCalcScore();
    }
    return _calculatedScore;
}

int PROBLEM_PARENT::reCalcScore()
{
    return 0;
}

} // namespace qv
