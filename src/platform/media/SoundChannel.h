#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/events/EventDispatcher.h"

struct Mix_Chunk;

namespace qv::platform {

class SoundData;
class SoundSystem;

// One playing of a sound. Its position and its end follow the run loop's
// clock: SOUND_COMPLETE is sent when the last loop ends by the clock, whether
// or not a device is audible. The sound system keeps a playing channel alive,
// so a caller may drop it and still hear it out.
class SoundChannel : public EventDispatcher {
public:
    ~SoundChannel() override;

    // Milliseconds into the sound: from the start position, again at each
    // loop; the sound's length once completed; frozen where stop() left it.
    double position() const;
    bool isPlaying() const { return _playing; }
    // Silences the channel; no completion follows. Safe to call twice.
    void stop();

    // 0..1, clamped; NaN is ignored.
    double volume() const { return _volume; }
    void setVolume(double v);

private:
    friend class SoundSystem;
    SoundChannel(SoundSystem& system, std::shared_ptr<const SoundData> data, double startMs, int loops);

    void begin(bool audible);
    void complete();
    // Ends the playing; keepTail hands the chunk to the system for its last
    // audible milliseconds instead of cutting it.
    void end(bool keepTail);
    void applyVolume();

    SoundSystem* _system;
    std::shared_ptr<const SoundData> _data;
    double _startMs = 0;
    int _loops = 1;
    double _lengthMs = 0;
    int64_t _startedAt = 0;
    double _frozenPosition = 0;
    bool _playing = false;
    double _volume = 1;
    Mix_Chunk* _chunk = nullptr;
    RunLoop::TimerId _timer = 0;
};

} // namespace qv::platform
