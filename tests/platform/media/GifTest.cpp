/*
 * Checks how GIF bytes become composed frames and how a player shows these over time, on images
 * that makeGif builds in memory. The decoder tests compare pixels of the whole canvas, because a
 * decoded frame holds the full picture after disposal and transparency, not the stored patch. The
 * player tests run on a manual clock: load() starts the decoding, the run loop delivers the result
 * as an event, and loop.advance() then moves playback by exact milliseconds. One three-frame image
 * serves many of the tests; its frames last 50, 200 and 100 ms, so a round takes 350 ms.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include "MediaFixtures.h"
#include "platform/core/RunLoop.h"
#include "platform/display/PixelBuffer.h"
#include "platform/media/GifDecoder.h"
#include "platform/media/GifPlayer.h"
#include "platform/media/MediaEvents.h"

using namespace qv::platform;
using namespace qv::mediatest;

namespace {

// Alpha is the top byte, so CLEAR differs from opaque black. RED, GREEN and BLUE match indices 1,
// 2 and 3 of the colour table in makeGif.
constexpr uint32_t CLEAR = 0x00000000, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

std::vector<uint8_t> fill(int n, uint8_t index) { return std::vector<uint8_t>(size_t(n), index); }

// Three frames on a 4x2 canvas with three delays, a transparent pixel and
// the "background" disposal:
//   1: all red, 50 ms
//   2: green over the left half, its pixel (1,0) clear so red shows; 200 ms; then cleared
//   3: blue over the right half; stored delay 0, shown 100 ms
std::string threeFrameGif(std::optional<int> loopCount = 0)
{
    GifFrameDesc red{0, 0, 4, 2, fill(8, 1), 5, DISPOSE_DO_NOT};
    // The last value makes index 0 transparent: the rows are green, clear and green, green. The
    // delay of 20 is in hundredths of a second.
    GifFrameDesc green{0, 0, 2, 2, {2, 0, 2, 2}, 20, DISPOSE_BACKGROUND, 0};
    GifFrameDesc blue{2, 0, 2, 2, fill(4, 3), 0, DISPOSE_DO_NOT};
    return makeGif(4, 2, {red, green, blue}, loopCount);
}

// Pixels come row by row from the top: on the 4x2 canvas the first four values are the upper row.
std::vector<uint32_t> pixelsOf(const GifFrame& frame) { return frame.pixels->getPixels(frame.pixels->rect()); }

TEST(GifDecoder, composesFramesByTheirDisposalAndTransparency)
{
    std::string error;
    auto image = GifDecoder::decode(threeFrameGif(), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 2);
    ASSERT_EQ(image->frames.size(), 3u);
    EXPECT_EQ(pixelsOf(image->frames[0]), std::vector<uint32_t>(8, RED));
    EXPECT_EQ(pixelsOf(image->frames[1]), (std::vector<uint32_t>{GREEN, RED, RED, RED, GREEN, GREEN, RED, RED}));
    // Disposing of frame 2 clears its whole rectangle, even pixel (1,0) where the red of frame 1
    // showed through, so no red is left on the left half.
    EXPECT_EQ(pixelsOf(image->frames[2]),
              (std::vector<uint32_t>{CLEAR, CLEAR, BLUE, BLUE, CLEAR, CLEAR, BLUE, BLUE}));
}

TEST(GifDecoder, restoresThePreviousCanvasAndReadsInterlacedRows)
{
    GifFrameDesc red{0, 0, 4, 2, fill(8, 1), 10, DISPOSE_DO_NOT};
    GifFrameDesc dot{0, 0, 1, 1, {2}, 10, DISPOSE_PREVIOUS};
    GifFrameDesc corner{3, 1, 1, 1, {3}, 10, DISPOSE_DO_NOT};
    auto image = GifDecoder::decode(makeGif(4, 2, {red, dot, corner}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frames[1].pixels->getPixel32(0, 0), GREEN);
    EXPECT_EQ(image->frames[2].pixels->getPixel32(0, 0), RED); // the dot's frame was undone
    EXPECT_EQ(image->frames[2].pixels->getPixel32(3, 1), BLUE);

    // Nine rows, stored by interlace pass: row y has colour 1 + y % 3.
    std::vector<uint8_t> rows;
    // makeGif takes the rows from top to bottom and stores them as 0, 8, 4, 2, 6, 1, 3, 5, 7. Read
    // without regard to the passes, row 1 would get the blue of row 8 instead of green.
    for (int y = 0; y < 9; ++y)
        rows.push_back(uint8_t(1 + y % 3));
    auto tall = GifDecoder::decode(makeGif(1, 9, {GifFrameDesc{0, 0, 1, 9, rows, 10, 0, -1, true}}));
    ASSERT_TRUE(tall);
    const uint32_t colours[] = {RED, GREEN, BLUE};
    for (int y = 0; y < 9; ++y)
        EXPECT_EQ(tall->frames[0].pixels->getPixel32(0, y), colours[y % 3]) << "row " << y;
}

TEST(GifDecoder, delaysAndLoopCountsAsBrowsersShowThem)
{
    struct Case {
        int storedCs;
        int shownMs;
    } delays[] = {{0, 100}, {1, 100}, {2, 20}, {5, 50}, {150, 1500}};
    // Stored delays are hundredths of a second. 0 and 1 come out as 100 ms; the others are
    // multiplied by ten, so 2 stays as short as 20 ms.
    for (const auto& c : delays) {
        auto image = GifDecoder::decode(makeGif(1, 1, {GifFrameDesc{0, 0, 1, 1, {1}, c.storedCs}}));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->frames[0].delayMs, c.shownMs) << c.storedCs;
    }
    struct Loops {
        std::optional<int> stored;
        int plays;
    } loops[] = {{std::nullopt, 1}, {0, 0}, {2, 3}};
    // The stored number counts repeats after the first showing, so 2 means 3 plays. A stored 0
    // stays 0 and stands for endless; without the extension the image plays once.
    for (const auto& c : loops) {
        auto image = GifDecoder::decode(threeFrameGif(c.stored));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->plays, c.plays);
    }
}

// Bytes that are not a whole, sane GIF give an error and no image.
TEST(GifDecoder, refusesDamagedAndHostileBytes)
{
    std::string good = threeFrameGif();
    // A screen descriptor of 65535 x 65535 with no colour table, then the trailer.
    std::string huge = std::string("GIF89a\xff\xff\xff\xff\x00\x00\x00;", 14);
    // A 4x4 canvas with a frame that claims 5000 x 5000.
    std::string bigFrame = makeGif(4, 4, {GifFrameDesc{0, 0, 1, 1, {1}, 10}});
    // Behind the separator come left and top with two bytes each, then width at offset 5 and
    // height at 7, low byte first: 0x88 0x13 is 0x1388, or 5000.
    size_t desc = bigFrame.find('\x2c'); // image separator
    ASSERT_NE(desc, std::string::npos);
    bigFrame[desc + 5] = char(0x88), bigFrame[desc + 6] = char(0x13); // width 5000
    bigFrame[desc + 7] = char(0x88), bigFrame[desc + 8] = char(0x13); // height 5000

    // The cuts are made in a valid file: 13 bytes are just the signature and the screen
    // descriptor, and losing the final byte alone drops the trailer, which is already enough for a
    // refusal.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"notAGif", "PNG not really a picture at all"},
        {"headerOnly", good.substr(0, 13)},
        {"cutInTheFirstFrame", good.substr(0, good.size() / 3)},
        {"cutInTheLastFrame", good.substr(0, good.size() - 4)},
        {"noTrailer", good.substr(0, good.size() - 1)},
        {"hugeCanvas", huge},
        {"frameBeyondBounds", bigFrame},
        {"noFrames", makeGif(2, 2, {})},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(GifDecoder::decode(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(GifDecoder, framesReachingPastTheCanvasAreClippedToIt)
{
    // Each disposes to the background; the second starts right of the canvas,
    // the third below it, the fourth overhangs its corner.
    GifFrameDesc red{0, 0, 4, 2, fill(8, 1), 10, DISPOSE_DO_NOT};
    GifFrameDesc right{6, 0, 2, 2, fill(4, 2), 10, DISPOSE_BACKGROUND};
    GifFrameDesc below{0, 5, 1, 1, {2}, 10, DISPOSE_BACKGROUND};
    GifFrameDesc corner{3, 1, 3, 3, fill(9, 3), 10, DISPOSE_BACKGROUND};
    GifFrameDesc last{0, 0, 1, 1, {3}, 10, DISPOSE_DO_NOT};
    std::string error;
    auto image = GifDecoder::decode(makeGif(4, 2, {red, right, below, corner, last}), &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->frames.size(), 5u);
    EXPECT_EQ(pixelsOf(image->frames[2]), std::vector<uint32_t>(8, RED));
    // Only the top left pixel of the 3x3 frame falls on the canvas, at (3,1), the last of the
    // eight. Its disposal clears just that pixel in the next frame.
    EXPECT_EQ(pixelsOf(image->frames[3]), (std::vector<uint32_t>{RED, RED, RED, RED, RED, RED, RED, BLUE}));
    EXPECT_EQ(pixelsOf(image->frames[4]), (std::vector<uint32_t>{BLUE, RED, RED, RED, RED, RED, RED, CLEAR}));
}

TEST(GifDecoder, boundsThePixelsOfAllFramesAndStopsWhenCancelled)
{
    // Frames of the largest side on a one-pixel canvas: each is decoded whole.
    constexpr int side = GifDecoder::MAX_SIDE;
    // Without a loop count there is no looping extension, so the first '!' found below belongs to
    // the frame.
    std::string one = makeGif(1, 1, {GifFrameDesc{0, 0, side, side, fill(side * side, 1), 10}}, std::nullopt);
    size_t frameStart = one.find('!'); // the frame's control extension
    ASSERT_NE(frameStart, std::string::npos);
    // From the control extension up to, but not including, the trailer byte: a piece that can be
    // repeated to add frames.
    std::string frame = one.substr(frameStart, one.size() - 1 - frameStart);
    // The number of whole frames within the pixel limit. The loop below runs up to and including
    // it, so the file holds one frame too many.
    size_t fit = GifDecoder::MAX_FRAME_PIXELS / (size_t(side) * side);
    std::string many = one.substr(0, frameStart);
    for (size_t i = 0; i <= fit; ++i)
        many += frame;
    many += ';';
    std::string error;
    EXPECT_FALSE(GifDecoder::decode(many, &error));
    EXPECT_EQ(error, "GIF too large to decode");

    auto allowed = GifDecoder::decode(one, &error);
    ASSERT_TRUE(allowed) << error;
    EXPECT_EQ(allowed->frames[0].pixels->getPixel32(0, 0), RED);

    // Set before the call, on bytes that were accepted just above, so only the flag can be the
    // cause of the refusal.
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(GifDecoder::decode(one, &error, &cancel));
    EXPECT_EQ(error, "GIF decoding cancelled");
}

// Gives the player tests a loop whose time moves by advance(), and the types of the player's
// events in the order they arrived. Listeners write into this fixture, so a player made here must
// not raise events after the fixture is gone.
struct GifPlayerTest : ::testing::Test {
    RunLoop loop{std::make_shared<ManualClock>()};
    std::vector<std::string> events;

    std::shared_ptr<GifPlayer> make(bool autoPlay = true)
    {
        // 0.5 and 2 are the horizontal and vertical scale: the 4x2 image measures 2 wide and 4
        // high.
        auto player = std::make_shared<GifPlayer>(autoPlay, 0.5, 2);
        for (const char* type : {MediaEvents::GIF_DECODED, MediaEvents::GIF_FAILED, MediaEvents::GIF_FRAME})
            player->addEventListener(type, [this](Event& e) { events.push_back(e.type()); });
        return player;
    }
    // Loads the bytes and runs the loop until the player reports success or failure. Looking only
    // at events from index `before` on keeps the result of an earlier load from ending the wait.
    void decode(GifPlayer& player, std::string bytes)
    {
        size_t before = events.size();
        player.load(std::move(bytes));
        EXPECT_EQ(events.size(), before) << "an event within load()";
        auto done = [&] {
            for (size_t i = before; i < events.size(); ++i)
                if (events[i] == MediaEvents::GIF_DECODED || events[i] == MediaEvents::GIF_FAILED)
                    return true;
            return false;
        };
        EXPECT_TRUE(loop.runUntil(done));
    }
    int framesShown() const { return int(std::count(events.begin(), events.end(), MediaEvents::GIF_FRAME)); }
};

TEST_F(GifPlayerTest, playsFramesByTheirDelaysOnTheClock)
{
    auto player = make();
    EXPECT_EQ(player->currentFrame(), -1);
    decode(*player, threeFrameGif());
    ASSERT_TRUE(player->isDecoded());
    EXPECT_EQ(events.front(), MediaEvents::GIF_DECODED);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->bounds(nullptr), (Rect{0, 0, 4, 2}));
    EXPECT_DOUBLE_EQ(player->width(), 2); // the scale given at construction
    EXPECT_DOUBLE_EQ(player->height(), 4);

    // Frame on show at each time: 0 for 50 ms, 1 for 200 ms, 2 for 100 ms, again.
    struct Step {
        int64_t advance;
        int frame;
    } steps[] = {{49, 0}, {1, 1}, {199, 1}, {1, 2}, {99, 2}, {1, 0}, {50, 1}};
    // The advances add up to 49, 50, 249, 250, 349, 350 and 400 ms, so the first three changes are
    // checked one millisecond before they are due and again when they are.
    for (const auto& s : steps) {
        loop.advance(s.advance);
        EXPECT_EQ(player->currentFrame(), s.frame) << "at " << loop.now();
    }
    // Frames 0, 1, 2, 0 and 1: the first showing raises an event too.
    EXPECT_EQ(framesShown(), 5);
}

TEST_F(GifPlayerTest, pauseHoldsTheFrameAndResetGoesBackToTheFirst)
{
    auto player = make();
    decode(*player, threeFrameGif());
    loop.advance(50 + 80); // 80 ms into frame 1
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    loop.advance(5000);
    EXPECT_EQ(player->currentFrame(), 1);
    player->play(); // the rest of frame 1's 200 ms
    // 80 of the 200 ms had passed before the pause, so 120 are left: 119 keep the frame and one
    // more changes it.
    loop.advance(119);
    EXPECT_EQ(player->currentFrame(), 1);
    loop.advance(1);
    EXPECT_EQ(player->currentFrame(), 2);

    player->reset();
    EXPECT_EQ(player->currentFrame(), 0);
    EXPECT_FALSE(player->isPlaying());
    loop.advance(5000);
    EXPECT_EQ(player->currentFrame(), 0);
    // Starts frame 0 with its full 50 ms, whatever had run before the reset.
    player->play();
    loop.advance(50);
    EXPECT_EQ(player->currentFrame(), 1);
}

TEST_F(GifPlayerTest, autoPlayOffAndResetBeforeDecodingKeepItStill)
{
    auto still = make(false);
    decode(*still, threeFrameGif());
    EXPECT_EQ(still->currentFrame(), 0);
    EXPECT_FALSE(still->isPlaying());

    auto resetEarly = make(true);
    resetEarly->load(threeFrameGif());
    resetEarly->reset(); // as an unload before the bytes are decoded
    // The early reset takes back the automatic start but not the decoding, which still completes.
    EXPECT_TRUE(loop.runUntil([&] { return resetEarly->isDecoded(); }));
    EXPECT_FALSE(resetEarly->isPlaying());
}

TEST_F(GifPlayerTest, aLimitedLoopCountStopsOnTheLastFrame)
{
    auto player = make();
    decode(*player, threeFrameGif(std::nullopt)); // no looping extension: once
    // 50 + 200 + 100 ms end the only play; the last frame stays instead of giving way to the
    // first.
    loop.advance(350);
    EXPECT_EQ(player->currentFrame(), 2);
    EXPECT_FALSE(player->isPlaying());
    loop.advance(1000);
    EXPECT_EQ(player->currentFrame(), 2);
    player->play(); // again from the start
    EXPECT_EQ(player->currentFrame(), 0);
    loop.advance(50);
    EXPECT_EQ(player->currentFrame(), 1);
}

TEST_F(GifPlayerTest, drawsTheFrameOnShow)
{
    auto player = make();
    decode(*player, threeFrameGif());
    auto target = PixelBuffer::create(4, 2, true, 0);
    target->draw(*player); // at 1:1, without the player's own scale
    EXPECT_EQ(target->getPixels(target->rect()), std::vector<uint32_t>(8, RED));
    loop.advance(250); // the third frame
    // The left half of the third frame is clear, so without this the red from the first drawing
    // would remain there.
    target->fill(0);
    target->draw(*player);
    EXPECT_EQ(target->getPixels(target->rect()),
              (std::vector<uint32_t>{CLEAR, CLEAR, BLUE, BLUE, CLEAR, CLEAR, BLUE, BLUE}));
}

TEST_F(GifPlayerTest, damagedBytesGiveTheErrorEventAndNoPicture)
{
    auto player = make();
    std::string good = threeFrameGif();
    decode(*player, good.substr(0, good.size() / 2));
    // The whole list is compared, so a decoded or frame event beside the failure would be noticed.
    ASSERT_EQ(events, std::vector<std::string>{MediaEvents::GIF_FAILED});
    EXPECT_FALSE(player->isDecoded());
    EXPECT_EQ(player->bounds(nullptr), Rect{});
    loop.advance(1000);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(GifPlayerTest, aNewLoadReplacesOneStillDecodingAndDestructionIsSafe)
{
    auto player = make();
    player->load(threeFrameGif());
    player->load(makeGif(2, 2, {GifFrameDesc{0, 0, 2, 2, fill(4, 3), 10}}));
    EXPECT_TRUE(loop.runUntil([&] { return player->isDecoded(); }));
    // Gives a late result of the first load the chance to arrive before the events are counted.
    loop.pump();
    EXPECT_EQ(std::count(events.begin(), events.end(), MediaEvents::GIF_DECODED), 1);
    // The replaced image has three frames, so a single one shows that the second load won.
    EXPECT_EQ(player->totalFrames(), 1);

    auto doomed = make();
    doomed->load(threeFrameGif());
    doomed.reset(); // joins its decoder; the result finds no player
    loop.pump();
}

} // namespace
