#pragma once

#include <memory>
#include <string>

namespace qv::platform {
class Container;
}

namespace qv {

// What the answer card asks of the lesson screen it turns: the facts its
// state is read from, the two sides and the players on them. The lesson
// screen's road answers it; every call has a neutral default.
class IAnswerCardScreen {
public:
    virtual ~IAnswerCardScreen() = default;

    // What the card's state is read from: the navigator's selected grid item
    // and the problem record at its index.
    struct AnswerCardFacts {
        bool hasItem = false;         // a grid item is selected
        bool lecture = true;          // it is the lecture item
        bool isQuiz = false;          // the active lesson is a test
        int index = 0;                // the selected grid index
        int attempts = 0;             // field_attempts of the record
        std::string status = "-";     // field_problems of the record
        bool hasBeenAnswered = false; // ProblemData.hasBeenAnswered
        int nextUnansweredInRange = -1; // from index 0 within the grid's range; -1 none
        std::string firstStatus = "-";  // the status of the test's first problem
        bool customContent = false;   // the shown problem is the custom-content type
    };
    virtual AnswerCardFacts answerCardFacts() { return {}; }
    virtual std::shared_ptr<platform::Container> playerArea() { return nullptr; }
    virtual std::shared_ptr<platform::Container> menuArea() { return nullptr; }
    virtual bool hasCurrentPlayer() { return false; }
    // Without rewinding.
    virtual void hideCurrentPlayer() {}
    virtual void unhideCurrentPlayer() {}
    // The problem-set movie masked to its title strip, its bar hidden.
    virtual void showTitleOnly() {}
    virtual void showAnswerContainer(bool /*show*/) {}
    virtual void feedbackSetup(bool /*secondChance*/, bool /*customContent*/) {}
    // The notecard's flip ribbon.
    virtual void enableFlip(bool /*on*/) {}
    virtual bool notecardOnFront() { return true; }
};

} // namespace qv
