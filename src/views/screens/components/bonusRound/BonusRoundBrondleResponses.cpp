/*
 * Most reactions go through react(), which sends the clip to a label and plays a sound, then
 * decides at the sound's end whether to report completion or return to fidgeting. The numbered
 * lines draw one index and use it for both label and sound, so picture and voice match.
 * playWrong() stands apart: it silences the speech and plays a short effect without touching the
 * clip.
 */
#include "views/screens/components/bonusRound/BonusRoundBrondleResponses.h"

#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "views/screens/components/bonusRound/BonusRoundClips.h"
#include "utils/SFX.h"

namespace qv {

BonusRoundBrondleResponses::BonusRoundBrondleResponses() : _clip(BonusRoundClips::make(CLIP_CLASS, "brondleResponses")) {}

// The speech callback uses this object, so the speech is stopped before the members go.
BonusRoundBrondleResponses::~BonusRoundBrondleResponses() { _speech.stop(); }

void BonusRoundBrondleResponses::fidget() { _clip->gotoAndPlay("fidget"); }

void BonusRoundBrondleResponses::react(const std::string& label, const std::string& sound)
{
    _lastLabel = label;
    _clip->gotoAndPlay(label);
    std::weak_ptr<platform::Clip> clip = _clip;
    _speech.play(sound, 0, [this, clip] {
        auto c = clip.lock();
        if (!c)
            return;
        if (_lastLabel.find("idle") != std::string::npos) {
            fidget();
            return;
        }
        BonusRoundClips::send(c, QVEvents::EVENT_VIEW_BONUS_RESPONSE_COMPLETED);
    });
}

void BonusRoundBrondleResponses::playCorrect()
{
    const int n = _correct.getRandomIndex();
    react("correct" + std::to_string(n), "bonus_correct" + std::to_string(n));
}

void BonusRoundBrondleResponses::playWrong()
{
    // No completion event follows from here; after a wrong answer the form sends it when its
    // right-answer frame has finished.
    _speech.stop();
    SFX::play(SFX::blurp03Cls);
}

void BonusRoundBrondleResponses::playIdle()
{
    const int n = _idle.getRandomIndex();
    react("idle" + std::to_string(n), "bonus_idle" + std::to_string(n));
}

void BonusRoundBrondleResponses::playTimesUp() { react("timesup", "timesup"); }

void BonusRoundBrondleResponses::playScorePrompt() { react("scorePrompt", "scorePrompt"); }

void BonusRoundBrondleResponses::exit()
{
    _clip->stop();
    _speech.stop();
}

void BonusRoundBrondleResponses::empty() { _clip->gotoAndPlay("none"); }

} // namespace qv
