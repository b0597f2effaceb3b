#include <gtest/gtest.h>

#include "platform/movie/StreamSoundFollower.h"

using namespace qv::platform;

namespace {

using K = StreamSoundFollower::Command::Kind;

struct Step {
    bool playing;
    int frame;
    K kind;
    double offset;
};

} // namespace

TEST(StreamSoundFollowerTest, followsThePlayheadThroughPlayGotoStopAndWrap)
{
    // Frames 5..20 of a 10 fps clip.
    StreamSoundFollower f(5, 20, 10);
    const Step steps[] = {
        {true, 1, K::None, 0},     // before the span
        {true, 4, K::None, 0},
        {true, 5, K::Start, 0},    // arrives at the start frame
        {true, 6, K::None, 0},     // plays on
        {true, 7, K::None, 0},
        {true, 15, K::Start, 1.0}, // goto-and-play lands 10 frames in
        {true, 16, K::None, 0},
        {false, 16, K::Stop, 0},   // stop
        {false, 12, K::None, 0},   // scrubbing with goto-and-stop stays silent
        {true, 13, K::Start, 0.8}, // play picks it up where the playhead is
        {true, 21, K::Stop, 0},    // leaves the span
        {true, 5, K::Start, 0},    // wraps back into it
    };
    for (const auto& s : steps) {
        auto c = f.update(s.playing, s.frame);
        EXPECT_EQ(c.kind, s.kind) << "frame " << s.frame;
        if (s.kind == K::Start) {
            EXPECT_DOUBLE_EQ(c.offsetSeconds, s.offset) << "frame " << s.frame;
        }
    }
}

TEST(StreamSoundFollowerTest, startsAgainAfterBeingSilencedFromOutside)
{
    StreamSoundFollower f(1, 10, 24);
    EXPECT_EQ(f.update(true, 1).kind, K::Start);
    f.silenced();
    auto c = f.update(true, 2);
    EXPECT_EQ(c.kind, K::Start);
    EXPECT_DOUBLE_EQ(c.offsetSeconds, 1.0 / 24);
}
