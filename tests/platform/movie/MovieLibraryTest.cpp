/*
 * Follows movie documents through the whole chain: written, parsed, built into a MovieLibrary and
 * turned into display items whose properties are compared with the fixture. One group of tests
 * walks the shared every-kind movie at its first frame and at later ones. The others feed PNG and
 * JPEG data to the library or straight to MovieImageDecoder, covering size limits, scaling,
 * damaged data and contradictory headers. JPEG inputs are encoded on the spot with libavcodec, and
 * their flat grey makes the decoded pixels predictable.
 */
#include <gtest/gtest.h>

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "platform/display/Bitmap.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/Clip.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/movie/MovieFixtures.h"
#include "platform/movie/MovieImageDecoder.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/MovieTestUtil.h"
#include "platform/movie/StaticText.h"

using namespace qv::platform;
using namespace qv::platform::testing;

namespace {

// The every-kind document written, read back and built, as a loader would.
std::shared_ptr<MovieLibrary> buildEveryKind(std::shared_ptr<MovieSoundSink> sink = nullptr)
{
    // Each call writes, parses and builds anew, so no test shares display items with another.
    // ASSERT can't be used in a function that returns a value, hence EXPECT with a null return,
    // which callers check with ASSERT.
    MovieWriter w = everyKindWriter(pngBytes(4, 3));
    auto parsed = MovieParser::parse(w.toBytes(true), "every.movie");
    EXPECT_TRUE(parsed) << parsed.error;
    if (!parsed)
        return nullptr;
    // The keys must equal the file names used in the document. The bitmap is supplied as bytes
    // because it is decoded here, while the narration is supplied as a path.
    MovieLibrary::Files files;
    files.bytes["images/tile.png"] = pngBytes(2, 2);
    files.nativePaths["sounds/narration.ogg"] = "/sounds/narration.ogg";
    std::string error;
    auto lib = MovieLibrary::build(parsed.document, files, "every.movie", &error, std::move(sink));
    EXPECT_TRUE(lib) << error;
    return lib;
}

// Lists the children in display order, so the result reflects depth and also shows who is present.
// At frame 1, "input1" (depth 4) and "ok" (depth 7) are missing because their spans begin at frame
// 20.
std::vector<std::string> childNames(const Container& c)
{
    std::vector<std::string> names;
    for (const auto& child : c.children())
        names.push_back(child->name());
    return names;
}

// A tiny JPEG made with the codec library's own encoder.
std::string jpegBytes(int w, int h)
{
    // An empty string stands for failure, whether the encoder is absent or the encoding fails.
    // Callers assert that the result is not empty before they use it.
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec)
        return {};
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->width = w;
    ctx->height = h;
    // This format stores full-range luma at full size and both chroma planes at half size in each
    // direction. Size, pixel format and time base have to be set before the codec is opened.
    ctx->pix_fmt = AV_PIX_FMT_YUVJ420P;
    ctx->time_base = {1, 25};
    std::string out;
    if (avcodec_open2(ctx, codec, nullptr) == 0) {
        AVFrame* frame = av_frame_alloc();
        frame->format = ctx->pix_fmt;
        frame->width = w;
        frame->height = h;
        av_frame_get_buffer(frame, 0);
        // Plane 0 is luma, filled with 200; planes 1 and 2 are chroma, filled with the neutral
        // 128, which makes a plain grey. Chroma sizes round up, so a 1 x 1 image still has one
        // chroma sample. Rows are filled one by one because linesize may be larger than the
        // visible width.
        for (int plane = 0; plane < 3; ++plane)
            for (int y = 0; y < (plane ? (h + 1) / 2 : h); ++y)
                std::memset(frame->data[plane] + y * frame->linesize[plane], plane ? 128 : 200, plane ? (w + 1) / 2 : w);
        AVPacket* packet = av_packet_alloc();
        // The bytes are copied out before the packet is freed, since the packet owns them.
        if (avcodec_send_frame(ctx, frame) == 0 && avcodec_receive_packet(ctx, packet) == 0)
            out.assign(reinterpret_cast<const char*>(packet->data), size_t(packet->size));
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
    // Runs whether or not the codec opened, so the context is released on both paths.
    avcodec_free_context(&ctx);
    return out;
}

} // namespace

TEST(MovieLibraryTest, everySymbolKindBecomesItsDisplayItem)
{
    auto lib = buildEveryKind();
    ASSERT_TRUE(lib);
    auto root = std::dynamic_pointer_cast<Clip>(lib->createRoot());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->totalFrames(), 40);
    EXPECT_EQ(root->timeline()->labels(), (std::vector<FrameLabel>{{"intro", 1}, {"question", 20}}));
    auto scenes = root->scenes();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].name, "Part 2");
    // The scene's length is counted in frames from its own start: 20 to 40 inclusive is 21.
    EXPECT_EQ(scenes[1].numFrames, 21);

    // Frame 1, by depth.
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"box1", "art1", "title", "hole", "page", "spin", "tile1"}));

    auto box = std::dynamic_pointer_cast<Shape>(root->childByName("box1"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->x(), 10);
    EXPECT_EQ(box->y(), 20);
    EXPECT_EQ(box->drawing().bounds(), (Rect{0, 0, 40, 20}));
    // The mask named in the document has become the very child object on the stage list, not a
    // copy. It is found although "hole" lies above the box it masks, at depth 5 against 1.
    EXPECT_EQ(box->mask(), root->childByName("hole"));
    EXPECT_EQ(root->childByName("hole")->scaleX(), 2);

    auto art = root->childByName("art1");
    EXPECT_NEAR(art->matrix().b, 0.5, 1e-9);
    EXPECT_NEAR(art->matrix().c, -0.5, 1e-9);
    EXPECT_EQ(art->alpha(), 0.75);
    EXPECT_FALSE(art->visible());
    EXPECT_EQ(art->colorTransform(), ColorTransform::solid(0x00FF00));
    EXPECT_EQ(art->blendMode(), BlendMode::Multiply);
    ASSERT_EQ(art->filters().size(), 4u);
    auto blur = std::dynamic_pointer_cast<const BlurFilter>(art->filters()[0]);
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->blurY(), 3);
    auto glow = std::dynamic_pointer_cast<const GlowFilter>(art->filters()[1]);
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->options().color, 0x00FF00u);
    auto shadow = std::dynamic_pointer_cast<const DropShadowFilter>(art->filters()[2]);
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->options().angle, 90);
    auto matrix = std::dynamic_pointer_cast<const ColorMatrixFilter>(art->filters()[3]);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->matrix()[4], 10);
    EXPECT_FALSE(std::static_pointer_cast<Shape>(art)->drawing().isEmpty());

    auto title = std::dynamic_pointer_cast<TextBox>(root->childByName("title"));
    ASSERT_TRUE(title);
    // Both kinds of text convert to TextBox, so the failed cast is what shows that "title" did not
    // become a StaticText. Only the symbol marked isStatic, "pageText", does.
    EXPECT_FALSE(std::dynamic_pointer_cast<StaticText>(title));
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->defaultTextFormat().font, "Andika");
    EXPECT_EQ(title->defaultTextFormat().size, 18);
    EXPECT_EQ(title->defaultTextFormat().align, TextAlign::Center);
    EXPECT_EQ(title->autoSize(), AutoSize::Left);
    EXPECT_TRUE(title->multiline());
    EXPECT_TRUE(title->wordWrap());
    EXPECT_FALSE(title->selectable());
    EXPECT_EQ(title->x(), 100);

    auto page = std::dynamic_pointer_cast<StaticText>(root->childByName("page"));
    ASSERT_TRUE(page);
    // The symbol's source is HTML with a bold word, so the plain text shows that the tags were
    // parsed and not displayed.
    EXPECT_EQ(page->text(), "The quick brown fox");
    EXPECT_FALSE(page->selectable());

    auto spin = std::dynamic_pointer_cast<Clip>(root->childByName("spin"));
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->totalFrames(), 4);
    EXPECT_TRUE(std::dynamic_pointer_cast<Shape>(spin->childByName("blade")));

    auto tile = std::dynamic_pointer_cast<Bitmap>(root->childByName("tile1"));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->pixels()->width(), 2);

    auto photo = lib->bitmap("photo");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width(), 4);
    EXPECT_EQ(photo->height(), 3);
    // The first and last pixels differ in all channels, so mixed-up rows or channel order would
    // show: 3366CC with red and blue swapped would read CC6633.
    EXPECT_EQ(photo->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(photo->getPixel32(3, 2), 0xFF3366CCu);
}

TEST(MovieLibraryTest, laterFramesBuildTheirChildrenAndKeepSpanningOnes)
{
    auto lib = buildEveryKind();
    ASSERT_TRUE(lib);
    Stage stage;
    auto root = std::static_pointer_cast<Clip>(lib->createRoot());
    stage.addChild(root);
    // The pointer is kept from frame 1 so that later frames can be compared by identity and not
    // merely by name.
    auto box = root->childByName("box1");

    root->gotoAndStop(10);
    stage.tick();
    EXPECT_EQ(root->childByName("box1"), box) << "an instance that spans frames is one object";
    EXPECT_EQ(box->x(), 50);
    EXPECT_EQ(box->y(), 20) << "a key keeps the fields it does not name";

    root->gotoAndStop(20);
    stage.tick();
    // The title's span ended at frame 19, so the seek to 20 must have removed it while building
    // "input1" and "ok".
    EXPECT_FALSE(root->childByName("title"));
    auto input = std::dynamic_pointer_cast<TextBox>(root->childByName("input1"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->type(), TextBoxType::Input);
    EXPECT_EQ(input->maxChars(), 3);
    EXPECT_EQ(input->restriction(), std::optional<std::string>("0-9"));
    EXPECT_TRUE(input->displayAsPassword());

    auto ok = std::dynamic_pointer_cast<StateButton>(root->childByName("ok"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->scale9Grid(), (std::optional<Rect>(Rect{1, 1, 2, 2}))) << "the instance's grid wins";
    EXPECT_TRUE(std::dynamic_pointer_cast<Shape>(ok->upState()));
    EXPECT_EQ(ok->downState()->alpha(), 0.5);
    EXPECT_TRUE(ok->hitArea());
    // Both states come from the same symbol, yet each needs an object of its own: the down state
    // carries alpha 0.5, which would otherwise dim the up state as well.
    EXPECT_NE(ok->upState(), ok->downState());

    // An item created by class has no placed instance to override it, so the grid of the symbol
    // itself, 5, 5, 30, 10, shows here.
    auto fresh = std::dynamic_pointer_cast<StateButton>(lib->createClass("OkButton"));
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, ok);
    EXPECT_EQ(fresh->scale9Grid(), (std::optional<Rect>(Rect{5, 5, 30, 10})));
    EXPECT_EQ(lib->createClass("Nope"), nullptr);
    EXPECT_TRUE(lib->exports("Box"));
    EXPECT_FALSE(lib->exports("box")) << "a symbol is creatable by class only when exported";
}

TEST(MovieLibraryTest, bitmapsThatDoNotFitAreRefused)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    const std::string png = pngBytes(2, 2);
    std::string truncated = pngBytes(2, 2);
    // A PNG's signature and header chunk take 33 bytes, so 40 bytes still state the size correctly
    // and the failure comes from the image data. The 12-byte case below stops before the width, so
    // there not even the size can be read.
    truncated.resize(40);
    const Case cases[] = {
        {"another size than declared", pngBytes(3, 2), "$.symbols.tile.file: is an image of 3 x 2, not the declared 2 x 2"},
        {"damaged PNG", truncated, "$.symbols.tile.file: is a damaged image"},
        {"not an image", "GIF89a....", "is neither a PNG nor a JPEG image"},
        {"header cut short", png.substr(0, 12), "its size cannot be read"},
    };
    MovieWriter w;
    w.bitmapFile("tile", "images/tile.png", 2, 2);
    // One parsed document serves all the cases; only the supplied bytes differ, so each message
    // can be traced to the image.
    auto doc = MovieParser::parse(w.toText(), "pics.movie").document;
    ASSERT_TRUE(doc);
    for (const auto& c : cases) {
        MovieLibrary::Files files;
        files.bytes["images/tile.png"] = c.bytes;
        std::string error;
        EXPECT_FALSE(MovieLibrary::build(doc, files, "pics.movie", &error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the movie's name.
        EXPECT_EQ(error.rfind("pics.movie: ", 0), 0u) << c.what;
    }
    std::string error;
    // With no file supplied at all, the message has to tell a file that was not read from one that
    // was read and is damaged.
    EXPECT_FALSE(MovieLibrary::build(doc, {}, "pics.movie", &error));
    EXPECT_NE(error.find("was not read"), std::string::npos) << error;
}

TEST(MovieLibraryTest, jpegBitmapsDecode)
{
    std::string jpeg = jpegBytes(6, 4);
    ASSERT_FALSE(jpeg.empty());
    auto size = MovieImageDecoder::headerSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 6);
    EXPECT_EQ(size->height, 4);

    MovieWriter w;
    w.bitmapData("pic", jpeg, 6, 4);
    auto doc = MovieParser::parse(w.toText(), "jpeg.movie").document;
    ASSERT_TRUE(doc);
    std::string error;
    auto lib = MovieLibrary::build(doc, {}, "jpeg.movie", &error);
    ASSERT_TRUE(lib) << error;
    // Red, green and blue are equal in a grey, so one channel is enough to check. The tolerance of
    // 4 leaves room for JPEG's lossy coding and the colour conversion.
    uint32_t px = lib->bitmap("pic")->getPixel32(2, 2);
    EXPECT_EQ(px >> 24, 0xFFu);
    EXPECT_NEAR(int((px >> 8) & 0xFF), 200, 4); // a grey of luma 200

    std::string damaged = jpeg.substr(0, jpeg.size() / 3);
    w.bitmapData("pic", damaged, 6, 4);
    // The document has to be parsed again, because the earlier one was made from the text with the
    // whole image.
    doc = MovieParser::parse(w.toText(), "jpeg.movie").document;
    EXPECT_FALSE(MovieLibrary::build(doc, {}, "jpeg.movie", &error));
}

// A picture for a place of known size: one that fits comes whole; a larger
// one comes scaled to the place (each side at most the shown one), its
// colours kept; one larger than the bound is refused.
TEST(MovieImageDecoderTest, aPictureLargerThanItsPlaceIsScaledOnDecodeOrRefused)
{
    // Left half red, right half half-transparent blue.
    auto halves = [](int w, int h) {
        // The buffer starts out opaque red, so only the right half has to be written. Its alpha of
        // 0x80 makes it possible to check that scaling keeps transparency.
        auto pixels = PixelBuffer::create(w, h, true, 0xFFFF0000);
        for (int y = 0; y < h; ++y)
            for (int x = w / 2; x < w; ++x)
                pixels->setPixel32(x, y, 0x800000FF);
        auto bytes = pixels->encodePng();
        return std::string(bytes.begin(), bytes.end());
    };
    // The shown size is the place to fill, and the last two numbers are the expected result. A
    // width of 0 marks a case that must be refused, and the loop below branches on it.
    struct Case {
        const char* name;
        std::string bytes;
        int shownWidth, shownHeight;
        int width, height; // 0: refused
    };
    // Each side is limited on its own, so 1500 x 200 shown at 960 x 550 becomes 960 x 200 and the
    // proportions are not kept. The upper bound is four times the place per side: 1072 x 616 is
    // exactly 4 * 268 by 4 * 154 and passes, while 3841 exceeds 4 * 960 = 3840 by one. A single
    // side over the bound is enough, as 64 x 2201 shows against 4 * 550 = 2200.
    const Case cases[] = {
        {"a PNG that fits", halves(100, 50), 960, 550, 100, 50},
        {"a PNG twice the stage", halves(1920, 1100), 960, 550, 960, 550},
        {"a PNG four times the thumbnail", halves(1072, 616), 268, 154, 268, 154},
        {"a PNG wider only", halves(1500, 200), 960, 550, 960, 200},
        {"a PNG beyond four times", halves(3841, 10), 960, 550, 0, 0},
        {"a JPEG that fits", jpegBytes(192, 110), 268, 154, 192, 110},
        {"a JPEG twice the stage", jpegBytes(1920, 1100), 960, 550, 960, 550},
        {"a JPEG of odd sides", jpegBytes(2999, 1651), 960, 550, 960, 550},
        {"a JPEG beyond four times", jpegBytes(64, 2201), 960, 550, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        std::string error;
        auto pixels = MovieImageDecoder::decodeShown(c.bytes, {c.shownWidth, c.shownHeight}, &error);
        if (c.width == 0) {
            EXPECT_EQ(pixels, nullptr);
            EXPECT_NE(error.find("too large"), std::string::npos) << error;
            // A refused picture has no pixels, so the checks below would dereference null.
            continue;
        }
        ASSERT_TRUE(pixels) << error;
        EXPECT_EQ(pixels->width(), c.width);
        EXPECT_EQ(pixels->height(), c.height);
        const int w = pixels->width(), h = pixels->height();
        // The type is read from the bytes, and it decides which picture to expect: the PNGs are
        // half red and half blue, the JPEGs plain grey.
        if (MovieImageDecoder::typeOf(c.bytes) == MovieImageDecoder::Type::Png) {
            // The samples lie one pixel in from the left and right edges, far from the middle,
            // where scaling may mix the two halves.
            EXPECT_EQ(pixels->getPixel32(1, h / 2), 0xFFFF0000u);
            const uint32_t blue = pixels->getPixel32(w - 2, h / 2);
            EXPECT_NEAR(int(blue >> 24), 0x80, 1);
            EXPECT_NEAR(int(blue & 0xFF), 0xFF, 2);
            // Red and green must be exactly 0, so no red from the left half, or from the fill
            // beneath, has leaked into the half-transparent blue.
            EXPECT_EQ((blue >> 8) & 0xFFFF, 0u);
        } else {
            for (auto [x, y] : {std::pair{0, 0}, {w - 1, h - 1}, {w / 2, h / 2}}) {
                const uint32_t px = pixels->getPixel32(x, y);
                EXPECT_EQ(px >> 24, 0xFFu);
                EXPECT_NEAR(int((px >> 8) & 0xFF), 200, 4);
            }
        }
    }
    // A damaged PNG larger than its place: refused with a reason, as a whole one would be.
    std::string cut = halves(1920, 1100);
    // Half the file still contains the header, and 1920 x 1100 is only twice the place. The size
    // is therefore within the bound, and the cut data is what makes the decode fail.
    cut.resize(cut.size() / 2);
    std::string error;
    EXPECT_EQ(MovieImageDecoder::decodeShown(cut, {960, 550}, &error), nullptr);
    EXPECT_NE(error, "");
}

// The scaler writes whole vector blocks: sizes whose rows are not a multiple
// of its block once overran the image (the Release and valgrind runs show it).
TEST(MovieLibraryTest, jpegsOfAnySizeDecodeWithinTheirPixels)
{
    // The widths 200 and 8 are multiples of 8, while 110, 12, 1, 100 and 641 are not; 641, for
    // one, leaves a single pixel over. The 1 x 1 image is the smallest possible, and 641 x 3 pairs
    // long rows with very few of them.
    const std::pair<int, int> sizes[] = {{200, 150}, {110, 64}, {8, 8}, {12, 20}, {1, 1}, {100, 100}, {641, 3}};
    for (auto [w, h] : sizes) {
        std::string jpeg = jpegBytes(w, h);
        ASSERT_FALSE(jpeg.empty());
        std::string error;
        auto pixels = MovieImageDecoder::decode(jpeg, &error);
        ASSERT_TRUE(pixels) << w << "x" << h << ": " << error;
        EXPECT_EQ(pixels->width(), w);
        EXPECT_EQ(pixels->height(), h);
        // The last pixel matters most, since a row that was cut short or shifted shows there. For
        // 1 x 1 all three points fall on the same pixel.
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, h - 1}, {w / 2, h / 2}}) {
            uint32_t px = pixels->getPixel32(x, y);
            EXPECT_EQ(px >> 24, 0xFFu) << w << "x" << h;
            EXPECT_NEAR(int((px >> 8) & 0xFF), 200, 4) << w << "x" << h;
        }
    }
}

// A segment FFmpeg skips says 34 x 24, the frame header after it 14882 x
// 9731: the decoder is held to the size we read, so nothing of the larger
// size is allocated.
TEST(MovieLibraryTest, aJpegWhoseFrameStatesAnotherSizeIsRefusedBeforeAllocation)
{
    std::string jpeg = jpegBytes(8, 8);
    // Finds the baseline frame header. After its marker come two bytes of length and one of
    // precision, so the height starts at offset 5 and the width at offset 7, each with the high
    // byte first: 0x2603 is 9731 and 0x3A22 is 14882.
    size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    jpeg[sof + 5] = '\x26', jpeg[sof + 6] = '\x03'; // height 9731
    jpeg[sof + 7] = '\x3A', jpeg[sof + 8] = '\x22'; // width 14882
    // The length of 13 is given because the bytes include zeros, which would otherwise end the
    // string. The segment's own length field says 11, which with the two marker bytes makes 13.
    // Its height is 0x0018 = 24 and its width 0x0022 = 34.
    std::string skipped("\xFF\xC5\x00\x0B\x08\x00\x18\x00\x22\x01\x01\x11\x00", 13);
    // Position 2 is just after the start-of-image marker, so this segment is met before the real
    // frame header. The insertion has to follow the edits above, because it shifts everything
    // behind it and would make the found offset wrong.
    jpeg.insert(2, skipped);
    auto size = MovieImageDecoder::headerSize(jpeg);
    ASSERT_TRUE(size);
    // The header reader takes the first size it meets, 34 x 24, so the two sizes disagree when
    // decode hands the data to the codec.
    EXPECT_EQ(size->width, 34);
    EXPECT_EQ(size->height, 24);
    std::string error;
    EXPECT_FALSE(MovieImageDecoder::decode(jpeg, &error));
    EXPECT_FALSE(error.empty());
}
