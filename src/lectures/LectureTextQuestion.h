#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lectures/ILectureProblemType.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
}

namespace qv {

class LectureProblem;
class QVSmallKeyPad;

// What the two families of typed lecture questions share: finding the
// inputs, moving on to the next empty input when one is full, switching the
// inputs off and judging once. The no-button family judges when every input
// is full, the button family on its button or Enter. Construction ends in
// start(), which the registry calls once the object is shared: the family
// prepares the lengths and the faux inputs in its own order and wires its
// own way of judging; the rest is shared.
class LectureTextQuestion : public ILectureProblemType {
public:
    explicit LectureTextQuestion(std::shared_ptr<platform::Clip> clip);
    ~LectureTextQuestion() override;

    void start() final;
    void handleTextChangeEvent(platform::TextBox& field) override;
    void handleFauxTextChangeEvent(FauxTextInputProperties& properties, bool fromKeypad = false) override;

    bool judged() const { return _judged; }
    // The lesson keypad whose last key a keypad change types; whoever makes
    // the question hands it. Without one, a keypad change types nothing.
    using KeypadSource = std::function<std::shared_ptr<QVSmallKeyPad>()>;
    void setKeypad(KeypadSource keypad) { _keypad = std::move(keypad); }
    // The inputs' texts in input order.
    std::vector<std::string> typedTexts() const;

protected:
    virtual bool checkAnswer() { return false; }
    // The member's own settings, after the family's construction.
    virtual void settings() {}
    // Lengths of the member's own, used for the faux inputs and for fullness.
    virtual std::optional<std::vector<int>> ownCursorArray() const { return std::nullopt; }
    virtual bool judgesWhenFull() const = 0;
    // Judges once: the inputs stop, then the verdict.
    void processAnswer();
    virtual void addUserEvents(bool on);
    // The family's steps of start(): the lengths and the faux inputs, then
    // what makes it judge besides full inputs.
    virtual void prepareInputs() = 0;
    virtual void wireJudging() {}
    // The family's stop of the inputs before the verdict.
    virtual void stopInputs() { addUserEvents(false); }
    void verdictOnce();
    // Case conversion and the faux letters switch of the members.
    void setUpperCase(bool capitalsOnlyLetters, bool letters);

    std::shared_ptr<platform::Clip> mainMovie;
    std::shared_ptr<LectureProblem> problemInfo;
    int textCount = 0;
    bool _judged = false;
    platform::ListenerScope _inputs;

private:
    KeypadSource _keypad;

    void discoverInputs();
    void applyOwnCursorArray();
    void focusFirst();
    void fullInput(int n, bool faux);
};

} // namespace qv
