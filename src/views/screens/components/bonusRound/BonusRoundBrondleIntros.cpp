/*
 * Pairs picture and voice: playIntro() builds one label from the round and the configured course,
 * sends the clip there and plays the speech of the same name. The completion event leaves from the
 * clip, so listeners belong on it or on a display parent. empty() changes only the picture, while
 * stop() ends both halves.
 */
#include "views/screens/components/bonusRound/BonusRoundBrondleIntros.h"

#include <algorithm>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "views/screens/components/bonusRound/BonusRoundClips.h"

namespace qv {

namespace {

const std::vector<int> INTROS = {1, 2, 9, 3, 4, 5, 6, 7, 8, 2, 3, 10, 4, 5, 6, 7, 8, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> INTROS_M3 = {1, 2, 3, 4, 5, 9, 6, 7, 8, 2, 3, 4, 5, 10, 6, 7, 8, 2, 3, 4, 5, 6, 7};

} // namespace

BonusRoundBrondleIntros::BonusRoundBrondleIntros() : _clip(BonusRoundClips::make(CLIP_CLASS, "brondleIntros")) {}

int BonusRoundBrondleIntros::introNumber(int round, const std::string& courseId)
{
    const auto& list = courseId == "M3" ? INTROS_M3 : INTROS;
    // Rounds count from 1: round 3 reads index 2, giving 9 in the common list and 3 for M3. Round
    // 30 clamps to the last entry, 8 or 7.
    const int i = std::clamp(round - 1, 0, static_cast<int>(list.size()) - 1);
    return list[static_cast<size_t>(i)];
}

std::string BonusRoundBrondleIntros::announcerFor(int round)
{
    return round == 3 || round == 6 || round == 8 || round == 10 ? "announcer2" : "announcer1";
}

void BonusRoundBrondleIntros::playIntro(int round, double startMs)
{
    const std::string label = "intro" + std::to_string(introNumber(round, Config::COURSE_ID));
    _clip->gotoAndPlay(label);
    std::weak_ptr<platform::Clip> clip = _clip;
    _speech.play(label, startMs, [clip] {
        BonusRoundClips::send(clip.lock(), QVEvents::EVENT_VIEW_BONUS_INTRO_SOUND_COMPLETE);
    });
}

void BonusRoundBrondleIntros::empty() { _clip->gotoAndPlay("none"); }

void BonusRoundBrondleIntros::stop()
{
    _speech.stop();
    _clip->stop();
}

} // namespace qv
