/*
 * Picks a random voice clip for an answer, plays it and reports when it ends. getVoiceFeedback
 * cuts the running voice, gets a clip name from clipFor, registers the sound if needed, then keeps
 * the channel and listens for its completion. The channel and its listener are dropped together,
 * whether the voice ends by itself or through stopSound.
 */
#include "utils/AnnouncerFeedback.h"

#include <cmath>
#include <filesystem>

#include "constants/EmbedAssets.h"
#include "constants/QVEvents.h"
#include "constants/SystemConfig.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"
#include "utils/QVUtils.h"
#include "utils/SFX.h"

namespace qv {

AnnouncerFeedback::~AnnouncerFeedback() { stopSound(); }

std::string AnnouncerFeedback::clipFor(int score, unsigned mode, double r)
{
    // Clips are numbered from 1: r = 0.5 with a count of 4 gives floor(2) + 1 = 3.
    auto pick = [r](int count) { return static_cast<int>(std::floor(r * count)) + 1; };
    if (score == 1)
        return "correct" + std::to_string(pick(SystemConfig::MAXCORRECT)) + "Cls";
    // Any other mode is never asked for; it takes the no-chance voices.
    if (mode == WITH_SECOND_CHANCE)
        return "wrong1" + std::to_string(pick(SystemConfig::MAXWRONGWITHCHANCE)) + "Cls";
    return "wrong2" + std::to_string(pick(SystemConfig::MAXWRONGNOCHANCE)) + "Cls";
}

void AnnouncerFeedback::getVoiceFeedback(int score, unsigned mode)
{
    stopSound();
    _feedbackSnd = clipFor(score, mode, QVUtils::randomFloat(0, 1));
    // The catalogue's sounds are registered with the sound system on first use.
    if (auto* system = platform::SoundSystem::currentOrNull()) {
        if (!system->hasEmbedded(_feedbackSnd))
            if (const auto* asset = EmbedAssets::get(_feedbackSnd))
                system->registerEmbedded(_feedbackSnd,
                                         std::filesystem::path(EmbedAssets::packageFolder()) / asset->file);
    }
    _feedbackChannel = SFX::play(_feedbackSnd);
    if (!_feedbackChannel)
        return; // silent, and no completion follows
    _channelListeners.listen(*_feedbackChannel, platform::MediaEvents::SOUND_COMPLETE, [this](platform::Event&) {
        // The state is cleared before the dispatch, so a handler may request the next voice
        // without losing it to this cleanup.
        _channelListeners.clear();
        _feedbackChannel.reset();
        dispatch(std::string(QVEvents::EVENT_VIEW_PROBNAV_FEEDBACK_SOUND_COMPLETE));
    });
}

void AnnouncerFeedback::stopSound()
{
    // Listeners go before the stop, so a cut voice is not reported as completed.
    _channelListeners.clear();
    if (_feedbackChannel)
        _feedbackChannel->stop();
    _feedbackChannel.reset();
}

} // namespace qv
