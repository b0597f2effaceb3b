/*
 * Rates a round in two spoken steps, where the end of one speech starts the next and the last one
 * sends the completion event. With 0 points there is no speech to wait for, so a label watcher on
 * the clip sends the event instead. stop() has to end both the speech and the watcher, since
 * either may be pending.
 */
#include "views/screens/components/bonusRound/BonusRoundBrondleRatings.h"

#include <algorithm>
#include <string>

#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "views/screens/components/bonusRound/BonusRoundClips.h"

namespace qv {

BonusRoundBrondleRatings::BonusRoundBrondleRatings() : _clip(BonusRoundClips::make(CLIP_CLASS, "brondleRating")) {}

void BonusRoundBrondleRatings::playPoints(int points)
{
    _points = std::clamp(points, 0, 4);
    _complimenting = false;
    const std::string earn = "earn" + std::to_string(_points);
    _clip->gotoAndPlay(earn);
    std::weak_ptr<platform::Clip> clip = _clip;
    if (_points == 0) {
        _watcher = std::make_unique<ClipLabelWatcher>(
            _clip, "finishEarn0", [clip] { BonusRoundClips::send(clip.lock(), QVEvents::EVENT_VIEW_BONUS_POINTS_COMPLETED); });
        return;
    }
    // For 3 points this plays earn3, then compliment3 on the same speech channel. An input of 7
    // was clamped above and runs as earn4 and compliment4.
    _speech.play(earn, 0, [this, clip] {
        if (clip.expired())
            return;
        _complimenting = true;
        const std::string compliment = "compliment" + std::to_string(_points);
        _clip->gotoAndPlay(compliment);
        _speech.play(compliment, 0,
                     [clip] { BonusRoundClips::send(clip.lock(), QVEvents::EVENT_VIEW_BONUS_POINTS_COMPLETED); });
    });
}

void BonusRoundBrondleRatings::empty() { _clip->gotoAndPlay("none"); }

void BonusRoundBrondleRatings::stop()
{
    _speech.stop();
    _watcher.reset();
    _clip->stop();
}

} // namespace qv
