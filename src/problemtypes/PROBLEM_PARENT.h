#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class Problem;

// The common base of the problem types: the answer parts, the score cached
// per distinct answer, and reCalcScore as the type's rule.
class PROBLEM_PARENT : public platform::EventDispatcher {
public:
    PROBLEM_PARENT(std::shared_ptr<platform::Clip> mainMovie, std::shared_ptr<platform::Clip> userInput,
        bool isSubmitActive = true);
    ~PROBLEM_PARENT() override;

    // Splits the answer text at every "@", makes the parts the answer and scores them.
    int checkCorrect(const std::string& answer);
    // The rule runs once per distinct list of parts.
    int calcScore();
    const std::vector<std::string>& answerParts() const { return rawUserAnswer; }
    const std::shared_ptr<Problem>& problem() const { return problemInfo; }
    // How many times the rule ran (the cache is observable in tests).
    int ruleRuns() const { return _ruleRuns; }

protected:
    virtual int reCalcScore();

    bool SECOND_CHANCE = true;
    std::function<bool()> playingChecked;
    std::shared_ptr<platform::Clip> mainMovie;
    std::shared_ptr<platform::Clip> userInput;
    std::shared_ptr<Problem> problemInfo;
    bool nullState = false;
    std::shared_ptr<platform::TextBox> userInputTextField;
    bool isSubmitActive = true;
    unsigned textCount = 0;
    std::vector<std::string> rawUserAnswer;
    bool hasOneTimeCommaWarning = true;

private:
    int _calculatedScore = 0;
    std::optional<std::vector<std::string>> _calcAnswer;
    int _ruleRuns = 0;
};

} // namespace qv
