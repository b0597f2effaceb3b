/*
 * Checks the stored text of a scratchpad sketch in both directions: base64 of JSON is read into
 * strokes, and strokes are written back by a conversion that can spread over several frames. Small
 * builders assemble the JSON, parameterised suites feed it to performRedraw, and the checks look
 * at the stroke count, the changed flag, the popup, the log, or the text handed to the save
 * callback. The later tests cover the limits on points, strokes, work per frame and text length. A
 * save callback may come frames after the call, so those tests run frames() before they look at
 * the result.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ScratchpadKit.h"
#include "SeamFills.h"
#include "constants/Config.h"
#include "platform/codec/Json.h"
#include "utils/Compress.h"
#include "views/screens/components/scratchpad/AsyncSketchConverter.h"
#include "views/screens/components/scratchpad/SketchText.h"

namespace qv {
namespace {

using scratchpadkit::ScratchpadFixture;

// The round trip compares whole texts, so key order, spacing and number form count here: a style
// must be spelled exactly as the writer spells it.
const char* STYLE_BLACK_3 = R"({"thickness":3,"pixelHinting":false,"scaleMode":"normal","caps":"round","joints":"round","miterLimit":3,"fill":{"color":0,"alpha":1}})";
const char* STYLE_BLUE_9 = R"({"thickness":9,"pixelHinting":false,"scaleMode":"normal","caps":"round","joints":"round","miterLimit":3,"fill":{"color":3627394,"alpha":1}})";

// Each command takes one x,y pair, so the default "1,2" needs four numbers in data. Command 1
// starts a path and 2 draws a line from there.
std::string path(const std::string& data, const std::string& commands = "1,2")
{
    return R"({"commands":[)" + commands + R"(],"data":[)" + data + R"(],"winding":"evenOdd"})";
}

// An empty sketch is stored as empty text, so empty JSON skips the coding.
std::string text(const std::string& json) { return json.empty() ? "" : Compress::base64EncodeString(json); }

struct RoundTrip {
    const char* name;
    std::string json; // "" for the empty sketch
    int strokes;
};

class SketchRoundTrip : public ScratchpadFixture, public ::testing::WithParamInterface<RoundTrip> {};

// Read into the sheet, written back by the converter: the same text.
TEST_P(SketchRoundTrip, throughTheConverterUnchanged)
{
    Scratchpad& p = open();
    const std::string stored = text(GetParam().json);
    p.performRedraw(stored);
    EXPECT_EQ(p.strokeCount(), GetParam().strokes);
    // Loading stored text must not count as an edit, or merely opening a sketch would mark it for
    // saving.
    EXPECT_FALSE(p.drawingHasChanged());
    EXPECT_EQ(scratchpadkit::logLinesWith("stops early"), 0);
    // The optional tells a callback that never came from one that delivered "", which is the right
    // answer for the empty sketch.
    std::optional<std::string> written;
    p.getSaveDataAsync([&](const std::string& t) { written = t; });
    frames(4);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, stored);
}

// Unchanged text also fixes how the writer treats styles: a record carries one only where it
// differs from the stroke before. In twoStyles the third record is a bare path, takes the black
// style of the second, and must come back bare. A path before any style stays without one. The
// names become test names, so they must be unique and hold only characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Sketches, SketchRoundTrip,
    ::testing::Values(RoundTrip{"empty", "", 0},
        RoundTrip{"oneStroke", "[[" + std::string(STYLE_BLACK_3) + "," + path("1000.37,600,1005.2,602.5") + "]]", 1},
        RoundTrip{"secondStrokeTakesTheStyleBefore",
            "[[" + std::string(STYLE_BLACK_3) + "," + path("1000,600,1010,610") + "],[" +
                path("1100,650,1101.5,651,1103,652.3", "1,2,2") + "]]",
            2},
        RoundTrip{"twoStyles",
            "[[" + std::string(STYLE_BLUE_9) + "," + path("960,550,961.1,550") + "],[" + std::string(STYLE_BLACK_3) +
                "," + path("1920,1100,1919.9,1099.9") + "],[" + path("5,5,6,6") + "]]",
            3},
        RoundTrip{"pathOnlyBeforeAnyStyle", "[[" + path("1200,700,1250,700") + "]]", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Text from the server or the database is checked before anything is drawn:
// the strokes before a fault stay, the rest is not drawn, and the reader says so.
struct Damaged {
    const char* name;
    std::string text;
    int strokesKept;
};

class DamagedSketch : public ScratchpadFixture, public ::testing::WithParamInterface<Damaged> {
protected:
    // The popup text is caught in a member, so the test can compare it with the message for a
    // failed read.
    void SetUp() override { qv::testing::fillPopupText([this](const std::string& t) { popupText = t; }); }
    // The fill holds a lambda that captures this fixture, so it is dropped before the fixture is
    // destroyed.
    void TearDown() override { Debug::popupText().fill(nullptr); }
    std::string popupText;
};

TEST_P(DamagedSketch, stopsReadingAndKeepsWhatCameBefore)
{
    Scratchpad& p = open();
    p.performRedraw(GetParam().text);
    EXPECT_EQ(p.strokeCount(), GetParam().strokesKept);
    EXPECT_FALSE(p.drawingHasChanged());
    EXPECT_EQ(popupText, Scratchpad::ERROR_READING);
    EXPECT_EQ(scratchpadkit::logLinesWith("the stored sketch stops early"), 1);
}

// Each record brings its own style, so the three strokes before a fault do not depend on one
// another.
std::string good() { return "[" + std::string(STYLE_BLACK_3) + "," + path("1000,600,1010,610") + "]"; }
std::string three() { return good() + "," + good() + "," + good(); }

// Most cases keep the rest of the text well formed so that one rule alone is tested. 4294967297 is
// 2^32 + 1 and would turn into the valid command 1 if cut to 32 bits; 16777216 is 0x1000000, one
// above the largest RGB colour. In fourthStrokeBroken two commands have a single number between
// them, and the three strokes before it stay. The last case is made of valid base64 characters and
// is one character too long.
INSTANTIATE_TEST_SUITE_P(Sketches, DamagedSketch,
    ::testing::Values(Damaged{"notBase64", "!!!not base64!!!", 0},
        Damaged{"notAList", text(R"({"commands":[1]})"), 0},
        Damaged{"fourthStrokeBroken", text("[" + three() + ",[{\"commands\":[1,2],\"data\":[1]}]]"), 3},
        Damaged{"unknownCommand", text("[[" + path("1,2,3,4", "1,7") + "]]"), 0},
        Damaged{"pathStartsWithALine", text("[[" + path("1,2,3,4", "2,2") + "]]"), 0},
        Damaged{"commandBeyondAnInt", text("[[" + path("1,2,3,4", "4294967297,2") + "]]"), 0},
        Damaged{"coordinateNotANumber", text(R"([[{"commands":[1,2],"data":[1,"x",3,4]}]])"), 0},
        Damaged{"coordinateFarOffTheSheet", text("[[" + path("1,2,3,1e300") + "]]"), 0},
        Damaged{"hugeThickness", text(R"([[{"thickness":1e9,"fill":{"color":0,"alpha":1}},)" + path("1,2,3,4") + "]]"), 0},
        Damaged{"colourBeyondRGB", text(R"([[{"thickness":3,"fill":{"color":16777216,"alpha":1}},)" + path("1,2,3,4") + "]]"), 0},
        Damaged{"styleWithoutPath", text("[[" + std::string(STYLE_BLACK_3) + "]]"), 0},
        Damaged{"largerThanTheLimit", std::string(Config::SKETCH_DATA_LIMIT + 1, 'A'), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Found by fuzzing: a stroke of two path records of 2 600 points each read
// once, then its saved form (one path of 5 200) was refused and it and every
// later stroke were lost. Reader and writer share one limit: the long stroke
// is clipped to it, the strokes after it stay, and the saved text reads back.
TEST(SketchLimits, aStrokeOverThePointLimitIsClippedAndTheSketchKept)
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    std::ifstream in(std::filesystem::path(root) / "fuzz" / "corpus" / "sketch" / "two-long-paths.json");
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file reads as an empty string, so this stops the test before an empty sketch could
    // be mistaken for the sample.
    ASSERT_FALSE(json.empty());

    auto first = SketchText::read(text(json), Config::SKETCH_DATA_LIMIT, 0);
    EXPECT_EQ(first.error, "");
    EXPECT_TRUE(first.clipped);
    ASSERT_EQ(first.strokes.size(), 2u);
    EXPECT_EQ(first.strokes[0].path.commands.size(), SketchText::MAX_STROKE_POINTS);
    // Commands and data are clipped together, two numbers to a point; otherwise the saved path
    // would no longer match its own command list.
    EXPECT_EQ(first.strokes[0].path.data.size(), 2 * SketchText::MAX_STROKE_POINTS);
    EXPECT_EQ(first.strokes[1].path.commands.size(), 3u);

    // Reading the saved form again must find nothing left to clip, which shows that the writer's
    // output stays within the reader's limit.
    auto saved = SketchText::read(SketchText::encode(first.strokes), Config::SKETCH_DATA_LIMIT, 0);
    EXPECT_EQ(saved.error, "");
    EXPECT_FALSE(saved.clipped);
    ASSERT_EQ(saved.strokes.size(), 2u);
    EXPECT_EQ(saved.strokes[0].path.data, first.strokes[0].path.data);

    // One record over the limit, and a stroke built longer than it, are clipped the same way.
    std::string data = "0,0", commands = "1";
    // The path already holds its starting point, so MAX_STROKE_POINTS further lines make it
    // exactly one point too long.
    for (size_t i = 1; i <= SketchText::MAX_STROKE_POINTS; ++i) {
        data += ",1,1";
        commands += ",2";
    }
    auto one = SketchText::read(text("[[" + path(data, commands) + "],[" + path("5,5,6,6") + "]]"),
        Config::SKETCH_DATA_LIMIT, 0);
    EXPECT_EQ(one.error, "");
    ASSERT_EQ(one.strokes.size(), 2u);
    EXPECT_EQ(one.strokes[0].path.commands.size(), SketchText::MAX_STROKE_POINTS);
    // This stroke never passed through the reader, so the clipping seen below is the writer's own.
    // It has no style, which puts the path record at index 0.
    StrokeRecords built;
    built.path.commands.assign(SketchText::MAX_STROKE_POINTS + 7, 2);
    built.path.commands[0] = 1;
    built.path.data.assign(2 * built.path.commands.size(), 3.0);
    Json written = Json::parse(SketchText::strokeJson(built));
    EXPECT_EQ(written[0]["commands"].size(), SketchText::MAX_STROKE_POINTS);
    EXPECT_EQ(written[0]["data"].size(), 2 * SketchText::MAX_STROKE_POINTS);
}

TEST_F(ScratchpadFixture, noneAndNoTextDrawNothing)
{
    Scratchpad& p = open();
    for (std::optional<std::string> t : {std::optional<std::string>{}, std::optional<std::string>{"none"},
                                         std::optional<std::string>{""}}) {
        // The flag is raised first, so the check below proves that performRedraw clears it and not
        // that it was already down.
        p.setDrawingHasChanged(true);
        p.performRedraw(t);
        EXPECT_EQ(p.strokeCount(), 0);
        EXPECT_FALSE(p.drawingHasChanged());
    }
}

TEST_F(ScratchpadFixture, moreStrokesThanTheLimitAreDroppedAndMarkTheDrawingChanged)
{
    Scratchpad& p = open();
    std::string json = "[" + good();
    // With the stroke from good() this makes SKETCH_DRAW_LIMIT + 1 strokes, one more than the
    // sheet keeps. The added ones are bare paths and take the first stroke's style.
    for (int i = 1; i <= Config::SKETCH_DRAW_LIMIT; ++i)
        json += ",[" + path("1000,600,1010,610") + "]";
    p.performRedraw(text(json + "]"));
    EXPECT_EQ(p.strokeCount(), Config::SKETCH_DRAW_LIMIT);
    EXPECT_TRUE(p.drawingHasChanged());
}

// The writer's timing: ten strokes a frame; a conversion done in its first
// step calls back at once, else one frame after the last step.
TEST_F(ScratchpadFixture, conversionTakesTenStrokesAFrame)
{
    Scratchpad& p = open();
    struct Case {
        int strokes;
        int frames;
    };
    // The first ten strokes are converted inside the call. With 11, the second step runs on frame
    // 1 and the callback on frame 2; with 25, the steps take 10, 10 and 5 strokes, the last on
    // frame 2, and the callback comes on frame 3.
    for (Case c : {Case{0, 0}, {10, 0}, {11, 2}, {25, 3}}) {
        p.clearDrawing();
        for (int i = 0; i < c.strokes; ++i)
            pointer.line({100 + i * 20.0, 300}, 10, 2);
        ASSERT_EQ(p.strokeCount(), c.strokes);
        int called = 0;
        std::string written;
        p.getSaveDataAsync([&](const std::string& t) {
            ++called;
            written = t;
        });
        int waited = 0;
        // The bound of ten frames turns a lost callback into a failed check instead of an endless
        // loop.
        while (!called && waited < 10) {
            frames(1);
            ++waited;
        }
        EXPECT_EQ(called, 1) << c.strokes;
        EXPECT_EQ(waited, c.frames) << c.strokes;
        const auto reading = SketchText::read(written, Config::SKETCH_DATA_LIMIT, 0);
        EXPECT_EQ(reading.strokes.size(), static_cast<size_t>(c.strokes));
    }
}

TEST_F(ScratchpadFixture, aSecondSaveAbandonsTheFirst)
{
    Scratchpad& p = open();
    // Thirty strokes need three steps, so the first conversion is still under way when the second
    // save begins. With ten or fewer it would already have called back.
    for (int i = 0; i < 30; ++i)
        pointer.line({100 + i * 20.0, 300}, 10, 2);
    int first = 0, second = 0;
    p.getSaveDataAsync([&](const std::string&) { ++first; });
    p.getSaveDataAsync([&](const std::string&) { ++second; });
    // The second save is due on frame 3; the extra frames would also expose a late callback from
    // the first.
    frames(6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Over the size limit the newest strokes go until the JSON fits the target length.
TEST_F(ScratchpadFixture, anOversizedSketchLosesItsNewestStrokes)
{
    Scratchpad& p = open();
    for (int i = 0; i < 40; ++i)
        pointer.line({100 + i * 20.0, 300}, 10, 2);
    const std::string full = SketchText::strokeJson(p.stroke(0)->redrawGraphic());
    const size_t limit = 2000;
    AsyncSketchConverter converter;
    std::optional<std::string> written;
    // The converter is launched directly, because this allows a limit small enough for forty short
    // strokes to exceed.
    converter.launch(p.drawUI(), limit, [&](AsyncSketchConverter&, const std::string& t) { written = t; });
    frames(8);
    ASSERT_TRUE(written);
    EXPECT_LE(written->size(), limit);
    const auto reading = SketchText::read(*written, limit, 0);
    ASSERT_TRUE(reading.error.empty()) << reading.error;
    // The lower bound rules out a writer that throws away nearly everything, the upper one a
    // sketch that fitted without any cut.
    ASSERT_GT(reading.strokes.size(), 5u);
    ASSERT_LT(reading.strokes.size(), 40u);
    // Stroke i of the text must equal stroke i on the sheet, which holds only if the cut was made
    // at the end of the list.
    for (size_t i = 0; i < reading.strokes.size(); ++i)
        EXPECT_EQ(reading.strokes[i].path.data, p.stroke(static_cast<int>(i))->redrawGraphic().path.data)
            << "the oldest strokes are the ones kept";
}

} // namespace
} // namespace qv
