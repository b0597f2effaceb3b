#pragma once

#include <memory>
#include <string>

#include "views/screens/components/bonusRound/BonusSound.h"
#include "views/screens/components/bonusRound/RandomOnce.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// The host's reactions over the design clip BrondleCorrect: 27 correct lines
// and 4 idle lines, each once before any repeats, the time's-up line and the
// score prompt. A reaction played to its end sends
// EVENT_VIEW_BONUS_RESPONSE_COMPLETED (bubbling, from the clip), except an
// idle one, after which the host fidgets; a reaction cut by another sends nothing.
class BonusRoundBrondleResponses {
public:
    static constexpr const char* CLIP_CLASS = "BrondleCorrect";
    static constexpr int CORRECT_LINES = 27;
    static constexpr int IDLE_LINES = 4;
    BonusRoundBrondleResponses();
    ~BonusRoundBrondleResponses();

    void fidget();
    void playCorrect();
    void playWrong();
    void playIdle();
    void playTimesUp();
    void playScorePrompt();
    void exit();
    void empty();
    const std::string& lastLabel() const { return _lastLabel; }
    const std::shared_ptr<platform::Clip>& clip() const { return _clip; }

private:
    void react(const std::string& label, const std::string& sound);

    std::shared_ptr<platform::Clip> _clip;
    BonusSound _speech;
    std::string _lastLabel;
    RandomOnce _correct{CORRECT_LINES};
    RandomOnce _idle{IDLE_LINES};
};

} // namespace qv
