/*
 * Times one playing by the run loop's clock and drives a mixer channel alongside it. begin() sets
 * the completion timer before it tries the mixer, so a missing device or chunk changes what is
 * heard but not when the playing ends. stop() and complete() both freeze the position and go
 * through end(), which gives up the timer and chunk and then tells the system.
 */
#include "platform/media/SoundChannel.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/media/MediaEvents.h"
#include "platform/media/SoundData.h"
#include "platform/media/SoundSystem.h"

namespace qv::platform {

SoundChannel::SoundChannel(SoundSystem& system, std::shared_ptr<const SoundData> data, double startMs, int loops)
    : _system(&system), _data(std::move(data)), _loops(std::max(1, loops))
{
    _lengthMs = _data->lengthMs();
    _startMs = std::clamp(startMs, 0.0, _lengthMs);
}

SoundChannel::~SoundChannel()
{
    if (_chunk)
        Mix_FreeChunk(_chunk);
}

void SoundChannel::begin(bool audible)
{
    RunLoop& loop = _system->loop();
    _startedAt = loop.now();
    _playing = true;
    double total = (_lengthMs - _startMs) * _loops;
    // A 1000 ms sound from 250 with 3 loops waits 2250 ms; ceil keeps completion from coming
    // early, and the 1e-6 stops rounding noise from adding a millisecond.
    int64_t delay = total > 0 ? static_cast<int64_t>(std::ceil(total - 1e-6)) : 0;
    _timer = loop.setTimeout(delay, [this] {
        // Already fired, so end() has no timer left to clear.
        _timer = 0;
        complete();
    });
    if (!audible)
        return;
    _chunk = _data->makePlayChunk(_data->offsetOf(_startMs));
    if (!_chunk)
        return;
    applyVolume();
    // Each further loop replays the chunk, which starts at the start position.
    int repeats = std::min(_loops - 1, INT_MAX - 1);
    if (Mix_PlayChannel(-1, _chunk, repeats) < 0) {
        // No free mixer channel: the playing goes on, unheard.
        Mix_FreeChunk(_chunk);
        _chunk = nullptr;
    }
}

double SoundChannel::position() const
{
    if (!_playing)
        return _frozenPosition;
    double perLoop = _lengthMs - _startMs;
    double elapsed = static_cast<double>(_system->loop().now() - _startedAt);
    if (perLoop <= 0 || elapsed >= perLoop * _loops)
        return _lengthMs;
    // From 250 in a 1000 ms sound, 1600 ms elapsed is 100 into the third 750 ms pass: position
    // 350.
    return _startMs + std::fmod(elapsed, perLoop);
}

void SoundChannel::stop()
{
    if (!_playing)
        return;
    auto self = shared_from_this(); // the system may hold the last reference
    _frozenPosition = position();
    end(false);
}

void SoundChannel::complete()
{
    auto self = shared_from_this();
    _frozenPosition = _lengthMs;
    end(true);
    dispatch(MediaEvents::SOUND_COMPLETE);
}

void SoundChannel::end(bool keepTail)
{
    _playing = false;
    if (_timer) {
        _system->loop().clearTimer(_timer);
        _timer = 0;
    }
    if (_chunk) {
        // The tail goes with _data because the chunk points into its bytes.
        if (keepTail)
            _system->keepTail(_chunk, _data);
        else
            Mix_FreeChunk(_chunk); // halts its mixer channel
        _chunk = nullptr;
    }
    _system->channelEnded(this);
}

void SoundChannel::setVolume(double v)
{
    // The clamp would let NaN through to lround.
    if (std::isnan(v))
        return;
    _volume = std::clamp(v, 0.0, 1.0);
    applyVolume();
}

void SoundChannel::applyVolume()
{
    // A chunk of its own per playing, so its volume is this channel's alone.
    if (_chunk)
        Mix_VolumeChunk(_chunk, static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME)));
}

} // namespace qv::platform
