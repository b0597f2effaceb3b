#pragma once

#include <memory>

#include "platform/events/ListenerScope.h"

namespace qv::platform {
class EventDispatcher;
}

namespace qv {

class IProofLesson;
class Proof;

// The hook that runs the proof of a proof problem for as long as the
// application lives: it opens the proof when the problem asks for it, routes
// its hint and confirm requests to the lesson, has it grade once the answer
// was recorded, and closes it when the problem changes or the lesson ends.
class CustomContent {
public:
    // view: where the screen events arrive and where the hook sends its own.
    CustomContent(std::shared_ptr<platform::EventDispatcher> view, std::shared_ptr<IProofLesson> lesson);
    ~CustomContent();
    CustomContent(const CustomContent&) = delete;
    CustomContent& operator=(const CustomContent&) = delete;

    bool isOpen() const { return currentInteractive != nullptr; }
    bool isAnswerConfirmed() const { return answerConfirmed; }
    const std::shared_ptr<Proof>& interactive() const { return currentInteractive; }

private:
    void open();
    void end();
    void lessonDisposed();
    void detach();

    std::shared_ptr<platform::EventDispatcher> _view;
    std::shared_ptr<IProofLesson> _lesson;
    platform::ListenerScope _listeners;
    platform::ListenerScope _interactiveListeners;
    std::shared_ptr<Proof> currentInteractive;
    bool answerConfirmed = false;
};

} // namespace qv
