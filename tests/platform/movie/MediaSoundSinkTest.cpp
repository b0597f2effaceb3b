/*
 * Plays movie sounds through MediaSoundSink on a real SoundSystem, driven by a manual clock so
 * that durations can be checked exactly. A sound comes either from a file path or from bytes held
 * by its asset. The test first runs the loop until the system counts the sound as playing, and
 * only then advances the clock; otherwise the waiting time would blur the measured one.
 */
#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/media/SoundSystem.h"
#include "platform/movie/MediaSoundSink.h"
#include "platform/movie/MovieTestUtil.h"

using namespace qv::platform;
using namespace qv::platform::testing;
namespace fs = std::filesystem;

namespace {

// One second of silence as 16-bit stereo WAV at 44.1 kHz.
std::string wavSecond()
{
    // Two channels of two bytes make 4 bytes per sample frame, so one second takes 44100 * 4 =
    // 176400 bytes.
    const uint32_t rate = 44100, bytes = rate * 4;
    // WAV numbers are little-endian: le(16, 2) gives the bytes 0x10, 0x00.
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    return "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(2, 2) + le(rate, 4) + le(rate * 4, 4) +
           le(4, 2) + le(16, 2) + "data" + le(bytes, 4) + std::string(bytes, '\0');
}

} // namespace

TEST(MediaSoundSinkTest, playsMovieSoundFilesFromTheirOffsetAndStops)
{
    RunLoop loop{std::make_shared<ManualClock>()};
    SoundSystem system(loop);
    fs::path folder = makeTempFolder();
    writeBytes(folder / "voice.wav", wavSecond());
    auto asset = std::make_shared<MovieSoundAsset>();
    asset->key = "l.movie#voice";
    asset->nativePath = (folder / "voice.wav").string();

    MediaSoundSink sink(system);
    auto first = sink.play(asset, 0.5, 1);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(sink.isPlaying(first)) << "waiting for its sound counts as playing";
    ASSERT_TRUE(loop.runUntil([&] { return system.playingCount() == 1; }));

    // From an offset of 0.5 s, 500 ms remain: at 400 ms the sound still plays, at 600 ms it has
    // ended.
    loop.advance(400);
    EXPECT_TRUE(sink.isPlaying(first));
    loop.advance(200);
    EXPECT_FALSE(sink.isPlaying(first)) << "half a second was left from the offset";

    auto second = sink.play(asset, 0, 2);
    EXPECT_TRUE(sink.isPlaying(second));
    // No loop run is needed this time: the system counts the sound straight after play.
    EXPECT_EQ(system.playingCount(), 1u);
    sink.stop(second);
    EXPECT_FALSE(sink.isPlaying(second));
    EXPECT_EQ(system.playingCount(), 0u);

    auto carried = std::make_shared<MovieSoundAsset>();
    carried->key = "l.movie#ding";
    carried->bytes = std::make_shared<const std::string>(wavSecond());
    auto ding = sink.play(carried, 0.25, 1);
    ASSERT_NE(ding, 0u) << "a sound the movie carries plays from its bytes";
    ASSERT_TRUE(loop.runUntil([&] { return system.playingCount() == 1; }));
    // Starting at 0.25 s leaves 750 ms, which lies between the two checks at 700 and 800 ms.
    loop.advance(700);
    EXPECT_TRUE(sink.isPlaying(ding));
    loop.advance(100);
    EXPECT_FALSE(sink.isPlaying(ding)) << "it started a quarter second in";

    auto damaged = std::make_shared<MovieSoundAsset>();
    damaged->key = "l.movie#noise";
    damaged->bytes = std::make_shared<const std::string>("RIFF not a sound");
    auto none = sink.play(damaged, 0, 1);
    ASSERT_TRUE(loop.runUntil([&] { return !sink.isPlaying(none); })) << "damaged bytes end the wait";
    // Once the bytes are known to be damaged, a further play answers 0 at once.
    EXPECT_EQ(sink.play(damaged, 0, 1), 0u);
    fs::remove_all(folder);
}
