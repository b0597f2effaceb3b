#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "MediaFixtures.h"
#include "platform/core/RunLoop.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/MediaModule.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundDecoder.h"
#include "platform/media/SoundSystem.h"

using namespace qv::platform;
using namespace qv::mediatest;
namespace fs = std::filesystem;

namespace {

struct LoadOutcome {
    bool loaded = false;
    std::optional<std::string> failure;
    int events = 0;
};

// A manual clock, a sound system on the dummy driver (ctest sets it) and a
// folder of sound files written by the test.
struct SoundTest : ::testing::Test {
    fs::path dir = makeTempDir("qv-sound");
    RunLoop loop{std::make_shared<ManualClock>()};
    std::optional<SoundSystem> system;

    void SetUp() override { system.emplace(loop); }
    void TearDown() override
    {
        system.reset();
        fs::remove_all(dir);
    }

    fs::path file(const std::string& name, const std::string& bytes)
    {
        writeBytes(dir / name, bytes);
        return dir / name;
    }

    // Loads and waits (in real time: decoding runs on a thread) for its event.
    LoadOutcome load(Sound& sound, const fs::path& path)
    {
        LoadOutcome out;
        sound.addEventListener(MediaEvents::SOUND_LOADED, [&](Event&) { out.loaded = true, ++out.events; });
        sound.addEventListener(MediaEvents::SOUND_FAILED, [&](Event& e) {
            out.failure = *static_cast<ValueEvent&>(e).valueAs<std::string>();
            ++out.events;
        });
        sound.load(path);
        EXPECT_EQ(out.events, 0) << "an event within load()";
        EXPECT_TRUE(loop.runUntil([&] { return out.events > 0; }));
        loop.pump();
        return out;
    }

    std::shared_ptr<Sound> loaded(int ms)
    {
        auto sound = std::make_shared<Sound>(*system);
        auto out = load(*sound, file("s" + std::to_string(ms) + ".wav", makeWav(ms)));
        EXPECT_TRUE(out.loaded) << out.failure.value_or("");
        return sound;
    }
};

int countCompletions(SoundChannel& channel, int& counter)
{
    channel.addEventListener(MediaEvents::SOUND_COMPLETE, [&counter](Event&) { ++counter; });
    return counter;
}

TEST_F(SoundTest, loadedFileKnowsItsLengthAndSize)
{
    ASSERT_TRUE(system->mixerOpen());
    auto bytes = makeWav(300);
    Sound sound(*system);
    EXPECT_EQ(sound.length(), 0);
    auto out = load(sound, file("a.wav", bytes));
    ASSERT_TRUE(out.loaded) << out.failure.value_or("");
    EXPECT_EQ(out.events, 1);
    EXPECT_NEAR(sound.length(), 300.0, 0.05);
    EXPECT_EQ(sound.bytesLoaded(), bytes.size());

    // The length does not depend on the file's own rate.
    Sound other(*system);
    ASSERT_TRUE(load(other, file("b.wav", makeWav(250, 22050, 2))).loaded);
    EXPECT_NEAR(other.length(), 250.0, 0.1);
}

// FFmpeg is mapped for the decoding alone, and unmapped after it: nothing
// of the module may pin it.
TEST_F(SoundTest, theDecodersAreMappedOnlyWhileASoundDecodes)
{
    ASSERT_TRUE(system->mixerOpen());
    const int loads = MediaModule::loads();
    Sound sound(*system);
    ASSERT_TRUE(load(sound, file("a.wav", makeWav(300))).loaded);
    EXPECT_GT(MediaModule::loads(), loads);
    EXPECT_FALSE(MediaModule::loaded());
    EXPECT_EQ(mappedHere("orvessa-media.so"), MediaModule::staysMapped());
}

// Completion comes from the run loop's clock: at the start position's
// remaining length times the loops, each loop starting at the start position.
TEST_F(SoundTest, completesOnTheClockAfterTheLastLoop)
{
    auto sound = loaded(300);
    struct Case {
        double startMs;
        int loops;
        int64_t endMs;
        int64_t probeMs;
        double positionAtProbe;
    } cases[] = {
        {0, 1, 300, 120, 120},
        {100, 1, 200, 50, 150},
        {0, 3, 900, 650, 50},    // third loop
        {100, 3, 600, 450, 150}, // loops restart at 100
        {0, 0, 300, 10, 10},     // below 1 plays once
        {-40, 1, 300, 10, 10},   // a negative start is the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startMs << " loops " << c.loops);
        auto channel = sound->play(c.startMs, c.loops);
        ASSERT_TRUE(channel);
        int completions = 0;
        countCompletions(*channel, completions);
        loop.advance(c.probeMs);
        EXPECT_NEAR(channel->position(), c.positionAtProbe, 0.5);
        loop.advance(c.endMs - c.probeMs - 1);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(channel->isPlaying());
        loop.advance(1);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(channel->isPlaying());
        EXPECT_NEAR(channel->position(), 300, 0.05); // the end, as a reader of position expects
        loop.advance(2000);
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(system->playingCount(), 0u);
}

TEST_F(SoundTest, startBeyondTheEndCompletesAtOnceButNotWithinPlay)
{
    auto sound = loaded(300);
    auto channel = sound->play(5000);
    ASSERT_TRUE(channel);
    int completions = 0;
    countCompletions(*channel, completions);
    EXPECT_EQ(completions, 0);
    loop.advance(0);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundTest, stopSilencesAndSendsNoCompletion)
{
    auto sound = loaded(300);
    auto channel = sound->play(0, 2);
    int completions = 0;
    countCompletions(*channel, completions);
    loop.advance(120);
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_NEAR(channel->position(), 120, 0.5);
    loop.advance(5000);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(channel->position(), 120, 0.5); // frozen where it stopped
    EXPECT_EQ(system->playingCount(), 0u);
    channel->stop(); // twice is harmless
}

TEST_F(SoundTest, stopAllStopsEveryChannelWithoutCompletions)
{
    auto sound = loaded(300);
    int completions = 0;
    auto a = sound->play();
    auto b = sound->play(50, 10000);
    countCompletions(*a, completions);
    countCompletions(*b, completions);
    EXPECT_EQ(system->playingCount(), 2u);
    loop.advance(100);
    system->stopAll();
    EXPECT_EQ(system->playingCount(), 0u);
    loop.advance(10000);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(SoundTest, aDroppedChannelStillPlaysToItsEnd)
{
    auto sound = loaded(300);
    int completions = 0;
    {
        auto channel = sound->play();
        countCompletions(*channel, completions);
    }
    EXPECT_EQ(system->playingCount(), 1u);
    loop.advance(300);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(system->playingCount(), 0u);
}

TEST_F(SoundTest, playGivesNoChannelWhenNotLoadedOrAllAreTaken)
{
    Sound empty(*system);
    EXPECT_EQ(empty.play(), nullptr);

    system.reset();
    system.emplace(loop, SoundSystem::Options{44100, 2, 2});
    auto sound = loaded(300);
    auto a = sound->play(), b = sound->play();
    EXPECT_TRUE(a && b);
    EXPECT_EQ(sound->play(), nullptr);
    a->stop();
    EXPECT_NE(sound->play(), nullptr);
}

// Missing and damaged files give the failed event with a reason, never a crash.
TEST_F(SoundTest, unreadableFilesGiveTheFailedEvent)
{
    auto wav = makeWav(300);
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no file at all
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"garbage", std::string(4000, '\x5a')},
        {"headerCut", wav.substr(0, 30)},
        {"textFile", std::string("RIFF\x10\x00\x00\x00WAVEjunkjunkjunk", 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path path = dir / (std::string(c.name) + ".wav");
        if (c.bytes)
            writeBytes(path, *c.bytes);
        Sound sound(*system);
        auto out = load(sound, path);
        EXPECT_FALSE(out.loaded);
        ASSERT_TRUE(out.failure.has_value());
        EXPECT_FALSE(out.failure->empty());
        EXPECT_EQ(out.events, 1);
        EXPECT_TRUE(sound.hasFailed());
        EXPECT_EQ(sound.play(), nullptr);
        EXPECT_EQ(sound.length(), 0);
    }
    // A folder is not a sound file either.
    Sound sound(*system);
    EXPECT_TRUE(load(sound, dir).failure.has_value());
}

TEST_F(SoundTest, closeDuringLoadDropsItsEvents)
{
    Sound sound(*system);
    int events = 0;
    sound.addEventListener(MediaEvents::SOUND_LOADED, [&](Event&) { ++events; });
    sound.addEventListener(MediaEvents::SOUND_FAILED, [&](Event&) { ++events; });
    sound.load(file("a.wav", makeWav(300)));
    sound.close();
    EXPECT_FALSE(sound.isLoading());
    // A second sound loaded after it on the same thread proves the first is done.
    Sound probe(*system);
    ASSERT_TRUE(load(probe, dir / "a.wav").loaded);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(sound.isLoaded());
}

TEST_F(SoundTest, aSoundDestroyedWhileLoadingIsForgotten)
{
    auto sound = std::make_unique<Sound>(*system);
    sound->load(file("a.wav", makeWav(300)));
    sound.reset();
    Sound probe(*system);
    EXPECT_TRUE(load(probe, dir / "a.wav").loaded);
}

TEST_F(SoundTest, embeddedSoundsByName)
{
    system->registerEmbedded("Nice", file("nice.wav", makeWav(200)));
    system->registerEmbedded("Broken", file("broken.wav", "not a sound"));
    EXPECT_TRUE(system->hasEmbedded("Nice"));
    EXPECT_FALSE(system->hasEmbedded("Ohno"));

    std::string error;
    auto nice = system->embedded("Nice", &error);
    ASSERT_TRUE(nice) << error;
    EXPECT_TRUE(nice->isLoaded());
    EXPECT_NEAR(nice->length(), 200, 0.05);
    auto again = system->embedded("Nice");
    ASSERT_TRUE(again);
    int completions = 0;
    auto a = nice->play();
    auto b = again->play();
    countCompletions(*a, completions);
    countCompletions(*b, completions);
    loop.advance(200);
    EXPECT_EQ(completions, 2);

    EXPECT_EQ(system->embedded("Ohno", &error), nullptr);
    EXPECT_NE(error.find("Ohno"), std::string::npos);
    error.clear();
    EXPECT_EQ(system->embedded("Broken", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(SoundTest, volumesClampAndIgnoreNaN)
{
    struct Case {
        double set;
        double expected;
    } cases[] = {{0.5, 0.5}, {1.5, 1}, {-0.2, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {1, 1}};
    auto sound = loaded(300);
    auto channel = sound->play(0, 10);
    for (const auto& c : cases) {
        system->setVolume(c.set);
        channel->setVolume(c.set);
        EXPECT_DOUBLE_EQ(system->volume(), c.expected) << c.set;
        EXPECT_DOUBLE_EQ(channel->volume(), c.expected) << c.set;
    }
    // NaN kept the value before it (0), then 1 was set.
    EXPECT_DOUBLE_EQ(system->volume(), 1);
}

// What the code between start() and stop() writes to stderr.
class StderrCapture {
public:
    explicit StderrCapture(fs::path file) : _file(std::move(file)) {}
    void start()
    {
        std::fflush(stderr);
        _saved = dup(2);
        int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        ::close(fd);
    }
    std::string stop()
    {
        std::fflush(stderr);
        dup2(_saved, 2);
        ::close(_saved);
        std::ifstream in(_file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    fs::path _file;
    int _saved = -1;
};

// A sound past the system's bound is refused: on the length its header
// states before anything is decoded, on its PCM as it grows when the header
// hides it or claims more than the file holds. The refusal is logged with
// the file's name.
TEST_F(SoundTest, soundsLongerThanTheBoundAreRefusedAndLogged)
{
    system.reset();
    SoundSystem::Options options;
    options.maxSoundMs = 1000;
    system.emplace(loop, options);
    struct Case {
        const char* name;
        std::string bytes;
        const char* refusal; // nullptr: it loads
    } cases[] = {
        {"atTheBound.wav", makeWav(1000), nullptr},
        {"streamedWithin.wav", makeWav(900, 44100, 1, false), nullptr},
        {"statesMore.wav", makeWav(1500), "its header says"},
        {"hidesItsLength.wav", makeWav(1500, 44100, 1, false), "decodes past"},
        {"statesMore.flac", makeSilentFlac(9, true), "its header says"},
        {"hidesItsLength.flac", makeSilentFlac(9, false), "decodes past"},
        {"claimsGigabytesHoldsLess.wav", makeWavClaiming(2970000000u, 500), nullptr},
        {"claimsGigabytesHoldsMore.wav", makeWavClaiming(2970000000u, 1500), "decodes past"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sound sound(*system);
        StderrCapture capture(dir / "stderr.txt");
        capture.start();
        auto out = load(sound, file(c.name, c.bytes));
        std::string said = capture.stop();
        if (!c.refusal) {
            EXPECT_TRUE(out.loaded) << out.failure.value_or("");
            EXPECT_EQ(said.find("refused"), std::string::npos) << said;
            continue;
        }
        ASSERT_TRUE(out.failure.has_value());
        EXPECT_NE(out.failure->find("longer than 0:01"), std::string::npos) << *out.failure;
        EXPECT_NE(out.failure->find(c.refusal), std::string::npos) << *out.failure;
        EXPECT_NE(said.find("refused"), std::string::npos) << said;
        EXPECT_NE(said.find(c.name), std::string::npos) << said;
    }
}

// With the default bound, a quarter of an hour: a few kilobytes of FLAC
// silence of 16 minutes are refused, and a 44-byte WAV claiming 2.97 GB is
// refused for what it holds (nothing), never read as that much; a sound
// within the bound still loads.
TEST_F(SoundTest, theDefaultBoundIsAQuarterOfAnHour)
{
    EXPECT_EQ(SoundSystem::Options{}.maxSoundMs, 15 * 60 * 1000.0);
    const std::pair<const char*, std::string> refused[] = {
        {"states16min.flac", makeSilentFlac(16 * 60, true)},
        {"hides16min.flac", makeSilentFlac(16 * 60, false)},
    };
    for (const auto& [name, bytes] : refused) {
        SCOPED_TRACE(name);
        EXPECT_LT(bytes.size(), 2000u);
        Sound sound(*system);
        auto out = load(sound, file(name, bytes));
        ASSERT_TRUE(out.failure.has_value());
        EXPECT_NE(out.failure->find("longer than 15:00"), std::string::npos) << *out.failure;
    }
    const std::string claim = makeWavClaiming(2970000000u);
    EXPECT_EQ(claim.size(), 44u);
    Sound empty(*system);
    auto out = load(empty, file("claimsGigabytes.wav", claim));
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_NE(out.failure->find("no samples"), std::string::npos) << *out.failure;
    Sound within(*system);
    ASSERT_TRUE(load(within, file("within.flac", makeSilentFlac(60, false))).loaded);
    EXPECT_NEAR(within.length(), 8 * 65535 / 8.0, 1); // whole frames of 65535 samples at 8 kHz
}

std::string fixture(const char* name)
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return readBytes(fs::path(root ? root : ".") / "tests/platform/media/fixtures" / name);
}

// What the resampler would take as the header describes it, and cannot, is
// refused by the decoder itself (FFmpeg is not instrumented, so only its
// verdict shows): a rate outside 8 to 192 kHz before the resampler is made
// (at 1.4 GHz it built 2 GB of filters), a frame of other channels than the
// header's (read 3.5 times past its buffer), and more samples times channels
// than the bound's length of stereo at 192 kHz (8 channels at 1 MHz took 82 s).
TEST(SoundDecoderBounds, refusesWhatTheResamplerCannotTakeAsDescribed)
{
    const SoundSystem::PcmFormat mixer{44100, 2, SoundSystem::PcmFormat::Sample::S16};
    struct Case {
        const char* name;
        std::string bytes;
        double maxMs;
        const char* refusal; // nullptr: it decodes
    } cases[] = {
        {"1.4GHz.wav", fixture("sound-wav-rate-1.4GHz.wav"), SoundSystem::MAX_SOUND_MS, "rate of 1400000009 Hz"},
        {"7999Hz.wav", makeWav(100, 7999), 1000, "outside 8000 to 192000 Hz"},
        {"192001Hz.wav", makeWav(100, 192001), 1000, "outside 8000 to 192000 Hz"},
        {"8000Hz.wav", makeWav(100, 8000), 1000, nullptr},
        {"192000Hz.wav", makeWav(100, 192000, 2), 1000, nullptr},
        {"7chHeader2chFrames.flac", fixture("sound-flac-7ch-header-2ch-frames.flac"), SoundSystem::MAX_SOUND_MS,
         "rate of 5376 Hz"},
        // The same at 44.1 kHz in its header.
        {"7chHeader2chFrames44.1kHz.flac", fixture("sound-flac-7ch-header-2ch-frames-44.1kHz.flac"),
         SoundSystem::MAX_SOUND_MS, "other channels, rate or samples than its header"},
        {"8ch192kHzStated.flac", makeSilentFlac(9, true, 192000, 8), 10000, "of 8 channels at 192000 Hz"},
        {"8ch192kHzHidden.flac", makeSilentFlac(9, false, 192000, 8), 10000, "decodes past"},
        {"2ch192kHz.flac", makeSilentFlac(9, false, 192000, 2), 10000, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        auto out = MediaModule::decodeSound(c.bytes, mixer, c.maxMs);
        if (!c.refusal) {
            EXPECT_FALSE(out.pcm.empty()) << out.error;
            continue;
        }
        EXPECT_TRUE(out.pcm.empty());
        EXPECT_NE(out.error.find(c.refusal), std::string::npos) << out.error;
    }
}

// Without SDL_AUDIODRIVER the default driver is tried; with no device there
// the mixer opens on the silent driver, quietly, and every call still works.
TEST(SoundSystemDevice, opensWithoutAnAudioDeviceAndStillTimesSounds)
{
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string keep = saved ? saved : "";
    unsetenv("SDL_AUDIODRIVER");
    {
        RunLoop loop{std::make_shared<ManualClock>()};
        fs::path logDir = makeTempDir("qv-sound-log");
        StderrCapture capture(logDir / "stderr.txt");
        capture.start();
        std::optional<SoundSystem> opened;
        opened.emplace(loop);
        std::string said = capture.stop();
        fs::remove_all(logDir);
        SoundSystem& system = *opened;
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
        EXPECT_TRUE(system.mixerOpen()) << system.driver();
        fs::path dir = makeTempDir("qv-sound-dev");
        writeBytes(dir / "a.wav", makeWav(100));
        Sound sound(system);
        bool loaded = false;
        sound.addEventListener(MediaEvents::SOUND_LOADED, [&](Event&) { loaded = true; });
        sound.load(dir / "a.wav");
        EXPECT_TRUE(loop.runUntil([&] { return loaded; }));
        int completions = 0;
        auto channel = sound.play();
        ASSERT_TRUE(channel);
        countCompletions(*channel, completions);
        loop.advance(100);
        EXPECT_EQ(completions, 1);
        fs::remove_all(dir);
    }
    if (saved)
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
}

} // namespace
