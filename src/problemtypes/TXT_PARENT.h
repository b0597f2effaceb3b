#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "problemtypes/IProblemSet.h"
#include "problemtypes/PROBLEM_PARENT.h"

namespace qv {

// The base of the typed-answer problem types: binds to the panel's numbered
// boxes (native fields, or faux boxes fed by the lesson keypad), moves the
// cursor between them, refuses an empty box, warns once about commas,
// scores with the default rule and stores the answer as "@"-joined text.
// Build types through ProblemClassFactory (or create), which runs
// initConstructor once the whole object exists.
class TXT_PARENT : public PROBLEM_PARENT {
public:
    TXT_PARENT(std::shared_ptr<platform::Clip> mainMovie, std::shared_ptr<platform::Clip> userInput = nullptr,
        bool isSubmitActive = true);
    ~TXT_PARENT() override;

    // ---- IProblemSet.
    void initConstructor() override;
    void init() override;
    void refocus() override;
    bool hasUserElements() const override { return textCount > 0; }
    std::shared_ptr<platform::TextBox> getTextFieldForSoftKeyboard() override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;
    void setUserInput(std::shared_ptr<platform::Clip> panel) override;
    void handleTextChangeEvent(const std::shared_ptr<platform::TextBox>& field = nullptr) override;
    void handleFauxTextChangeEvent() override;
    void dispose() override;

    // ---- Steps the family may override.
    void enableInput(bool on) override;
    virtual std::vector<std::string> getRawUserAnswer();
    virtual unsigned getTextCount() const { return textCount; }
    void addUserEvents(bool on) override;
    virtual bool isMissingInput();
    virtual void submitClickHandler();
    virtual void setWorkingCursorPosition(const std::string& answer);

    // Whether a name is of the input-panel pattern ("L12_user4"): lesson or
    // test prefix, "user", the frame label; nothing else is looked up.
    static bool isPanelName(const std::string& name);

    // A key of the small keypad on faux boxes: a character, or the key codes
    // 46 (delete) and 9 (tab).
    void handleKeypadKey(const std::string& character, int keyCode = -1);

protected:
    int reCalcScore() override;
    bool isAnswerMissing() override { return isMissingInput(); }
    bool typedOnKeypad() const override { return _faux; }
    bool usesFauxInput() const { return _faux; }
    // The answer shown on the general card: the parts joined by "@".
    void restoreParts(const std::vector<std::string>& parts, bool working);
    // Checks rawUserAnswer for missing boxes and comma use, then submits its score.
    void submitRawAnswer() { submitAnswer(); }
    // True while a jump to the next box is due after a key on the active box.
    bool jumpDue(int active) const;

    const std::vector<std::string>& entries() const;
    // The general card: parts of both texts joined by the separator.
    void generalCard(const std::shared_ptr<platform::Clip>& card, const std::string& answer,
        const std::string& correctText, bool correct, bool complete, const std::string& separator = "; ");
    static std::string replaceAll(std::string text, const std::string& from, const std::string& to);
    // The faux inputs' advanced student input, where the panel has them.
    static void enableLetters(bool capitalsOnly);

private:
    bool _faux = false;
    platform::ListenerScope _userEvents; // addUserEvents's
};

} // namespace qv
