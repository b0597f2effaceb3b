/*
 * Opens the whole reader on a test stage, drives it with taps, keys and controller actions, and
 * checks what its screens show and what it saves. The fixture writes a small package and generated
 * page movies into a temporary folder, fills the global factories and then builds an EBook over
 * that storage. Tests call open first, since the accessors for views and models depend on a
 * launched book. Time moves through pass and until, so delayed saves, fades and scrolling must be
 * waited for explicitly. Some tests also write screenshots.
 */
#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <fstream>
#include <random>

#include "../EbookFixture.h"
#include "../MarkSpot.h"
#include "SeamFills.h"
#include "ViewsKit.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/Scroller.h"
#include "components/ui/UIEvent.h"
#include "ebook/utils/LoaderFactory.h"
#include "ebook/model/ContentModel.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/main/EBook.h"
#include "ebook/main/EBookConfig.h"
#include "ebook/controller/EBookController.h"
#include "ebook/model/EBookModel.h"
#include "ebook/utils/EBookUtils.h"
#include "ebook/vo/FileLoaderEntity.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/model/ReaderModel.h"
#include "ebook/constants/UIKeys.h"
#include "ebook/ui/Book.h"
#include "ebook/ui/BookHeader.h"
#include "ebook/ui/BottomPanel.h"
#include "ebook/ui/Highlights.h"
#include "ebook/ui/InfoBubble.h"
#include "ebook/ui/InputFrame.h"
#include "ebook/ui/SearchFrame.h"
#include "ebook/ui/TableOfContent.h"
#include "ebook/ui/MainTabsMenu.h"
#include "ebook/ui/NumTabsMenu.h"
#include "ebook/ui/TabItemAbstract.h"
#include "ebook/ui/Indices.h"
#include "utils/QVUtils.h"
#include "ebook/view/NavigationSimplified.h"
#include "ebook/view/ReaderHome.h"
#include "ebook/view/ReaderViews.h"
#include "ebook/view/SearchScreen.h"
#include "ebook/view/TutorialsScreen.h"
#include "ebook/ui/StaticTutorial.h"
#include "platform/display/StateButton.h"
#include "platform/movie/MovieWriter.h"
#include "platform/movie/StaticText.h"
#include "platform/movie/StaticTextSnapshot.h"
#include "platform/storage/Storage.h"
#include "popups/PopupBuilders.h"
#include "popups/PopupManager.h"

using namespace qv;
using namespace qv::ebook;
namespace fs = std::filesystem;

namespace {

// Builds one page movie in memory: white paper of 768 by 994 at depth 1 and the line of text above
// it at depth 2, placed at 60, 80. The text is marked static, as page text that is searched and
// highlighted rather than edited.
std::string pageBytes(const std::string& line)
{
    platform::MovieWriter w;
    w.setStage(768, 994, 24);
    w.shape("paper").fill(0xFFFFFF).rect(0, 0, 768, 994).endFill();
    auto& t = w.text("body", line, 600, 60);
    t.isStatic = true;
    t.format.size = 24;
    auto& root = w.clip("Page");
    root.place("paper", "", 1);
    root.place("body", "", 2).at(60, 80);
    w.setRoot("Page");
    return w.toBytes(false);
}

// Owns what an open book depends on: the folder, the storage, the popup manager and the handlers'
// results in saves and backs. The handlers capture this fixture, so the book has to be gone before
// these members are.
struct ReaderViewsTest : viewskit::StageFixture {
    fs::path base;
    std::unique_ptr<platform::Storage> storage;
    std::shared_ptr<PopupManager> popups;
    std::shared_ptr<EBook> book;
    std::vector<Json> saves;
    int backs = 0;

    ReaderViewsTest()
    {
        std::random_device rd;
        // The random suffix keeps test processes running at the same time from writing into, or
        // removing, each other's folder.
        base = fs::temp_directory_path() / ("qv-reader-views-" + std::to_string(rd()));
        fs::create_directories(base / "storage/ebook");
        fs::create_directories(base / "package/ebook");
        // The same description goes to the package for the reader and to CourseVO for naming the
        // pages, so the generated files match what the reader will ask for.
        std::ofstream(base / "package/ebook/ebook.json") << test::sampleDescription();
        CourseVO course{Json(test::sampleDescription())};
        auto raw = Json::parse(test::sampleDescription());
        // Writes one movie per page of every entry. The parsed list and the raw JSON are paired by
        // position, so both must keep the same order. An entry with 3 pages gets files for p = 1,
        // 2 and 3, while the id counts from 0 and is raised by one for the name.
        auto add = [&](const std::vector<CourseVO::Lesson>& list, const Json& entries) {
            for (size_t i = 0; i < list.size(); ++i)
                for (int p = 1; p <= entries[i]["pages"].get<int>(); ++p) {
                    const auto stem = EBookUtils::getPageFileName(list[i]->type, list[i]->id + 1, p);
                    std::ofstream(base / "storage/ebook" / (stem + ".swf"), std::ios::binary)
                        << pageBytes(stem + ": for f(x) = 2x + 1, f(3) = 7.");
                }
        };
        add(course.getLessons(), raw["lessons"]);
        add(course.getTests(), raw["tests"]);
        storage = std::make_unique<platform::Storage>(
            platform::StorageFolders{base / "package", base / "storage", base / "cache"});
        PopupManager::destroyInstance();
        popups = PopupManager::getInstance();
        installPopupBuilders(*popups);
        EXPECT_EQ(qv::testing::loadPackageClips("hintpopups.json"), "");
        // Both registries are global and have to be filled before a book is built, as the book
        // gets its views and loaders through them.
        readerViews().fill(std::make_shared<ReaderViewsFactory>(ButtonsFactory::getInstance()));
        loaderRegistry().lend(&LoaderFactory::getInstance());
    }
    ~ReaderViewsTest() override
    {
        // Teardown runs from the user to the used: the book is disposed while its factories,
        // popups and storage still exist, as it holds a raw pointer to the storage. The folder is
        // removed last, once nothing should have files open in it. The null check covers a test
        // that failed before a book was made.
        if (book)
            book->dispose();
        book.reset();
        readerViews().fill(nullptr);
        LoaderFactory::destroyInstance();
        popups.reset();
        PopupManager::destroyInstance();
        storage.reset();
        fs::remove_all(base);
    }
    // Makes user data in which every record has been launched before, so the reader opens on its
    // pages rather than on the contents. The flag says whether the three tutorials were already
    // seen; with true, no tutorial overlay covers the screen and takes the test's taps.
    static Json visited(bool tutorials)
    {
        Json data = DataFactory::getUserDataTemplate();
        for (auto& r : data) {
            r["launched"] = true;
            r["tutorials"] = {{"toc", tutorials}, {"indices", tutorials}, {"highlights", tutorials}};
        }
        return data;
    }
    // Builds, shows and launches a book. The assertion inside only returns from this function, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well. The startIndex of 14 is the
    // letter tab that the index screen is later expected to select.
    void open(Json data, bool parent = false)
    {
        Json settings = {{"background", false}, {"autoDispose", 0}, {"userData", data}, {"startIndex", 14},
                         {"highlights", {{"multiline", true}, {"underlayer", false}}},
                         {"tutorials", {{"offset", {{"x", 20}, {"y", 25}}}}},
                         {"paths", {{"config", "./package/ebook/ebook.json"}, {"movies", "ebook/"}}}};
        EBookConfig::Handlers handlers;
        // Each save is kept in order, so saves.back() is the latest state written.
        handlers.saveUserData = [this](const Json& d) { saves.push_back(d); };
        handlers.back = [this] { ++backs; };
        handlers.popups = [this] { return popups; };
        EBookConfig config(settings, handlers);
        // The mode is set on the configuration before the book is built from it, so a parent's
        // book never starts as a student's.
        if (parent)
            config.toParents();
        book = std::make_shared<EBook>(std::move(config), storage.get());
        stage->addChild(book);
        book->show();
        book->validate();
        ASSERT_TRUE(until([&] { return app() && app()->isLaunched(); }));
        // Launching is a state, not the end of the animations; the extra half second lets them
        // settle before a test taps or measures.
        pass(500);
    }
    // Alternates between running the loop and advancing its clock, because loading needs both
    // finished work and elapsed time. After 400 rounds it gives up and returns the condition's
    // last value, so a load that never ends fails the test instead of hanging it.
    bool until(const std::function<bool()>& done)
    {
        for (int i = 0; i < 400 && !done(); ++i) {
            loop.runUntil(done, 25);
            if (!done())
                loop.advance(5);
        }
        return done();
    }
    // Returns null until the book has models, which lets the waiting condition in open call it
    // from the very first round.
    EBookModel* app() { return book && book->models() ? book->models()->getAppModel() : nullptr; }
    ReaderViews* views() { return dynamic_cast<ReaderViews*>(book->views()); }
    // Valid only after open has launched the book; the pointers are followed without a check.
    ReaderHome& home() { return *views()->home(); }
    NavigationSimplified& nav() { return *home().navigation(); }
    // Takes the middle of the item's own bounds and converts it to stage coordinates for input.
    // Bounds with x = 10 and width 40 give a local x of 30. Starting from b.x matters, as an
    // item's drawing need not begin at its origin.
    static platform::Point centre(const platform::DisplayItem& item)
    {
        auto b = item.bounds(nullptr);
        return item.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    }
};

// The parent's book and the student's each set the buttons' mode, so a book
// opened after the other one takes its own colours.
TEST_F(ReaderViewsTest, eachBookSetsTheButtonsMode)
{
    ASSERT_NO_FATAL_FAILURE(open(DataFactory::getUserDataTemplate(), true));
    EXPECT_TRUE(ButtonsFactory::getInstance().parentMode());
    // The first book is disposed and taken off the stage before open replaces the pointer;
    // otherwise the stage would still hold it beside the second one.
    book->dispose();
    stage->removeChild(book.get());
    ASSERT_NO_FATAL_FAILURE(open(DataFactory::getUserDataTemplate()));
    EXPECT_FALSE(ButtonsFactory::getInstance().parentMode());
}

TEST_F(ReaderViewsTest, opensOnTheContentsAndAnEntryOpensItsPage)
{
    ASSERT_NO_FATAL_FAILURE(open(DataFactory::getUserDataTemplate()));
    EXPECT_EQ(app()->getState(), "content");
    EXPECT_EQ(popups->downloadAnimation(), nullptr) << "the loading animation went at launch";
    auto contents = home().contents(false);
    ASSERT_TRUE(contents && contents->visible());
    auto& tiles = contents->tiles();
    EXPECT_EQ(tiles[0]->text("sublabel"), "LESSON");
    EXPECT_EQ(tiles[0]->text("index"), "1");
    EXPECT_EQ(tiles[2]->text("sublabel"), "QUIZ");
    EXPECT_EQ(tiles[5]->text("sublabel"), "SECTION");
    EXPECT_EQ(tiles[6]->text("index"), "A");
    EXPECT_EQ(tiles[3]->text("page"), "6");
    EXPECT_TRUE(nav().getState().starts_with("contents-"));
    // The first-launch tutorial covers the contents; GOT IT closes it for good.
    auto& tutorials = *views()->tutorials();
    ASSERT_EQ(tutorials.openKey(), UIKeys::CONTENT_TUTORIAL);
    EXPECT_EQ(tutorials.shownTexts(), TutorialsConfig::getLabels(std::string(UIKeys::CONTENT_TUTORIAL)));
    pass(1000);
    input.tap(centre(*tutorials.button()));
    EXPECT_EQ(app()->getOverlay(), "none");
    pass(100);
    EXPECT_FALSE(tutorials.contents()->visible());
    // Record 1 of the user data is the one a student's book writes to. Closing the tutorial must
    // set its flag there, or it would come back at the next launch.
    EXPECT_TRUE(book->userDataObject()[1]["tutorials"]["toc"].get<bool>());

    // The tile was shown above with page 6, so the bubble must read 6 once the reader has opened
    // on it.
    input.tap(centre(*tiles[3]));
    EXPECT_EQ(app()->getState(), "reader");
    pass(500);
    const auto& strip = home().bookStrip();
    EXPECT_TRUE(strip.pane->visible());
    EXPECT_EQ(strip.header->title(), "Lesson 3: Polynomials");
    EXPECT_EQ(strip.bubble->label(), "6");
    EXPECT_EQ(nav().getState(), "reader");
}

// A tap the chrome cannot name does nothing; it never counts as Back.
TEST_F(ReaderViewsTest, anUnmatchedTapInTheChromeDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(open(visited(true)));
    // Three misses: no item at all, the bottom panel itself and the chrome itself. The back
    // button's own clip then shows that a real match still gives its key.
    EXPECT_FALSE(nav().keyOf(nullptr));
    EXPECT_FALSE(nav().keyOf(nav().panel().get()));
    EXPECT_FALSE(nav().keyOf(&nav()));
    EXPECT_EQ(nav().keyOf(nav().button("back")->clip.get()), "back");
    platform::Event click(platform::InputEvents::CLICK, true);
    // The clicks are dispatched directly on the containers, so their handlers run whatever lies
    // under the pointer.
    nav().panel()->dispatchEvent(click);
    nav().dispatchEvent(click);
    EXPECT_EQ(backs, 0);
    auto at = centre(*nav().button("back")->clip);
    ASSERT_TRUE(nav().button("back")->clip->visible());
    // A real tap on Back proves that the counter works, so the 0 above is not just a handler that
    // was never connected.
    input.tap(at);
    EXPECT_EQ(backs, 1);
}

// The page bubble is told its label on every move of the strip: the same
// label again leaves it unchanged on screen, a new one changes it.
TEST_F(ReaderViewsTest, thePageBubbleChangesOnScreenOnlyForANewLabel)
{
    ASSERT_NO_FATAL_FAILURE(open(visited(true)));
    const auto& strip = home().bookStrip();
    auto* stage = strip.bubble->stage();
    ASSERT_NE(stage, nullptr);
    strip.bubble->setLabel("6");
    const double width = strip.bubble->backWidth();
    // Marking the stage as rendered clears the changes made so far, so that what is listed
    // afterwards comes from the next setLabel alone.
    stage->markRendered();
    strip.bubble->setLabel("6");
    EXPECT_TRUE(stage->changedItems().empty());
    EXPECT_FALSE(stage->wholeChanged());
    strip.bubble->setLabel("Acknowledgements");
    EXPECT_FALSE(stage->changedItems().empty());
    EXPECT_GT(strip.bubble->backWidth(), width);
    strip.bubble->setLabel("6");
    EXPECT_EQ(strip.bubble->backWidth(), width) << "the centre stretched back to the short label";
}

// After a finished search the reader goes to the hit nearest the page being
// read by the page's index, also on the book's first two pages.
TEST_F(ReaderViewsTest, theNearestHitIsAskedByThePagesIndex)
{
    ASSERT_NO_FATAL_FAILURE(open(visited(true)));
    const auto& strip = home().bookStrip();
    struct Case {
        int page;
        Json label;
        int index;
    };
    // Page numbers count from 1 and indexes from 0, so page 5 must give 4. Pages 1 and 2 are
    // included because a lookup that is off by one shows up at the start of the book.
    for (const auto& c : {Case{1, 1, 0}, Case{2, 2, 1}, Case{5, 5, 4}}) {
        strip.pane->scrollToY(*strip.book->goPage(c.page));
        pass(600);
        // The strip works out its current page from the scroll position, so it is brought up to
        // date after the scroll and before it is asked.
        strip.book->updateContent();
        EXPECT_EQ(strip.book->getPage(), c.label);
        EXPECT_EQ(ReaderHome::nearestPageIndex(*strip.book), c.index);
    }
}

// The search overlay fades in after the delay it is shown with and only then
// shows its frame; it fades out after the delay of its hide and only then
// stops taking touches and goes. A hide while it fades in cuts the show short.
TEST_F(ReaderViewsTest, theSearchOverlayFadesInAndOutAfterItsDelay)
{
    ASSERT_NO_FATAL_FAILURE(open(visited(false)));
    auto& search = *views()->search();
    // Whether the fade ran through values between its ends, sampled finely.
    auto fadesBetween = [&](int64_t ms) {
        bool between = false;
        for (int64_t t = 0; t < ms; t += 5) {
            pass(5);
            between = between || (search.alpha() > 0 && search.alpha() < 1);
        }
        return between;
    };
    // The delay is in seconds while pass takes milliseconds: at 250 ms the 300 ms delay is still
    // running, and at 500 ms both the delay and the fade must be over.
    search.show(0.3);
    EXPECT_TRUE(search.isShowed());
    EXPECT_TRUE(search.visible());
    pass(250);
    EXPECT_DOUBLE_EQ(search.alpha(), 0) << "not before its delay";
    EXPECT_TRUE(fadesBetween(250));
    EXPECT_DOUBLE_EQ(search.alpha(), 1);

    search.hide(0.3);
    EXPECT_FALSE(search.isShowed());
    pass(250);
    EXPECT_DOUBLE_EQ(search.alpha(), 1) << "not before its delay";
    // During the delay of a hide the overlay is still fully there and takes touches, although
    // isShowed already says false.
    EXPECT_TRUE(search.visible() && search.mouseChildren());
    EXPECT_TRUE(fadesBetween(250));
    EXPECT_DOUBLE_EQ(search.alpha(), 0);
    EXPECT_FALSE(search.visible());
    EXPECT_FALSE(search.mouseChildren());
    EXPECT_FALSE(search.frame()->mouseChildren());

    search.show(0.3);
    pass(250);
    EXPECT_FALSE(search.frame()->mouseChildren()) << "the frame comes after the fade";
    pass(250);
    EXPECT_TRUE(search.frame()->mouseChildren());
    search.hide();
    pass(300);

    // No time passes between the two calls, so the hide arrives before the show has made any
    // progress. Its end must still leave both the overlay and the frame off.
    search.show();
    search.hide();
    pass(300);
    EXPECT_FALSE(search.visible());
    EXPECT_FALSE(search.frame()->mouseChildren()) << "the cut show left its frame hidden";
}

TEST_F(ReaderViewsTest, aSearchFromTheOnScreenKeysMovesBetweenItsHits)
{
    ASSERT_NO_FATAL_FAILURE(open(visited(true)));
    EXPECT_EQ(app()->getState(), "reader");
    auto panel = nav().panel();
    input.tap(centre(*panel->search()->back()));
    EXPECT_EQ(app()->getOverlay(), "search");
    auto& search = *views()->search();
    EXPECT_TRUE(search.isShowed());
    for (const char* key : {"f", "(", "x", ")"})
        book->softKeyInput(key);
    EXPECT_EQ(search.getRequest(), "f(x)");
    book->softKeyEnter();
    // A search may end with its results overlay or with no overlay at all, so both count as
    // finished; the number of results is checked afterwards.
    ASSERT_TRUE(until([&] { return app()->getOverlay() == "search-complete" || app()->getOverlay() == "none"; }));
    pass(200);
    EXPECT_FALSE(search.isShowed());
    auto* reader = book->models()->getReaderModel();
    // More than one hit is needed, as the step forward below must have another hit to move to.
    ASSERT_GT(reader->getSearchResultsNum(), 1);
    EXPECT_EQ(panel->search()->label(), reader->getSearchRequest());
    EXPECT_EQ(panel->search()->num(), reader->getSearchResults());
    EXPECT_TRUE(panel->pagingEnabled());
    const auto first = reader->getSearchResult()->pageIndex();
    input.tap(centre(*panel->forward()));
    const auto second = reader->getSearchResult()->pageIndex();
    EXPECT_NE(first, second);
    // The move to the next hit is animated; the strip is given time to arrive and is updated
    // before its nearest page is compared.
    pass(600);
    const auto& strip = home().bookStrip();
    strip.book->updateContent();
    EXPECT_EQ(ReaderHome::nearestPageIndex(*strip.book), second) << "the hit's page is shown";
    EXPECT_TRUE(strip.highlights->searchBox()->visible());
}

// A bar drawn on the book strip is saved under the book strip, whatever the
// reader shows when the delayed write runs.
TEST_F(ReaderViewsTest, aHighlightIsSavedUnderTheStripItWasDrawnOn)
{
    ASSERT_NO_FATAL_FAILURE(open(visited(true)));
    const auto& strip = home().bookStrip();
    // The first visible page's text, on the stage.
    const auto spot = test::markSpot(*strip.book);
    ASSERT_TRUE(spot);
    const auto from = spot->at;
    // The pointer rests for 1100 ms before it moves, which makes this a hold and drag, not a quick
    // scroll. The drag then covers 120 units to the right in two moves and ends where the second
    // one stopped.
    input.pointerDown(from);
    pass(1100);
    input.pointerMove({from.x + 60, from.y});
    input.pointerMove({from.x + 120, from.y});
    input.pointerUp({from.x + 120, from.y});
    // Straight to the tests before the held-back save goes.
    book->controller()->action("main-menu-select", Json::array({2}));
    // The held-back save comes due here, while the tests strip is showing. A save that looked up
    // the current strip at that moment would file the bar under the tests.
    pass(1500);
    ASSERT_FALSE(saves.empty());
    auto saved = saves.back()[1];
    ASSERT_EQ(saved["book"]["highlights"].size(), 1u) << saved.dump();
    EXPECT_EQ(saved["book"]["highlights"][0]["page"], spot->page);
    EXPECT_EQ(saved["tests"]["highlights"], Json::array());
    // Goes back by way of the contents to the book strip, where the bar should be drawn again for
    // the screenshot.
    book->controller()->action("main-menu-select", Json::array({0}));
    book->controller()->action("content-item-select", Json::array({Json::object()}));
    pass(800);
    shot("reader-highlight.png");
}

// The chrome shows the controls that fit each screen, and the tutorials their notes.
TEST_F(ReaderViewsTest, theChromeFollowsTheScreenAndTheTutorialsKeepTheirTexts)
{
    ASSERT_NO_FATAL_FAILURE(open(visited(true)));
    // Lists the buttons a user could see. A button taken off the chrome can still have its visible
    // flag set, so a parent is required too. Keys come out in the order of the list, and the
    // comparisons rely on that order.
    auto shown = [&] {
        std::vector<std::string> keys;
        for (const char* key : {"previous", "next", "print-request", "back", "menu"})
            if (auto* b = nav().button(key); b && b->clip->visible() && b->clip->parent())
                keys.push_back(key);
        return keys;
    };
    EXPECT_EQ(nav().getState(), "reader");
    EXPECT_EQ(shown(), (std::vector<std::string>{"back", "menu"})) << "a student has no Print";
    EXPECT_TRUE(nav().panel()->visible());
    book->controller()->action("main-menu-select", Json::array({0}));
    EXPECT_EQ(nav().getState(), "contents-no-pages") << "the sample's contents fit one page";
    EXPECT_EQ(shown(), (std::vector<std::string>{"back"}));
    EXPECT_FALSE(nav().panel()->parent()) << "the bottom panel belongs to the strips";
    book->controller()->action("main-menu-select", Json::array({1}));
    EXPECT_TRUE(nav().getState().starts_with("indices-"));
    EXPECT_TRUE(nav().letterTabs()->visible());
    EXPECT_EQ(nav().letterTabs()->getSelection(), 14) << "the host's start letter";

    const auto highlight = TutorialsConfig::getLabels(std::string(UIKeys::HIGHLIGHT_TUTORIAL));
    ASSERT_EQ(highlight.size(), 3u);
    // Putting the three notes in a set removes duplicates, so a size of 3 proves that no two pages
    // share a text.
    EXPECT_EQ(std::set<std::string>(highlight.begin(), highlight.end()).size(), 3u) << "each page its own note";
    EXPECT_EQ(TutorialsConfig::getLabels(std::string(UIKeys::INDEXES_TUTORIAL)).size(), 3u);
    EXPECT_TRUE(TutorialsConfig::getLabels("other").empty());
}

// A switch of mode on the open reader: a parent has Print and no help buttons,
// a student the reverse; a switch to the mode it is in changes nothing.
TEST_F(ReaderViewsTest, aSwitchOfModePutsPrintAndTheHelpButtonsWhereTheModeHasThem)
{
    ASSERT_NO_FATAL_FAILURE(open(visited(true)));
    ASSERT_EQ(nav().getState(), "reader");
    // Two measures are used: onChrome asks whether the button is attached directly to the chrome,
    // and shows also asks whether it is visible. The top help button is checked only with the
    // first, so its visibility is left open.
    auto onChrome = [&](const NavigationSimplified::Button* b) { return b && b->clip->parent() == &nav(); };
    auto shows = [&](const NavigationSimplified::Button* b) { return onChrome(b) && b->clip->visible(); };
    struct Step {
        const char* what;
        std::function<void()> run;
        bool print, top, bottom;
    };
    const std::vector<Step> steps = {
        {"a student", [] {}, false, true, true},
        {"to the parent", [&] { book->toParents(); }, true, false, false},
        {"to the parent again", [&] { book->toParents(); }, true, false, false},
        {"back to the student", [&] { book->toStudents(); }, false, true, true},
    };
    // The steps share one open book and build on each other: the repeated switch to the parent
    // only means something after the first one, and the last step has to undo both.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(nav().settings().parentMode(), step.print);
        EXPECT_EQ(shows(nav().button("print-request")), step.print);
        EXPECT_EQ(onChrome(nav().buttonAt("queryTop")), step.top);
        EXPECT_EQ(shows(nav().buttonAt("queryBottom")), step.bottom);
    }
    // Print is a tap away once the parent's: it offers the two print choices.
    book->toParents();
    input.tap(centre(*nav().button("print-request")->clip));
    EXPECT_NE(popups->popupWindow(), nullptr) << "the print choices";
}

// The reader's screens as docs/ shows them, each passing the layout check.
TEST_F(ReaderViewsTest, docScreenshotsOfTheReader)
{
    // The index's decoration shows the same picture on every run.
    qv::testing::fillRandom([] { return 0.5; });
    // The destructor puts the random source back even when a fatal assertion leaves the test
    // early, so later tests do not run with the constant 0.5.
    struct Restore {
        ~Restore() { QVUtils::randomSource().fill(nullptr); }
    } restore;
    ASSERT_NO_FATAL_FAILURE(open(DataFactory::getUserDataTemplate()));
    pass(1000);
    shot("reader-tutorial.png");
    input.tap(centre(*views()->tutorials()->button()));
    pass(300);
    shot("reader-contents.png");
    input.tap(centre(*nav().mainTabs()->tab(1)->hit()));
    pass(600);
    // The index tutorial is closed only if it is showing, as its overlay would otherwise cover the
    // letter tabs tapped next.
    if (app()->getOverlay() != "none") {
        shot("reader-index-tutorial.png");
        input.tap(centre(*views()->tutorials()->button()));
        pass(300);
    }
    ASSERT_EQ(app()->getState(), "indices");
    // A letter of one column leaves room for the decoration; the long letter
    // fills its pages, on to the next with Next.
    input.tap(centre(*nav().letterTabs()->tab(6)->hit()));
    pass(300);
    ASSERT_FALSE(home().indices()->links().empty());
    shot("reader-index-short.png");
    input.tap(centre(*nav().letterTabs()->tab(19)->hit()));
    pass(300);
    ASSERT_TRUE(home().indices()->hasNextPage());
    shot("reader-index.png");
    input.tap(centre(*nav().button("next")->clip));
    pass(300);
    ASSERT_TRUE(home().indices()->hasPrevPage());
    shot("reader-index-next.png");
    // Returns to the short letter, whose first link is tapped to get from the index into the
    // reader.
    input.tap(centre(*nav().letterTabs()->tab(6)->hit()));
    pass(300);
    input.tap(centre(*home().indices()->links().front().second));
    pass(600);
    ASSERT_EQ(app()->getState(), "reader");
    if (app()->getOverlay() != "none") {
        pass(1000);
        shot("reader-highlight-tutorial.png");
        // The highlight tutorial has three notes, so it takes several taps to close. The loop ends
        // as soon as the overlay is gone, and the limit of 4 keeps a tutorial that will not close
        // from looping forever.
        for (int i = 0; i < 4 && app()->getOverlay() != "none"; ++i) {
            input.tap(centre(*views()->tutorials()->button()));
            pass(400);
        }
    }
    shot("reader-home.png");
    // The search is started through the controller instead of the keys; the screenshot waits for
    // its end and then for the strip to settle on a hit.
    book->controller()->action("search-start", Json::array({"search-start", "f(x)", ",", false}));
    ASSERT_TRUE(until([&] { return app()->getOverlay() == "search-complete" || app()->getOverlay() == "none"; }));
    pass(800);
    shot("reader-search.png");
}

} // namespace
