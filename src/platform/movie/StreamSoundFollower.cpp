/*
 * Turns the playhead position of each tick into a start, a stop or nothing, by comparing it with
 * the frame the previous update stored.
 */
#include "platform/movie/StreamSoundFollower.h"

namespace qv::platform {

// A rate of zero or less becomes 24, so the offset division never divides by zero.
StreamSoundFollower::StreamSoundFollower(int startFrame, int endFrame, double frameRate)
    : _startFrame(startFrame), _endFrame(endFrame), _frameRate(frameRate > 0 ? frameRate : 24)
{
}

StreamSoundFollower::Command StreamSoundFollower::update(bool playing, int frame)
{
    using K = Command::Kind;
    bool inSpan = frame >= _startFrame && frame <= _endFrame;
    int last = _lastFrame;
    _lastFrame = frame;
    if (!playing || !inSpan) {
        if (!_sounding)
            return {};
        _sounding = false;
        return {K::Stop, 0};
    }
    // Standing still (a one-frame clip) or playing on keeps the sound going.
    if (_sounding && (frame == last || frame == last + 1))
        return {};
    _sounding = true;
    // Span from 10, rate 24: landing on frame 34 starts 1.0 second in.
    return {K::Start, (frame - _startFrame) / _frameRate};
}

} // namespace qv::platform
