#pragma once

#include <memory>
#include <string>
#include <vector>

#include "views/screens/components/bonusRound/BonusSound.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// The host's introduction over the design clip BrondleIntros: the round
// number picks one of ten introductions; the end of its speech sends
// EVENT_VIEW_BONUS_INTRO_SOUND_COMPLETE (bubbling, from the clip).
class BonusRoundBrondleIntros {
public:
    static constexpr const char* CLIP_CLASS = "BrondleIntros";
    BonusRoundBrondleIntros();

    // The introduction of a round in a course: the list's entry, clamped at both ends.
    static int introNumber(int round, const std::string& courseId);
    // announcer2 for the rounds 3, 6, 8 and 10, else announcer1.
    static std::string announcerFor(int round);

    void playIntro(int round, double startMs = 0);
    void empty();
    void stop();
    const std::shared_ptr<platform::Clip>& clip() const { return _clip; }

private:
    std::shared_ptr<platform::Clip> _clip;
    BonusSound _speech;
};

} // namespace qv
