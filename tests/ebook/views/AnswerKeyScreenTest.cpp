/*
 * Runs the answer key screen on a test stage, from page files on disk to taps on its buttons. The
 * fixture builds a temporary package folder, a Storage over it, a fresh popup manager and shared
 * services. Each test writes its page movies first, then calls init and pumps the event loop until
 * bookView() is set, which marks the end of the load. From there the tests read the binder, its
 * header, pane and panel, or tap through the input helper and compare the events collected in
 * heard.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "ViewsKit.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/Scroller.h"
#include "components/ui/UIEvent.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "ebook/ui/AnswersHome.h"
#include "ebook/utils/MoviesLoader.h"
#include "ebook/vo/PrintTaskVO.h"
#include "ebook/ui/BookHeader.h"
#include "ebook/ui/BottomPanelShort.h"
#include "ebook/ui/CustomBook.h"
#include "ebook/ui/InfoBubble.h"
#include "platform/display/StateButton.h"
#include "platform/movie/MovieWriter.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextBox.h"
#include "popups/PopupBuilders.h"
#include "popups/PopupManager.h"
#include "platform/shell/ScreenNavigator.h"
#include "views/AnswerKeyBookView.h"
#include "views/QVView.h"
#include "views/base/ScreenServices.h"

using namespace qv;
using namespace qv::ebook;
namespace fs = std::filesystem;

namespace {

// Builds one page movie in memory: a white 768 by 994 sheet at depth 1 with a line of static text
// above it at depth 2, both placed in the clip that becomes the root. The returned bytes go to
// disk through write(), so the loader parses a real movie.
std::string answerPage(const std::string& line)
{
    platform::MovieWriter w;
    w.setStage(768, 994, 24);
    w.shape("paper").fill(0xFFFFFF).rect(0, 0, 768, 994).endFill();
    auto& t = w.text("line", line, 600, 60);
    t.isStatic = true;
    auto& root = w.clip("Page");
    root.place("paper", "", 1);
    root.place("line", "", 2).at(40, 40);
    w.setRoot("Page");
    return w.toBytes(false);
}

// The constructor swaps process-wide state (the popup manager and Config::COURSE_ID) and the
// destructor puts it back, so tests in one run do not affect each other. Tests may replace screen,
// because the destructor works on whatever it points at by then.
struct AnswerKeyScreen : viewskit::StageFixture {
    fs::path base;
    std::unique_ptr<platform::Storage> storage;
    std::shared_ptr<PopupManager> popups;
    std::shared_ptr<AnswerKeyBookView> screen = std::make_shared<AnswerKeyBookView>();
    // The popups reach the screen through a view manager's services.
    std::shared_ptr<ScreenServices> services = std::make_shared<ScreenServices>();
    std::shared_ptr<QVView> popupsView =
        std::make_shared<QVView>(nullptr, std::make_shared<platform::ScreenNavigator>(), services);
    std::vector<std::string> heard;
    // Member initialisers run before the constructor body, so this holds the course from before
    // the body sets "PC".
    std::string savedCourse = Config::COURSE_ID;

    AnswerKeyScreen()
    {
        EXPECT_EQ(qv::testing::loadPackageClips("hintpopups.json"), "");
        std::random_device rd;
        // The random suffix keeps runs on one machine out of each other's folders, since the
        // destructor removes the whole tree.
        base = fs::temp_directory_path() / ("qv-answer-key-" + std::to_string(rd()));
        fs::create_directories(base / "package/answers");
        storage = std::make_unique<platform::Storage>(
            platform::StorageFolders{base / "package", base / "storage", base / "cache"});
        // Dropping the singleton first means the builders are installed into a new manager, with
        // no popup left open by an earlier test.
        PopupManager::destroyInstance();
        popups = PopupManager::getInstance();
        installPopupBuilders(*popups);
        services->buttons = &ButtonsFactory::getInstance();
        screen->useServices(services);
        // The course picks the chapter table, and with it the header title the first test expects.
        Config::COURSE_ID = "PC";
        // Both events are caught on the stage, so heard shows what gets out of the screen to its
        // surroundings, in order of arrival.
        for (std::string_view name : {QVEvents::EVENT_VIEW_ANSWER_KEY_BOOK_BACK, QVEvents::EVENT_PRINT_CREATING_EBOOK_PDF})
            stage->addEventListener(std::string(name), [this](platform::Event& e) { heard.push_back(e.type()); });
        stage->addChild(screen);
    }
    ~AnswerKeyScreen() override
    {
        // The screen goes first because init gave it a raw pointer to storage. Storage in turn is
        // released before its folders are removed.
        screen->dispose();
        stage->removeChild(screen.get());
        popups.reset();
        PopupManager::destroyInstance();
        Config::COURSE_ID = savedCourse;
        storage.reset();
        fs::remove_all(base);
    }
    // Pages must be written before init, and their names must follow answers_N.swf counted from 0.
    // Binary mode keeps the movie bytes unchanged on platforms that translate line ends.
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(base / "package/answers" / name, std::ios::binary) << bytes;
    }
    // Starts the load and pumps the loop until the binder exists. The result is false when that
    // takes longer than the 5000 limit, so callers wrap it in ASSERT_TRUE before they dereference
    // bookView().
    bool open()
    {
        screen->init(960, 550, storage.get());
        return loop.runUntil([&] { return screen->bookView() != nullptr; }, 5000);
    }
};

TEST_F(AnswerKeyScreen, pagesLoadOneByOneIntoTheCentredBinder)
{
    for (int i = 0; i < 4; ++i)
        write("answers_" + std::to_string(i) + ".swf", answerPage("answer " + std::to_string(i)));
    // Files 0 to 3 and 6 exist while 4 and 5 do not. The book must end at the first missing
    // number, which gives 4 pages although 5 files are in the folder.
    write("answers_6.swf", answerPage("after the gap"));
    std::vector<int> percents;
    bool covered = false;
    // This test calls init itself instead of open(), because it has to watch the popups while the
    // load is still running.
    screen->init(960, 550, storage.get());
    ASSERT_TRUE(loop.runUntil(
        [&] {
            // The animation is gone once the wait ends, so its presence has to be sampled inside
            // the condition, on each poll.
            if (popups->downloadAnimation())
                covered = true, percents.push_back(popups->getDownloadAnimationPercent());
            return screen->bookView() != nullptr;
        },
        5000));
    EXPECT_TRUE(covered) << "the download animation covers the load";
    EXPECT_EQ(popups->downloadAnimation(), nullptr) << "and goes when the pages are in";
    EXPECT_TRUE(screen->wallpaper()->visible());
    // Time is moved on before position and alpha are read, so the values checked are those of the
    // settled view.
    pass(300);
    auto view = screen->bookView();
    EXPECT_EQ(view->x(), 0);
    EXPECT_EQ(view->y(), -13);
    EXPECT_EQ(view->viewWidth(), 960);
    EXPECT_EQ(view->viewHeight(), 550);
    EXPECT_EQ(view->alpha(), 1);
    EXPECT_EQ(view->book()->config().movies().size(), 4u) << "the pages after the gap are not shown";
    EXPECT_EQ(view->header()->title(), "Zed-Uzurovor: Problem Set Answers");
    EXPECT_EQ(view->bubble()->label(), "Cover");
    EXPECT_EQ(view->message(), nullptr);
    // The docs' picture is the parent's road over the sample key (AnswerKeyE2E).
    stage->tick();
    EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "");
}

// The load always ends: without pages, or with a page that cannot be read, the
// animation goes and the binder shows what there is, with Back working.
TEST_F(AnswerKeyScreen, neverHangsOnAnEmptyFolderOrABadPage)
{
    // No page has been written yet, so the load has nothing to find. It must still produce a
    // binder, with the no-pages message in place of a book.
    ASSERT_TRUE(open());
    EXPECT_EQ(popups->downloadAnimation(), nullptr);
    ASSERT_NE(screen->bookView()->message(), nullptr);
    EXPECT_EQ(screen->bookView()->message()->text(), AnswersHome::NO_PAGES);
    screen->dispose();

    write("answers_0.swf", answerPage("cover"));
    write("answers_1.swf", "not a movie at all");
    write("answers_2.swf", answerPage("two"));
    // A second view runs over the same folder, now with files in it. It needs the services again,
    // because those were handed to the first view and not to the class.
    screen = std::make_shared<AnswerKeyBookView>();
    screen->useServices(services);
    stage->addChild(screen);
    ASSERT_TRUE(open());
    EXPECT_EQ(popups->downloadAnimation(), nullptr);
    // Page 0 loads, page 1 cannot be parsed and page 2 is readable but lies behind the bad one. So
    // one page is shown, and one failure is recorded, since page 2 does not count as failed.
    EXPECT_EQ(screen->bookView()->book()->config().movies().size(), 1u) << "the book ends before the bad page";
    EXPECT_EQ(screen->loader()->failedPages().size(), 1u);
}

TEST_F(AnswerKeyScreen, zoomFullScreenPrintAndOneBack)
{
    for (int i = 0; i < 3; ++i)
        write("answers_" + std::to_string(i) + ".swf", answerPage("answer " + std::to_string(i)));
    std::vector<std::string> printed;
    bool hasJob = false;
    // The printer is a pair of callables: whether a print job exists, and what to do with a task.
    // Both capture by reference, so setting hasJob later changes the answer for this same screen.
    screen->setPrinter({[&] { return hasJob; }, [&](const PrintTaskVO& task) { printed.push_back(task.title()); }});
    ASSERT_TRUE(open());
    pass(300);
    auto view = screen->bookView();
    auto pane = view->pane();
    auto panel = view->panel();
    panel->zoom(0.9);
    EXPECT_NEAR(pane->getZoom(), 0.9, 1e-9) << "the slider zooms the pane";
    // A pinch zooms the pane, which reports it.
    pane->zoom(0.2, true);
    // The event is sent by hand with the pane's current zoom as its data. This tests the link from
    // pane to slider without a real gesture.
    UIEvent pinched(UIEvent::ZOOM, false, false, pane->getZoom());
    pane->dispatchEvent(pinched);
    EXPECT_NEAR(panel->getZoom(), 0.2, 1e-9) << "a pane zoom moves the slider";
    // Finds the tap point of an item: the middle of its own bounds, carried to stage coordinates.
    // Bounds may not start at 0, hence b.x and b.y: x 10 with width 40 gives 30.
    auto center = [](const platform::DisplayItem& item) {
        auto b = item.bounds(nullptr);
        return item.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    };
    input.tap(center(*panel->fullScreenButton()));
    // The full-screen button brings the pane from 0.2 back to 0.5, and the slider has to follow.
    EXPECT_NEAR(pane->getZoom(), 0.5, 1e-9);
    EXPECT_NEAR(panel->getZoom(), 0.5, 1e-9);

    input.tap(center(*panel->printButton()));
    EXPECT_EQ(heard, (std::vector<std::string>{"STARTING_CREATING_EBOOK_PDF"})) << "no print job: the PDF dialog first";
    hasJob = true;
    input.tap(center(*panel->printButton()));
    // With a job present the second tap must not send the PDF event again, so the count stays at
    // 1. The task reaches the printer on both taps, which is why printed holds two titles.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(printed, (std::vector<std::string>{"Print Answer Key", "Print Answer Key"}));

    heard.clear();
    // Two quick taps stand for an impatient user. Leaving is reported once, so the receiver does
    // not go back twice.
    input.tap(center(*view->backButton()));
    input.tap(center(*view->backButton()));
    EXPECT_EQ(heard, (std::vector<std::string>{"EVENT_VIEW_ANSWER_KEY_BOOK_BACK"}));
}

} // namespace
