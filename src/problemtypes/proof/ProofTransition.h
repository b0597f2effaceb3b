#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// One full-screen wipe in front of the proof panel: one of twelve animations
// at random, showing a random wallpaper picture through its moving shapes
// (the door-style ones draw themselves). It reports the middle, when the
// screen below is fully covered, and the end, when the wipe has cleared it.
// One object plays once.
class ProofTransition : public platform::Container {
public:
    static constexpr const char* MIDDLE_STATE = "middle-state";
    static constexpr const char* EXIT_STATE = "exit-state";
    static constexpr int NUM_TRANSITIONS = 12;

    // Where the animation clip raises its flags: the frames of each segment.
    struct Segment {
        int doorStyle; // 0: not door-style
        int permitJump;
        int permitExit;
        int stop;
    };
    static const std::array<Segment, NUM_TRANSITIONS>& segments();
    // The first frame of a segment (1 to 12): the frame after the previous one stops.
    static int segmentStart(int segment);

    // A fraction in [0, 1); tests replace it.
    static std::function<double()>& random();

    ProofTransition();
    ~ProofTransition() override;

    void launch();
    bool isLaunched() const { return _launched; }
    bool isCompleted() const { return _completed; }
    bool isDoorStyle() const { return _doorStyle; }
    // The segment (1 to 12) and wallpaper frame this launch picked; 0 before.
    int segment() const { return _segment; }
    int wallpaperFrame() const;
    const std::shared_ptr<platform::Clip>& back() const { return _back; }
    const std::shared_ptr<platform::Clip>& movie() const { return _movie; }
    void dispose();

private:
    void check();
    void stopChecking();

    std::shared_ptr<platform::Clip> _back;
    std::shared_ptr<platform::Clip> _movie;
    bool _launched = false;
    bool _jumped = false;
    bool _completed = false;
    // The flags the animation raises as it plays.
    bool _doorStyle = false;
    bool _permitJump = false;
    bool _permitExit = false;
    bool _checking = false;
    int _segment = 0;
    platform::ListenerScope _frameListener; // while checking
};

} // namespace qv
