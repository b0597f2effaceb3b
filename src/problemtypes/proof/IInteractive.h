#pragma once

#include <string>

namespace qv {

// A custom interactive that the lesson opens over a problem (the proof).
class IInteractive {
public:
    virtual ~IInteractive() = default;
    virtual void stop() = 0;
    virtual std::string serializeUserAnswer() const = 0;
    virtual int calcScore() const = 0;
    virtual void confirmProofAnswers() = 0;
    virtual bool isForceCompleted() const = 0;
};

} // namespace qv
