#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "problemtypes/IProblemSet.h"
#include "problemtypes/PROBLEM_PARENT.h"

namespace qv::platform {
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class ProblemClassFactory;

// The base of the mixed problem types: panels with a few option clips
// (frame 1 not chosen, frame 2 chosen) beside faux answer boxes. The base
// binds the panel, opens and locks it, feeds the keypad's keys to the boxes,
// runs the common submit sequence and restores a stored answer; each type
// decides what a tap does and which parts make up its answer. Built alone,
// the base takes one option beside its boxes, so a problem configured with
// this name can be answered.
class MIX_PARENT : public PROBLEM_PARENT, public IProblemSet {
public:
    // Sent on events() after a submit of the types whose working answer the
    // navigator must forget.
    static constexpr const char* EVENT_CLEAR_WORKING_ANSWER = "EVENT_PS_CLEAR_WORKING_ANSWER";

    MIX_PARENT(std::shared_ptr<platform::Clip> mainMovie, std::shared_ptr<platform::Clip> userInput = nullptr,
        bool isSubmitActive = true);
    ~MIX_PARENT() override;

    template <typename T>
    static std::shared_ptr<T> create(std::shared_ptr<platform::Clip> movie, std::shared_ptr<platform::Clip> panel,
        bool isSubmitActive = true)
    {
        auto type = std::make_shared<T>(std::move(movie), std::move(panel), isSubmitActive);
        type->initConstructor();
        return type;
    }

    // Adds every mixed type built on this base to the factory.
    static void registerTypes(ProblemClassFactory& factory);

    // ---- IProblemSet.
    void initConstructor() override;
    void init() override;
    void lock() override;
    void refocus() override;
    void removeListeners() override;
    bool isSecondChance() const override { return SECOND_CHANCE; }
    bool hasUserElements() const override { return textCount > 0 && !nullState; }
    void setToNullState(bool on = true) override { nullState = on; }
    int checkCorrect(const std::string& answer) override { return PROBLEM_PARENT::checkCorrect(answer); }
    std::shared_ptr<platform::TextBox> getTextFieldForSoftKeyboard() override { return nullptr; }
    std::vector<int> getCursorArray() const override;
    std::string serializeUserAnswer() const override;
    std::string serializeCorrectAnswer() const override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    void setPlayingChecker(std::function<bool()> checker) override { playingChecked = std::move(checker); }
    std::string getWorkingAnswer() override;
    void setUserInput(std::shared_ptr<platform::Clip> panel) override;
    std::shared_ptr<platform::Clip> getUserInput() const override { return userInput; }
    bool isValidInput() const override { return true; }
    void handleTextChangeEvent(const std::shared_ptr<platform::TextBox>& field = nullptr) override;
    void handleFauxTextChangeEvent() override;
    void dispose() override;
    platform::EventDispatcher& events() override { return *this; }

    // One key of the lesson keypad: a character, or the key codes 46
    // (delete) and 9 (tab); then the auto-advance.
    void handleKeypadKey(const std::string& character, int keyCode = -1);

    // ---- Steps the family uses or overrides.
    virtual void populateCursorArray();
    std::shared_ptr<platform::DisplayItem> getSubmitButton() const { return submitButton; }
    virtual void setBlankText();
    virtual void enableInput(bool on);
    virtual void addUserEvents(bool on);
    virtual bool isMissingInputOrSelection();
    virtual bool needsCommaUseWarning();
    // The position among the option texts of the first part equal to one; -1.
    virtual int getSelectedButtonIndex(const std::vector<std::string>& parts) const;
    virtual void mouseClickHandler(size_t index);
    virtual void submitClickHandler();
    void cleanupFeedbackGraphics(const std::shared_ptr<platform::Clip>& card);
    void setWorkingCursorPosition(const std::string& answer);

    const std::vector<bool>& chosen() const { return userClickedContainer; }
    const std::vector<std::string>& names() const { return optionNames; }
    bool buttonSelection() const { return hasButtonSelection; }

protected:
    int reCalcScore() override;
    // The raw answer of step 1 of a submit.
    virtual std::vector<std::string> readRawAnswer();
    // The parts of the raw answer that are a chosen option's text: they are
    // compared as texts, never put through the checks for typed numbers.
    virtual std::set<size_t> choiceParts(const std::vector<std::string>& parts) const;
    virtual std::string missingLabel() const;
    // After SUBMIT_ANSWER (types that make the navigator forget the working answer).
    virtual void afterSubmit() {}

    // Matching helpers that keep the choice parts out of the typed-number checks.
    // The choice parts equal (letter case ignored unless keepCase).
    static bool choicesMatch(const std::vector<std::string>& student, const std::vector<std::string>& expected,
        const std::set<size_t>& at, bool keepCase = false);
    // The parts with every choice part replaced by one neutral word.
    static std::vector<std::string> withoutChoices(std::vector<std::string> parts, const std::set<size_t>& at);
    // The base rule, the choice parts compared as texts.
    bool baseRule(const std::vector<std::string>& student, const std::vector<std::string>& expected) const;

    const std::vector<std::string>& optionLabels() const;
    std::string optionLabel(size_t index) const;
    std::shared_ptr<platform::Clip> option(size_t index) const;
    std::shared_ptr<platform::Clip> optionNamed(const std::string& name) const;
    static int frameOf(const std::shared_ptr<platform::Clip>& clip);
    static void showFrame(const std::shared_ptr<platform::Clip>& clip, int frame);
    std::shared_ptr<platform::TextBox> boxField(int number) const;
    std::vector<std::string> boxTexts() const;
    bool anyBoxEmpty() const;
    bool hasFauxInputs() const;
    void send(std::string_view type, int score, std::optional<std::string> label = std::nullopt);
    void showSubmitButton(bool working);
    // The base restore of the box parts (prompts gone for non-empty parts).
    void restoreBoxes(const std::vector<std::string>& parts);
    // Only that option chosen (frame 2 and flag); -1 leaves none chosen.
    void chooseOnly(int index, bool setFlags);
    // A tap on one of two buttons: chooses it (the other one goes back) or,
    // when it showed chosen, takes it back. True when it is chosen now.
    bool toggleTwo(size_t index);
    // 0 for "inputGroup1a", 1 for "inputGroup1b" (the option's position otherwise).
    size_t buttonIndex(size_t index) const;
    // The last part, when it is not empty: the choice of the boxes-and-choice types.
    static std::set<size_t> lastPart(const std::vector<std::string>& parts);
    std::string convertCase(const std::string& text) const;
    void sendClearWorkingAnswer();
    // The markup card: frame "TXT_NINPUT_CUSTFB", earlier renderings removed.
    void markupCard(const std::shared_ptr<platform::Clip>& card, bool complete, bool correct,
        const std::string& answerFormat, const std::vector<std::string>& answerParts,
        const std::vector<std::string>& expectedParts, const std::string& expectedFormat);

    std::vector<std::shared_ptr<platform::Clip>> optionsContainer;
    unsigned optionsCount = 0;
    std::shared_ptr<platform::DisplayItem> submitButton;
    bool hasButtonSelection = false;
    std::vector<bool> userClickedContainer;
    std::vector<std::string> optionNames;
    // Trick inputs: each box takes at most 2 characters.
    bool trickInputs = false;

private:
    bool _listening = false;
    bool _bound = false;
};

} // namespace qv
