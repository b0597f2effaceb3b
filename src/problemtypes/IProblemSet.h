#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::platform {
class Clip;
class EventDispatcher;
class TextBox;
} // namespace qv::platform

namespace qv {

struct ScreenServices;

// The contract between the problem navigator and a problem type: the
// navigator builds one type per problem on screen, drives it only through
// these operations and listens to its SubmitAnswerEvents.
class IProblemSet {
public:
    virtual ~IProblemSet() = default;

    virtual void initConstructor() = 0;
    virtual void init() = 0;
    virtual void lock() = 0;
    virtual void refocus() = 0;
    virtual void removeListeners() = 0;
    virtual bool isSecondChance() const = 0;
    virtual bool hasUserElements() const = 0;
    // Nothing calls it: a type takes its null state when it is built.
    virtual void setToNullState(bool on = true) = 0;
    virtual int checkCorrect(const std::string& answer) = 0;
    virtual std::shared_ptr<platform::TextBox> getTextFieldForSoftKeyboard() = 0;
    virtual std::vector<int> getCursorArray() const = 0;
    virtual std::string serializeUserAnswer() const = 0;
    virtual std::string serializeCorrectAnswer() const = 0;
    virtual void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) = 0;
    virtual void setUserAnswer(const std::string& answer, bool working = false) = 0;
    virtual void setPlayingChecker(std::function<bool()> checker) = 0;
    virtual std::string getWorkingAnswer() = 0;
    virtual void setUserInput(std::shared_ptr<platform::Clip> panel) = 0;
    virtual std::shared_ptr<platform::Clip> getUserInput() const = 0;
    virtual bool isValidInput() const = 0;
    virtual void handleTextChangeEvent(const std::shared_ptr<platform::TextBox>& field = nullptr) = 0;
    virtual void handleFauxTextChangeEvent() = 0;
    virtual void dispose() = 0;
    // What the type reaches beyond its panel: the model naming the panel, the
    // view manager's dialogs and the lesson keypad. The navigator hands its
    // lesson screen's set before it uses the type; without one the type goes
    // without them.
    virtual void useServices(std::shared_ptr<ScreenServices> services) = 0;

    // Where the type's events are sent: the navigator listens here.
    virtual platform::EventDispatcher& events() = 0;
};

} // namespace qv
