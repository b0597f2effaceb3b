#pragma once

#include <memory>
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

// The base of the choice problem types: binds to the panel's option clips or
// tab buttons, keeps one chosen flag per option, submits the chosen options'
// texts (in option order) and restores a stored answer into the panel.
// Build types through ProblemClassFactory (or create), which runs
// initConstructor once the whole object exists.
class MC_PARENT : public PROBLEM_PARENT {
public:
    MC_PARENT(std::shared_ptr<platform::Clip> mainMovie, std::shared_ptr<platform::Clip> userInput = nullptr,
        bool isSubmitActive = true);
    ~MC_PARENT() override;

    // Adds every choice type to the factory.
    static void registerTypes(ProblemClassFactory& factory);

    // ---- IProblemSet.
    void initConstructor() override;
    void init() override;
    void refocus() override {}
    bool hasUserElements() const override { return optionsCount > 0; }
    std::shared_ptr<platform::TextBox> getTextFieldForSoftKeyboard() override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;
    void handleTextChangeEvent(const std::shared_ptr<platform::TextBox>& = nullptr) override {}
    void handleFauxTextChangeEvent() override {}
    void dispose() override;

    // ---- Steps the family may override.
    void enableInput(bool on) override;
    virtual void resetOptions();
    virtual void setClickedContainer(const std::string& answer);
    virtual std::vector<std::string> getRawUserAnswer();
    virtual void submitClickHandler();

    const std::vector<bool>& chosen() const { return userClickedContainer; }
    const std::vector<std::string>& names() const { return optionNames; }

protected:
    int reCalcScore() override;
    bool isAnswerMissing() override { return isMissingSelection(); }
    // A lock puts every option back to not chosen.
    void clearForLock() override { resetOptions(); }
    // Finds the options; the base takes the names of getOptionNameArray.
    virtual void discoverOptions();
    virtual void optionClicked(size_t index);
    virtual bool isMissingSelection();
    void addUserEvents(bool on) override;

    // The option texts of the configuration.
    const std::vector<std::string>& optionTexts() const;
    std::string optionText(size_t index) const;
    // Where the options live: the tab group when the panel has one.
    std::shared_ptr<platform::Container> optionParent() const;
    static void showFrame(const std::shared_ptr<platform::DisplayItem>& option, int frame);
    static int frameOf(const std::shared_ptr<platform::DisplayItem>& option);
    // The base restore of one answer text (flags, then the option's frame).
    void restoreOne(const std::string& answer);
    void submitButtonRule(bool working);

    std::shared_ptr<platform::DisplayItem> submitButton;
    unsigned optionsCount = 0;
    std::vector<std::shared_ptr<platform::DisplayItem>> optionButtons;
    std::shared_ptr<platform::DisplayItem> clickedMC;
    std::vector<bool> userClickedContainer;
    std::vector<std::string> optionNames;
    platform::ListenerScope _userEvents; // addUserEvents's
};

} // namespace qv
