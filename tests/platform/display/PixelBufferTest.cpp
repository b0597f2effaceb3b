/*
 * Exercises PixelBuffer through its public calls, with a few reads of its raw memory. Colours go
 * in and come out as 0xAARRGGBB with plain channels, while the stored words are premultiplied, so
 * expected values depend on rounding when alpha is below 255. The calls that make a buffer return
 * null for input they refuse, and the PNG ones can also put a reason into a string. Each test
 * builds its own buffers; those that touch the disk share a fixture that gives each a directory
 * and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "display/DisplayTestUtil.h"
#include "platform/display/PixelBuffer.h"

using namespace qv::platform;
using qv::platform::testing::rectShape;

namespace {

TEST(PixelBuffer, refusesSizesOutOfBounds)
{
    EXPECT_EQ(PixelBuffer::create(0, 10), nullptr);
    EXPECT_EQ(PixelBuffer::create(10, -1), nullptr);
    // One pixel high, so the side itself is over the limit, not the area.
    EXPECT_EQ(PixelBuffer::create(PixelBuffer::MAX_SIDE + 1, 1), nullptr);
    auto ok = PixelBuffer::create(3, 2, true, 0x80FF0000);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->width(), 3);
    EXPECT_EQ(ok->height(), 2);
    // The stride is in bytes: three 4-byte pixels need 12, and padding may make a row longer.
    EXPECT_GE(ok->stride(), 12);
    EXPECT_EQ(ok->getPixel32(2, 1), 0x80FF0000u);
}

// A window's pixels drawn in place: a row may be longer than the picture,
// but it must hold whole words; the memory is the owner's throughout.
TEST(PixelBuffer, overOthersPixelsDrawsIntoThemAndRefusesBadRows)
{
    // Rows of 6 words (24 bytes) under a picture 4 wide leave two words per row that belong to the
    // owner alone.
    std::vector<uint32_t> pixels(6 * 3, 0xFF111111u);
    auto* bytes = reinterpret_cast<uint8_t*>(pixels.data());
    EXPECT_EQ(PixelBuffer::over(nullptr, 4, 3, 24), nullptr);
    EXPECT_EQ(PixelBuffer::over(bytes, 4, 3, 15), nullptr) << "not whole words";
    // 8 bytes are whole words but fall short of the 16 that four pixels need.
    EXPECT_EQ(PixelBuffer::over(bytes, 4, 3, 12 - 4), nullptr) << "shorter than a row";
    EXPECT_EQ(PixelBuffer::over(bytes, 0, 3, 24), nullptr);
    {
        auto b = PixelBuffer::over(bytes, 4, 3, 24);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->data(), bytes);
        EXPECT_EQ(b->stride(), 24);
        EXPECT_EQ(b->getPixel32(0, 0), 0xFF111111u);
        b->fillRect({1, 1, 2, 1}, 0xFF00FF00u);
    }
    // Read after the buffer is gone: its end must neither free nor restore the vector's memory.
    // Row 1 starts at word 6, so the filled columns 1 and 2 are words 7 and 8.
    EXPECT_EQ(pixels[6 + 1], 0xFF00FF00u);
    EXPECT_EQ(pixels[6 + 2], 0xFF00FF00u);
    EXPECT_EQ(pixels[6 + 3], 0xFF111111u);
    EXPECT_EQ(pixels[6 + 4], 0xFF111111u) << "past the picture's width, the row is the owner's";
}

TEST(PixelBuffer, pixelsReadBackUnpremultiplied)
{
    auto b = PixelBuffer::create(4, 4, true, 0);
    b->setPixel32(1, 2, 0xFF123456);
    // Green 0x80 is stored as 128 * 128 / 255 = 64, and reads back as 64 * 255 / 128 = 127.5,
    // which must round up to 0x80.
    b->setPixel32(2, 2, 0x80FF8000);
    b->setPixel32(9, 9, 0xFFFFFFFF); // outside: ignored
    EXPECT_EQ(b->getPixel32(1, 2), 0xFF123456u);
    EXPECT_EQ(b->getPixel32(2, 2), 0x80FF8000u);
    EXPECT_EQ(b->getPixel(1, 2), 0x123456u);
    EXPECT_EQ(b->getPixel32(-1, 0), 0u);
    // Premultiplied storage: half alpha halves the stored colour.
    auto word = reinterpret_cast<const uint32_t*>(b->data() + 2 * b->stride())[2];
    EXPECT_EQ(word, 0x80804000u);

    b->fillRect({1, 1, 2, 2}, 0xFF00FF00);
    auto block = b->getPixels({0, 1, 4, 1});
    // The fill covers columns 1 and 2 only, and replaces the pixels set above in row 2.
    EXPECT_EQ(block, (std::vector<uint32_t>{0, 0xFF00FF00, 0xFF00FF00, 0}));
    b->setPixels({2, 3, 5, 5}, {0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF}); // cut to 2x1, extra ignored
    EXPECT_EQ(b->getPixels({0, 3, 4, 1}), (std::vector<uint32_t>{0, 0, 0xFF0000FF, 0xFF0000FF}));
}

TEST(PixelBuffer, opaqueBufferKeepsFullAlpha)
{
    // Alpha 0 must not scale the colour to black here: an opaque buffer keeps the channels and
    // drops the alpha.
    auto b = PixelBuffer::create(2, 2, false, 0x00336699);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF336699u);
    // White at alpha 0x10 is stored as full white, neither blended with the old pixel nor
    // darkened.
    b->setPixel32(1, 1, 0x10FFFFFF);
    EXPECT_EQ(b->getPixel32(1, 1), 0xFFFFFFFFu);
}

TEST(PixelBuffer, versionCountsChanges)
{
    auto b = PixelBuffer::create(2, 2);
    auto v = b->version();
    b->setPixel32(0, 0, 0xFF000000);
    EXPECT_GT(b->version(), v);
}

TEST(PixelBuffer, fractalNoiseIsDeterministicPerSeedAndHonoursChannels)
{
    NoiseOptions o;
    o.octaves = 6;
    o.seed = 1234;
    auto a = PixelBuffer::create(32, 32, false);
    auto b = PixelBuffer::create(32, 32, false);
    auto c = PixelBuffer::create(32, 32, false);
    a->fractalNoise(o);
    b->fractalNoise(o);
    // Changed only after a and b are drawn, so the seed is the sole difference between them and c.
    o.seed = 99;
    c->fractalNoise(o);
    auto pa = a->getPixels(a->rect()), pb = b->getPixels(b->rect()), pc = c->getPixels(c->rect());
    EXPECT_EQ(pa, pb);
    EXPECT_NE(pa, pc);
    // Values spread over the range rather than sitting on one level.
    uint32_t lo = 255, hi = 0;
    for (uint32_t p : pa)
        lo = std::min(lo, (p >> 16) & 0xff), hi = std::max(hi, (p >> 16) & 0xff);
    // The subtraction is unsigned, but with 1024 pixels read lo cannot end above hi, so it does
    // not wrap.
    EXPECT_GT(hi - lo, 60u);

    NoiseOptions redOnly;
    redOnly.channels = PixelBuffer::Red;
    a->fractalNoise(redOnly);
    // Green and blue must come out as 0 whatever the earlier noise left in a.
    for (uint32_t p : a->getPixels(a->rect()))
        EXPECT_EQ(p & 0x0000FFFF, 0u);

    NoiseOptions grey;
    grey.grey = true;
    grey.channels = PixelBuffer::Red | PixelBuffer::Green | PixelBuffer::Blue | PixelBuffer::Alpha;
    auto t = PixelBuffer::create(16, 16, true, 0);
    t->fractalNoise(grey);
    bool someAlpha = false;
    for (uint32_t p : t->getPixels(t->rect())) {
        // Compare after unpremultiplying: rounding may part the channels by one.
        int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, bl = p & 0xff;
        EXPECT_LE(std::abs(r - g), 1);
        EXPECT_LE(std::abs(g - bl), 1);
        someAlpha |= (p >> 24) < 255;
    }
    EXPECT_TRUE(someAlpha);
}

struct PngFiles : ::testing::Test {
    // Built while the test is already current, so its name is available; the name keeps the
    // fixture's tests out of each other's directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("qv-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    // Runs even when an ASSERT ends the test early, so no files stay behind.
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PngFiles, roundTripKeepsPixels)
{
    auto b = PixelBuffer::create(5, 3, true, 0);
    b->setPixel32(0, 0, 0xFFFF0000);
    // The last pixel, half transparent: blue is stored as 128 and comes back as 255, so the trip
    // through the file loses nothing.
    b->setPixel32(4, 2, 0x800000FF);
    std::string path = (dir / "out.png").string();
    ASSERT_TRUE(b->writePng(path));
    std::string error;
    auto back = PixelBuffer::readPng(path, &error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(back->getPixel32(4, 2), 0x800000FFu);
    EXPECT_EQ(back->getPixel32(1, 1), 0u);

    // Encoded and decoded in memory; the lack of transparency must survive too, not just the
    // colours.
    auto opaque = PixelBuffer::create(2, 2, false, 0xFF00FF00);
    auto bytes = opaque->encodePng();
    auto decoded = PixelBuffer::decodePng(bytes.data(), bytes.size());
    ASSERT_NE(decoded, nullptr);
    EXPECT_FALSE(decoded->transparent());
    EXPECT_EQ(decoded->getPixel32(1, 1), 0xFF00FF00u);
}

TEST_F(PngFiles, refusesBrokenAndHugeImagesWithAReason)
{
    std::string error;
    EXPECT_EQ(PixelBuffer::readPng((dir / "missing.png").string(), &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);

    const uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_EQ(PixelBuffer::decodePng(junk, sizeof junk, &error), nullptr);
    // Compared whole: the reason replaces the "cannot open" text still in the string from the call
    // before.
    EXPECT_EQ(error, "not a PNG image");

    // A valid header claiming 100000 x 100000 pixels is refused before decoding.
    auto small = PixelBuffer::create(1, 1)->encodePng();
    auto huge = small;
    // Width and height are big-endian words at bytes 16 and 20, after the 8-byte signature and the
    // chunk's length and type; 0x000186A0 is 100000.
    for (int at : {16, 20}) {
        huge[at] = 0x00, huge[at + 1] = 0x01, huge[at + 2] = 0x86, huge[at + 3] = 0xA0;
    }
    EXPECT_EQ(PixelBuffer::decodePng(huge.data(), huge.size(), &error), nullptr);
    EXPECT_NE(error.find("out of bounds"), std::string::npos);

    // Cut short after the header: a decode error, not a crash.
    std::vector<uint8_t> cut(small.begin(), small.begin() + 40);
    // The signature and header chunk take 33 bytes, so 40 keep a valid 1x1 size and the failure
    // comes from the pixel data.
    EXPECT_EQ(PixelBuffer::decodePng(cut.data(), cut.size(), &error), nullptr);
    EXPECT_NE(error.find("decode failed"), std::string::npos);

    // Only the fixture's directory exists; writing does not create the missing folders but returns
    // false.
    EXPECT_FALSE(PixelBuffer::create(1, 1)->writePng((dir / "no" / "such" / "dir.png").string(), &error));
}

TEST(PixelBufferSnapshot, drawsAnItemAtTheGivenMatrixWithoutClearing)
{
    auto shot = PixelBuffer::create(20, 20, true, 0xFF00FF00);
    auto box = rectShape("box", 0, 0, 4, 4, 0xFF0000);
    box->moveTo(500, 500); // its own transform is left out
    // The matrix takes the 4x4 box to 10..18 on both axes, and the colour transform turns its red
    // to blue.
    shot->draw(*box, Matrix{2, 0, 0, 2, 10, 10}, ColorTransform::solid(0x0000FF));
    EXPECT_EQ(shot->getPixel32(12, 12), 0xFF0000FFu);
    EXPECT_EQ(shot->getPixel32(17, 17), 0xFF0000FFu);
    // The far edge at 18 is exclusive: 17 is the last pixel covered, and the green beyond it shows
    // that nothing was cleared.
    EXPECT_EQ(shot->getPixel32(18, 18), 0xFF00FF00u);
    EXPECT_EQ(shot->getPixel32(5, 5), 0xFF00FF00u);
}

} // namespace
