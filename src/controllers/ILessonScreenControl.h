#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qv::platform {
class Container;
}

namespace qv {

class Scratchpad;

// What the controller asks of the lesson screen's road (the lesson screen,
// its problem navigator and the answer card's menu); the lesson code fills
// the seam. The scratchpad's calls have neutral defaults, so a lesson road
// without a scratchpad need not answer them.
class ILessonScreenControl {
public:
    virtual ~ILessonScreenControl() = default;
    // The sound of the lesson screen's current player stops.
    virtual void stopCurrentSound() = 0;
    // The problem navigator's problem type is the proof type.
    virtual bool currentProblemIsProof() = 0;
    // The student's current answer goes into the open dialog under its text.
    virtual void setPopupAnswer() = 0;

    // ---- The scratchpad over the lesson
    // The open scratchpad, or none.
    virtual std::shared_ptr<Scratchpad> scratchpad() { return nullptr; }
    virtual std::string currentProblemLti() { return {}; }
    virtual bool isProblemComplete() { return false; }
    virtual bool isTwoFrameQuestion() { return false; }
    virtual bool isTwoFrameStartPage() { return false; }
    virtual void showTwoPageAssets(bool) {}
    virtual void twoPageNextClick() {}
    virtual void hideInLessonProblem() {}
    virtual void restoreInLessonProblem() {}
    // Makes a new scratchpad and adds it over the lesson.
    virtual void processShowScratchpad() {}
    // Asked to remove the scratchpad; answers with "EVENT_VIEW_LESSON_HIDE_SCRATCHPAD" at once.
    virtual void removeScratchpad(bool /*rebuild*/) {}
    // Unloads and removes the layer.
    virtual void processRemoveScratchpad() {}
    // The answer card shows its menu side.
    virtual bool isMenuView() { return true; }
    virtual void startFromScratchpad(Scratchpad&) {}
    virtual void removeUI(bool) {}
    virtual void removeScratchpadAnswer() {}
    virtual void setWorkingAnswer() {}
    virtual void removeSmallKeypad() {}

    // ---- The lesson's start (the lesson book's road)
    // The problem navigator reads its list again from the active lesson grade.
    virtual void refreshProblemList() {}
    // Pops a lesson screen that is active, then pushes a new one; false when
    // there is no lesson screen to push.
    virtual bool startLessonView() { return false; }

    // ---- The answer card (the two sides of the lesson screen's item area)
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
    virtual void showAnswerContainer(bool show) {}
    virtual void feedbackSetup(bool secondChance, bool customContent) {}
    // The notecard's flip ribbon.
    virtual void enableFlip(bool on) {}
    virtual bool notecardOnFront() { return true; }

    // ---- The answer road
    // Before an answer is saved: the player's sound stops, its page buttons
    // and the keypad go, and the problem takes no further submission.
    virtual void prepareForSubmit() {}
    // The answer is kept: the navigator records the result in its list.
    virtual void processSubmitAnswer() {}
    // After a failed save: the input comes back with the answer in it and
    // the problem takes a submission again.
    virtual void restoreProblem() {}
};

} // namespace qv
