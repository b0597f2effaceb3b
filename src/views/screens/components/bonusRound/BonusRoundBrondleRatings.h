#pragma once

#include <memory>

#include "views/screens/components/bonusRound/BonusSound.h"
#include "views/screens/components/bonusRound/ClipLabelWatcher.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// The host rates the round over the design clip BrondleRating: the line for
// the points, then a compliment; 0 points play the silent "earn0" to its
// label "finishEarn0". Then EVENT_VIEW_BONUS_POINTS_COMPLETED (bubbling).
class BonusRoundBrondleRatings {
public:
    static constexpr const char* CLIP_CLASS = "BrondleRating";
    BonusRoundBrondleRatings();

    void playPoints(int points);
    void empty();
    void stop();
    int points() const { return _points; }
    const std::shared_ptr<platform::Clip>& clip() const { return _clip; }

private:
    std::shared_ptr<platform::Clip> _clip;
    BonusSound _speech;
    std::unique_ptr<ClipLabelWatcher> _watcher;
    int _points = 0;
    bool _complimenting = false;
};

} // namespace qv
