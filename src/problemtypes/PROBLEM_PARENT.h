#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "popups/PopupLabel.h"
#include "problemtypes/IProblemSet.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class Problem;
class QVSmallKeyPad;
struct ScreenServices;

// The common base of the problem types: the glue every family shares with
// the navigator, the answer parts, the score cached per distinct answer
// (reCalcScore is the type's rule) and the submit steps. A family (text,
// choice, mixed) says what its answer is made of by its answer policy and
// supplies its panel's own steps.
class PROBLEM_PARENT : public platform::EventDispatcher, public IProblemSet {
public:
    // What a family's answer is made of.
    enum class AnswerKind { Text, Choice, Mixed };
    struct AnswerPolicy {
        AnswerKind kind;
        // The popup of an answer with a box left empty or nothing chosen.
        std::string_view missingLabel;
        // Typed parts warn once about a misused comma before the answer goes.
        bool commaWarning;
        // The lesson keypad's boxes close when the answer goes.
        bool closesKeypad;
    };
    static constexpr AnswerPolicy TEXT_ANSWER{AnswerKind::Text, PopupLabel::PS_NO_INPUT_TXT, true, true};
    static constexpr AnswerPolicy CHOICE_ANSWER{AnswerKind::Choice, PopupLabel::PS_NO_INPUT_MC, false, false};
    static constexpr AnswerPolicy MIXED_ANSWER{AnswerKind::Mixed, PopupLabel::PS_NO_INPUT_MIX, true, true};

    PROBLEM_PARENT(std::shared_ptr<platform::Clip> mainMovie, std::shared_ptr<platform::Clip> userInput,
        bool isSubmitActive, const AnswerPolicy& policy);
    ~PROBLEM_PARENT() override;

    // Builds a type and runs initConstructor once the whole object exists.
    template <typename T>
    static std::shared_ptr<T> create(std::shared_ptr<platform::Clip> movie, std::shared_ptr<platform::Clip> panel,
        bool isSubmitActive = true)
    {
        auto type = std::make_shared<T>(std::move(movie), std::move(panel), isSubmitActive);
        type->initConstructor();
        return type;
    }
    // The factory's maker of a type.
    template <typename T>
    static auto maker()
    {
        return [](std::shared_ptr<platform::Clip> movie, std::shared_ptr<platform::Clip> panel, bool submitActive) {
            return std::static_pointer_cast<IProblemSet>(create<T>(std::move(movie), std::move(panel), submitActive));
        };
    }

    const AnswerPolicy& answerPolicy() const { return _policy; }

    // ---- IProblemSet: what every family does alike.
    void lock() override;
    void removeListeners() override;
    bool isSecondChance() const override { return SECOND_CHANCE; }
    void setToNullState(bool on = true) override { nullState = on; }
    // Splits the answer text at every "@", makes the parts the answer and scores them.
    int checkCorrect(const std::string& answer) override;
    std::vector<int> getCursorArray() const override;
    std::string serializeUserAnswer() const override;
    std::string serializeCorrectAnswer() const override;
    // The general card: the answer beside the right one.
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    void setPlayingChecker(std::function<bool()> checker) override { playingChecked = std::move(checker); }
    // Rebinds to another panel and finds its parts again.
    void setUserInput(std::shared_ptr<platform::Clip> panel) override;
    std::shared_ptr<platform::Clip> getUserInput() const override { return userInput; }
    bool isValidInput() const override { return true; }
    void dispose() override;
    void useServices(std::shared_ptr<ScreenServices> services) override { _services = std::move(services); }
    platform::EventDispatcher& events() override { return *this; }

    // The rule runs once per distinct list of parts.
    int calcScore();
    const std::vector<std::string>& answerParts() const { return rawUserAnswer; }
    const std::shared_ptr<Problem>& problem() const { return problemInfo; }
    // How many times the rule ran (the cache is observable in tests).
    int ruleRuns() const { return _ruleRuns; }

    // ---- The panel's steps of each family.
    virtual void enableInput(bool on) = 0;
    virtual void addUserEvents(bool on) = 0;
    // Empties the numbered boxes.
    virtual void setBlankText();
    virtual bool needsCommaUseWarning();
    virtual void cleanupFeedbackGraphics(const std::shared_ptr<platform::Clip>& card);

protected:
    virtual int reCalcScore();

    // The submit steps once the answer is read into rawUserAnswer: nothing
    // while the problem's sound plays; a missing answer, then a misused
    // comma (once), are refused with their popups; else the panel locks and
    // the score goes.
    void submitAnswer();
    virtual bool isAnswerMissing() = 0;
    virtual std::string missingLabel() const { return std::string(_policy.missingLabel); }
    // Whether the answer was typed on the lesson keypad's boxes.
    virtual bool typedOnKeypad() const { return _policy.closesKeypad; }
    // After SUBMIT_ANSWER (types that make the navigator forget the working answer).
    virtual void afterSubmit() {}
    // What lock clears before the panel locks: the boxes.
    virtual void clearForLock() { setBlankText(); }
    // The set the navigator handed, or an empty one.
    const ScreenServices& services() const;
    // The lesson keypad the popup manager shows, whose last key a keypad
    // change types; none while no keypad is up.
    std::shared_ptr<QVSmallKeyPad> shownKeypad() const;
    // Sends one of the three submit events.
    void send(std::string_view type, int score, std::optional<std::string> label = std::nullopt);

    // The parts of an answer that are a chosen option's text: they are
    // compared as texts, never put through the checks for typed numbers.
    virtual std::set<size_t> choiceParts(const std::vector<std::string>&) const { return {}; }
    // The parts with every choice part replaced by one neutral word.
    static std::vector<std::string> withoutChoices(std::vector<std::string> parts, const std::set<size_t>& at);

    // Box n (from 1) of the panel: the inner field of a faux box, or the native box.
    std::shared_ptr<platform::TextBox> boxField(int number) const;
    // The problem's letter case applied to typed text.
    std::string convertCase(const std::string& text) const;
    // The markup card on frame "TXT_NINPUT_CUSTFB", earlier renderings removed.
    void markupCard(const std::shared_ptr<platform::Clip>& card, bool complete, bool correct,
        const std::string& answerTemplate, const std::vector<std::string>& answerValues,
        const std::vector<std::string>& correctValues, const std::string& correctTemplate = "", double size = 24);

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
    // The panel's listeners are on.
    bool listening = false;

private:
    const AnswerPolicy& _policy;
    std::shared_ptr<ScreenServices> _services;
    int _calculatedScore = 0;
    std::optional<std::vector<std::string>> _calcAnswer;
    int _ruleRuns = 0;
};

} // namespace qv
