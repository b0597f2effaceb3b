/*
 * Feeds the movie parser valid, damaged and oversized documents and checks the document or the
 * single error line that comes back. Most cases edit one small valid document, turn it into text
 * and parse it, so the error can be traced to that one change. The later tests cover limits on
 * unpacked size, nesting depth and the number of items a movie would make, where a small file can
 * stand for a very large result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/codec/Codec.h"
#include "platform/codec/Json.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/MovieWriter.h"
#include "platform/movie/MovieFixtures.h"

using namespace qv::platform;

namespace {

// A small sound movie that each damaged case below breaks in one place.
Json baseDocument()
{
    // Later cases address parts of this document by index, such as instances[0], actions[0] and
    // commands[1], and two of them replace pieces of its dumped text. Reordering or renaming
    // entries here changes what those cases test.
    return Json::parse(R"({
      "format": "orvessa-movie", "version": 1, "root": "Main",
      "exports": {"Main": "Main"},
      "symbols": {
        "Main": {"kind": "clip", "frames": 10,
                 "labels": [{"name": "end", "frame": 10}],
                 "instances": [{"symbol": "box", "name": "b"}],
                 "actions": [{"frame": 10, "do": "stop"}]},
        "box": {"kind": "shape", "commands": [{"op": "fill", "color": "#ff0000"},
                                              {"op": "rect", "x": 0, "y": 0, "width": 10, "height": 10}]},
        "pic": {"kind": "bitmap", "file": "images/pic.png", "width": 4, "height": 4}
      }})");
}

MovieParseResult parseJson(const Json& j)
{
    // Goes through text so that the parser sees bytes, as it would from a file. The name given
    // here is the prefix of every error line.
    return MovieParser::parse(j.dump(), "lesson.movie");
}

} // namespace

TEST(MovieParserTest, readsTheBaseDocument)
{
    auto result = parseJson(baseDocument());
    ASSERT_TRUE(result) << result.error;
    const MovieDocument& doc = *result.document;
    EXPECT_EQ(doc.root, "Main");
    // std::get throws if the symbol is of another kind, so this line also checks that "Main" was
    // read as a timeline.
    const auto& main = std::get<MovieTimeline>(doc.symbols.at("Main").body);
    EXPECT_EQ(main.frames, 10);
    ASSERT_EQ(main.instances.size(), 1u);
    EXPECT_FALSE(main.instances[0].lastFrame); // spans to the clip's end
    EXPECT_EQ(std::get<MovieBitmap>(doc.symbols.at("pic").body).source.file, "images/pic.png");
}

TEST(MovieParserTest, roundTripsEveryKindPlainAndGzip)
{
    // The length covers the 8 signature bytes and the 12 characters after them. These bytes are no
    // real picture, and the parser must still accept them, since it checks the base64 and not the
    // image.
    MovieWriter w = qv::platform::testing::everyKindWriter(std::string("\x89PNG\r\n\x1a\n-not-decoded", 20));
    ASSERT_EQ(w.check(), "");
    for (bool gzip : {false, true}) {
        std::string bytes = w.toBytes(gzip);
        // Gzip data begins with the bytes 1f 8b, so the test holds exactly when compression was
        // asked for.
        EXPECT_EQ(bytes.substr(0, 2) == "\x1f\x8b", gzip);
        auto result = MovieParser::parse(bytes, "every.movie");
        ASSERT_TRUE(result) << result.error;
        // Compares the whole document, so a field that the writer or the parser drops makes this
        // fail.
        EXPECT_TRUE(*result.document == w.document()) << (gzip ? "gzip" : "plain");
    }
}

// A key changes only the fields it sets, and the state after it keeps the others from the keys
// before.
TEST(MovieParserTest, instanceStateHoldsFromKeyToKey)
{
    MovieKey first;
    first.x = 10;
    first.alpha = 0.5;
    MovieState s = MovieState{}.after(first);
    MovieKey moved;
    moved.y = 7;
    s = s.after(moved);
    // The x of 10 comes from the first key and the y of 7 from the second, which left x and alpha
    // alone.
    EXPECT_EQ(s.matrix(), (Matrix{1, 0, 0, 1, 10, 7}));
    EXPECT_EQ(s.alpha, 0.5);

    MovieKey m;
    m.matrix = Matrix{0, 2, -2, 0, 1, 1}; // a quarter turn, scale 2
    s = s.after(m);
    MovieKey shifted;
    // After a matrix key, x moves only the position: tx goes from 1 to 5, while the turn, the
    // scale and the ty of 1 stay. The earlier y of 7 is gone, because the matrix replaced it.
    shifted.x = 5;
    s = s.after(shifted);
    Matrix r = s.matrix();
    // These allow a tiny difference because a quarter turn worked out in floating point need not
    // give exact zeros and twos; the position is compared exactly.
    EXPECT_NEAR(r.a, 0, 1e-12);
    EXPECT_NEAR(r.b, 2, 1e-12);
    EXPECT_NEAR(r.c, -2, 1e-12);
    EXPECT_EQ(r.tx, 5);
    EXPECT_EQ(r.ty, 1);
}

struct DamagedCase {
    const char* what;
    // A function and not a string, so each document is built only when its case runs and the large
    // ones are not all held in memory at once.
    std::function<std::string()> bytes;
    const char* expected; // part of the one error line
};

TEST(MovieParserTest, damagedAndHostileDocumentsGiveOneClearError)
{
    auto edited = [](std::function<void(Json&)> edit) {
        // The edit is captured by copy because the returned function runs later, in the loop. Each
        // run starts from a fresh base document, so cases cannot affect one another.
        return [edit] {
            Json j = baseDocument();
            edit(j);
            return j.dump();
        };
    };
    auto mainClip = [](Json& j) -> Json& { return j["symbols"]["Main"]; };

    // Most rows break one rule and name the path at which the parser must report it. Limits are
    // often passed by the smallest step, such as frame 11 of 10 or 100001 frames. The bitmap of
    // 16384 by 16384 is within the limit for each side, but its 268,435,456 pixels are over the
    // limit for the area.
    const std::vector<DamagedCase> cases = {
        {"truncated JSON", [] { std::string t = baseDocument().dump(); return t.substr(0, t.size() / 2); },
         "lesson.movie: $: not valid JSON"},
        {"empty file", [] { return std::string(); }, "not valid JSON"},
        {"wrong type", edited([&](Json& j) { mainClip(j)["frames"] = "ten"; }),
         "$.symbols.Main.frames: must be a whole number, not a string"},
        {"fraction for a whole number", edited([&](Json& j) { mainClip(j)["frames"] = 2.5; }),
         "$.symbols.Main.frames: must be a whole number"},
        {"missing symbol", edited([&](Json& j) { mainClip(j)["instances"][0]["symbol"] = "nope"; }),
         "$.symbols.Main.instances[0].symbol: names no symbol of this file"},
        {"sound placed on the stage",
         edited([&](Json& j) {
             // The sound itself is valid, so the only thing wrong is placing it where something
             // visible is needed.
             j["symbols"]["snd"] = Json{{"kind", "sound"}, {"data", "AAAA"}};
             mainClip(j)["instances"][0]["symbol"] = "snd";
         }),
         "names a sound, which cannot be shown"},
        {"cycle of symbols",
         edited([&](Json& j) {
             // Main does not place A or B, so the cycle has to be found among all symbols and not
             // just by walking down from the root.
             j["symbols"]["A"] = Json::parse(R"({"kind":"clip","instances":[{"symbol":"B"}]})");
             j["symbols"]["B"] = Json::parse(R"({"kind":"clip","instances":[{"symbol":"A"}]})");
         }),
         "(a cycle of symbols)"},
        {"button that shows itself",
         edited([&](Json& j) { j["symbols"]["btn"] = Json::parse(R"({"kind":"button","up":{"symbol":"btn"}})"); }),
         "$.symbols.btn.up.symbol: nests \"btn\" inside itself"},
        {"bitmap of 100 000 by 100 000",
         edited([&](Json& j) { j["symbols"]["pic"]["width"] = j["symbols"]["pic"]["height"] = 100000; }),
         "$.symbols.pic.width: must be a whole number from 1 to 16384"},
        {"bitmap over 64 M pixels",
         edited([&](Json& j) { j["symbols"]["pic"]["width"] = j["symbols"]["pic"]["height"] = 16384; }),
         "$.symbols.pic.height: makes a bitmap of more than"},
        {"file name with ..",
         edited([&](Json& j) { j["symbols"]["pic"]["file"] = "images/../../secret.png"; }),
         "$.symbols.pic.file: must be a relative name that stays in the movie's folder"},
        {"absolute file name", edited([&](Json& j) { j["symbols"]["pic"]["file"] = "/etc/passwd"; }),
         "stays in the movie's folder"},
        {"unknown field", edited([&](Json& j) { mainClip(j)["colour"] = "#ffffff"; }),
         "$.symbols.Main.colour: is not a field of this object"},
        {"unknown top-level field", edited([&](Json& j) { j["script"] = "alert(1)"; }),
         "$.script: is not a field of this object"},
        {"bad base64",
         edited([&](Json& j) {
             j["symbols"]["pic"].erase("file");
             j["symbols"]["pic"]["data"] = "@@@not base64@@@";
         }),
         "$.symbols.pic.data: is not valid base64"},
        {"truncated gzip",
         [] {
             // The gzip trailer takes the last 8 bytes, so cutting 12 also removes the end of the
             // compressed data.
             std::string gz = codec::gzipCompress(baseDocument().dump());
             return gz.substr(0, gz.size() - 12);
         },
         "lesson.movie: $: the gzip data is damaged"},
        {"action not in the list",
         edited([&](Json& j) { mainClip(j)["actions"][0]["do"] = "eval"; }),
         "$.symbols.Main.actions[0].do: is not an action of the list"},
        {"code smuggled into an action",
         edited([&](Json& j) { mainClip(j)["actions"][0]["script"] = "x()"; }),
         "$.symbols.Main.actions[0].script: is not a field of this object"},
        {"goto to a missing label",
         edited([&](Json& j) {
             // The base document already has an action at index 0, so the added one is reported as
             // actions[1].
             mainClip(j)["actions"].push_back(Json{{"frame", 2}, {"do", "gotoAndPlay"}, {"to", "nowhere"}});
         }),
         "$.symbols.Main.actions[1].to: names no label of this clip"},
        {"hide a child that is not there",
         edited([&](Json& j) { mainClip(j)["actions"].push_back(Json{{"frame", 2}, {"do", "hide"}, {"child", "x"}}); }),
         "$.symbols.Main.actions[1].child: no child \"x\" is on frame 2"},
        {"dispatch of a display event",
         edited([&](Json& j) {
             mainClip(j)["actions"].push_back(Json{{"frame", 2}, {"do", "dispatch"}, {"event", "enterFrame"}});
         }),
         "names an event of the display tree"},
        {"frame beyond the clip",
         edited([&](Json& j) { mainClip(j)["actions"][0]["frame"] = 11; }),
         "$.symbols.Main.actions[0].frame: must be a whole number from 1 to 10"},
        {"too many frames", edited([&](Json& j) { mainClip(j)["frames"] = 100001; }),
         "$.symbols.Main.frames: must be a whole number from 1 to 100000"},
        {"too many instances on one frame",
         edited([&](Json& j) {
             Json list = Json::array();
             // 10001 entries are one too many for a frame but far below the 100000 allowed in a
             // timeline, so only the limit per frame is passed.
             for (int i = 0; i < 10001; ++i)
                 list.push_back(Json{{"symbol", "box"}});
             mainClip(j)["instances"] = list;
         }),
         "$.symbols.Main.instances: puts more than 10000 instances on frame 1"},
        {"too many instances in one timeline",
         [] {
             std::string list = "[";
             // The loop runs to 100000 inclusive and so makes 100001 entries. They also crowd
             // frame 1, yet the error expected is about the entries, so that count has to be
             // checked first.
             for (int i = 0; i <= 100000; ++i)
                 list += i ? ",{\"symbol\":\"box\"}" : "{\"symbol\":\"box\"}";
             std::string t = baseDocument().dump();
             // This must match the dumped text exactly, including the order of the fields. If it
             // did not, find would return npos and replace would throw instead of testing the
             // parser.
             std::string old = "\"instances\":[{\"symbol\":\"box\",\"name\":\"b\"}]";
             return t.replace(t.find(old), old.size(), "\"instances\":" + list + "]");
         },
         "$.symbols.Main.instances: has more than 100000 entries"},
        {"nesting that multiplies",
         edited([&](Json& j) {
             // Five levels of 100 instances each: 10^10 items on frame 1.
             std::string below = "box";
             // Each level holds 100 copies of the one below, with "box" at the bottom. No single
             // list is long and the nesting is shallow, so only the multiplied total can be
             // refused.
             for (int level = 0; level < 5; ++level) {
                 Json list = Json::array();
                 for (int i = 0; i < 100; ++i)
                     list.push_back(Json{{"symbol", below}});
                 std::string name = "level" + std::to_string(level);
                 j["symbols"][name] = Json{{"kind", "clip"}, {"instances", list}};
                 below = name;
             }
         }),
         "would take more than 256 MiB of items"},
        {"symbols nested too deep",
         edited([&](Json& j) {
             // Clips n0 to n39 each hold the next and n40 ends the chain: 41 levels against a
             // limit of 32. Main does not place them, so the depth of unplaced symbols counts as
             // well.
             for (int i = 0; i < 40; ++i)
                 j["symbols"]["n" + std::to_string(i)] =
                     Json{{"kind", "clip"}, {"instances", Json::array({Json{{"symbol", "n" + std::to_string(i + 1)}}})}};
             j["symbols"]["n40"] = Json{{"kind", "clip"}};
         }),
         "nests symbols more than 32 deep"},
        {"JSON nested too deep",
         [] { return std::string(100000, '[') + std::string(100000, ']'); }, "nest more than 64 deep"},
        {"mask naming nothing",
         edited([&](Json& j) { mainClip(j)["instances"][0]["mask"] = "ghost"; }),
         "$.symbols.Main.instances[0].mask: names no instance of this clip"},
        {"key before the previous one",
         edited([&](Json& j) {
             // Keys must rise strictly: after a key on frame 5, the next may lie on 6 to 10, the
             // last frame of the clip.
             mainClip(j)["instances"][0]["keys"] = Json::parse(R"([{"frame":5,"x":1},{"frame":3,"x":2}])");
         }),
         "$.symbols.Main.instances[0].keys[1].frame: must be a whole number from 6 to 10"},
        {"matrix and x in one key",
         edited([&](Json& j) {
             // This matrix changes nothing, yet x beside it is refused: the rule is about giving
             // both, not about whether the values conflict.
             mainClip(j)["instances"][0]["matrix"] = Json::array({1, 0, 0, 1, 0, 0});
             mainClip(j)["instances"][0]["x"] = 3;
         }),
         "$.symbols.Main.instances[0].x: cannot be given with a matrix"},
        {"alpha out of range", edited([&](Json& j) { mainClip(j)["instances"][0]["alpha"] = 2; }),
         "$.symbols.Main.instances[0].alpha: must be a number from 0 to 1"},
        {"huge number", [] {
             std::string t = baseDocument().dump();
             // The searched text is 10 characters long and first occurs in the box's rect, since
             // the bitmap's width is 4. The value 1e300 is still a finite double, so it is the
             // range check that has to refuse it.
             return t.replace(t.find("\"width\":10"), 10, "\"width\":1e300");
         },
         "$.symbols.box.commands[1].width: must be a number from"},
        {"colour that is not #rrggbb",
         edited([&](Json& j) { j["symbols"]["box"]["commands"][0]["color"] = "red"; }),
         "$.symbols.box.commands[0].color: must be a colour"},
        {"scenes that leave a gap",
         edited([&](Json& j) {
             // The first scene covers frames 1 to 4, so the second has to start on 5; starting on
             // 6 leaves frame 5 in no scene.
             mainClip(j)["scenes"] = Json::parse(R"([{"name":"a","firstFrame":1,"frames":4},
                                                     {"name":"b","firstFrame":6,"frames":5}])");
         }),
         "$.symbols.Main.scenes[1].firstFrame: must be 5"},
        {"a label twice",
         edited([&](Json& j) { mainClip(j)["labels"].push_back(Json{{"name", "end"}, {"frame", 3}}); }),
         "$.symbols.Main.labels[1].name: repeats the label \"end\""},
        {"export of a missing symbol", edited([&](Json& j) { j["exports"]["Ghost"] = "ghost"; }),
         "$.exports.Ghost: names no symbol"},
        {"missing root symbol", edited([&](Json& j) { j["root"] = "Nope"; }), "$.root: names no symbol"},
        {"another format", edited([&](Json& j) { j["format"] = "something-else"; }), "$.format: must be"},
        {"a later version", edited([&](Json& j) { j["version"] = 2; }), "$.version: is not a version"},
        {"not an object at the top", [] { return std::string("[1, 2, 3]"); }, "$: must be an object, not an array"},
        {"symbol name with a control character",
         edited([&](Json& j) { j["symbols"]["bad\x01name"] = Json{{"kind", "clip"}}; }),
         "$.symbols[\"bad?name\"]: must not hold control characters"},
    };

    for (const auto& c : cases) {
        auto result = MovieParser::parse(c.bytes(), "lesson.movie");
        EXPECT_FALSE(result) << c.what;
        // A failed parse gives no partial document, so callers can rely on having either a
        // document or an error.
        EXPECT_EQ(result.document, nullptr) << c.what;
        EXPECT_NE(result.error.find(c.expected), std::string::npos)
            << c.what << ": got \"" << result.error << "\"";
        // The message stays on one line even when the input holds control characters; a symbol
        // name is shown with "?" in their place.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << c.what;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // file name comes first.
        EXPECT_EQ(result.error.rfind("lesson.movie: ", 0), 0u) << c.what;
    }
}

TEST(MovieParserTest, refusesGzipThatUnpacksBeyondTheLimit)
{
    // One byte more than a document may have. Spaces alone are not valid JSON either, so the text
    // expected below shows that the size stops the work before parsing.
    std::string bomb = codec::gzipCompress(std::string(MovieLimits::MAX_DOCUMENT_BYTES + 1, ' '), 9);
    // The compressed file is under 1 MiB, so a check on the file's own size would let it pass.
    ASSERT_LT(bomb.size(), 1u << 20);
    auto result = MovieParser::parse(bomb, "bomb.movie");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("unpacks to more than"), std::string::npos) << result.error;
}

// A chain of clips, each holding the next: "c0" holds "c1" and so on.
Json chainDocument(int links, const std::function<std::string(int)>& nameOf)
{
    // The chain has links + 1 clips, and Main, which holds the first, adds one more level. With 30
    // links that makes 32 levels, and with 31 it makes 33.
    Json j = baseDocument();
    for (int i = 0; i < links; ++i)
        j["symbols"][nameOf(i)] = Json{{"kind", "clip"}, {"instances", Json::array({Json{{"symbol", nameOf(i + 1)}}})}};
    // The last clip holds nothing and ends the chain; without it the one before would name a
    // missing symbol and fail for another reason.
    j["symbols"][nameOf(links)] = Json{{"kind", "clip"}};
    j["symbols"]["Main"]["instances"][0]["symbol"] = nameOf(0);
    return j;
}

// The depth found must not depend on whether an outer or an inner clip is measured first, so the
// same chain is built with names that sort in either direction.
TEST(MovieParserTest, nestingIsBoundedWhateverOrderTheNamesSortIn)
{
    // Pads to five digits so that names sort like their numbers: 7 gives "00007" and 100 gives
    // "00100". The number must not be longer than five digits, as the count of zeros is unsigned
    // and would wrap.
    auto padded = [](int i) {
        std::string n = std::to_string(i);
        return std::string(5 - n.size(), '0') + n;
    };
    struct Case {
        const char* what;
        int links;
        std::function<std::string(int)> nameOf;
        bool accepted;
    } cases[] = {
        {"outer names first", 40, [&](int i) { return "a" + padded(i); }, false},
        // "A" sorts before "Main": the innermost clip is measured first.
        {"inner names first", 40, [&](int i) { return "A" + padded(100 - i); }, false},
        {"inner first, 5000 deep", 5000, [&](int i) { return "A" + padded(90000 - i); }, false},
        // Main and the chain's 31 clips: 32 levels.
        {"at the limit, inner first", MovieLimits::MAX_SYMBOL_NESTING - 2,
         [&](int i) { return "A" + padded(100 - i); }, true},
        {"one beyond, inner first", MovieLimits::MAX_SYMBOL_NESTING - 1,
         [&](int i) { return "A" + padded(100 - i); }, false},
    };
    for (const auto& c : cases) {
        auto result = parseJson(chainDocument(c.links, c.nameOf));
        EXPECT_EQ(bool(result), c.accepted) << c.what << ": " << result.error;
        // Refused chains must fail because of their depth, and not through another limit or a
        // missing name.
        if (!c.accepted) {
            EXPECT_NE(result.error.find("nests symbols more than 32 deep"), std::string::npos)
                << c.what << ": " << result.error;
        }
    }
}

TEST(MovieParserTest, theBuildLimitCountsTheItemsMadeAndTheirMemory)
{
    // 200 x 200 x 98 shapes on frame 1: four million items, well over a
    // gigabyte once made, in a file of a few hundred bytes.
    Json j = baseDocument();
    // Defines a clip with the given number of copies of another symbol. Calling it again with the
    // same name replaces the clip, which the second half of the test relies on.
    auto level = [&](const std::string& name, const std::string& inner, int copies) {
        Json list = Json::array();
        for (int i = 0; i < copies; ++i)
            list.push_back(Json{{"symbol", inner}});
        j["symbols"][name] = Json{{"kind", "clip"}, {"instances", list}};
    };
    level("l1", "box", 98);
    level("l2", "l1", 200);
    // 98 shapes in l1 become 19,600 in l2 and 3,920,000 in l3. The error names l3, where the total
    // first passes the limit.
    level("l3", "l2", 200);
    j["symbols"]["Main"]["instances"][0]["symbol"] = "l3";
    std::string bomb = codec::gzipCompress(j.dump(), 9);
    // Repeated entries compress to almost nothing, so the size of the file says little about what
    // it would build.
    EXPECT_LT(bomb.size(), 1000u);
    auto result = MovieParser::parse(bomb, "lesson.movie");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("$.symbols.l3: would take more than 256 MiB"), std::string::npos) << result.error;

    // A busy real frame: a hundred clips of 98 shapes each.
    level("l2", "l1", 1);
    // Now l3 makes 100 x 1 x 98 = 9,800 shapes. Main still places l3, so the same document has to
    // be accepted: the limit must leave room for busy frames.
    level("l3", "l2", 100);
    result = parseJson(j);
    EXPECT_TRUE(result) << result.error;
}

TEST(MovieParserTest, safeFileNames)
{
    // Spaces and subfolders are allowed, so the check must not be narrowed to plain names.
    for (const char* ok : {"a.png", "images/a.png", "a/b/c.ogg", "name with space.png"})
        EXPECT_TRUE(MovieParser::isSafeFileName(ok)) << ok;
    // Parts that are empty, "." or ".." are refused wherever they stand, even in "a/../b.png",
    // which would stay inside the folder. A colon, a backslash and a line break are refused as
    // well.
    for (const char* bad : {"", "/a.png", "../a.png", "a/../b.png", "a/./b.png", "a//b.png", "a/", "..",
                            "a\\b.png", "c:/x.png", "file:x", "a\nb"})
        EXPECT_FALSE(MovieParser::isSafeFileName(bad)) << bad;
}
