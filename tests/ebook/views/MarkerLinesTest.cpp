// The marker pen's line mode over a page of three text lines: the page's line
// table read in slices, bars spreading over whole lines and back, the bar
// kept to the character held, bars under or over the page content, and the
// colour picker's slide, fades and trash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "ViewsKit.h"
#include "components/ui/UIEvent.h"
#include "ebook/utils/AsyncTextSnapshot.h"
#include "ebook/vo/FileLoaderEntity.h"
#include "ebook/ui/ColorPicker.h"
#include "ebook/ui/Highlights.h"
#include "ebook/ui/PageStrip.h"
#include "platform/display/StateButton.h"
#include "platform/events/Event.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/MovieWriter.h"
#include "platform/movie/StaticTextSnapshot.h"
#include "platform/storage/Storage.h"

using namespace qv;
using namespace qv::ebook;
namespace fs = std::filesystem;

namespace {

// The lines hold 65, 67 and 66 characters with their blanks, 198 in all, which is more than one
// slice of 150. The fixture finds a character by adding these lengths up, so character 10 of the
// second line has index 75 on the page.
const std::vector<std::string> LINES = {
    "A function gives each input exactly one output, as a table shows.",
    "The graph of a line rises by its slope for every step to the right.",
    "Two lines with the same slope never meet: they are parallel lines.",
};

// A page movie of one-line static text blocks at the given tops, over a paper and a frame.
std::string pageBytes(const std::vector<std::string>& lines, const std::vector<double>& tops)
{
    // Depths 1 and 2 put the paper and the frame under the text, so they become children 0 and 1
    // of the page and the first line child 2. The underlayer test looks them up by those indexes,
    // so a new piece of artwork placed below the text would shift them.
    platform::MovieWriter w;
    w.setStage(768, 994, 24);
    w.shape("paper").fill(0xFFFFFF).rect(0, 0, 768, 994).endFill();
    w.shape("frame").fill(0xDDE6F0).rect(20, 20, 728, 954).endFill();
    auto& root = w.clip("Page");
    root.place("paper", "", 1);
    root.place("frame", "", 2);
    // Every line needs its own entry in tops, which is indexed without a check. Depths run from 3
    // upwards, so later lines lie above earlier ones.
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto name = "line" + std::to_string(i);
        auto& t = w.text(name, lines[i], 700, 30);
        t.isStatic = true;
        t.format.size = 16;
        root.place(name, "", 3 + static_cast<int>(i)).at(40, tops[i]);
    }
    w.setRoot("Page");
    return w.toBytes(false);
}

// The same page built in memory, for the line table alone.
std::shared_ptr<platform::DisplayItem> pageMovie(const std::vector<std::string>& lines, const std::vector<double>& tops)
{
    // The movie is written to bytes and parsed back, not put together by hand, so the table tests
    // read text that came through the same writer as the file the pen tests load.
    auto parsed = platform::MovieParser::parse(pageBytes(lines, tops), "page.swf");
    std::string error;
    auto library = platform::MovieLibrary::build(parsed.document, {}, "page.swf", &error);
    return library->createRoot();
}

// The middle of the item's box, taken in its own units and then turned into a stage point, which
// is what the input helpers expect. It holds wherever the item's parents have been moved.
platform::Point centre(const platform::DisplayItem& item)
{
    auto b = item.bounds(nullptr);
    return item.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
}

std::string longText(int chars)
{
    // Ten characters are added at a time, nine letters and a blank, until there are enough, and
    // the surplus is cut off. longText(120) is twelve whole copies, while a count such as 25 would
    // end in the middle of a word; 0 gives an empty string.
    std::string s;
    while (static_cast<int>(s.size()) < chars)
        s += "abcdefghi ";
    return s.substr(0, static_cast<size_t>(chars));
}

TEST(AsyncTextSnapshotTest, readsAPageInSlicesOfOneHundredFiftyCharacters)
{
    // The clock is driven by hand, so a later slice runs only when the test advances the loop. The
    // loop is declared before the snapshot and therefore outlives it.
    platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
    // 320 characters in three lines: slices of 150, 150 and 20.
    AsyncTextSnapshot snapshot(pageMovie({longText(100), longText(120), longText(100)}, {100, 140, 180}));
    std::vector<std::string> events;
    for (const char* type : {AsyncTextSnapshot::TICK, AsyncTextSnapshot::COMPLETE})
        snapshot.addEventListener(type, [&events](platform::Event& e) { events.push_back(e.type()); });
    int handled = 0;
    EXPECT_TRUE(snapshot.findByY(0, 1000).empty()) << "nothing before it is launched";
    // launch reads the first slice before it returns, here 150 of the 320 characters, while the
    // handler waits for the end of the table. That is why one tick is counted below although no
    // time has passed.
    snapshot.launch([&](AsyncTextSnapshot& s) {
        ++handled;
        EXPECT_TRUE(s.isCompleted());
    });
    EXPECT_EQ(snapshot.ticks(), 1) << "the first slice at once";
    EXPECT_FALSE(snapshot.isCompleted());
    EXPECT_TRUE(snapshot.getResults().empty()) << "no table before completion";
    loop.advance(AsyncTextSnapshot::DEFAULT_TICK_MS);
    EXPECT_EQ(snapshot.ticks(), 2);
    EXPECT_FALSE(snapshot.isCompleted());
    // The third slice reads the last 20 characters. It still sends its own tick before complete,
    // which gives the order tick, tick, complete; the first tick came inside launch.
    loop.advance(AsyncTextSnapshot::DEFAULT_TICK_MS);
    EXPECT_TRUE(snapshot.isCompleted());
    EXPECT_EQ(snapshot.ticks(), 3);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"tick", "tick", "complete"}));
    // A second launch on a finished snapshot does nothing at all: its handler is not called, even
    // though the table is ready, and the tick count stays at 3.
    snapshot.launch([&](AsyncTextSnapshot&) { ++handled; });
    loop.advance(500);
    EXPECT_EQ(handled, 1) << "never restarted";
    EXPECT_EQ(snapshot.ticks(), 3);

    const auto lines = snapshot.getResults();
    ASSERT_EQ(lines.size(), 3u);
    // Blanks are left out of a line's characters, and its box holds all of them.
    const auto& first = lines.begin()->second;
    EXPECT_EQ(first.chars.find(' '), std::string::npos);
    EXPECT_EQ(first.chars.substr(0, 9), "abcdefghi");
    EXPECT_NEAR(first.minX, 40, 3);
    EXPECT_GT(first.maxX - first.minX, 300);
    EXPECT_GT(first.height, 10);
    // Between two tops in either order, both ends included, ascending.
    std::vector<double> ys;
    for (const auto& [y, line] : lines)
        ys.push_back(y);
    // The larger top is passed first on purpose. The result is the same as for the ordered pair,
    // and both ends count, so the second and third lines are found.
    auto found = snapshot.findByY(ys[2], ys[1]);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].y, ys[1]);
    EXPECT_EQ(found[1].y, ys[2]);
    // A line is found by its top and not by its box. This range covers most of the first line's
    // body but touches neither top, so it is empty.
    EXPECT_TRUE(snapshot.findByY(ys[0] + 1, ys[1] - 1).empty());
    EXPECT_EQ(snapshot.getReport(), "AsyncTextSnapshot id #" + std::to_string(snapshot.id()) +
                                        "\ncharacters: 320\ntick: 3\nstatus: completed\nshapes num: 3\n");
    // Disposing drops the table, so a range that would have held all three lines finds nothing,
    // and the report's status changes from completed to disposed.
    snapshot.dispose();
    EXPECT_TRUE(snapshot.findByY(0, 1000).empty());
    EXPECT_EQ(snapshot.getReport().substr(snapshot.getReport().find("status")), "status: disposed\n");
}

TEST(AsyncTextSnapshotTest, aCharacterJoinsTheLineAboveOnlyWhenItsTopLiesLessThanSevenBelow)
{
    platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
    struct Case {
        double apart;
        size_t lines;
    };
    // The limit is strict: a top 6.5 lower joins the line above, one exactly 7 lower opens a new
    // line. With a distance of 0 the two blocks lie on top of each other and also make one line.
    for (const auto& c : {Case{6.5, 1}, Case{7, 2}, Case{0, 1}}) {
        AsyncTextSnapshot snapshot(pageMovie({"abc", "def"}, {100, 100 + c.apart}));
        // Six characters fit in one slice, so the table is complete when launch returns and the
        // loop need not be advanced. A null handler is accepted.
        snapshot.launch(nullptr);
        ASSERT_TRUE(snapshot.isCompleted()) << "a short page is read in its first slice";
        const auto lines = snapshot.getResults();
        ASSERT_EQ(lines.size(), c.lines) << c.apart;
        if (c.lines == 1) {
            // The joined line keeps the order in which the characters are read, block by block.
            EXPECT_EQ(lines.begin()->second.chars, "abcdef");
        }
    }
    // A page without text completes at once with no lines; one disposed mid-way sends nothing more.
    AsyncTextSnapshot empty(pageMovie({}, {}));
    int completions = 0;
    empty.addEventListener(AsyncTextSnapshot::COMPLETE, [&](platform::Event&) { ++completions; });
    empty.launch(nullptr);
    EXPECT_TRUE(empty.isCompleted());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(empty.getResults().empty());
    // 200 characters leave 50 for a second slice, so the snapshot is still waiting for its next
    // tick when it is disposed.
    AsyncTextSnapshot stopped(pageMovie({longText(200)}, {100}));
    int events = 0;
    stopped.addEventListener(AsyncTextSnapshot::TICK, [&](platform::Event&) { ++events; });
    stopped.addEventListener(AsyncTextSnapshot::COMPLETE, [&](platform::Event&) { ++events; });
    stopped.launch(nullptr);
    // The first slice has already sent its tick from inside launch. The counter is cleared here so
    // that what is left to count comes after the dispose.
    events = 0;
    stopped.dispose();
    loop.advance(1000);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(stopped.isCompleted());
}

// Pages stacked as the reader's strips do.
struct OnePageStrip : PageStrip {
    OnePageStrip() : PageStrip({0, 0, 960, 550}, "left", 0) {}
    void build(Page page) { stack({std::move(page)}); }
};

// A fixture that writes the page to a temporary folder, loads it as the reader does and lays a
// strip and a highlights layer on the stage. A test calls open() first, then hold() to start a
// bar, moveTo() to drag it, and releases the pointer itself. Points passed to moveTo() are in page
// units, the units in which bars are saved.
struct MarkerLines : viewskit::StageFixture {
    fs::path base;
    std::unique_ptr<platform::Storage> storage;
    std::shared_ptr<FileLoaderEntity> holder;
    std::shared_ptr<OnePageStrip> strip;
    std::shared_ptr<Highlights> highlights;
    std::vector<std::string> events;

    MarkerLines()
    {
        // A random number in the folder's name keeps test processes that run side by side out of
        // each other's files.
        std::random_device rd;
        base = fs::temp_directory_path() / ("qv-marker-lines-" + std::to_string(rd()));
        fs::create_directories(base / "storage/ebook");
        fs::create_directories(base / "package");
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // whole page is on disk before the storage exists.
        std::ofstream(base / "storage/ebook/Lesson1_1.swf", std::ios::binary) << pageBytes(LINES, {100, 140, 180});
        storage = std::make_unique<platform::Storage>(
            platform::StorageFolders{base / "package", base / "storage", base / "cache"});
    }
    ~MarkerLines() override
    {
        // The layer is disposed by name because reset() gives up just this fixture's reference.
        // The files go last, once the storage that reads them has been dropped.
        if (highlights)
            highlights->dispose();
        highlights.reset();
        strip.reset();
        holder.reset();
        storage.reset();
        fs::remove_all(base);
    }
    void open(Json settings)
    {
        // Settings come in by value, so the area added further down does not reach the caller's
        // copy. A failed ASSERT leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE. Tests that open more than once dispose the old layer first;
        // holder, strip and layer are then replaced.
        holder = std::make_shared<FileLoaderEntity>("Lesson1_1.swf", "ebook/Lesson1_1.swf");
        holder->load(storage.get());
        // The file is read on the storage's thread.
        const auto loaded = [this] { return holder->isComplete() || holder->isFailed(); };
        // The wait also ends on a failed load, so the assertion after it can report the holder's
        // error at once. If neither comes, it gives up after 400 turns.
        for (int i = 0; i < 400 && !loaded(); ++i)
            loop.runUntil(loaded, 25);
        ASSERT_TRUE(holder->isComplete()) << holder->error();
        strip = std::make_shared<OnePageStrip>();
        strip->build(holder);
        stage->addChild(strip);
        settings["area"] = {{"x", 0}, {"y", 0}, {"width", 960}, {"height", 550}};
        highlights = std::make_shared<Highlights>(HighlightsConfig(settings));
        stage->addChild(highlights);
        highlights->validate();
        highlights->enable(true);
        // The strip settles which pages it shows before the layer is told about them; the other
        // way round the layer would be handed the list from before the update.
        strip->updateContent();
        highlights->updateContent(strip->currentPages());
        // What the reader home does with the layer's events.
        for (const char* type : {UIEvent::TAPPED, UIEvent::FOUND, UIEvent::CANCELLED, UIEvent::UPDATED})
            highlights->addEventListener(type, [this, type](platform::Event&) {
                // The name is recorded before the layer is called back, so events sent from inside
                // highlight() or showColorPicker() would follow it in the list. The type is
                // captured by value because the loop variable changes.
                events.push_back(type);
                if (std::string(type) == UIEvent::TAPPED)
                    highlights->highlight();
                else if (std::string(type) == UIEvent::FOUND)
                    highlights->showColorPicker();
            });
    }
    std::shared_ptr<platform::DisplayItem> movie() const { return holder->getContentData(); }
    // The top-left corner of a character of a line, in page units.
    platform::Point corner(int line, int n) const
    {
        platform::StaticTextSnapshot text(movie());
        int begin = 0;
        for (int i = 0; i < line; ++i)
            begin += static_cast<int>(LINES[static_cast<size_t>(i)].size());
        const auto info = text.charInfo(begin + n, begin + n + 1);
        return info.empty() ? platform::Point{} : info[0].corners[0];
    }
    platform::Point onStage(platform::Point page) const { return movie()->localToGlobal(page); }
    // A hold on the character until the pen starts; the finger rests just inside it.
    platform::Point hold(int line, int n, int ms = 1100)
    {
        // The corner is returned, not the finger's point, which lies 1 to the right and 4 below.
        // Tests add the 1 to get the x where a bar begins, and measure vertical moves from the top
        // of the line. The pointer stays down on return.
        const auto c = corner(line, n);
        const platform::Point at = onStage({c.x + 1, c.y + 4});
        input.pointerDown(at);
        pass(ms);
        return c;
    }
    void moveTo(platform::Point page) { input.pointerMove(onStage(page)); }
    // The bars of the page, oldest first, as they are saved.
    Json bars() const
    {
        // Page 0 has no record until something has been marked, and a record may have nothing to
        // save. Both cases come back as an empty array, so a test can compare sizes without
        // checking first.
        const auto& records = highlights->records();
        if (!records.count(0))
            return Json::array();
        auto json = records.at(0)->toJSON();
        return json ? (*json)["shapes"] : Json::array();
    }
    std::vector<AsyncTextSnapshot::Line> lines() const
    {
        // Without a table, or with one still being read, the list is empty. Otherwise the lines
        // come in ascending order of their tops, so index 1 is the second line of the page.
        const auto* table = highlights->textLines();
        std::vector<AsyncTextSnapshot::Line> out;
        if (table)
            for (const auto& [y, line] : table->getResults())
                out.push_back(line);
        return out;
    }
};

Json lineMode() { return {{"multiline", true}, {"underlayer", false}, {"markerHeight", 9.5}}; }

TEST_F(MarkerLines, aDragUpOrDownSpreadsTheBarOverWholeLinesAndBackToOne)
{
    ASSERT_NO_FATAL_FAILURE(open(lineMode()));
    const auto start = hold(1, 10);
    ASSERT_EQ(events, (std::vector<std::string>{UIEvent::TAPPED}));
    // The page's 198 characters take two slices. hold() waits 1100 ms, 100 more than the default
    // hold, and in that time the second slice arrives; getResults() would be empty before it.
    const auto table = lines();
    ASSERT_EQ(table.size(), 3u) << "the short page is read at once";
    ASSERT_DOUBLE_EQ(table[1].y, start.y) << "the start point lies on the top of its line";
    const double sx = start.x + 1; // where the finger rests
    const double h = std::max(9.5, table[0].height);
    struct Step {
        const char* what;
        double dy;
        std::vector<std::array<double, 3>> bars; // x, y, width
    };
    // All steps belong to one drag, so each also proves that the bars of the step before are taken
    // away. Distances are measured from the top of the held line. Downwards the change comes
    // between 14 and 15, upwards between 4 and 6. A line above counts once the finger reaches its
    // top: 4 below that top, it is still left out.
    const std::vector<Step> steps = {
        {"down to the last line: from the start to the end, then whole",
         table[2].y + 4 - start.y,
         {{sx, table[1].y, table[1].maxX - sx}, {table[2].minX, table[2].y, table[2].maxX - table[2].minX}}},
        {"up to the first line's top: whole, then from the line's start to the start",
         table[0].y - start.y,
         {{table[0].minX, table[0].y, table[0].maxX - table[0].minX}, {table[1].minX, table[1].y, sx - table[1].minX}}},
        {"10 down stays within the start line's reach", 10, {{sx, start.y, 40}}},
        {"up into the first line, below its top: only the start line, to its start",
         table[0].y + 4 - start.y,
         {{table[1].minX, table[1].y, sx - table[1].minX}}},
        {"6 up takes the start line to its start", -6, {{table[1].minX, table[1].y, sx - table[1].minX}}},
        {"4 up is a one-line bar again", -4, {{sx - 40, start.y, 40}}},
        {"14 down is still one line", 14, {{sx, start.y, 40}}},
        {"15 down takes the start line to its end", 15, {{sx, table[1].y, table[1].maxX - sx}}},
    };
    for (const auto& step : steps) {
        // The sideways move matters for one-line bars, whose width is the 40 travelled, to the
        // left when the expected bar begins left of the start. Bars over whole lines end at the
        // line's own edges, wherever the finger is.
        const double dx = step.bars.size() == 1 && step.bars[0][1] == start.y && step.bars[0][0] < sx ? -40 : 40;
        moveTo({sx + dx, start.y + step.dy});
        const Json drawn = bars();
        ASSERT_EQ(drawn.size(), step.bars.size()) << step.what << ": " << drawn.dump();
        for (size_t i = 0; i < step.bars.size(); ++i) {
            EXPECT_NEAR(drawn[i]["x"].get<double>(), step.bars[i][0], 1e-6) << step.what << " bar " << i;
            EXPECT_NEAR(drawn[i]["y"].get<double>(), step.bars[i][1], 1e-6) << step.what << " bar " << i;
            EXPECT_NEAR(drawn[i]["w"].get<double>(), step.bars[i][2], 1e-6) << step.what << " bar " << i;
            EXPECT_GE(drawn[i]["h"].get<double>(), std::min(h, 9.5)) << step.what;
        }
    }
    // The three lines, released: saved as three bars, each on the page holder over the content.
    moveTo({sx + 40, table[2].y + 4});
    moveTo({table[0].minX + 20, table[0].y}); // up past the start: the first two lines
    moveTo({table[2].maxX - 5, table[2].y + 4});
    input.pointerUp(onStage({table[2].maxX - 5, table[2].y + 4}));
    // The moves send none of the recorded events. They arrive with the start of the bar and with
    // the release, so the long drag above leaves just these three.
    EXPECT_EQ(events, (std::vector<std::string>{UIEvent::TAPPED, UIEvent::CANCELLED, UIEvent::UPDATED}));
    const Json saved = Json::parse(highlights->toJSON());
    ASSERT_EQ(saved.size(), 1u);
    // Every move replaces the bars of the one before, so the trip up to the first line leaves
    // nothing behind. The last position alone decides what is saved.
    ASSERT_EQ(saved[0]["shapes"].size(), 2u) << "the start line and the one under the finger";
    for (const auto& bar : highlights->records().at(0)->shapes())
        EXPECT_EQ(bar->parent(), holder.get());
}

TEST_F(MarkerLines, aPageNotYetReadKeepsTheBarOnOneLine)
{
    // Over 150 characters: the line table takes a second slice.
    std::ofstream(base / "storage/ebook/Lesson1_1.swf", std::ios::binary)
        << pageBytes({LINES[0], LINES[1], LINES[2] + " " + LINES[0]}, {100, 140, 180});
    // The file has been rewritten above and is read only now. With 264 characters the table takes
    // slices of 150 and 114, so a single tick after the first slice completes it.
    ASSERT_NO_FATAL_FAILURE(open(lineMode()));
    const auto start = hold(0, 4, 1000); // the move comes with the hold's end
    ASSERT_NE(highlights->textLines(), nullptr);
    EXPECT_FALSE(highlights->textLines()->isCompleted());
    // 84 below the first line's top is 4 into the third line, whose top is 80 lower. With a
    // finished table this move marks three lines; until then the layer falls back to the one-line
    // bar at the start.
    moveTo({start.x + 60, start.y + 84});
    ASSERT_EQ(bars().size(), 1u) << "one line while the page is read";
    EXPECT_DOUBLE_EQ(bars()[0]["y"].get<double>(), start.y);
    pass(AsyncTextSnapshot::DEFAULT_TICK_MS);
    ASSERT_TRUE(highlights->textLines()->isCompleted());
    // The same move is sent again so that the bars are worked out from the finished table: the
    // first line from the start, then the second and the third whole.
    moveTo({start.x + 60, start.y + 84});
    EXPECT_EQ(bars().size(), 3u) << "once read, the lines";
}

TEST_F(MarkerLines, aLimitedBarStaysWithinTheCharacterHeld)
{
    auto settings = lineMode();
    settings["multiline"] = false;
    settings["markerLimited"] = true;
    ASSERT_NO_FATAL_FAILURE(open(settings));
    const auto start = hold(1, 10);
    platform::StaticTextSnapshot text(movie());
    // The held character is looked up again on its own to get both of its edges: corner 0 gives
    // the left one and corner 1 the right one.
    const int index = static_cast<int>(LINES[0].size()) + 10;
    const auto c = text.charInfo(index, index + 1)[0].corners;
    const double left = c[0].x, right = c[1].x;
    const double sx = start.x + 1;
    struct Case {
        double to;
        double x, w;
    };
    // The finger starts 1 inside the character. Dragged 200 to the right, the bar stops at the
    // right edge; dragged 200 to the left, it stops at the left edge and is 1 wide. With no
    // sideways move the bar is still there, with a width of 0.
    for (const auto& k : {Case{sx + 200, sx, right - sx}, Case{sx - 200, left, sx - left}, Case{sx, sx, 0}}) {
        moveTo({k.to, start.y + 60}); // down too: no lines without line mode
        const Json drawn = bars();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0]["x"].get<double>(), k.x, 1e-6) << k.to;
        EXPECT_NEAR(drawn[0]["w"].get<double>(), k.w, 1e-6) << k.to;
        EXPECT_DOUBLE_EQ(drawn[0]["y"].get<double>(), start.y);
    }
}

TEST_F(MarkerLines, underlayerBarsLieUnderThePageAndItsBacksAreHidden)
{
    for (bool under : {true, false}) {
        auto settings = lineMode();
        settings["underlayer"] = under;
        // There is no layer yet on the first round. On the second, the old one is disposed before
        // open() replaces it, so just the new layer answers the pointer.
        if (highlights)
            highlights->dispose();
        ASSERT_NO_FATAL_FAILURE(open(settings));
        const auto start = hold(0, 2);
        moveTo({start.x + 100, start.y});
        input.pointerUp(onStage({start.x + 100, start.y}));
        const auto& bar = highlights->records().at(0)->shapes().back();
        ASSERT_EQ(bar->parent(), holder.get()) << under;
        // Children with a lower index are drawn first and so lie underneath. The movie is not a
        // direct child of the holder, so its parent is the one whose place is compared.
        const int barAt = holder->childIndex(bar.get());
        const int pageAt = holder->childIndex(movie()->parent());
        EXPECT_EQ(barAt < pageAt, under) << "under the page movie or over it";
        auto* page = dynamic_cast<platform::Container*>(movie().get());
        ASSERT_NE(page, nullptr);
        // The paper is an opaque fill over the whole page and would cover a bar lying below the
        // movie. Hiding it and the frame lets the bar show through behind the text, which stays
        // visible.
        EXPECT_EQ(page->childAt(0)->visible(), !under) << "the paper";
        EXPECT_EQ(page->childAt(1)->visible(), !under) << "the frame";
        EXPECT_TRUE(page->childAt(2)->visible()) << "the text";
    }
}

TEST_F(MarkerLines, thePickerSlidesInAndTrashTakesALineBarAway)
{
    ASSERT_NO_FATAL_FAILURE(open(lineMode()));
    const auto start = hold(0, 10);
    const auto table = lines();
    moveTo({start.x + 50, table[1].y + 4});
    input.pointerUp(onStage({start.x + 50, table[1].y + 4}));
    ASSERT_EQ(bars().size(), 2u);
    events.clear();

    // A quick tap on the second line's bar opens the picker.
    const auto tapAt = onStage({table[1].minX + 10, table[1].y + 4});
    // 100 ms is well short of the one-second hold, so the press counts as a tap on the bar and
    // does not start a new one.
    input.pointerDown(tapAt);
    pass(100);
    input.pointerUp(tapAt);
    ASSERT_EQ(events, (std::vector<std::string>{UIEvent::FOUND}));
    auto& picker = *highlights->picker();
    EXPECT_TRUE(picker.isOpen());
    // Taken before the first frame, this is the lowest point of the slide: the final place, 30
    // below the finger, plus a fifth of the picker's height.
    const double below = picker.y();
    EXPECT_DOUBLE_EQ(picker.alpha(), 0);
    pass(42); // its first frames
    EXPECT_TRUE(picker.visible());
    EXPECT_FALSE(picker.mouseEnabled()) << "no touches while it slides";
    EXPECT_LT(picker.y(), below);
    EXPECT_GT(picker.alpha(), 0);
    EXPECT_LT(picker.alpha(), 1);
    // 162 ms have now passed since the tap, enough for the slide to end and for touches to come
    // back. The trash button would take no tap before that.
    pass(120);
    EXPECT_NEAR(below - picker.y(), picker.height() / 5, 1e-6) << "up by a fifth of its height";
    EXPECT_DOUBLE_EQ(picker.y(), tapAt.y + 30) << "near the area's top it opens below the finger";
    EXPECT_DOUBLE_EQ(picker.alpha(), 1);
    EXPECT_TRUE(picker.mouseEnabled());
    ASSERT_EQ(picker.colorButtons().size(), 4u);

    input.tap(centre(*picker.trashButton()));
    EXPECT_EQ(events, (std::vector<std::string>{UIEvent::FOUND, UIEvent::CANCELLED, UIEvent::UPDATED}));
    ASSERT_EQ(bars().size(), 1u) << "the tapped bar is gone";
    // Both bars came from one drag, yet they are removed one by one: the tap was on the second
    // line, so the first line's bar stays.
    EXPECT_DOUBLE_EQ(bars()[0]["y"].get<double>(), table[0].y);
    EXPECT_FALSE(picker.isOpen());
    EXPECT_FALSE(picker.mouseEnabled()) << "touches off at once";
    EXPECT_TRUE(picker.visible()) << "it fades first";
    pass(100);
    EXPECT_FALSE(picker.visible());
    EXPECT_DOUBLE_EQ(picker.alpha(), 0);
}

TEST_F(MarkerLines, aPickerWithMorePlacesThanColoursGivesTheRestWhite)
{
    auto picker = std::make_shared<ColorPicker>(std::vector<uint32_t>{0xF3C558, 0xBBD260});
    stage->addChild(picker);
    picker->validate();
    ASSERT_EQ(picker->colorButtons().size(), 4u) << "one swatch a place of the design";
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(picker->colorButtons()[i]->name(), "color" + std::to_string(i));
    // The event carries a colour as a uint32_t and the trash as a string, so the data is kept as
    // std::any. The casts below throw if the type is not exactly the one named.
    std::vector<std::any> tapped;
    picker->addEventListener(UIEvent::TAPPED, [&](platform::Event& e) {
        tapped.push_back(dynamic_cast<UIEvent&>(e).data());
    });
    input.tap(centre(*picker->colorButtons()[0]));
    EXPECT_TRUE(tapped.empty()) << "closed, it takes no taps";
    picker->show();
    // The wait outlasts the slide, during which the picker takes no touches.
    pass(200);
    for (size_t i : {size_t{0}, size_t{3}})
        input.tap(centre(*picker->colorButtons()[i]));
    input.tap(centre(*picker->trashButton()));
    ASSERT_EQ(tapped.size(), 3u);
    EXPECT_EQ(std::any_cast<uint32_t>(tapped[0]), 0xF3C558u);
    EXPECT_EQ(std::any_cast<uint32_t>(tapped[1]), 0xFFFFFFu);
    EXPECT_EQ(std::any_cast<std::string>(tapped[2]), ColorPicker::TRASH);
    // Both calls return the given 0.5 plus their own running time, 0.08 s for the slide and 0.06 s
    // for the fade. The picker test above relies on those lengths: 42 ms falls inside the slide
    // and 100 ms outlasts the fade.
    EXPECT_DOUBLE_EQ(picker->show(0.5), 0.58) << "shown already: only the time it takes";
    EXPECT_DOUBLE_EQ(picker->hide(0.5), 0.56);
}

} // namespace

namespace {

// The pen's settings decide how long a hold takes before a bar may start, and
// that a parent's layer takes no hold at all.
TEST_F(MarkerLines, theHoldTimeAndTheModeComeFromTheSettings)
{
    // tapDelay is in seconds while heldMs is in milliseconds, so 0.3 is passed by a 400 ms hold
    // that the default of one second would refuse. The parent's hold is longer than the default,
    // so the mode alone stops it.
    struct Case {
        const char* what;
        Json settings;
        int heldMs;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"the default second, held 400 ms", lineMode(), 400, false},
        {"a 0.3 s hold, held 400 ms", {{"tapDelay", 0.3}}, 400, true},
        {"a parent, held 1.1 s", {{"parentMode", true}}, 1100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (highlights)
            highlights->dispose();
        // The list belongs to the fixture and not to the layer, so it is emptied before each case;
        // otherwise an earlier start would count for the next one.
        events.clear();
        ASSERT_NO_FATAL_FAILURE(open(c.settings));
        const auto start = hold(0, 2, c.heldMs);
        input.pointerUp(onStage({start.x + 1, start.y + 4}));
        // The wait after the release is longer than the default hold, so a timer still running
        // after the finger has left would show up as a late start.
        pass(1200);
        // Comparing the two truth values checks both directions: a bar that should start has to,
        // and one that should not must leave no TAPPED at the front. Later events do not matter
        // here.
        EXPECT_EQ(!events.empty() && events.front() == UIEvent::TAPPED, c.starts);
    }
}

} // namespace
