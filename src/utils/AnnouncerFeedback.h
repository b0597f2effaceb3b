#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class SoundChannel;
}

namespace qv {

// The short voice after an answer: a right-answer clip for a score of 1,
// otherwise a wrong-answer clip of the requested kind, one of its kind at
// random. At most one voice plays; a new request or stopSound cuts the last.
class AnnouncerFeedback : public QVBaseClass {
public:
    static constexpr unsigned WITH_SECOND_CHANCE = 1;
    static constexpr unsigned NO_SECOND_CHANCE = 2;

    ~AnnouncerFeedback() override;

    void getVoiceFeedback(int score, unsigned mode);
    void stopSound();

    // The class name of the clip last chosen ("correct3Cls"), empty before.
    const std::string& feedbackSnd() const { return _feedbackSnd; }
    // The clip that score and mode give for a random number r in [0, 1).
    static std::string clipFor(int score, unsigned mode, double r);

private:
    std::string _feedbackSnd;
    std::shared_ptr<platform::SoundChannel> _feedbackChannel;
    platform::ListenerScope _channelListeners;
};

} // namespace qv
