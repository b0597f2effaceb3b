#pragma once

namespace qv::platform {

// Decides what a stream sound does as its clip's playhead moves: it sounds
// while the clip plays on a frame of its span (and is on the stage), and
// starts again at the frame's offset, (frame - startFrame) / frameRate
// seconds, whenever the playhead lands on a frame that does not follow the
// last one heard (a goto, a wrap to frame 1). Pure logic: the clip binding
// feeds it once per tick and carries out the command.
class StreamSoundFollower {
public:
    struct Command {
        enum class Kind { None, Start, Stop };
        Kind kind = Kind::None;
        double offsetSeconds = 0; // Start: where in the sound (a running sound stops first)
    };

    StreamSoundFollower(int startFrame, int endFrame, double frameRate);

    Command update(bool playing, int frame);
    // The sound was silenced from outside (the clip left the stage).
    void silenced() { _sounding = false; }
    bool sounding() const { return _sounding; }

private:
    int _startFrame;
    int _endFrame;
    double _frameRate;
    bool _sounding = false;
    int _lastFrame = 0;
};

} // namespace qv::platform
