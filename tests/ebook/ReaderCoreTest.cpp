/*
 * Drives the whole textbook component through its controller and checks what reaches the models,
 * the plain view and the save handler. The ReaderCore tests first open the book, then send actions
 * by key and move the manual clock, so delays are exact to the millisecond. The remaining tests
 * build one piece directly: the list models, the settings, the movie smoother and the tabs data.
 * In the user data, record 0 is the parent's and record 1 the student's, and each holds one place
 * for the book strip and one for the chapter tests.
 */
#include "ReaderKit.h"

using namespace qv;
using namespace qv::ebook;
using namespace qv::ebook::test;
using namespace qv::platform;

namespace {

// A later visit opens at the saved page and zoom; the changes go to the host at once,
// then at most once a second, the last one always.
TEST_F(ReaderCore, OpensAtTheSavedPlaceAndSavesAtMostOnceASecond)
{
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.7, 0.5)));
    EXPECT_EQ(app()->getState(), "reader");
    const int pages = views()->pageCount();
    EXPECT_EQ(pages, 12) << "lessons, the quiz, the definitions and the appendix";
    EXPECT_EQ(reader()->getPages(true).size(), 2u) << "the two chapter tests";
    // The saved scroll is a fraction of the strip: 0.5 * 11 = 5.5, which lround takes up to page
    // index 6.
    EXPECT_EQ(views()->pageIndex(), static_cast<int>(std::lround(0.5 * (pages - 1))));
    EXPECT_DOUBLE_EQ(views()->zoom(), 0.7);
    // Going to the saved place must not count as a change by the reader.
    EXPECT_TRUE(saves.empty());

    // Nothing was saved just before, so this change goes out at once and starts the second in
    // which later ones are held back.
    controller().action("content-zoomed", Json::array({"zoom", 0.8, false}));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_DOUBLE_EQ(saves[0][1]["book"]["zoom"].get<double>(), 0.8);
    loop.advance(200);
    controller().action("content-zoomed", Json::array({"zoom", 0.9, false}));
    loop.advance(100);
    controller().action("content-scrolled", Json::array({"scroll", 1, false}));
    EXPECT_EQ(saves.size(), 1u) << "held back within the second";
    // 200 + 100 + 699 = 999 ms since the first save, one short of the second; the next step of 1
    // ms releases the held save.
    loop.advance(699);
    EXPECT_EQ(saves.size(), 1u);
    loop.advance(1);
    ASSERT_EQ(saves.size(), 2u);
    // The zoom changed at 200 ms and the scroll at 300 ms arrive together in one save.
    EXPECT_DOUBLE_EQ(saves[1][1]["book"]["zoom"].get<double>(), 0.9);
    EXPECT_DOUBLE_EQ(saves[1][1]["book"]["scroll"].get<double>(), 1);
    EXPECT_DOUBLE_EQ(saves[1][0]["book"]["zoom"].get<double>(), 0.5) << "the parent's record is left alone";
    // With no change waiting, time alone causes no further save.
    loop.advance(5000);
    EXPECT_EQ(saves.size(), 2u);
}

// Highlights made on the book strip while a save is held back land on the book strip,
// although the reader has gone to the chapter tests when the save is performed.
TEST_F(ReaderCore, HeldBackHighlightsGoToTheStripTheyWereMadeOn)
{
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.5, 0)));
    // This save goes out at once, and only because of it are the highlights below held back.
    // Without it they would be saved before the strip changes, and the test would show nothing.
    controller().action("content-zoomed", Json::array({"zoom", 0.6, false}));
    const Json marks = Json::array({{{"page", 2}, {"shapes", Json::array({{{"x", 1}, {"y", 2}, {"w", 30}, {"h", 9}, {"c", 0xF3C558}, {"a", 1}}})}}});
    // The highlights travel as JSON text, but the saved record holds them as parsed data, which is
    // why the comparison below is with marks itself.
    controller().action("highlights-updated", Json::array({marks.dump()}));
    // The clock stands still during these two actions, so the move to the tests falls within the
    // second of the held save.
    controller().action("main-menu-select", Json::array({2}));
    controller().action("tests-content-item-select", Json::array({Json::object()}));
    EXPECT_EQ(app()->getState(), "tests");
    loop.advance(1000);
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves.back()[1]["book"]["highlights"], marks);
    EXPECT_EQ(saves.back()[1]["tests"]["highlights"], Json::array());
    // The strip in use is recorded as it is when the save is performed, unlike the highlights,
    // which keep the strip they were made on.
    EXPECT_TRUE(saves.back()[1]["alternateReading"].get<bool>());
}

// Hidden after its delay, then disposed of by itself; a show in between keeps it.
TEST_F(ReaderCore, HideShowAndDisposeAfterTheirDelays)
{
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.5, 0)));
    EXPECT_TRUE(book->visible());
    // The delay is in seconds: 0.5 hides the book at 500 ms, so it is still visible at 499.
    book->hide(0.5);
    loop.advance(499);
    EXPECT_TRUE(book->visible());
    loop.advance(1);
    EXPECT_FALSE(book->visible());
    EXPECT_EQ(app()->getState(), "hidden");
    book->show();
    loop.advance(1);
    EXPECT_EQ(app()->getState(), "reader") << "back to the state it had before hiding";
    // Far beyond the 100 ms of autoDispose set in open(), so show() must have called off the
    // disposal.
    loop.advance(1000);
    EXPECT_FALSE(book->isDisposed());

    book->hide(0.5);
    // Disposal follows 100 ms after the hiding, at 500 + 100 = 600 ms, so 599 is the last moment
    // before it.
    loop.advance(599);
    EXPECT_FALSE(book->isDisposed());
    loop.advance(1);
    EXPECT_TRUE(book->isDisposed());
    // Late calls on a disposed book must pass without effect; its controller can still be reached
    // and reports itself disposed.
    book->launch();
    controller().action("first-launch");
    EXPECT_TRUE(static_cast<EBookController&>(controller()).isDisposed());
}

// A page that is not a movie and a description that cannot be read: the reader still
// opens, with what loaded, never in its loading state for ever.
TEST_F(ReaderCore, BadFilesStillOpenTheReader)
{
    // Replaces the good file written by SetUp, so it must come before open() starts the loads.
    write("Lesson2_1.swf", "this is no movie");
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.5, 0)));
    // Lesson 2's pages stop at its missing first page; the rest of the book is there.
    EXPECT_EQ(views()->pageCount(), 10);
    // The first book is disposed of before open() replaces it, so that two books do not run on the
    // same loaders and storage.
    book->dispose();
    book.reset();

    fs::remove(base / "package/ebook/ebook.json");
    ASSERT_NO_FATAL_FAILURE(open(Json::array()));
    EXPECT_EQ(app()->getState(), "content") << "a first opening, with empty contents";
    EXPECT_FALSE(book->models()->getContentModel()->hasContent());
    EXPECT_EQ(views()->pageCount(), 0);
}

// The controller's table: taps play the sound unless silenced; unknown keys, update keys
// and everything after dispose do nothing; the bottom panel's actions carry the strip.
TEST_F(ReaderCore, ControllerActionsByKey)
{
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.5, 0)));
    int sounds = 0;
    // Counts the updates of the sounds model, which stand for the sounds played.
    book->models()->getSoundsModel()->addEventListener(ModelEvent::UPDATED, [&](Event&) { ++sounds; });
    std::vector<std::pair<std::string, std::optional<std::string>>> readerUpdates;
    // The action data is read inside the listener because it exists only while the update is sent;
    // further down, after the action, it is empty again.
    reader()->addEventListener(ModelEvent::UPDATED, [&](Event& e) {
        readerUpdates.emplace_back(ModelEvent::keyOf(e), reader()->getActionData());
    });

    // The second value silences the tap. Selection 0 is the # group and A is 1, so 14 is N and 13
    // is M.
    controller().action("index-menu-select", Json::array({14, true}));
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(book->models()->getIndicesModel()->getLetter(), "N");
    controller().action("index-menu-select", Json::array({13}));
    EXPECT_EQ(sounds, 1);
    controller().action("no-such-key");
    controller().action("search-updated");
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(readerUpdates.empty());

    // Only the strip on show takes the new zoom: the book goes to 0.25 while the tests keep 0.5.
    // Once the tests are shown, the same action changes theirs.
    controller().action("panel-action", Json::array({"zoom-slider", 0.25}));
    ASSERT_EQ(readerUpdates.size(), 1u);
    EXPECT_EQ(readerUpdates[0], std::make_pair(std::string("reader-updated"), std::optional<std::string>("zoom")));
    EXPECT_FALSE(reader()->getActionData());
    EXPECT_DOUBLE_EQ(reader()->getReaderData(false).zoom, 0.25);
    EXPECT_DOUBLE_EQ(reader()->getReaderData(true).zoom, 0.5);
    EXPECT_DOUBLE_EQ(app()->getZoom(false), 0.25) << "the state model keeps the zoom";
    controller().action("main-menu-select", Json::array({2}));
    controller().action("tests-content-item-select", Json::array({Json::object()}));
    controller().action("panel-action", Json::array({"zoom-slider", 0.75}));
    EXPECT_DOUBLE_EQ(reader()->getReaderData(true).zoom, 0.75) << "the tests strip is shown";

    book->models()->getSoundsModel()->mute(true);
    controller().action("main-menu-select", Json::array({0}));
    EXPECT_EQ(app()->getState(), "content");
    // One sound came from the index and two from the menu taps that led to the tests; the tap made
    // while muted adds none.
    const int heard = sounds;
    EXPECT_EQ(heard, 3);

    controller().action("nav-tap", Json::array({"print-request", true}));
    EXPECT_EQ(readerUpdates.back().first, "reader-updated") << "the mobile flag keeps the print request quiet";
    controller().action("dispose");
    // Entry 1 would lead to the indices, so the state shows whether a disposed controller still
    // acts.
    controller().action("main-menu-select", Json::array({1}));
    EXPECT_NE(app()->getState(), "indices");
}

// The search over the book strip's sample pages and the hit cursor through the model.
TEST_F(ReaderCore, SearchHitsAndTheirCursor)
{
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.5, 0)));
    // The values are the key, the text, the delimiter between search terms and a flag. The text
    // has punctuation in it, as the sample pages do.
    controller().action("search-start", Json::array({"search-start", "f(x)", ",", false}));
    EXPECT_EQ(app()->getOverlay(), "search-start");
    // The search goes on over turns of the loop, so its end has to be waited for.
    ASSERT_TRUE(until([&] { return reader()->isSearchCompleted(); }));
    EXPECT_EQ(app()->getOverlay(), "search-complete");
    const int hits = reader()->getSearchResultsNum();
    EXPECT_EQ(hits, 12) << "one on each page of the book strip";
    const std::string all = std::to_string(hits);
    // 0 means that no hit is chosen yet. From there rewind wraps round to the last hit, 12, and
    // forward from 12 wraps to 1.
    EXPECT_EQ(reader()->getSearchResults(), "(0/" + all + ")");
    controller().action("panel-action", Json::array({"rewind"}));
    EXPECT_EQ(reader()->getSearchResults(), "(" + all + "/" + all + ")");
    controller().action("panel-action", Json::array({"forward"}));
    EXPECT_EQ(reader()->getSearchResults(), "(1/" + all + ")");
    // The value is a page index from 0. With one hit on each page, index 5 leads to hit 6.
    controller().action("search-nearest", Json::array({5}));
    EXPECT_EQ(reader()->getSearchResults(), "(6/" + all + ")");
    controller().action("search-cancel", Json::array({"search-cancel", true}));
    EXPECT_EQ(reader()->getSearchResults(), "(6/" + all + ")") << "completed: the running-only cancel keeps the hits";
    controller().action("search-cancel", Json::array({"search-cancel"}));
    EXPECT_EQ(reader()->getSearchResults(), "");
    EXPECT_EQ(app()->getOverlay(), "none");
}

TEST(ContentsAndIndex, PagesOfTheListsAndTheFirstLetter)
{
    auto entries = [](int n) {
        Json lessons = Json::array();
        for (int i = 0; i < n; ++i)
            lessons.push_back({{"id", i}, {"pages", 1}, {"title", "Lesson " + std::to_string(i + 1)}});
        return std::make_shared<CourseVO>(Json{{"lessons", lessons}});
    };
    // A page of the contents takes 12 entries: 25 need a third page, 24 fill two exactly, and no
    // entries give 0 pages.
    for (auto [count, pages] : std::vector<std::pair<int, uint32_t>>{{25, 3}, {24, 2}, {12, 1}, {0, 0}}) {
        ContentModel m;
        m.setCourseData(entries(count));
        EXPECT_EQ(m.getPages(), pages) << count;
        // Passing true asks for the chapter tests, which this data lacks; an empty list is at its
        // first and its last page at once.
        EXPECT_FALSE(m.hasContent(true));
        EXPECT_TRUE(m.isFirstPage(true) && m.isLastPage(true));
    }
    ContentModel m;
    m.setCourseData(entries(25));
    int changes = 0;
    m.addEventListener(ModelEvent::UPDATED, [&](Event&) { ++changes; });
    // Neither call moves the page, so no update is sent.
    m.prevPage();
    m.setPage(0);
    EXPECT_EQ(changes, 0);
    m.nextPage();
    m.nextPage();
    // The pages are 0 to 2, so the third step has nowhere to go and sends no update: two changes
    // in all.
    m.nextPage();
    EXPECT_EQ(m.getPage(), 2u);
    EXPECT_EQ(changes, 2);

    auto index = [](std::vector<std::string> titles) {
        Json list = Json::array();
        for (size_t i = 0; i < titles.size(); ++i)
            list.push_back({{"id", i}, {"title", titles[i]}, {"page", 1}});
        return std::make_shared<CourseVO>(Json{{"indexes", list}});
    };
    IndicesModel sample(true);
    sample.setCourseData(std::make_shared<CourseVO>(Json(test::sampleDescription())));
    EXPECT_EQ(sample.getLetter(), "#") << "2π radians";
    IndicesModel onlyM(false);
    onlyM.setCourseData(index({"Matrix", "Mean"}));
    // The selection starts at the first group that has entries, here M, the 13th letter.
    EXPECT_EQ(onlyM.getSelection(), 13);
    IndicesModel none(false);
    none.setCourseData(index({"(see above)"}));
    // A title that starts with neither a letter nor a digit opens no group, so there is nothing to
    // select.
    EXPECT_EQ(none.getSelection(), -1);
    std::vector<std::string> many(15, "Angle");
    for (int i = 0; i < 30; ++i)
        many.push_back(">part " + std::to_string(i));
    IndicesModel paged(false);
    paged.setCourseData(index(many));
    EXPECT_EQ(paged.getPages(), 3u);
    // Two steps forward reach the last of the three pages.
    paged.nextPage();
    paged.nextPage();
    EXPECT_EQ(paged.getContent().size(), 3u);
    EXPECT_FALSE(paged.hasNextPage());
    IndicesModel waterfall(true);
    int keys = 0;
    waterfall.addEventListener(ModelEvent::UPDATED, [&](Event&) { ++keys; });
    waterfall.nextPage();
    EXPECT_EQ(keys, 0) << "no paging functions given";
}

TEST(EBookSettings, DefaultsAndCopies)
{
    // Values of the wrong type fall back to their defaults instead of failing. The height comes
    // out as 550 too, although 300 is a number.
    EBookConfig c(Json{{"stageSize", {{"width", "wide"}, {"height", 300}}}, {"autoDispose", "soon"}});
    EXPECT_EQ(c.stageSize().width, 960);
    EXPECT_EQ(c.stageSize().height, 550);
    EXPECT_EQ(c.autoDispose(), 60);
    EXPECT_EQ(c.startIndex(), -1);
    EXPECT_TRUE(c.fitScreen() && c.autoLaunch() && c.searchSoftKeyboard());
    EXPECT_EQ(c.searchDelimiter(), ",");
    EXPECT_EQ(c.padding(), Padding(10, 10, 10, 10));
    EXPECT_FALSE(c.backHandler());
    c.saveUserDataHandler()(Json::array()); // does nothing, and is there
    auto colors = c.highlightsColors();
    ASSERT_EQ(colors.size(), 4u);
    // The getter hands out a copy, so clearing it must not reach the settings.
    colors.clear();
    EXPECT_EQ(c.highlightsColors().size(), 4u);
    EBookConfig copy = c.clone();
    // Turning the clone to parent mode leaves the first settings alone.
    copy.toParents();
    EXPECT_FALSE(c.parentMode());
    EXPECT_TRUE(copy.parentMode());
}

} // namespace

#include "ebook/utils/MovieSmoother.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"

namespace {

// A movie of one box held in a clip of the given frames; the library is kept
// for as long as the clip.
struct Deco {
    // Declared before the clip, so it is destroyed after it.
    std::shared_ptr<MovieLibrary> library;
    std::shared_ptr<Clip> clip;
};
// Hands its result back through out because the fatal assertions of gtest work only in functions
// that return void. Callers wrap it in ASSERT_NO_FATAL_FAILURE, or a failure here would not stop
// them.
void makeDeco(int frames, Deco& out)
{
    MovieWriter w;
    w.setStage(200, 200, 24);
    w.shape("box").fill(0x3366CC).rect(0, 0, 40, 30);
    auto& main = w.clip("Deco", frames);
    main.place("box", "box1").at(10, 10);
    w.setRoot("Deco");
    auto parsed = MovieParser::parse(w.toBytes(false), "deco.swf");
    ASSERT_TRUE(parsed) << parsed.error;
    std::string error;
    out.library = MovieLibrary::build(parsed.document, {}, "deco.swf", &error);
    ASSERT_TRUE(out.library) << error;
    out.clip = std::dynamic_pointer_cast<Clip>(out.library->createRoot());
    ASSERT_TRUE(out.clip);
}

// One snapshot per frame, made once and shown again; only the current frame's is in
// the clip's container, with the smoother's visibility; the clip stays hidden.
TEST(MovieSmoothing, OneCachedSnapshotPerFrame)
{
    Deco deco;
    ASSERT_NO_FATAL_FAILURE(makeDeco(3, deco));
    auto clip = deco.clip;
    auto holder = std::make_shared<Container>();
    // The smoother puts its snapshots beside the clip, so the clip needs a parent before init.
    holder->addChild(clip);
    clip->setScaleX(2);
    clip->setScaleY(2);

    MovieSmoother smoother;
    smoother.init(clip);
    EXPECT_FALSE(clip->visible());
    // The second pass visits the same frames again; a snapshot made afresh each time would give 6
    // instead of 3.
    for (int pass = 0; pass < 2; ++pass)
        for (int frame = 1; frame <= 3; ++frame) {
            clip->gotoAndStop(frame);
            smoother.refresh();
            EXPECT_EQ(holder->numChildren(), 2) << "the clip and one snapshot";
        }
    EXPECT_EQ(smoother.snapshots(), 3u);
    auto snapshot = holder->childAt(1);
    // The box is 40 wide and the clip's scale is 2, hence 80.
    EXPECT_NEAR(snapshot->bounds(holder.get()).width, 80, 1) << "drawn at the clip's scale";
    smoother.setVisible(false);
    smoother.refresh();
    EXPECT_FALSE(holder->childAt(1)->visible());
    // Only the snapshot leaves the holder; the clip stays in it and is not shown again.
    smoother.dispose();
    EXPECT_EQ(holder->numChildren(), 1);
    EXPECT_FALSE(clip->visible());
}

// On the stage, a frame that stays leaves the tree as it is (each change sends
// the stage round all its items and redraws the snapshot), while an item put
// above the snapshot still has it raised back on top.
TEST(MovieSmoothing, AFrameThatStaysLeavesTheTreeAlone)
{
    Deco deco;
    ASSERT_NO_FATAL_FAILURE(makeDeco(2, deco));
    auto clip = deco.clip;
    Stage stage(200, 200);
    auto holder = std::make_shared<Container>();
    stage.addChild(holder);
    holder->addChild(clip);

    MovieSmoother smoother;
    smoother.init(clip);
    clip->gotoAndStop(1);
    smoother.refresh();
    auto snapshot = holder->childAt(1);
    // Taken after the first refresh, since that one still had to add the snapshot.
    const uint64_t tree = stage.treeVersion();
    smoother.refresh();
    EXPECT_EQ(stage.treeVersion(), tree);
    EXPECT_EQ(holder->childAt(1), snapshot);

    // The order is clip, snapshot, newcomer. Refresh moves the snapshot to index 2, and the count
    // of 3 shows that it was moved and not added twice.
    auto above = std::make_shared<Container>();
    holder->addChild(above);
    smoother.refresh();
    ASSERT_EQ(holder->numChildren(), 3);
    EXPECT_EQ(holder->childAt(2), snapshot) << "raised above the newcomer";

    // The old frame's snapshot has to leave as the new one comes, so the count stays at 3.
    clip->gotoAndStop(2);
    smoother.refresh();
    ASSERT_EQ(holder->numChildren(), 3);
    EXPECT_NE(holder->childAt(2), snapshot) << "the new frame's snapshot in its place";
    smoother.dispose();
}

} // namespace

namespace {

TEST(TabsData, SlotsAndStates)
{
    struct Row {
        const char* items;
        const char* tabs;
    };
    // A tab's index is its position unless the item names one. The disabled flag wins over a given
    // state, and the state off is left out of the result.
    const std::vector<Row> rows = {
        {R"([{"label":"a"},{"label":"b"},{"label":"c"}])",
         R"([{"label":"a","index":0},{"label":"b","index":1},{"label":"c","index":2}])"},
        {R"([{"label":"a","disabled":true,"state":"on"},{"label":"b","state":"off"}])",
         R"([{"label":"a","index":0,"state":"disabled"},{"label":"b","index":1}])"},
        // b wants slot 0, held by a: a moves to b's position.
        {R"([{"label":"a"},{"label":"b","index":0}])", R"([{"label":"a","index":1},{"label":"b","index":0}])"},
        {R"([])", R"([])"},
    };
    for (const auto& row : rows) {
        Json tabs = Json::array();
        for (const auto& tab : DataFactory::getTabsData(Json::parse(row.items)))
            tabs.push_back(tab.data());
        EXPECT_EQ(tabs, Json::parse(row.tabs)) << row.items;
    }
}

} // namespace
