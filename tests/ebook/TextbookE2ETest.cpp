// The textbook against the course server on loopback, driven as the user
// would: the downloads fetch every page its description names into the
// storage's ebook folder; Ann opens the book from her home's e-book tile,
// drags the strip and zooms with the slider, leaves with Back and finds the book
// again at her page and zoom; she jumps by the contents' tiles, by a letter of
// the index and by a search typed on the on-screen keys with its hit arrows;
// she marks a line with the marker pen and finds it again; the parent's copy
// is stored apart from hers. The download animation covers each loading of the
// pages, and the on-screen keys follow Caps Lock changed while she was away.

#include "TextbookKit.h"
#include "platform/events/ListenerScope.h"
#include "popups/DownloadAnimation.h"
#include "MarkSpot.h"
#include "LessonRoadKit.h"
#include "components/softKeyboard/KeyboardButton.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "controllers/EbookRoad.h"
#include "ebook/main/EBook.h"
#include "ebook/main/EBookConfig.h"
#include "ebook/controller/EBookController.h"
#include "ebook/model/EBookModel.h"
#include "ebook/main/Ebook4View.h"
#include "ebook/vo/FileLoaderEntity.h"
#include "components/ui/Scroller.h"
#include "components/ui/SliderAbstract.h"
#include "components/ui/ZoomSlider.h"
#include "ebook/ui/Book.h"
#include "ebook/ui/InputFrame.h"
#include "ebook/view/SearchScreen.h"
#include "ebook/ui/BottomPanel.h"
#include "ebook/ui/TableOfContent.h"
#include "ebook/ui/MainTabsMenu.h"
#include "ebook/ui/NumTabsMenu.h"
#include "ebook/ui/TabItemAbstract.h"
#include "ebook/ui/Indices.h"
#include "ebook/ui/IndexItem.h"
#include "components/ui/Grid.h"
#include "ebook/ui/PagesItem.h"
#include "ebook/model/IndicesModel.h"
#include "ebook/model/ContentModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/ui/Highlights.h"
#include "ebook/ui/SearchFrame.h"
#include "ebook/vo/SearchVO.h"
#include "ebook/vo/LessonVO.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tweener.h"
#include "popups/Alert.h"
#include "components/ui/button/ToggleButtonContainer.h"
#include "ebook/vo/HighlightEntity.h"
#include <set>
#include "platform/text/TextBox.h"
#include "ebook/view/LoadScreen.h"
#include "ebook/view/NavigationSimplified.h"
#include "ebook/view/ReaderHome.h"
#include "ebook/view/ReaderViews.h"
#include "ebook/view/TutorialsScreen.h"
#include "ebook/ui/AnswersHome.h"
#include "ebook/ui/BottomPanelShort.h"
#include "ebook/ui/InfoBubble.h"
#include "ebook/ui/CustomBook.h"
#include "views/AnswerKeyBookView.h"
#include "PrivateCups.h"
#include "ebook/vo/PrintTaskVO.h"
#include "platform/print/ShareSheet.h"
#include "views/base/PDFUtil.h"
#include <cups/cups.h>
#include "ebook/model/ReaderModel.h"
#include "ebook/utils/TextbookPageFiles.h"
#include "platform/input/InputRouter.h"
#include "utils/QVString.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "views/base/AssetContainer.h"
#include "views/screens/parent/ParentAnswerKey.h"
#include "views/screens/parent/ParentHomeScreen.h"
#include "views/screens/parent/ParentLoginPasswordForm.h"
#include "views/screens/parent/ParentView.h"

using namespace qv;
using namespace qv::lessonroadtest;

namespace {

class TextbookE2E : public ebooktest::TextbookRoadE2E {
protected:
    // The file of the page the book strip shows as current, and the strip's scale.
    std::pair<std::string, double> shownPage() const
    {
        const int index = strip().book->currentIndex();
        if (index < 0)
            return {"", 0};
        auto* movie = dynamic_cast<ebook::FileLoaderEntity*>(strip().book->allPages()[static_cast<size_t>(index)].get());
        return {movie ? movie->file() : "", strip().book->scaleX()};
    }
    double zoom() const { return state()->getZoom(false); }

    // The kit's wait for every page, then the sample's own count and pages.
    void untilTheBookIsDownloaded()
    {
        ASSERT_EQ(ebook::TextbookPageFiles::namesOf(ebook::test::sampleDescription()).size(), 14u);
        ASSERT_NO_FATAL_FAILURE(TextbookRoadE2E::untilTheBookIsDownloaded());
        for (const char* own : {"Quiz1_1.swf", "Defs_1.swf", "AppendixA_2.swf", "Test2_1.swf"})
            EXPECT_TRUE(fs::exists(dir / "storage" / "ebook" / own)) << own;
    }

    // The reader's load screen covers the pages' loading with the download
    // animation, and takes it down at launch.
    void openFromTheHome()
    {
        auto home = view()->getMainMenuView();
        ASSERT_TRUE(home && home->getScreenMainMenu());
        // Heard as it is put up: on a busy machine the loading can end
        // between two looks at the screen.
        bool covered = false;
        platform::ListenerScope heard;
        heard.listen(shell->stage(), platform::DisplayEvents::ADDED, [&](platform::Event& e) {
            covered |= dynamic_cast<DownloadAnimation*>(e.target()) != nullptr && reader() && reader()->loadScreen() &&
                       reader()->loadScreen()->animationShown();
        });
        tap(*home->getScreenMainMenu()->part("btnEbook"));
        ASSERT_TRUE(settle(
            [&] {
                covered |= reader() && reader()->loadScreen() && reader()->loadScreen()->animationShown() &&
                           popups()->downloadAnimation() != nullptr;
                return readerShown();
            },
            30000, 10))
            << tail();
        EXPECT_TRUE(covered) << "the download animation covered the loading";
        EXPECT_EQ(popups()->downloadAnimation(), nullptr) << "and went at launch";
        pass(500);
    }
    // A key of the on-screen keyboard once it has slid into place, as the user
    // sees it: a tap during the slide lands below the screen's edge on the lower
    // rows and is lost, which is the stage's doing, not the keyboard's.
    void tapKey(const std::string& id)
    {
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr) << "no on-screen keyboard";
        const auto& clip = keyboard->asset();
        ASSERT_TRUE(settle([&] { return !platform::Tweener::shared().isTweening(clip.get()); }, 3000, 10))
            << "the keyboard still slides";
        auto key = clip->childByName("key" + id);
        ASSERT_NE(key, nullptr) << id;
        const auto r = key->bounds(key->root());
        const platform::DisplayItem* hit = shell->stage().itemAt({r.x + r.width / 2, r.y + r.height / 2});
        while (hit && hit != key.get())
            hit = hit->parent();
        ASSERT_EQ(hit, key.get()) << "key " << id << " is not what the screen shows at " << r.x << "," << r.y;
        tap(*key, false);
        loop.advance(10);
        loop.pump();
    }
    // The button of the tutorial up once its entrance lets it take taps.
    void untilTheTutorialTakesTaps()
    {
        ASSERT_TRUE(settle([&] { return takesTaps(reader()->tutorials()->button().get()); }, 3000, 10))
            << "the tutorial's button";
    }
    // GOT IT on every tutorial page shown.
    void closeTutorials()
    {
        for (int i = 0; i < 6 && state()->getOverlay().starts_with("tutorial"); ++i) {
            ASSERT_NO_FATAL_FAILURE(untilTheTutorialTakesTaps());
            ASSERT_NO_FATAL_FAILURE(tapPart(reader()->tutorials()->button().get(), "GOT IT"));
        }
        EXPECT_EQ(state()->getOverlay(), "none");
    }
    // Keys of the on-screen keyboard, in order, each as a tap.
    void typeKeys(std::initializer_list<const char*> keys)
    {
        for (const char* k : keys) {
            ASSERT_NO_FATAL_FAILURE(tapKey(k));
            pass(100);
        }
    }
    std::string searchRequest() const { return reader()->search()->getRequest(); }
    // The index of the page the book strip shows as current.
    int shownIndex() const { return strip().book->currentIndex(); }
    // One step of the bottom panel's zoom slider, up or down.
    void zoomStep(bool in)
    {
        auto slider = nav().panel()->slider();
        ASSERT_NO_FATAL_FAILURE(tapPart((in ? slider->getUp() : slider->getDown()).get(), in ? "zoom in" : "zoom out"));
    }
    // A drag up on the page strip, quick enough to scroll and not to mark.
    void dragTheStrip(double dy)
    {
        const auto r = strip().pane->bounds(strip().pane->root());
        const platform::Point from{r.x + r.width / 2, r.y + r.height * 0.7};
        shell->input().pointerDown(from);
        loop.pump();
        for (int i = 1; i <= 5; ++i) {
            loop.advance(16);
            shell->input().pointerMove({from.x, from.y - dy * i / 5});
            loop.pump();
        }
        shell->input().pointerUp({from.x, from.y - dy});
        loop.pump();
        pass(1500);
    }
    // A slow drag up the strip by dy: the strip follows the finger, without a fling.
    void dragSlowly(double dy)
    {
        const auto r = strip().pane->bounds(strip().pane->root());
        const platform::Point from{r.x + r.width / 2, r.y + r.height * 0.8};
        shell->input().pointerDown(from);
        loop.pump();
        for (int i = 1; i <= 20; ++i) {
            loop.advance(60);
            shell->input().pointerMove({from.x, from.y - dy * i / 20});
            loop.pump();
        }
        pass(400);
        shell->input().pointerUp({from.x, from.y - dy});
        loop.pump();
        pass(1500);
    }
    std::string stored(const std::string& sql) const { return rows(dir / "storage" / "qv_PC.db", sql); }
};

TEST_F(TextbookE2E, annReadsTheDownloadedBookAndComesBackToHerPageAndZoom)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(untilTheBookIsDownloaded());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());

    // Her first opening: the contents, their tutorial, and the pages from the downloaded files.
    EXPECT_EQ(state()->getState(), "content");
    EXPECT_EQ(state()->getOverlay(), "tutorial");
    const auto& pages = book()->models()->getReaderModel()->getPages(false);
    ASSERT_EQ(pages.size(), 12u);
    auto* first = dynamic_cast<ebook::FileLoaderEntity*>(pages.front().get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path(), "ebook/Lesson1_1.swf");
    EXPECT_EQ(book()->models()->getReaderModel()->getPages(true).size(), 2u);
    EXPECT_TRUE(page()->ebookWP()->visible()) << "the screen heard the launch";
    // The first lesson's tile opens its page.
    ASSERT_NO_FATAL_FAILURE(openTheFirstLesson());
    EXPECT_EQ(shownPage().first, "Lesson1_1.swf");

    // A drag down the strip, and two steps up the zoom slider.
    ASSERT_NO_FATAL_FAILURE(dragTheStrip(500));
    const auto turned = shownPage().first;
    EXPECT_NE(turned, "Lesson1_1.swf") << "the drag turned the page";
    ASSERT_NO_FATAL_FAILURE(zoomStep(true));
    ASSERT_NO_FATAL_FAILURE(zoomStep(true));
    EXPECT_DOUBLE_EQ(zoom(), 0.7);
    // Back at once: the save still held back by the throttle is written before the pop.
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
    ASSERT_TRUE(view()->getMainMenuView() != nullptr) << "the student home again";

    const auto id = std::to_string(model()->getStudentSubscriptionData()->loggedInStudent()->id);
    const std::string text = stored("SELECT data FROM ebook WHERE userID = '" + id + "'");
    Json saved = Json::parse(QVString::unescape(text), nullptr, false);
    ASSERT_TRUE(saved.is_array()) << text;
    const Json ann = record(saved, false);
    EXPECT_TRUE(ann.value("launched", false));
    EXPECT_DOUBLE_EQ(ann["book"]["zoom"].get<double>(), 0.7);
    EXPECT_GT(ann["book"]["scroll"].get<double>(), 0) << "her place down the strip";
    EXPECT_TRUE(ann["tutorials"]["toc"].get<bool>()) << "the contents tutorial was closed";
    EXPECT_DOUBLE_EQ(record(saved, true)["book"]["zoom"].get<double>(), 0.5) << "the parent's record untouched";
    EXPECT_EQ(stored("SELECT COUNT(*) FROM keyvaluestorage WHERE keystring = 'ebook-data'"), "0");

    // She comes back: the reader, her page and her zoom.
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());
    EXPECT_EQ(state()->getState(), "reader");
    EXPECT_EQ(state()->getOverlay(), "none") << "each tutorial shows once";
    EXPECT_EQ(shownPage().first, turned);
    EXPECT_DOUBLE_EQ(zoom(), 0.7);
    EXPECT_DOUBLE_EQ(nav().panel()->getZoom(), 0.7) << "the slider where she left it";
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
}

// A stored row that cannot be read opens the book with its defaults, never a blank screen,
// and her next save writes a sound row over it.
TEST_F(TextbookE2E, aStoredRowThatCannotBeReadOpensTheBookWithItsDefaults)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(untilTheBookIsDownloaded());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    const auto id = std::to_string(model()->getStudentSubscriptionData()->loggedInStudent()->id);
    ASSERT_NO_FATAL_FAILURE(qv::testing::sqlRun(dir / "storage" / "qv_PC.db",
        "INSERT OR REPLACE INTO ebook (userID, data, syncID) VALUES (?, '%5B%7Bnot', 1)", {{id}}));

    ASSERT_NO_FATAL_FAILURE(openFromTheHome());
    EXPECT_EQ(state()->getState(), "content") << "a first opening";
    ASSERT_NO_FATAL_FAILURE(openTheFirstLesson());
    EXPECT_EQ(shownPage().first, "Lesson1_1.swf");
    ASSERT_NO_FATAL_FAILURE(zoomStep(true));
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
    Json saved = Json::parse(QVString::unescape(stored("SELECT data FROM ebook WHERE userID = '" + id + "'")), nullptr, false);
    ASSERT_TRUE(saved.is_array());
    EXPECT_DOUBLE_EQ(record(saved, false)["book"]["zoom"].get<double>(), 0.6);
}

class ParentTextbookE2E : public TextbookE2E {
protected:
    std::shared_ptr<ParentView> area() const { return view() ? view()->activeViewAs<ParentView>() : nullptr; }
    // The selector's Parent entry and the parent password on the on-screen keys.
    void signInAsTheParent()
    {
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        auto tag = login()->getStudentLoginScreen()->picker()->clip()->childByName("nametag0");
        ASSERT_NE(tag, nullptr);
        tap(*tag);
        ASSERT_TRUE(settle([&] { return area() && area()->getScreenLogin(); }, 5000, 10)) << tail();
        pass(1000);
        for (char c : std::string("sample-parent"))
            ASSERT_NO_FATAL_FAILURE(tapKey(c == '-' ? std::string("Minus")
                                                    : std::string(1, static_cast<char>(std::toupper(c)))));
        ASSERT_NO_FATAL_FAILURE(tapKey("Enter"));
        ASSERT_TRUE(leaveTheSetUpForLater(30000)) << tail();
        ASSERT_TRUE(settle([&] { return area() && area()->getScreenHome() && area()->getScreenHome()->bodyMC; }, 30000,
                           10))
            << tail();
        pass(1000);
    }
    // The home page's answer-key tile, up to the page with the two Enter buttons;
    // the home page's first tour closed when it comes.
    std::shared_ptr<ParentAnswerKey> openTheAnswerKeyPage()
    {
        closeStudentHomeTour();
        auto home = area() ? area()->getScreenHome() : nullptr;
        EXPECT_TRUE(home && home->tile("answer-key") && home->tile("answer-key")->childByName("btn"));
        if (!home || !home->tile("answer-key") || !home->tile("answer-key")->childByName("btn"))
            return nullptr;
        tap(*home->tile("answer-key")->childByName("btn"));
        std::shared_ptr<ParentAnswerKey> page;
        settle(
            [&] {
                page = area() ? area()->getScreenAnswerKey() : nullptr;
                return page && page->bodyMC && page->bodyMC->stage() && page->ebookButton() &&
                       page->answerKeyButton() && !popups()->showingLoading();
            },
            5000, 10);
        pass(800);
        return page && page->bodyMC && page->bodyMC->stage() ? page : nullptr;
    }
    // The textbook's Enter on the answer-key page; from the home page or that page.
    void openFromTheParentArea()
    {
        auto page = area() ? area()->getScreenAnswerKey() : nullptr;
        if (!page || !page->bodyMC || !page->bodyMC->stage())
            page = openTheAnswerKeyPage();
        ASSERT_NE(page, nullptr) << tail();
        tap(*page->ebookButton()->clip());
        ASSERT_TRUE(settle([&] { return readerShown(); }, 30000, 10)) << tail();
        pass(500);
    }
};

TEST_F(ParentTextbookE2E, theParentsPlaceIsKeptApartFromTheStudents)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(untilTheBookIsDownloaded());
    ASSERT_NO_FATAL_FAILURE(signInAsTheParent());
    ASSERT_NO_FATAL_FAILURE(openFromTheParentArea());
    EXPECT_TRUE(book()->isParents());
    EXPECT_EQ(state()->getState(), "content") << "the parent's first opening";
    ASSERT_NO_FATAL_FAILURE(openTheFirstLesson());
    EXPECT_EQ(shownPage().first, "Lesson1_1.swf");
    ASSERT_NO_FATAL_FAILURE(zoomStep(false));
    ASSERT_NO_FATAL_FAILURE(dragTheStrip(700));
    const auto turned = shownPage().first;
    EXPECT_NE(turned, "Lesson1_1.swf");

    // A print on this device without a print service: the reader's Print, the
    // choice of the lesson's pages, the PDF offer, then the file.
    const fs::path documents = dir / "Documents";
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    setenv("CUPS_SERVER", (dir / "no-cups.sock").c_str(), 1);
    cupsSetServer((dir / "no-cups.sock").c_str());
    platform::ShareSheet::setViewer("true");
    ASSERT_NE(nav().button("print-request"), nullptr);
    ASSERT_NO_FATAL_FAILURE(tapPart(nav().button("print-request")->clip.get(), "Print"));
    auto* choice = dynamic_cast<Alert*>(popups()->alertPopup());
    ASSERT_TRUE(choice && choice->radioWidgets().size() == 2) << tail();
    ASSERT_EQ(choice->info().radioButtons->size(), 2u);
    EXPECT_EQ(choice->info().radioButtons->at(0).label, "Print Lesson 3") << "the lesson of the page shown";
    EXPECT_EQ(choice->info().radioButtons->at(1).label, "Print Chapter 2") << "and its chapter";
    tap(*choice->radioWidgets().at(1)->clip());
    pass(300);
    tap(*choice->buttonClips().at(0));
    ASSERT_TRUE(settle(
        [&] { return dialog() && dialog()->messageField()->text().find("saves a PDF file") != std::string::npos; },
        3000, 10))
        << tail();
    EXPECT_EQ(PDFUtil::getInstance().totalPages(), 7) << "every page of chapter 2";
    tap(*dialog()->btn1, false);
    ASSERT_TRUE(settle([&] { return PDFUtil::getInstance().lastWritten().ok; }, 10000, 10)) << tail();
    EXPECT_EQ(fs::path(PDFUtil::getInstance().lastWritten().cachePath).filename(), "Print Chapter 2.pdf");
    EXPECT_TRUE(fs::exists(documents / "Print Chapter 2.pdf"));
    ASSERT_TRUE(settle([&] { return popups()->showingPopup(); }, 3000, 10)) << "the message names where it went";
    popups()->removePopup();
    pass(500);
    platform::ShareSheet::setViewer("xdg-open");
    cupsSetServer(nullptr);
    unsetenv("CUPS_SERVER");
    unsetenv("XDG_DOCUMENTS_DIR");

    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
    EXPECT_TRUE(area() != nullptr) << "back in the parent area";
    EXPECT_TRUE(area() && area()->getScreenAnswerKey() && area()->getScreenAnswerKey()->bodyMC &&
                area()->getScreenAnswerKey()->bodyMC->stage())
        << "on the answer-key page it was opened from";
    EXPECT_FALSE(controller()->returningFromEBook()) << "the way back has used the flag";

    // The device-wide key holds the parent's list as JSON text, with its quotes as they are.
    const std::string text = stored("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'ebook-data'");
    Json saved = Json::parse(text, nullptr, false);
    ASSERT_TRUE(saved.is_array()) << text;
    EXPECT_NE(text.find('"'), std::string::npos);
    const Json parent = record(saved, true);
    EXPECT_DOUBLE_EQ(parent["book"]["zoom"].get<double>(), 0.4);
    EXPECT_GT(parent["book"]["scroll"].get<double>(), 0);
    EXPECT_FALSE(record(saved, false).value("launched", true)) << "the student's record of the parent's copy is fresh";
    EXPECT_EQ(stored("SELECT COUNT(*) FROM ebook"), "0") << "no student's row is written for the parent";

    // The parent comes back to the same place.
    ASSERT_NO_FATAL_FAILURE(openFromTheParentArea());
    EXPECT_EQ(state()->getState(), "reader");
    EXPECT_EQ(shownPage().first, turned);
    EXPECT_DOUBLE_EQ(zoom(), 0.4);
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
}

// The parent's answer key, opened by the answer-key page's Enter: its pages from the package, a drag down the strip, a zoom step,
// full screen, a print to the private print service, and Back.
TEST_F(ParentTextbookE2E, theParentReadsTheAnswerKeyAndPrintsIt)
{
    gradebooktest::PrivateCups cups;
    if (!cups.whyNot().empty())
        GTEST_SKIP() << "no private print service: " << cups.whyNot();
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsTheParent());
    auto entry = openTheAnswerKeyPage();
    ASSERT_NE(entry, nullptr) << tail();
    tap(*entry->answerKeyButton()->clip());
    auto key = [&] { return view()->activeViewAs<AnswerKeyBookView>(); };
    ASSERT_TRUE(settle([&] { return key() && key()->bookView() && !popups()->showingLoading(); }, 30000, 10))
        << view()->getViewID() << tail();
    pass(1000);
    auto home = key()->bookView();
    size_t files = 0;
    for (const auto& f : fs::directory_iterator(dir / "package" / "answers"))
        files += f.path().extension() == ".swf";
    ASSERT_GT(files, 0u);
    EXPECT_EQ(home->book()->allPages().size(), files) << "every page of the package";
    EXPECT_DOUBLE_EQ(home->viewWidth(), 960);

    auto tapOn = [&](const platform::DisplayItem* item, const char* name) {
        ASSERT_NE(item, nullptr) << name;
        tap(*item);
        pass(300);
    };
    // A drag up the strip scrolls it.
    const auto r = home->pane()->bounds(home->pane()->root());
    const platform::Point from{r.x + r.width / 2, r.y + r.height * 0.7};
    shell->input().pointerDown(from);
    loop.pump();
    for (int i = 1; i <= 5; ++i) {
        loop.advance(16);
        shell->input().pointerMove({from.x, from.y - 40.0 * i});
        loop.pump();
    }
    shell->input().pointerUp({from.x, from.y - 200});
    loop.pump();
    pass(1500);
    EXPECT_GT(home->pane()->getScroll(), 0) << "the drag scrolled the strip";

    // A step up the slider zooms, full screen goes back to the whole page.
    const double before = home->panel()->getZoom();
    ASSERT_NO_FATAL_FAILURE(tapOn(home->panel()->slider()->getUp().get(), "zoom in"));
    EXPECT_NEAR(home->panel()->getZoom(), before + 0.1, 1e-9);
    EXPECT_NEAR(home->pane()->getZoom(), before + 0.1, 1e-9);
    ASSERT_NO_FATAL_FAILURE(tapOn(home->panel()->fullScreenButton().get(), "full screen"));
    EXPECT_DOUBLE_EQ(home->pane()->getZoom(), ebook::AnswersHome::DEFAULT_ZOOM);
    EXPECT_DOUBLE_EQ(home->panel()->getZoom(), ebook::AnswersHome::DEFAULT_ZOOM);

    // Print: the answer pages reach the print queue, no PDF dialog on the way.
    ASSERT_NO_FATAL_FAILURE(tapOn(home->panel()->printButton().get(), "print"));
    EXPECT_FALSE(dialog() && dialog()->messageField()->text().find("PDF") != std::string::npos);
    ASSERT_TRUE(cups.waitForOutput()) << cups.log();
    // And the parent is told where they went, as after the gradebook's print.
    auto told = [&] { return dynamic_cast<Alert*>(popups()->popupWindow().get()); };
    ASSERT_TRUE(settle([&] { return told() != nullptr; }, 3000, 10)) << "Print sent the job without a word";
    pass(800);
    ASSERT_NE(told()->messageField(), nullptr);
    EXPECT_EQ(told()->messageField()->text(),
              std::string("The answer key was sent to the printer ") + gradebooktest::PrivateCups::QUEUE + ".");
    ASSERT_EQ(told()->buttonClips().size(), 1u);
    tap(*told()->buttonClips()[0]);
    pass(1000);
    EXPECT_FALSE(popups()->showingPopup());

    // Back: the parent area again, the screen disposed a second later.
    std::weak_ptr<AnswerKeyBookView> gone = key();
    ASSERT_NO_FATAL_FAILURE(tapOn(home->backButton().get(), "back"));
    ASSERT_TRUE(settle([&] { return area() != nullptr; }, 3000, 10)) << tail();
    pass(1200);
    auto left = gone.lock();
    EXPECT_TRUE(!left || !left->bookView()) << "disposed after Back";
}

// From the answer-key page to the textbook and back, then to the answer-key
// book and back: each time the parent lands on the answer-key page with its
// header and Back, and Back there leads home.
TEST_F(ParentTextbookE2E, bothBooksGoBackToTheAnswerKeyPageWithItsPanel)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(untilTheBookIsDownloaded());
    ASSERT_NO_FATAL_FAILURE(signInAsTheParent());
    ASSERT_NO_FATAL_FAILURE(closeStudentHomeTour()); // the home page's first tour
    auto home = area()->getScreenHome();
    ASSERT_TRUE(home->tile("answer-key") && home->tile("answer-key")->childByName("btn"));
    tap(*home->tile("answer-key")->childByName("btn"));
    // The answer-key page shown on the area, its header and Back on the stage.
    auto answerKeyPage = [&]() -> std::shared_ptr<ParentAnswerKey> {
        std::shared_ptr<ParentAnswerKey> page;
        settle(
            [&] {
                page = area() ? area()->getScreenAnswerKey() : nullptr;
                return page && page->bodyMC && page->bodyMC->stage() && page->headerMC && page->headerMC->stage() &&
                       !popups()->showingLoading();
            },
            5000, 10);
        pass(800);
        return page && page->bodyMC && page->bodyMC->stage() ? page : nullptr;
    };
    auto shown = [&](const std::shared_ptr<ParentAnswerKey>& page) {
        auto header = std::dynamic_pointer_cast<PageHeaderUI>(page->headerMC);
        ASSERT_TRUE(header && header->getLeftButton() && header->getLeftButton()->stage());
        EXPECT_EQ(header->titleLabel(), "View Answer Key and Ebook");
        ASSERT_TRUE(page->ebookButton() && page->ebookButton()->clip() && page->answerKeyButton() &&
                    page->answerKeyButton()->clip());
    };
    auto page = answerKeyPage();
    ASSERT_NE(page, nullptr) << tail();
    ASSERT_NO_FATAL_FAILURE(shown(page));

    tap(*page->ebookButton()->clip());
    ASSERT_TRUE(settle([&] { return readerShown(); }, 30000, 10)) << tail();
    pass(500);
    EXPECT_TRUE(book()->isParents());
    ASSERT_NO_FATAL_FAILURE(openTheFirstLesson());
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
    page = answerKeyPage();
    ASSERT_NE(page, nullptr) << "the answer-key page after the textbook\n" << tail();
    ASSERT_NO_FATAL_FAILURE(shown(page));

    tap(*page->answerKeyButton()->clip());
    auto key = [&] { return view()->activeViewAs<AnswerKeyBookView>(); };
    ASSERT_TRUE(settle([&] { return key() && key()->bookView() && !popups()->showingLoading(); }, 30000, 10))
        << tail();
    pass(1000);
    ASSERT_NO_FATAL_FAILURE(tapPart(key()->bookView()->backButton().get(), "Back"));
    page = answerKeyPage();
    ASSERT_NE(page, nullptr) << "the answer-key page after the answer-key book\n" << tail();
    ASSERT_NO_FATAL_FAILURE(shown(page));
    EXPECT_EQ(area()->holder()->numChildren(), 2) << "one panel, header and body, on the holder";

    tap(*std::dynamic_pointer_cast<PageHeaderUI>(page->headerMC)->getLeftButton());
    auto homeShown = [&] {
        auto shownHome = area() ? area()->getScreenHome() : nullptr;
        return shownHome && shownHome->bodyMC && shownHome->bodyMC->stage();
    };
    ASSERT_TRUE(settle(homeShown, 5000, 10)) << "Back leads home\n" << tail();
    pass(1000);
    tap(*std::dynamic_pointer_cast<PageHeaderUI>(area()->getScreenHome()->headerMC)->getLeftButton());
    ASSERT_TRUE(settle([&] { return login() != nullptr && selectorNames().has_value(); }, 10000, 10))
        << "Logout leaves the area\n" << tail();
    app.reset();
}

} // namespace

namespace {

// The parent's stored text: no data in any of its empty forms, the list however its
// quotes were kept, and text that reads as no list gives the defaults, never a blank screen.
std::string swapped(std::string text)
{
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

TEST(EbookRoadData, TheParentsStoredTextReadBack)
{
    const Json list = Json::parse(R"([{"parent":true,"launched":true,"book":{"zoom":0.7}},{"parent":false}])");
    struct Row {
        std::string stored;
        Json expected;
    };
    const std::vector<Row> rows = {
        {"", Json::array()},
        {"NONE", Json::array()},
        {"none", Json::array()},
        {"[]", Json::array()},
        {list.dump(), list},
        {swapped(list.dump()), list},
        {"{not json", Json::array()},
        {"{\"parent\": true}", Json::array()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EbookRoad::parentData(row.stored), row.expected) << row.stored;
}

} // namespace

namespace {

// What the host screen hands the component, and the index letter it opens at by course.
TEST(EbookHostSettings, TheScreensSettingsForTheComponent)
{
    for (auto [code, index] : std::vector<std::pair<std::string, int>>{
             {"A1", 4}, {"A2", 24}, {"PA", 2}, {"GE", 1}, {"PC", 14}, {"M3", -1}})
        EXPECT_EQ(Ebook4View::startIndexOf(code), index) << code;
    const ebook::EBookConfig config(Ebook4View::settings(Json(), true));
    EXPECT_TRUE(config.parentMode());
    EXPECT_FALSE(config.background().get<bool>());
    EXPECT_DOUBLE_EQ(config.autoDispose(), 0.1);
    EXPECT_EQ(config.userData(), Json::array()) << "no saved data: an empty list";
    EXPECT_EQ(config.configPath(), "./package/ebook/ebook.json");
    EXPECT_EQ(config.moviesPath(), "ebook/");
    EXPECT_EQ(config.userDataPath(), "") << "the data comes with the settings, saves go to the host";
    EXPECT_EQ(config.padding().top(), 15);
    EXPECT_EQ(config.tutorialsOffset().x, 20);
    EXPECT_TRUE(config.highlightsMultiline());
    EXPECT_FALSE(config.highlightsUnder());
    EXPECT_TRUE(config.isTest()) << "the reader's build flag, handed on by the host";
}

} // namespace

namespace {

// Ann finds her way by the contents, the letter index and a search typed on the
// on-screen keys, each jump shown on its page.
TEST_F(TextbookE2E, annFindsHerWayByTheContentsTheIndexAndTheSearch)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(untilTheBookIsDownloaded());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());
    ASSERT_NO_FATAL_FAILURE(closeTutorials());

    // A lesson tile after the first opens that lesson's first page; Menu goes back to the contents.
    auto contents = reader()->home()->contents(false);
    ASSERT_TRUE(contents && contents->tiles().size() >= 3);
    for (size_t n : {size_t{2}, size_t{1}}) {
        const auto& tile = contents->tiles()[n];
        ASSERT_TRUE(tile->lesson());
        ASSERT_NO_FATAL_FAILURE(tapPart(tile.get(), "a lesson tile"));
        ASSERT_NO_FATAL_FAILURE(closeTutorials());
        ASSERT_EQ(state()->getState(), "reader");
        const auto* entry = strip().book->currentEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->id, tile->lesson()->id) << "tile " << n;
        EXPECT_EQ(entry->title, tile->lesson()->title) << "tile " << n;
        ASSERT_NO_FATAL_FAILURE(tapPart(nav().button("menu")->clip.get(), "Menu"));
        ASSERT_EQ(state()->getState(), "content");
    }

    // The Index tab, a letter with entries, and one of its page links.
    ASSERT_NO_FATAL_FAILURE(tapPart(nav().mainTabs()->tab(1)->hit().get(), "Index"));
    ASSERT_NO_FATAL_FAILURE(closeTutorials());
    ASSERT_EQ(state()->getState(), "indices");
    auto letters = nav().letterTabs();
    std::shared_ptr<ebook::TabItemAbstract> letter;
    for (const auto& t : letters->tabs())
        if (!t->isDisabled() && t->getKey() != letters->getSelection()) {
            letter = t;
            break;
        }
    ASSERT_NE(letter, nullptr) << "another letter with entries";
    ASSERT_NO_FATAL_FAILURE(tapPart(letter->hit().get(), "a letter"));
    EXPECT_EQ(letters->getSelection(), letter->getKey());
    const auto links = reader()->home()->indices()->links();
    ASSERT_FALSE(links.empty()) << "the letter's entries";
    const auto& [pageNumber, link] = links.back();
    ASSERT_NO_FATAL_FAILURE(tapPart(link.get(), "an index link"));
    ASSERT_NO_FATAL_FAILURE(closeTutorials());
    ASSERT_EQ(state()->getState(), "reader");
    const int last = static_cast<int>(strip().book->allPages().size()) - 1;
    EXPECT_EQ(shownIndex(), std::clamp(pageNumber - 1, 0, last)) << "page " << pageNumber << " is shown";

    // The search, typed on the on-screen keys: Shift gives the brackets, Delete and
    // Tab take their own part, not the last character again.
    ASSERT_NO_FATAL_FAILURE(tapPart(nav().panel()->search().get(), "the search field"));
    ASSERT_EQ(state()->getOverlay(), "search");
    ASSERT_NO_FATAL_FAILURE(typeKeys({"ShiftL", "F", "U"}));
    EXPECT_EQ(searchRequest(), "Fu");
    ASSERT_NO_FATAL_FAILURE(typeKeys({"Del", "Del", "Tab", "F"}));
    EXPECT_EQ(searchRequest(), "f");
    ASSERT_NO_FATAL_FAILURE(typeKeys({"ShiftL", "9", "X", "ShiftR", "0"}));
    EXPECT_EQ(searchRequest(), "f(x)");
    EXPECT_EQ(reader()->search()->frame()->input()->text(), "f(x)") << "what the field shows";
    // The keyboard's Close leaves its icon, which brings the keyboard back to the same field.
    ASSERT_NO_FATAL_FAILURE(tapKey("Close"));
    pass(1000);
    EXPECT_FALSE(popups()->isFullKeyboardActive());
    ASSERT_TRUE(popups()->keyboardIcon()) << "the keyboard's icon";
    ASSERT_NO_FATAL_FAILURE(tapPart(popups()->keyboardIcon().get(), "keyboard icon"));
    ASSERT_TRUE(popups()->isFullKeyboardActive()) << "the icon opens the keyboard again";
    ASSERT_NO_FATAL_FAILURE(typeKeys({"Space", "Del"}));
    EXPECT_EQ(searchRequest(), "f(x)") << "the keys reach the search again";
    // She turns Caps Lock on in another window: back here, the on-screen keys
    // show and type capitals; off again, small letters.
    for (bool caps : {true, false}) {
        shell->deactivate();
        loop.pump();
        shell->input().setCapsLock(caps);
        shell->activate();
        pass(100);
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr);
        EXPECT_EQ(keyboard->caps(), caps);
        EXPECT_EQ(keyboard->keyButton("keyX")->label(), caps ? "X" : "x");
        ASSERT_NO_FATAL_FAILURE(typeKeys({"X"}));
        EXPECT_EQ(searchRequest(), caps ? "f(x)X" : "f(x)x");
        ASSERT_NO_FATAL_FAILURE(typeKeys({"Del"}));
    }
    EXPECT_EQ(searchRequest(), "f(x)");
    ASSERT_NO_FATAL_FAILURE(tapKey("Enter"));
    ASSERT_TRUE(settle([&] { return state()->getOverlay() == "search-complete"; }, 10000, 10)) << state()->getOverlay();
    pass(1000);
    auto* pages = book()->models()->getReaderModel();
    const int hits = pages->getSearchResultsNum();
    ASSERT_GT(hits, 2) << "f(x) is on several pages";
    auto panel = nav().panel();
    EXPECT_EQ(panel->search()->label(), "f(x)");
    EXPECT_EQ(panel->search()->num(), pages->getSearchResults());
    EXPECT_TRUE(panel->pagingEnabled());
    // Each hit arrow moves to the next or previous hit, shown on its page with its box.
    auto shownHit = [&] { return pages->getSearchResult() ? pages->getSearchResult()->pageIndex() : -1; };
    auto counter = [&](int n) { return "(" + std::to_string(n) + "/" + std::to_string(hits) + ")"; };
    // The search starts at the hit nearest the page being read, shown on its page.
    int n = std::stoi(pages->getSearchResults().substr(1));
    ASSERT_GE(n, 1);
    EXPECT_EQ(panel->search()->num(), counter(n));
    EXPECT_EQ(shownIndex(), shownHit());
    // Towards the end with more hits, while the hits stay on one page and then reach another.
    const bool ahead = n <= hits / 2;
    const auto& arrow = ahead ? panel->forward() : panel->rewind();
    const auto& back = ahead ? panel->rewind() : panel->forward();
    std::set<int> pagesSeen{shownHit()};
    while (pagesSeen.size() < 2 && (ahead ? n < hits : n > 1)) {
        ASSERT_NO_FATAL_FAILURE(tapPart(arrow.get(), "hit arrow"));
        pass(800);
        n += ahead ? 1 : -1;
        EXPECT_EQ(panel->search()->num(), counter(n));
        EXPECT_EQ(shownIndex(), shownHit()) << "hit " << n << " on its page";
        EXPECT_TRUE(strip().highlights->searchBox()->visible());
        pagesSeen.insert(shownHit());
    }
    ASSERT_EQ(pagesSeen.size(), 2u) << "the hits reach another page";
    const int onPage = shownHit();
    ASSERT_NO_FATAL_FAILURE(tapPart(back.get(), "the other arrow"));
    pass(800);
    EXPECT_EQ(panel->search()->num(), counter(ahead ? n - 1 : n + 1)) << "back one hit";
    ASSERT_NO_FATAL_FAILURE(tapPart(arrow.get(), "hit arrow"));
    pass(800);
    EXPECT_EQ(shownHit(), onPage);
    EXPECT_EQ(shownIndex(), onPage);
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
}

} // namespace

namespace {

// Ann marks a line with the marker pen; the mark is saved with her reader data
// and is on its page when she comes back. The tutorials show once, and the help
// button replays the reading screen's tutorial.
TEST_F(TextbookE2E, annMarksALineAndFindsTheMarkAgainAndReplaysATutorial)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(untilTheBookIsDownloaded());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());
    ASSERT_NO_FATAL_FAILURE(openTheFirstLesson());

    // A hold on the page's third character, then a drag along its line.
    const auto spot = ebook::test::markSpot(*strip().book);
    ASSERT_TRUE(spot);
    const int marked = spot->page;
    const auto from = spot->at;
    const double scroll = strip().pane->getScroll();
    shell->input().pointerDown(from);
    loop.pump();
    pass(1100);
    for (double dx : {40.0, 80.0, 120.0}) {
        shell->input().pointerMove({from.x + dx, from.y});
        loop.pump();
        loop.advance(16);
    }
    shell->input().pointerUp({from.x + 120, from.y});
    loop.pump();
    pass(500);
    const auto& records = strip().highlights->records();
    ASSERT_EQ(records.count(marked), 1u) << "the bar is on the page it was drawn on";
    const auto drawn = records.at(marked)->toJSON();
    ASSERT_TRUE(drawn);
    ASSERT_EQ((*drawn)["shapes"].size(), 1u);
    EXPECT_GT((*drawn)["shapes"][0]["w"].get<double>(), 60) << drawn->dump();
    EXPECT_DOUBLE_EQ(strip().pane->getScroll(), scroll) << "the drag marked and did not scroll";
    const uint32_t pen = strip().highlights->markerColor();
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());

    // Her reader row holds the page's record: its index and the bar in page units.
    const auto id = std::to_string(model()->getStudentSubscriptionData()->loggedInStudent()->id);
    Json saved = Json::parse(QVString::unescape(stored("SELECT data FROM ebook WHERE userID = '" + id + "'")), nullptr, false);
    ASSERT_TRUE(saved.is_array());
    const Json highlights = record(saved, false)["book"]["highlights"];
    ASSERT_EQ(highlights.size(), 1u) << highlights.dump();
    EXPECT_EQ(highlights[0], *drawn);
    const Json& bar = highlights[0]["shapes"][0];
    for (const char* field : {"x", "y", "w", "h", "c", "a"})
        EXPECT_TRUE(bar.contains(field) && bar[field].is_number()) << field << " in " << bar.dump();
    EXPECT_EQ(bar["c"].get<uint32_t>(), pen) << "in the pen's colour";
    EXPECT_EQ(record(saved, false)["tests"]["highlights"], Json::array());

    // Back in the book: the mark is on its page, and no tutorial comes again by itself.
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());
    EXPECT_EQ(state()->getState(), "reader");
    EXPECT_EQ(state()->getOverlay(), "none") << "each tutorial shows once";
    const auto& restored = strip().highlights->records();
    ASSERT_EQ(restored.count(marked), 1u);
    EXPECT_EQ(*restored.at(marked)->toJSON(), *drawn);
    const auto& shape = restored.at(marked)->shapes().front();
    EXPECT_TRUE(shape->visible());
    EXPECT_TRUE(shape->parent() != nullptr) << "the bar lies on its page";

    // The help button offers the tutorial again; its confirmation shows it.
    const auto* help = nav().buttonAt("queryBottom");
    ASSERT_NE(help, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapPart(help->clip.get(), "help"));
    auto* offer = dynamic_cast<Alert*>(popups()->popupWindow().get());
    ASSERT_NE(offer, nullptr) << "the tutorial offer";
    ASSERT_EQ(offer->buttonClips().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(tapPart(offer->buttonClips()[1].get(), "See tutorial"));
    pass(500);
    EXPECT_EQ(state()->getOverlay(), "tutorial-manual");
    // Page by page, each note once, NEXT until the last page's DONE.
    std::vector<std::string> notes, buttons;
    for (int i = 0; i < 6 && state()->getOverlay().starts_with("tutorial"); ++i) {
        const auto shown = reader()->tutorials()->shownTexts();
        ASSERT_EQ(shown.size(), 1u) << "one note a page";
        notes.push_back(shown[0]);
        auto* label = dynamic_cast<platform::TextBox*>(reader()->tutorials()->button()->childByName("tf_label").get());
        ASSERT_NE(label, nullptr);
        buttons.push_back(label->text());
        ASSERT_NO_FATAL_FAILURE(tapPart(reader()->tutorials()->button().get(), "NEXT"));
    }
    EXPECT_EQ(state()->getOverlay(), "none");
    EXPECT_EQ(buttons, (std::vector<std::string>{"NEXT", "NEXT", "DONE"}));
    EXPECT_EQ(std::set<std::string>(notes.begin(), notes.end()).size(), notes.size()) << "a note shown twice";
    EXPECT_EQ(state()->getState(), "reader");
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
}

} // namespace

namespace {

// Ann opens the letter of the index that holds the most entries and pages
// through it with Next and Previous: every entry of the letter is shown once,
// on a page of at most three columns inside the index's area, a long title
// wraps beside its page links. The index's help replays its tutorial, which
// takes the letter back to the host's start letter; a link on a later page
// opens its page.
TEST_F(TextbookE2E, annPagesThroughALongLetterOfTheIndex)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(untilTheBookIsDownloaded());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());
    ASSERT_NO_FATAL_FAILURE(closeTutorials());
    ASSERT_NO_FATAL_FAILURE(tapPart(nav().mainTabs()->tab(1)->hit().get(), "Index"));
    ASSERT_NO_FATAL_FAILURE(closeTutorials());
    ASSERT_EQ(state()->getState(), "indices");

    // The letter with the most entries, as the sample's description gives them.
    auto* index = book()->models()->getIndicesModel();
    const auto letters = index->getLetters();
    const auto course = book()->models()->getContentModel()->getCourseData();
    ASSERT_TRUE(course);
    size_t longest = 0;
    for (size_t i = 1; i < letters.size(); ++i)
        if (course->getIndicesNum(letters[i]) > course->getIndicesNum(letters[longest]))
            longest = i;
    const auto entries = course->getIndices(letters[longest]);
    ASSERT_EQ(entries.size(), 60u) << "the sample's longest letter, " << letters[longest];
    ASSERT_NO_FATAL_FAILURE(tapPart(nav().letterTabs()->tabs()[longest]->hit().get(), "the longest letter"));
    ASSERT_EQ(index->getLetter(), letters[longest]);

    auto indices = reader()->home()->indices();
    const auto& grid = *indices->grid();
    auto shown = [&](const char* key) {
        auto* b = nav().button(key);
        return b && b->clip->visible() && b->clip->parent();
    };
    std::vector<int> seen(entries.size(), 0);
    std::vector<std::vector<std::string>> pages;
    bool wrapped = false, continued = false;
    for (int page = 0; page < 10; ++page) {
        const auto rows = indices->shownRows();
        ASSERT_FALSE(rows.empty()) << "page " << page + 1;
        std::vector<std::string> titles;
        std::set<double> columns;
        for (const auto& row : rows) {
            const auto box = row->bounds(&grid);
            EXPECT_GE(box.x, 0);
            EXPECT_GE(box.y, 0);
            EXPECT_LE(box.x + box.width, ebook::Indices::GRID_WIDTH) << row->getLabel() << " on page " << page + 1;
            EXPECT_LE(box.y + box.height, ebook::Indices::GRID_HEIGHT) << row->getLabel() << " on page " << page + 1;
            columns.insert(box.x);
            titles.push_back(row->getLabel());
            const auto label = row->shownLabel();
            ASSERT_TRUE(label && label->visible());
            EXPECT_EQ(label->text(), row->getLabel());
            if (row->hasExtra()) {
                // A title carried on at the head of a column: its mark, no links.
                continued = true;
                EXPECT_TRUE(row->isTitle());
                EXPECT_EQ(box.y, 0) << row->getLabel() << " heads its column";
                EXPECT_TRUE(row->extra() && row->extra()->visible());
                EXPECT_TRUE(row->pages()->lines().empty());
                continue;
            }
            const size_t key = static_cast<size_t>(row->getKey());
            ASSERT_LT(key, entries.size());
            EXPECT_EQ(row->getLabel(), entries[key]->title);
            EXPECT_EQ(row->isSubtitle(), entries[key]->isSubItem);
            ++seen[key];
            if (label->numLines() > 1 && !row->pages()->lines().empty()) {
                // Wrapped beside the page column, clear of its widest line.
                wrapped = true;
                const auto text = label->bounds(row.get());
                const auto links = row->pages()->bounds(row.get());
                EXPECT_LE(text.x + text.width, links.x - ebook::IndexItem::LABELS_GAP + 0.5) << row->getLabel();
            }
        }
        EXPECT_LE(columns.size(), 3u) << "page " << page + 1;
        pages.push_back(titles);
        EXPECT_EQ(shown("previous"), page > 0) << "page " << page + 1;
        if (!shown("next"))
            break;
        ASSERT_NO_FATAL_FAILURE(tapPart(nav().button("next")->clip.get(), "Next"));
    }
    checkLayout();
    EXPECT_GE(pages.size(), 2u) << "60 entries take more than one page";
    EXPECT_EQ(seen, std::vector<int>(entries.size(), 1)) << "each entry shown once";
    EXPECT_TRUE(wrapped) << "a long title wraps";
    EXPECT_TRUE(continued) << "a title carried on into a new column";
    EXPECT_FALSE(indices->hasNextPage());

    // Previous goes back page by page to the first.
    for (size_t page = pages.size() - 1; page > 0; --page) {
        ASSERT_NO_FATAL_FAILURE(tapPart(nav().button("previous")->clip.get(), "Previous"));
        std::vector<std::string> titles;
        for (const auto& row : indices->shownRows())
            titles.push_back(row->getLabel());
        EXPECT_EQ(titles, pages[page - 1]) << "page " << page;
    }
    EXPECT_FALSE(shown("previous"));
    EXPECT_TRUE(shown("next"));

    // The index's help replays its tutorial on the host's start letter; Previous
    // shows while the tutorial explains the arrows.
    const int start = Ebook4View::startIndexOf("PC");
    ASSERT_GE(start, 0);
    ASSERT_NE(static_cast<int>(longest), start);
    const auto* help = nav().buttonAt("queryTop");
    ASSERT_NE(help, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapPart(help->clip.get(), "help"));
    auto* offer = dynamic_cast<Alert*>(popups()->popupWindow().get());
    ASSERT_NE(offer, nullptr) << "the tutorial offer";
    ASSERT_EQ(offer->buttonClips().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(tapPart(offer->buttonClips()[1].get(), "See tutorial"));
    pass(500);
    ASSERT_EQ(state()->getOverlay(), "tutorial-manual");
    EXPECT_EQ(nav().letterTabs()->getSelection(), start);
    EXPECT_EQ(index->getLetter(), letters[static_cast<size_t>(start)]);
    EXPECT_TRUE(nav().button("previous")->clip->visible()) << "the tutorial points at the arrows";
    for (int i = 0; i < 6 && state()->getOverlay().starts_with("tutorial"); ++i)
        ASSERT_NO_FATAL_FAILURE(tapPart(reader()->tutorials()->button().get(), "NEXT"));
    EXPECT_EQ(state()->getOverlay(), "none");
    EXPECT_EQ(state()->getState(), "indices");
    EXPECT_EQ(nav().letterTabs()->getSelection(), start) << "back on the start letter";
    EXPECT_EQ(index->getLetter(), letters[static_cast<size_t>(start)]);
    EXPECT_FALSE(shown("previous")) << "hidden again once the tutorial closed";

    // A link of a later page opens its page.
    ASSERT_NO_FATAL_FAILURE(tapPart(nav().letterTabs()->tabs()[longest]->hit().get(), "the longest letter"));
    ASSERT_NO_FATAL_FAILURE(tapPart(nav().button("next")->clip.get(), "Next"));
    const auto links = indices->links();
    ASSERT_FALSE(links.empty());
    const auto [number, link] = links.back();
    ASSERT_NO_FATAL_FAILURE(tapPart(link.get(), "a link on the second page"));
    ASSERT_NO_FATAL_FAILURE(closeTutorials());
    ASSERT_EQ(state()->getState(), "reader");
    const int last = static_cast<int>(strip().book->allPages().size()) - 1;
    EXPECT_EQ(shownIndex(), std::clamp(number - 1, 0, last)) << "page " << number << " is shown";
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
}

} // namespace

namespace {

// Ann reads lesson 1 on to its second page: the page tab names the page by its
// number, stands clear of the page's title, and greys with the rest of the
// reader under the help's offer; the screens pass the layout check.
TEST_F(TextbookE2E, annReadsOnToTheSecondPageOfLessonOne)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(untilTheBookIsDownloaded());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());
    ASSERT_NO_FATAL_FAILURE(openTheFirstLesson());
    EXPECT_EQ(strip().bubble->label(), "1") << "the lesson's first page";
    for (int i = 0; i < 8 && shownPage().first != "Lesson1_2.swf"; ++i)
        ASSERT_NO_FATAL_FAILURE(dragTheStrip(120));
    ASSERT_EQ(shownPage().first, "Lesson1_2.swf");
    EXPECT_EQ(strip().bubble->label(), "2") << "a lesson's page reads its number";
    checkLayout();
    // She drags the page's title up to the top, beside the tab: the tab
    // stands in the margin beside the page, off the title's words.
    const platform::TextBox* title = nullptr;
    std::function<void(const platform::DisplayItem&)> find = [&](const platform::DisplayItem& item) {
        if (auto* box = dynamic_cast<const platform::TextBox*>(&item); box && box->text().find("(page 2)") != std::string::npos)
            title = box;
        if (auto* c = item.asContainer())
            for (const auto& child : c->children())
                if (child && !title)
                    find(*child);
    };
    find(*strip().book);
    ASSERT_NE(title, nullptr) << "the page's title";
    const double tabMiddle = [&] {
        const auto r = strip().bubble->bounds(&shell->stage());
        return r.y + r.height / 2;
    }();
    const auto titleArea = title->bounds(&shell->stage());
    ASSERT_NO_FATAL_FAILURE(dragSlowly(titleArea.y + titleArea.height / 2 - tabMiddle));
    const auto tab = strip().bubble->bounds(&shell->stage());
    const auto titleNow = title->bounds(&shell->stage());
    EXPECT_LT(std::abs(titleNow.y + titleNow.height / 2 - (tab.y + tab.height / 2)), titleNow.height)
        << "the title beside the tab";
    EXPECT_EQ(strip().bubble->label(), "2");
    const auto pageArea = strip().book->bounds(&shell->stage());
    EXPECT_GE(tab.x, pageArea.x + pageArea.width) << "the page tab lies over the page";
    checkLayout();

    const auto* help = nav().buttonAt("queryBottom");
    ASSERT_NE(help, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapPart(help->clip.get(), "help"));
    auto* offer = dynamic_cast<Alert*>(popups()->popupWindow().get());
    ASSERT_NE(offer, nullptr) << "the tutorial offer";
    pass(500);
    checkLayout();
    ASSERT_NO_FATAL_FAILURE(tapPart(offer->buttonClips()[0].get(), "no, thanks"));
    // Declined: the offer goes, no tutorial comes, and she reads on where she was.
    pass(500);
    EXPECT_FALSE(popups()->showingPopup()) << "the offer closes";
    EXPECT_EQ(state()->getOverlay(), "none") << "no tutorial";
    EXPECT_EQ(shownPage().first, "Lesson1_2.swf");
    EXPECT_EQ(strip().bubble->label(), "2");
}

} // namespace
