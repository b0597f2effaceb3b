#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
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
class MIX_PARENT : public PROBLEM_PARENT {
public:
    // Sent on events() after a submit of the types whose working answer the
    // navigator must forget.
    static constexpr const char* EVENT_CLEAR_WORKING_ANSWER = "EVENT_PS_CLEAR_WORKING_ANSWER";

    MIX_PARENT(std::shared_ptr<platform::Clip> mainMovie, std::shared_ptr<platform::Clip> userInput = nullptr,
        bool isSubmitActive = true);
    ~MIX_PARENT() override;

    // Adds every mixed type built on this base to the factory.
    static void registerTypes(ProblemClassFactory& factory);

    // ---- IProblemSet.
    void initConstructor() override;
    void init() override;
    void refocus() override;
    bool hasUserElements() const override { return textCount > 0 && !nullState; }
    std::shared_ptr<platform::TextBox> getTextFieldForSoftKeyboard() override { return nullptr; }
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;
    void handleTextChangeEvent(const std::shared_ptr<platform::TextBox>& field = nullptr) override;
    void handleFauxTextChangeEvent() override;
    void dispose() override;

    // One key of the lesson keypad: a character, or the key codes 46
    // (delete) and 9 (tab); then the auto-advance.
    void handleKeypadKey(const std::string& character, int keyCode = -1);

    // ---- Steps the family uses or overrides.
    virtual void populateCursorArray();
    // Nothing calls it: the types use the field itself.
    std::shared_ptr<platform::DisplayItem> getSubmitButton() const { return submitButton; }
    void enableInput(bool on) override;
    void addUserEvents(bool on) override;
    virtual bool isMissingInputOrSelection();
    // The position among the option texts of the first part equal to one; -1.
    virtual int getSelectedButtonIndex(const std::vector<std::string>& parts) const;
    virtual void mouseClickHandler(size_t index);
    virtual void submitClickHandler();
    void setWorkingCursorPosition(const std::string& answer);

    const std::vector<bool>& chosen() const { return userClickedContainer; }
    const std::vector<std::string>& names() const { return optionNames; }
    bool buttonSelection() const { return hasButtonSelection; }

protected:
    int reCalcScore() override;
    // The raw answer of step 1 of a submit.
    virtual std::vector<std::string> readRawAnswer();
    bool isAnswerMissing() override { return isMissingInputOrSelection(); }
    // The parts of the raw answer that are a chosen option's text.
    std::set<size_t> choiceParts(const std::vector<std::string>& parts) const override;

    // Matching helpers that keep the choice parts out of the typed-number checks.
    // The choice parts equal (letter case ignored unless keepCase).
    static bool choicesMatch(const std::vector<std::string>& student, const std::vector<std::string>& expected,
        const std::set<size_t>& at, bool keepCase = false);
    // The base rule, the choice parts compared as texts.
    bool baseRule(const std::vector<std::string>& student, const std::vector<std::string>& expected) const;

    const std::vector<std::string>& optionLabels() const;
    std::string optionLabel(size_t index) const;
    std::shared_ptr<platform::Clip> option(size_t index) const;
    std::shared_ptr<platform::Clip> optionNamed(const std::string& name) const;
    static int frameOf(const std::shared_ptr<platform::Clip>& clip);
    static void showFrame(const std::shared_ptr<platform::Clip>& clip, int frame);
    std::vector<std::string> boxTexts() const;
    bool anyBoxEmpty() const;
    bool hasFauxInputs() const;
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
    void sendClearWorkingAnswer();

    std::vector<std::shared_ptr<platform::Clip>> optionsContainer;
    unsigned optionsCount = 0;
    std::shared_ptr<platform::DisplayItem> submitButton;
    bool hasButtonSelection = false;
    std::vector<bool> userClickedContainer;
    std::vector<std::string> optionNames;
    // Trick inputs: each box takes at most 2 characters.
    bool trickInputs = false;

private:
    bool _bound = false;
    platform::ListenerScope _userEvents; // addUserEvents's
};

} // namespace qv
