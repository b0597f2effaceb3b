/*
 * Keeps one text answer per tab while all tabs share the same option clips. The current frame of
 * the tab group tells which tab is on show, and a tap writes into that tab's slot of _answers.
 * Changing tabs redraws the clips from the stored text, so the clips themselves hold no answer.
 * Submitting and saving read _answers, never the frames.
 */
#include "problemtypes/mixed/MIX_MC_MULTIPLE.h"

#include <algorithm>

#include "platform/display/Clip.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

std::shared_ptr<platform::Clip> MIX_MC_MULTIPLE::tabGroup() const
{
    return userInput ? userInput->childAs<platform::Clip>("tabGroup") : nullptr;
}

void MIX_MC_MULTIPLE::initConstructor()
{
    // Listeners go first, while the lists of clips they were attached to are still filled.
    if (userInput)
        addUserEvents(false);
    optionNames.clear();
    optionButtons.clear();
    _tabs.clear();
    submitButton.reset();
    for (int digit = 1; digit <= 4 && userInput; ++digit) {
        // Names run from inputGroup1a to inputGroup4d and absent ones are skipped. The order found
        // fixes each clip's index, which must line up with _answerTexts: the first clip stands for
        // True or Yes.
        for (char letter = 'a'; letter <= 'd'; ++letter) {
            std::string name = "inputGroup" + std::to_string(digit) + letter;
            if (auto clip = userInput->childByName(name)) {
                optionNames.push_back(name);
                optionButtons.push_back(clip);
            }
        }
    }
    optionsCount = static_cast<unsigned>(optionButtons.size());
    if (optionsCount == 0) {
        nullState = true;
        return;
    }
    nullState = false;
    userClickedContainer.assign(optionsCount, false);
    submitButton = userInput->childByName("button1");
    if (auto tabs = tabGroup()) {
        tabs->gotoAndStop(1);
        for (char letter = 'A'; letter <= 'E'; ++letter) {
            if (auto button = tabs->childByName(std::string("button") + letter))
                _tabs.push_back(button);
        }
    }
    const auto& expected = problemInfo->correctArray;
    // One matching word among the expected answers picks the pair for all tabs; Yes, No, No gives
    // Yes and No.
    auto has = [&](const char* text) { return std::find(expected.begin(), expected.end(), text) != expected.end(); };
    if (has("True") || has("False"))
        _answerTexts = {"True", "False"};
    else if (has("Yes") || has("No"))
        _answerTexts = {"Yes", "No"};
    else
        _answerTexts.clear();
    // A rebinding keeps the answers given so far.
    _answers.resize(std::max<size_t>(_tabs.size(), 1));
}

void MIX_MC_MULTIPLE::init()
{
    if (nullState)
        return;
    MC_PARENT::init();
    if (auto tabs = tabGroup())
        tabs->gotoAndStop(1);
}

void MIX_MC_MULTIPLE::resetOptions()
{
    MC_PARENT::resetOptions();
    // The slots are emptied but not removed, because isMissingSelection counts an empty slot as an
    // unanswered tab.
    std::fill(_answers.begin(), _answers.end(), std::string());
}

void MIX_MC_MULTIPLE::enableInput(bool on)
{
    for (const auto& clip : optionButtons) {
        clip->setMouseEnabled(on);
        clip->setButtonMode(on);
    }
    if (isSubmitActive && submitButton) {
        if (auto state = std::dynamic_pointer_cast<platform::StateButton>(submitButton))
            state->setEnabled(on);
        else
            submitButton->setMouseEnabled(on);
    }
    // Tabs stay browsable on a locked problem.
    addUserEvents(true);
}

void MIX_MC_MULTIPLE::addUserEvents(bool on)
{
    // Clearing first keeps a repeated call from adding a second click listener to a tab.
    _tabListeners.clear();
    MC_PARENT::addUserEvents(on);
    if (!on)
        return;
    for (size_t k = 0; k < _tabs.size(); ++k) {
        _tabListeners.listen(*_tabs[k], platform::InputEvents::CLICK, [this, k](platform::Event&) { tabClicked(k); });
    }
}

void MIX_MC_MULTIPLE::showAnswer(const std::string& answer)
{
    for (size_t j = 0; j < optionButtons.size(); ++j) {
        // An empty or unknown answer matches no text, so all clips go back to frame 1.
        bool chosen = j < _answerTexts.size() && _answerTexts[j] == answer;
        showFrame(optionButtons[j], chosen ? 2 : 1);
    }
}

void MIX_MC_MULTIPLE::optionClicked(size_t index)
{
    auto tabs = tabGroup();
    // Frames count from 1 and slots from 0: frame 3 writes slot 2. Without a tab group slot 0 is
    // used.
    size_t tab = tabs ? static_cast<size_t>(std::max(tabs->currentFrame(), 1) - 1) : 0;
    if (tab >= _answers.size())
        return;
    // Without answer texts the clip only shows as tapped; no answer is taken.
    for (size_t j = 0; j < optionButtons.size(); ++j)
        showFrame(optionButtons[j], j == index ? 2 : 1);
    if (index < _answerTexts.size())
        _answers[tab] = _answerTexts[index];
}

void MIX_MC_MULTIPLE::tabClicked(size_t tab)
{
    if (auto tabs = tabGroup())
        tabs->gotoAndStop(static_cast<int>(tab + 1));
    showAnswer(tab < _answers.size() ? _answers[tab] : std::string());
}

bool MIX_MC_MULTIPLE::isMissingSelection()
{
    return std::any_of(_answers.begin(), _answers.end(), [](const std::string& a) { return a.empty(); });
}

std::vector<std::string> MIX_MC_MULTIPLE::getRawUserAnswer()
{
    rawUserAnswer = _answers;
    return rawUserAnswer;
}

std::string MIX_MC_MULTIPLE::getWorkingAnswer()
{
    // Nothing is saved until all tabs are answered; True, empty, False gives an empty string.
    return isMissingSelection() ? std::string() : PSUtility::join(_answers, "@");
}

void MIX_MC_MULTIPLE::setUserAnswer(const std::string& answer, bool working)
{
    // An empty answer leaves the stored ones as they are.
    if (optionsCount == 0 || answer.empty())
        return;
    submitButtonRule(working);
    auto parts = PSUtility::split(answer, "@");
    // Yes@No on three tabs fills the slots with Yes, No and empty; parts beyond the last tab are
    // dropped.
    for (size_t k = 0; k < _answers.size(); ++k)
        _answers[k] = k < parts.size() ? parts[k] : std::string();
    // The first tab is shown so that the frame agrees with the first part drawn below.
    if (auto tabs = tabGroup())
        tabs->gotoAndStop(1);
    showAnswer(parts.front());
}

void MIX_MC_MULTIPLE::dispose()
{
    if (userInput)
        addUserEvents(false);
    _tabs.clear();
    _answers.clear();
    MC_PARENT::dispose();
}

} // namespace qv
