/*
 * Exercises sound effects by class name and by file against a real sound system whose time moves
 * only when a test advances the loop. Embedded sounds start at once and return a channel, while
 * file sounds are read on a thread and start later, through the loop, so tests wait for them
 * before checking playback. The current effect, the puzzle alert channel, the sound lookup and the
 * debug log are static state shared by the tests. The fixture therefore fills or clears them in
 * SetUp and empties the channels and seams in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"
#include "testing/Debug.h"
#include "utils/SFX.h"
#include "utils/InstallFolders.h"

using qv::Debug;
using qv::InstallFolders;
using qv::SFX;
using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

// 16-bit mono PCM at 44.1 kHz, silent: only the length matters here.
std::string makeWav(int milliseconds)
{
    // The product is taken in 32 bits, which holds up to 97391 ms. For 300 ms it gives 13230
    // samples and 26460 data bytes.
    const uint32_t rate = 44100;
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    const uint32_t dataBytes = samples * 2;
    std::string out;
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine: 44100
    // is 0xAC44 and comes out as 44 AC 00 00.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&out](uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // The RIFF size leaves out the tag and the size field itself: 36 more header bytes plus the
    // samples, so 26496 for 300 ms.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);        // PCM
    u16(1);        // mono
    u32(rate);
    u32(rate * 2); // bytes per second
    u16(2);        // bytes per frame
    u16(16);       // bits per sample
    out += "data";
    u32(dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

size_t count(const std::string& text, const std::string& part)
{
    // Counts matches that do not overlap, since the search resumes after the whole part. The part
    // must not be empty, or the position would stop moving and the loop would not end.
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// A manual clock, a sound system on SDL's dummy driver (ctest sets it), the
// four embedded sounds and an install folder with a package of sound files.
struct SFXTest : ::testing::Test {
    // The random suffix keeps runs at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("qv-sfx-" + std::to_string(std::random_device{}()));
    RunLoop loop{std::make_shared<ManualClock>()};
    // Optional so that a test can take the sound system away. It is declared after the loop it is
    // built on, so it is also destroyed before it.
    std::optional<SoundSystem> system;
    // Exceptions that reach the loop are only counted here; TearDown turns a count above zero into
    // a failure.
    int uncaught = 0;

    void SetUp() override
    {
        fs::create_directories(dir / "package" / "sounds");
        system.emplace(loop);
        write("blurp03.wav", 300);
        write("alert12.wav", 500);
        write("puzzleAlert.wav", 400);
        system->registerEmbedded(std::string(SFX::blurp03Cls), dir / "blurp03.wav");
        system->registerEmbedded(std::string(SFX::alert12Cls), dir / "alert12.wav");
        system->registerEmbedded(std::string(SFX::puzzleAlertCls), dir / "puzzleAlert.wav");
        write("package/sounds/hint_a.wav", 200);
        write("package/sounds/hint_b.wav", 250);
        // This file exists but has no WAV header, so it fails at a later stage than a missing file
        // does.
        std::ofstream(dir / "package" / "sounds" / "broken.wav") << "not a sound";
        InstallFolders::seam().fill(InstallFolders::at(dir / "package"));
        loop.setUncaughtErrorHandler([this](std::exception_ptr) { ++uncaught; });
        // The buffer outlives a test, and the exact line counts below hold only if it starts
        // empty.
        Debug::clearBuffer();
    }

    void TearDown() override
    {
        // Order matters: sounds are stopped and the static channels and lookup let go while the
        // system still exists, because a lookup may hold a reference to it. The folder goes last,
        // after the system that was given its files.
        SFX::stopAllSounds();
        SFX::sfxChannel.reset();
        SFX::puzzleAlertChannel.reset();
        InstallFolders::seam().fill(nullptr);
        SFX::soundLookup().fill(nullptr);
        EXPECT_EQ(uncaught, 0);
        system.reset();
        fs::remove_all(dir);
    }

    void write(const std::string& name, int ms)
    {
        // The stream closes on return, so the file is complete before it is registered or read.
        std::ofstream out(dir / name, std::ios::binary);
        out << makeWav(ms);
    }

    // File sounds are read on a thread: wait for the channel in real time.
    bool waitForEffect() { return loop.runUntil([] { return SFX::sfxChannel != nullptr; }); }
    bool waitForLog(const std::string& part)
    {
        return loop.runUntil([&] { return Debug::getBuffer().find(part) != std::string::npos; });
    }
};

} // namespace

TEST_F(SFXTest, twoEffectsPlayTogetherAndStopSoundStopsTheSecond)
{
    auto first = SFX::playSoundByClassName(SFX::blurp03Cls);
    auto second = SFX::playSoundByClassName(SFX::alert12Cls);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(SFX::sfxChannel, second);

    // Only the channel in the field is stopped. The second effect replaced the first there, so the
    // first is out of reach and plays on.
    SFX::stopSound();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(SFX::sfxChannel, second) << "the field keeps its channel";

    const std::string log = Debug::getBuffer();
    EXPECT_EQ(count(log, "SFX: playing sound class: blurp03"), 1u);
    EXPECT_EQ(count(log, "SFX: playing sound class: alert12"), 1u);
}

TEST_F(SFXTest, stopSoundStopsThePuzzleAlertToo)
{
    SFX::stopSound(); // nothing played yet: nothing to do
    SFX::puzzleAlertChannel = SFX::play(SFX::puzzleAlertCls);
    ASSERT_TRUE(SFX::puzzleAlertChannel);
    EXPECT_EQ(SFX::sfxChannel, nullptr) << "play keeps no channel";
    SFX::stopSound();
    EXPECT_FALSE(SFX::puzzleAlertChannel->isPlaying());
}

TEST_F(SFXTest, effectsPlayOnceFromTheirStart)
{
    auto alert = SFX::play(SFX::alert12Cls);
    auto effect = SFX::playSoundByClassName(SFX::blurp03Cls, 100);
    ASSERT_TRUE(alert && effect);
    EXPECT_EQ(effect->position(), 100);
    int completions = 0;
    effect->addEventListener(MediaEvents::SOUND_COMPLETE, [&](Event&) { ++completions; });
    // Starting 100 ms into a 300 ms sound leaves 200 ms, so 199 is the last moment at which it
    // still plays. The 500 ms alert then needs 300 more.
    loop.advance(199);
    EXPECT_TRUE(effect->isPlaying());
    loop.advance(1);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(alert->isPlaying());
    loop.advance(300);
    EXPECT_FALSE(alert->isPlaying());

    SFX::playAlert12();
    EXPECT_EQ(system->playingCount(), 1u);
}

TEST_F(SFXTest, aFileWithLoopsOnePlaysOnce)
{
    SFX::playSoundLoopByFile("package/sounds/hint_a.wav", 1);
    EXPECT_EQ(SFX::sfxChannel, nullptr) << "the file is still being read";
    ASSERT_TRUE(waitForEffect());
    auto channel = SFX::sfxChannel;
    int completions = 0;
    channel->addEventListener(MediaEvents::SOUND_COMPLETE, [&](Event&) { ++completions; });
    // The wait ran in real time and left the manual clock alone, so the full 200 ms are still to
    // come.
    loop.advance(199);
    EXPECT_TRUE(channel->isPlaying());
    loop.advance(1);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(completions, 1);
}

TEST_F(SFXTest, aFilePlaysItsLoopsInARowAndByDefaultPracticallyForEver)
{
    SFX::playSoundLoopByFile("package/sounds/hint_a.wav", 3);
    ASSERT_TRUE(waitForEffect());
    auto thrice = SFX::sfxChannel;
    // Three passes of 200 ms follow without a gap and end at exactly 600.
    loop.advance(599);
    EXPECT_TRUE(thrice->isPlaying());
    loop.advance(1);
    EXPECT_FALSE(thrice->isPlaying());

    // The field still holds the stopped channel, which would satisfy the next wait before the new
    // file has started.
    SFX::sfxChannel.reset();
    SFX::playSoundLoopByFile("package/sounds/hint_b.wav");
    ASSERT_TRUE(waitForEffect());
    // A thousand passes of the 250 ms file.
    loop.advance(250 * 1000);
    EXPECT_TRUE(SFX::sfxChannel->isPlaying());
    SFX::stopSound();
    EXPECT_FALSE(SFX::sfxChannel->isPlaying());
}

TEST_F(SFXTest, aFileReadAfterALaterEffectStartedLeavesThatEffectCurrent)
{
    SFX::playSoundLoopByFile("package/sounds/hint_a.wav", 1);
    auto effect = SFX::playSoundByClassName(SFX::alert12Cls);
    // The field is already set by the effect, so the file's start shows only in the number of
    // playing sounds.
    ASSERT_TRUE(loop.runUntil([&] { return system->playingCount() == 2; }));
    EXPECT_EQ(SFX::sfxChannel, effect);
    SFX::stopSound();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(system->playingCount(), 1u) << "the file plays on";
}

TEST_F(SFXTest, stopSoundWhileTheFileIsReadCancelsIt)
{
    SFX::playSoundLoopByFile("package/sounds/hint_a.wav");
    SFX::stopSound();
    // Files are read one after another: once the next one plays, the first is settled.
    SFX::playSoundLoopByFile("package/sounds/hint_b.wav");
    ASSERT_TRUE(waitForEffect());
    // One more turn of the loop gives a late start of the first file its chance to show up in the
    // count.
    loop.pump();
    EXPECT_EQ(system->playingCount(), 1u);
}

TEST_F(SFXTest, stopAllSoundsStopsEverySoundAndEveryFileBeingRead)
{
    auto effect = SFX::playSoundByClassName(SFX::blurp03Cls);
    // Started on the system directly, so SFX holds no channel for it; stopping it shows that the
    // stop reaches beyond SFX's own fields.
    auto other = system->embedded(std::string(SFX::alert12Cls))->play(); // not through SFX
    SFX::playSoundLoopByFile("package/sounds/hint_a.wav");
    SFX::stopAllSounds();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(other->isPlaying());

    SFX::sfxChannel.reset();
    SFX::playSoundLoopByFile("package/sounds/hint_b.wav", 1);
    ASSERT_TRUE(waitForEffect());
    loop.pump();
    EXPECT_EQ(system->playingCount(), 1u) << "the cancelled file never started";
}

TEST_F(SFXTest, soundsThatCannotPlayPlayNothingAndLogOneLine)
{
    EXPECT_EQ(SFX::playSoundByClassName("noSuchSound"), nullptr);
    // The two calls log different texts: play writes "no sound", playSoundByClassName "no sound
    // class".
    EXPECT_EQ(SFX::play(SFX::hintAnnouncerCls), nullptr) << "not registered in this package";
    EXPECT_EQ(SFX::sfxChannel, nullptr);

    SFX::playSoundLoopByFile("package/sounds/missing.wav", 1);
    SFX::playSoundLoopByFile("package/sounds/broken.wav", 1);
    // A name from outside that climbs out of the install folder is refused at once.
    SFX::playSoundLoopByFile("package/sounds/../../../etc/passwd", 1);
    SFX::playSoundLoopByFile("", 1);
    // Both read failures arrive through the loop. The refused path logs a different line, so it
    // does not count towards the two.
    ASSERT_TRUE(loop.runUntil([] {
        return count(Debug::getBuffer(), "SFX: cannot play sound file") == 2;
    }));
    loop.pump();

    const std::string log = Debug::getBuffer();
    EXPECT_EQ(count(log, "SFX: no sound class noSuchSound"), 1u);
    EXPECT_EQ(count(log, "SFX: no sound hintAnnouncer"), 1u);
    EXPECT_EQ(count(log, "SFX: cannot play sound file package/sounds/missing.wav"), 1u);
    EXPECT_EQ(count(log, "SFX: cannot play sound file package/sounds/broken.wav"), 1u);
    EXPECT_EQ(count(log, "SFX: sound file outside the installed files: package/sounds/../../../etc/passwd"), 1u);
    EXPECT_EQ(system->playingCount(), 0u);
    EXPECT_EQ(SFX::sfxChannel, nullptr);
}

TEST_F(SFXTest, withoutASoundSystemNothingPlays)
{
    // With the system gone, the calls must return null or do nothing, and the stops must cope with
    // having no channel.
    system.reset();
    EXPECT_EQ(SFX::playSoundByClassName(SFX::alert12Cls), nullptr);
    SFX::playSoundLoopByFile("package/sounds/hint_a.wav", 1);
    SFX::stopSound();
    SFX::stopAllSounds();
    EXPECT_EQ(count(Debug::getBuffer(), "SFX: no sound system for sound file"), 1u);
    system.emplace(loop); // for TearDown
}

TEST_F(SFXTest, aLookupFilledLaterFindsSoundsByItsOwnNames)
{
    // Its own name for the alert12 sound, and nothing else.
    struct ClipLibrarySounds : SFX::SoundLookup {
        // Keeps a reference, not ownership. The seam holds this lookup beyond the test body, until
        // TearDown empties it ahead of the system.
        explicit ClipLibrarySounds(SoundSystem& s) : system(s) {}
        std::shared_ptr<Sound> find(const std::string& name, std::string& error) override
        {
            if (name == "bonus_correct1")
                return system.embedded(std::string(SFX::alert12Cls), &error);
            error = "not in the clip library";
            return nullptr;
        }
        SoundSystem& system;
    };
    SFX::soundLookup().fill(std::make_shared<ClipLibrarySounds>(*system));
    auto channel = SFX::playSoundByClassName("bonus_correct1");
    ASSERT_TRUE(channel);
    EXPECT_EQ(SFX::sfxChannel, channel);
    // The system has blurp03 registered, but a filled lookup is the only source: there is no
    // fallback, and its error text ends up in the log line.
    EXPECT_EQ(SFX::playSoundByClassName(SFX::blurp03Cls), nullptr);
    EXPECT_NE(Debug::getBuffer().find("SFX: no sound class blurp03: not in the clip library"), std::string::npos);
}
