#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <optional>

extern "C" {
#include <libavutil/log.h>
}

#include "MediaFixtures.h"
#include "platform/core/RunLoop.h"
#include "platform/display/PixelBuffer.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/MediaModule.h"
#include "platform/media/SoundSystem.h"
#include "platform/media/VideoPlayer.h"

using namespace qv::platform;
using namespace qv::mediatest;
namespace fs = std::filesystem;

namespace {

struct Report {
    int64_t at;
    std::string type;
    double seconds = -1;
};

// One generated clip for the whole suite: 1 s, 64x48, black then white, with
// a sine on its audio track.
struct VideoPlayerTest : ::testing::Test {
    static inline fs::path dir;
    static inline fs::path clip;

    static void SetUpTestSuite()
    {
        quietFfmpeg(); // damaged files make the demuxer talk
        dir = makeTempDir("qv-video");
        clip = dir / "clip.mp4";
        std::string error;
        if (!writeMp4(clip, Mp4Desc{}, &error))
            FAIL() << error;
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    RunLoop loop{std::make_shared<ManualClock>()};
    std::optional<SoundSystem> sound{std::in_place, loop};
    std::vector<Report> reports;

    std::shared_ptr<VideoPlayer> make(int w = 128, int h = 96)
    {
        auto player = std::make_shared<VideoPlayer>(w, h);
        for (const char* type : {MediaEvents::VIDEO_READY, MediaEvents::VIDEO_FAILED, MediaEvents::VIDEO_PLAYHEAD,
                                 MediaEvents::VIDEO_COMPLETE}) {
            player->addEventListener(type, [this](Event& e) {
                Report r{loop.now(), e.type()};
                if (auto* value = dynamic_cast<ValueEvent*>(&e); value && value->valueAs<double>())
                    r.seconds = *value->valueAs<double>();
                reports.push_back(r);
            });
        }
        return player;
    }
    int count(const char* type) const
    {
        return int(std::count_if(reports.begin(), reports.end(), [&](const Report& r) { return r.type == type; }));
    }
    void loadAndWait(VideoPlayer& player, const fs::path& file)
    {
        player.load(file);
        EXPECT_TRUE(reports.empty()) << "an event within load()";
        EXPECT_TRUE(loop.runUntil([&] { return count(MediaEvents::VIDEO_READY) + count(MediaEvents::VIDEO_FAILED) > 0; }));
    }
    // Luma of the picture's centre, 0..255.
    static int brightness(const VideoPlayer& player)
    {
        auto& frame = player.shownFrame();
        uint32_t p = frame->getPixel32(frame->width() / 2, frame->height() / 2);
        return int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
    }
};

TEST_F(VideoPlayerTest, readyKnowsTheTotalTimeAndShowsTheFirstPicture)
{
    auto player = make(128, 128);
    loadAndWait(*player, clip);
    ASSERT_EQ(count(MediaEvents::VIDEO_READY), 1);
    EXPECT_TRUE(player->hasSource());
    EXPECT_NEAR(player->totalTime(), 1.0, 0.1);
    EXPECT_TRUE(player->hasAudio());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->bounds(nullptr), (Rect{0, 0, 128, 128}));
    ASSERT_TRUE(loop.runUntil([&] { return player->shownFrame() != nullptr; }));
    EXPECT_EQ(player->shownFrameTime(), 0);
    // 64x48 fitted into 128x128 keeps its aspect.
    EXPECT_EQ(player->shownFrame()->width(), 128);
    EXPECT_EQ(player->shownFrame()->height(), 96);
    EXPECT_LT(brightness(*player), 40);
}

// The scaler writes whole vector blocks: boxes whose rows are not a multiple
// of its block once overran the picture (the Release and valgrind runs show it).
TEST_F(VideoPlayerTest, picturesOfAnyBoxSizeStayWithinTheirPixels)
{
    const std::pair<int, int> boxes[] = {{200, 150}, {110, 64}, {8, 6}, {12, 20}, {1, 1}};
    for (auto [w, h] : boxes) {
        reports.clear();
        auto player = make(w, h);
        loadAndWait(*player, clip);
        ASSERT_TRUE(loop.runUntil([&] { return player->shownFrame() != nullptr; })) << w << "x" << h;
        const auto& frame = player->shownFrame();
        // 64x48 fitted into the box.
        double scale = std::min(w / 64.0, h / 48.0);
        EXPECT_EQ(frame->width(), std::clamp(int(std::lround(64 * scale)), 1, w)) << w << "x" << h;
        EXPECT_EQ(frame->height(), std::clamp(int(std::lround(48 * scale)), 1, h)) << w << "x" << h;
        EXPECT_LT(brightness(*player), 40) << w << "x" << h;
        EXPECT_EQ(frame->getPixel32(frame->width() - 1, frame->height() - 1) >> 24, 0xFFu) << w << "x" << h;
    }
}

TEST_F(VideoPlayerTest, reportsThePlayheadEveryIntervalThenTheEndAndCompletes)
{
    auto player = make();
    loadAndWait(*player, clip);
    const double total = player->totalTime();
    const int64_t start = loop.now();
    player->play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(sound->playingCount(), 1u); // the audio track
    reports.clear();
    for (int i = 0; i < 100 && count(MediaEvents::VIDEO_COMPLETE) == 0; ++i)
        loop.advance(10);

    // Every PLAYHEAD_INTERVAL_MS the time played; at the end the total, then completion.
    std::vector<Report> expected;
    for (int64_t t = VideoPlayer::PLAYHEAD_INTERVAL_MS; t < total * 1000; t += VideoPlayer::PLAYHEAD_INTERVAL_MS)
        expected.push_back({start + t, MediaEvents::VIDEO_PLAYHEAD, t / 1000.0});
    int64_t end = start + int64_t(std::ceil(total * 1000 - 1e-6));
    expected.push_back({end, MediaEvents::VIDEO_PLAYHEAD, total});
    expected.push_back({end, MediaEvents::VIDEO_COMPLETE});
    ASSERT_EQ(reports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reports[i].type, expected[i].type) << i;
        EXPECT_EQ(reports[i].at, expected[i].at) << i;
        EXPECT_NEAR(reports[i].seconds, expected[i].seconds, 1e-9) << i;
    }
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->playheadTime(), total);
    loop.advance(2000);
    EXPECT_EQ(count(MediaEvents::VIDEO_COMPLETE), 1);
    EXPECT_EQ(count(MediaEvents::VIDEO_PLAYHEAD), int(expected.size()) - 1);
}

TEST_F(VideoPlayerTest, thePictureFollowsThePlayhead)
{
    // 64x48 fitted into 100x96 is 100x75, centred: bands of 10 and 11 above and below.
    auto player = make(100, 96);
    loadAndWait(*player, clip);
    ASSERT_TRUE(loop.runUntil([&] { return player->shownFrame() != nullptr; }));
    auto target = PixelBuffer::create(100, 96, true, 0);
    target->draw(*player);
    EXPECT_EQ(target->getPixel32(50, 5), 0u);
    EXPECT_EQ(target->getPixel32(50, 90), 0u);
    uint32_t dark = target->getPixel32(50, 48);
    EXPECT_EQ(dark >> 24, 0xFFu);
    EXPECT_LT(dark & 0xFF, 40u);

    player->play();
    loop.advance(800);
    // Decoding runs in real time; the frame at or before 0.8 s arrives by itself.
    ASSERT_TRUE(loop.runUntil([&] { return player->shownFrameTime() >= 0.75; }));
    EXPECT_LE(player->shownFrameTime(), 0.8);
    EXPECT_GT(brightness(*player), 200);
    target->fill(0);
    target->draw(*player);
    EXPECT_GT(target->getPixel32(50, 48) & 0xFF, 200u);
}

TEST_F(VideoPlayerTest, stopRewindsWithoutCompletionAndPlayStartsAgain)
{
    auto player = make();
    loadAndWait(*player, clip);
    player->play();
    loop.advance(600);
    ASSERT_TRUE(loop.runUntil([&] { return player->shownFrameTime() >= 0.55; }));
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->playheadTime(), 0);
    EXPECT_EQ(sound->playingCount(), 0u);
    int playheads = count(MediaEvents::VIDEO_PLAYHEAD);
    loop.advance(3000);
    EXPECT_EQ(count(MediaEvents::VIDEO_PLAYHEAD), playheads);
    EXPECT_EQ(count(MediaEvents::VIDEO_COMPLETE), 0);
    ASSERT_TRUE(loop.runUntil([&] { return player->shownFrameTime() == 0; })); // the first picture again

    int64_t again = loop.now();
    player->play();
    loop.advance(int64_t(std::ceil(player->totalTime() * 1000)));
    ASSERT_EQ(count(MediaEvents::VIDEO_COMPLETE), 1);
    EXPECT_EQ(reports.back().at - again, int64_t(std::ceil(player->totalTime() * 1000 - 1e-6)));

    // After the end, play() starts from the beginning again.
    player->play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->playheadTime(), 0);
}

TEST_F(VideoPlayerTest, playBeforeReadyStartsOnceReady)
{
    auto player = make();
    player->load(clip);
    player->play();
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(loop.runUntil([&] { return player->isReady(); }));
    EXPECT_TRUE(player->isPlaying());
    loop.advance(250);
    EXPECT_EQ(count(MediaEvents::VIDEO_PLAYHEAD), 1);
}

TEST_F(VideoPlayerTest, closeLetsGoAndSendsNothingMore)
{
    auto player = make();
    loadAndWait(*player, clip);
    player->play();
    loop.advance(300);
    EXPECT_TRUE(MediaModule::loaded()) << "the decoders go while the video plays";
    player->close();
    EXPECT_FALSE(player->hasSource());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->shownFrame(), nullptr);
    EXPECT_EQ(player->totalTime(), 0);
    EXPECT_EQ(sound->playingCount(), 0u);
    size_t seen = reports.size();
    loop.advance(3000);
    loop.pump();
    EXPECT_EQ(reports.size(), seen);
    // FFmpeg goes with the decoder, once what it had posted has run.
    EXPECT_FALSE(MediaModule::loaded());
    EXPECT_EQ(mappedHere("orvessa-media.so"), MediaModule::staysMapped());
    player->play(); // nothing to play
    EXPECT_FALSE(player->isPlaying());

    // A player destroyed while it still decodes leaves nothing behind.
    auto doomed = make();
    doomed->load(clip);
    doomed->play();
    doomed.reset();
    loop.advance(2000);
    EXPECT_FALSE(MediaModule::loaded());
}

TEST_F(VideoPlayerTest, withoutSoundSystemTheVideoPlaysSilently)
{
    sound.reset();
    auto player = make();
    loadAndWait(*player, clip);
    EXPECT_FALSE(player->hasAudio());
    player->play();
    loop.advance(1100);
    EXPECT_EQ(count(MediaEvents::VIDEO_COMPLETE), 1);
}

// Missing, damaged and foreign files give one error event and no source.
TEST_F(VideoPlayerTest, unplayableFilesGiveTheErrorEvent)
{
    std::string bytes = readBytes(clip);
    fs::path silentClip = dir / "noaudio.mp4";
    ASSERT_TRUE(writeMp4(silentClip, Mp4Desc{0.4, 32, 16, 10, false}));
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no file
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"garbage", std::string(5000, '\x42')},
        {"truncatedHalf", bytes.substr(0, bytes.size() / 2)},
        {"truncatedHead", bytes.substr(0, 40)},
        {"aGif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        fs::path path = dir / (std::string(c.name) + ".mp4");
        if (c.bytes)
            writeBytes(path, *c.bytes);
        auto player = make();
        loadAndWait(*player, path);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].type, MediaEvents::VIDEO_FAILED);
        EXPECT_FALSE(player->hasSource());
        player->play();
        loop.advance(2000);
        EXPECT_EQ(reports.size(), 1u);
    }

    // A clip without an audio track is fine: it plays in silence.
    reports.clear();
    auto player = make();
    loadAndWait(*player, silentClip);
    EXPECT_EQ(count(MediaEvents::VIDEO_READY), 1);
    EXPECT_FALSE(player->hasAudio());
}

// A movie's audio track goes through the resampler as the sound decoder's
// does and is held to the same: a header rate outside 8 to 192 kHz refused
// before the resampler is made, frames of other channels than the header's
// never given to it (it would read past them). The movie then plays in
// silence, as with a track that does not decode.
TEST_F(VideoPlayerTest, anAudioTrackTheResamplerCannotTakeAsDescribedLeavesTheMovieSilent)
{
    using Audio = Mp4Desc::Audio;
    std::string flac, pcm, error;
    for (auto [codec, bytes] : {std::pair{Audio::Flac, &flac}, std::pair{Audio::Pcm96k, &pcm}}) {
        Mp4Desc desc;
        desc.seconds = 0.4;
        desc.audioCodec = codec;
        desc.audioChannels = 2;
        fs::path made = dir / "made.mov";
        ASSERT_TRUE(writeMp4(made, desc, &error)) << error;
        *bytes = readBytes(made);
    }
    struct Case {
        const char* name;
        std::string bytes;
        bool hasAudio;
    } cases[] = {
        {"flacAsMade", restateMp4Flac(flac, 44100, 2), true},
        {"flac1MHz", restateMp4Flac(flac, 1048575, 2), false},
        {"flac4kHz", restateMp4Flac(flac, 4000, 2), false},
        {"flac7chHeader2chFrames", restateMp4Flac(flac, 44100, 7), false},
        {"pcmAsMade", pcm, true},
        // At 1.4 GHz the resampler built 2 GB of filters before a sample was read.
        {"pcm1.4GHz", restateMovPcmRate(pcm, 1400000009), false},
        {"pcm192kHz", restateMovPcmRate(pcm, 192000), true},
        {"pcm192001Hz", restateMovPcmRate(pcm, 192001), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        ASSERT_FALSE(c.bytes.empty());
        fs::path path = dir / (std::string(c.name) + ".mov");
        writeBytes(path, c.bytes);
        auto player = make();
        loadAndWait(*player, path);
        ASSERT_EQ(count(MediaEvents::VIDEO_READY), 1);
        EXPECT_EQ(player->hasAudio(), c.hasAudio);
        ASSERT_TRUE(loop.runUntil([&] { return player->shownFrame() != nullptr; }));
        player->play();
        loop.advance(500);
        EXPECT_EQ(count(MediaEvents::VIDEO_COMPLETE), 1);
    }
}

// The sample course's lectures are MJPEG in full-range YUV: the scaler is
// given the plain format and the range, so the program log stays free of
// its "deprecated pixel format" warning and the greys keep their level.
TEST_F(VideoPlayerTest, fullRangeMoviesScaleWithoutTheDeprecatedFormatWarning)
{
    fs::path movie = dir / "lecture.mov";
    Mp4Desc desc;
    desc.mjpeg = true;
    desc.audio = false;
    std::string error;
    ASSERT_TRUE(writeMp4(movie, desc, &error)) << error;

    static std::atomic<int> warnings;
    warnings = 0;
    av_log_set_callback([](void*, int, const char* format, va_list) {
        if (format && std::strstr(format, "deprecated pixel format"))
            ++warnings;
    });
    auto player = make(64, 48);
    loadAndWait(*player, movie);
    ASSERT_EQ(count(MediaEvents::VIDEO_READY), 1);
    ASSERT_TRUE(loop.runUntil([&] { return player->shownFrame() != nullptr; }));
    int dark = brightness(*player);
    player->play();
    loop.advance(800);
    ASSERT_TRUE(loop.runUntil([&] { return player->shownFrameTime() >= 0.75; }));
    int light = brightness(*player);
    player->close();
    av_log_set_callback(av_log_default_callback);

    EXPECT_EQ(warnings.load(), 0);
    // Luma 16 and 235 in full range are near-black and near-white greys, not
    // the black and white a studio-range reading would make of them.
    EXPECT_NEAR(dark, 16, 4);
    EXPECT_NEAR(light, 235, 4);
}

} // namespace
