/*
 * Drives the closing from the clip's own frames: the first ENTER_FRAME jumps to the chosen label,
 * and later frames compare the current label with the last one seen to fire cue sounds. The
 * timeline therefore sets the timing of the speech. stop() drops the frame listener first, so no
 * further cue starts.
 */
#include "views/screens/components/bonusRound/BonusRoundBrondleOutros.h"

#include <algorithm>

#include "platform/display/Clip.h"
#include "platform/display/DisplayItem.h"
#include "utils/SFX.h"
#include "views/screens/components/bonusRound/BonusRoundClips.h"

namespace qv {

BonusRoundBrondleOutros::BonusRoundBrondleOutros(int closing)
    : _clip(BonusRoundClips::make(CLIP_CLASS, "brondleOutros")), _closing(std::clamp(closing, 1, MAX_OUTROS))
{
    _listeners.listen(*_clip, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
}

void BonusRoundBrondleOutros::onFrame()
{
    if (!_started) {
        _started = true;
        _clip->gotoAndPlay("closing" + std::to_string(_closing));
        return;
    }
    const std::string label = _clip->currentLabel();
    // A label can last many frames; remembering it makes its cue sound once, on entry.
    if (label == _lastLabel)
        return;
    _lastLabel = label;
    if (label.find("ccue") != std::string::npos)
        SFX::playSoundByClassName(label);
}

void BonusRoundBrondleOutros::empty() { _clip->gotoAndPlay("none"); }

void BonusRoundBrondleOutros::stop()
{
    _listeners.clear();
    _clip->stop();
}

} // namespace qv
