#pragma once

#include <memory>
#include <string>
#include <vector>

#include "problemtypes/IProblemSet.h"
#include "problemtypes/PROBLEM_PARENT.h"

namespace qv {

// The base of the typed-answer problem types: binds to the panel's numbered
// boxes (native fields, or faux boxes fed by the lesson keypad), moves the
// cursor between them, refuses an empty box, warns once about commas,
// scores with the default rule and stores the answer as "@"-joined text.
// Build types through ProblemClassFactory (or create), which runs
// initConstructor once the whole object exists.
class TXT_PARENT : public PROBLEM_PARENT, public IProblemSet {
public:
    TXT_PARENT(std::shared_ptr<platform::Clip> mainMovie, std::shared_ptr<platform::Clip> userInput = nullptr,
        bool isSubmitActive = true);
    ~TXT_PARENT() override;

    template <typename T>
    static std::shared_ptr<T> create(std::shared_ptr<platform::Clip> movie, std::shared_ptr<platform::Clip> panel,
        bool isSubmitActive = true)
    {
        auto type = std::make_shared<T>(std::move(movie), std::move(panel), isSubmitActive);
        type->initConstructor();
        return type;
    }

    // ---- IProblemSet.
    void initConstructor() override;
    void init() override;
    void lock() override;
    void refocus() override;
    void removeListeners() override;
    bool isSecondChance() const override { return SECOND_CHANCE; }
    bool hasUserElements() const override { return textCount > 0; }
    void setToNullState(bool on = true) override { nullState = on; }
    int checkCorrect(const std::string& answer) override { return PROBLEM_PARENT::checkCorrect(answer); }
    std::shared_ptr<platform::TextBox> getTextFieldForSoftKeyboard() override;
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

    // ---- Steps the family may override.
    virtual void enableInput(bool on);
    virtual std::vector<std::string> getRawUserAnswer();
    virtual unsigned getTextCount() const { return textCount; }
    virtual void setBlankText();
    virtual void addUserEvents(bool on);
    virtual bool isMissingInput();
    virtual bool needsCommaUseWarning();
    virtual void submitClickHandler();
    virtual void cleanupFeedbackGraphics(const std::shared_ptr<platform::Clip>& card);
    virtual void setWorkingCursorPosition(const std::string& answer);

    // Whether a name is of the input-panel pattern ("L12_user4"): lesson or
    // test prefix, "user", the frame label; nothing else is looked up.
    static bool isPanelName(const std::string& name);

    // A key of the small keypad on faux boxes: a character, or the key codes
    // 46 (delete) and 9 (tab).
    void handleKeypadKey(const std::string& character, int keyCode = -1);

protected:
    int reCalcScore() override;
    bool usesFauxInput() const { return _faux; }
    std::shared_ptr<platform::TextBox> boxField(int number) const;
    std::string convertCase(const std::string& text) const;
    // The answer shown on the general card: the parts joined by "@".
    void restoreParts(const std::vector<std::string>& parts, bool working);
    // Checks rawUserAnswer for missing boxes and comma use, then submits its score.
    void submitRawAnswer();
    // Sends one of the three submit events.
    void send(std::string_view type, int score, std::optional<std::string> label = std::nullopt);
    // True while a jump to the next box is due after a key on the active box.
    bool jumpDue(int active) const;

    const std::vector<std::string>& entries() const;
    // The general card: parts of both texts joined by the separator.
    void generalCard(const std::shared_ptr<platform::Clip>& card, const std::string& answer,
        const std::string& correctText, bool correct, bool complete, const std::string& separator = "; ");
    // The markup card on frame "TXT_NINPUT_CUSTFB", cleaned first.
    void markupCard(const std::shared_ptr<platform::Clip>& card, bool complete, bool correct,
        const std::string& answerTemplate, const std::vector<std::string>& answerValues,
        const std::vector<std::string>& correctValues, const std::string& correctTemplate = "", double size = 24);
    static std::string replaceAll(std::string text, const std::string& from, const std::string& to);
    // The faux inputs' advanced student input, where the panel has them.
    static void enableLetters(bool capitalsOnly);

private:
    bool _faux = false;
    bool _listening = false;
};

} // namespace qv
