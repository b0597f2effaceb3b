/*
 * Tests the parts of the answer key binder one at a time, without files or a loader: the page
 * strip, the chapter table, the bottom panel, the page bubble and the header. Strips are built
 * from blank pages of known size, so positions, visible pages, labels and titles can be worked out
 * by hand. A test scrolls by setting the strip's y and then calling updateContent(), and reads the
 * label or title for the page now at the top. Panel tests collect events as text and compare the
 * whole list, which also proves that silent calls sent nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ViewsKit.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/UIEvent.h"
#include "components/ui/ZoomSlider.h"
#include "ebook/ui/BookHeader.h"
#include "ebook/ui/BottomPanelShort.h"
#include "ebook/ui/CustomBook.h"
#include "ebook/ui/InfoBubble.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextBox.h"
#include "views/AnswerKeyBookView.h"

using namespace qv;
using namespace qv::ebook;

namespace {

// Keeps the pages of the latest strip, so tests can ask the same page objects where the strip has
// put them.
struct AnswerStrip : viewskit::StageFixture {
    std::vector<CustomBookConfig::Page> pages;

    // Builds a strip of count pages, each 1000 high, the first 600 wide and the others 700. An
    // area of 800 by 1200 is filled in unless the settings bring their own. validate() does the
    // layout at once, so positions can be read on return. Each call replaces pages, so after a
    // second call the list belongs to the newer strip.
    std::shared_ptr<CustomBook> strip(int count, Json settings = Json::object())
    {
        pages.clear();
        for (int i = 0; i < count; ++i)
            pages.push_back(viewskit::page(i == 0 ? 600 : 700, 1000));
        if (!settings.contains("area"))
            settings["area"] = {{"x", 0}, {"y", 0}, {"width", 800}, {"height", 1200}};
        auto book = std::make_shared<CustomBook>(CustomBookConfig(settings, pages));
        book->validate();
        return book;
    }
    // Brings page i to the top of the area.
    static void scrollTo(CustomBook& book, int i, double gap)
    {
        // The strip moves up by whole pages and gaps: page 3 with gap 30 needs y = -3090. The gap
        // passed here must match the one in the strip's settings, or the page lands off the top.
        book.setY(-i * (1000 + gap));
        book.updateContent();
    }
};

TEST_F(AnswerStrip, stacksPagesAndShowsOnlyTheVisibleOnes)
{
    auto book = strip(5, {{"gap", 30}});
    EXPECT_EQ(pages[1]->y(), 1030);
    // Centring is against the widest page, not the area: (700 - 600) / 2 = 50, where the 800 wide
    // area would give 100.
    EXPECT_EQ(pages[0]->x(), 50) << "narrower pages are centred";
    EXPECT_EQ(book->height(), 5 * 1000 + 4 * 30);
    // The area is 1200 high. Page 0 covers 0 to 1000 and page 1 starts at 1030, so two pages are
    // in sight; page 2 starts at 2060.
    EXPECT_EQ(book->shownCount(), 2u);
    scrollTo(*book, 3, 30);
    EXPECT_TRUE(book->isShown(pages[3]));
    EXPECT_FALSE(book->isShown(pages[0]));
    // A page another part borrowed comes back with the next update.
    book->removeChild(pages[3].get());
    book->updateContent();
    EXPECT_EQ(pages[3]->parent(), book.get());
    // The exception is raised twice: here for its type, and below for its exact message.
    EXPECT_THROW(CustomBookConfig(Json::object(), std::nullopt), std::invalid_argument);
    try {
        CustomBookConfig(Json::object(), std::nullopt);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "CustomBookConfig error! Movies required");
    }
}

TEST_F(AnswerStrip, labelsCountFromTheCoverWithTheOffset)
{
    // A label is the page's index plus 1 plus pageOffset. With -1 the first page comes to 0, which
    // is shown as "Cover", and index 45 comes to 45. Asking for the raw value gives the number 0
    // instead of the word.
    auto book = strip(46, {{"gap", 30}, {"pageOffset", -1}});
    EXPECT_EQ(book->getPage(), "Cover");
    EXPECT_EQ(book->getPage(true), 0);
    scrollTo(*book, 1, 30);
    EXPECT_EQ(book->getPage(), 1);
    scrollTo(*book, 45, 30);
    EXPECT_EQ(book->getPage(), 45);
    auto plain = strip(3, {{"gap", 30}});
    scrollTo(*plain, 1, 30);
    // Without an offset, index 1 is labelled 2.
    EXPECT_EQ(plain->getPage(), 2);
    // An empty strip has no page at the top and answers 0, not "Cover".
    EXPECT_EQ(strip(0)->getPage(), 0);
}

TEST_F(AnswerStrip, chapterTitlesFollowTheCourseTable)
{
    Json chapters = Json::array();
    // The table's rows are turned into the JSON form the strip's settings take, so the table and
    // the title lookup are tested together.
    for (const auto& c : AnswerKeyBookView::chapterTable("PC"))
        chapters.push_back({{"page", c.page}, {"title", c.title}});
    auto book = strip(50, {{"gap", 30}, {"pageOffset", -1}, {"chapters", chapters}});
    auto task = book->getPrintTask();
    EXPECT_EQ(task.title(), "Print Answer Key");
    // The comparison is between page handles, so the task must hold the strip's own pages and not
    // copies.
    EXPECT_EQ(task.pages(), pages) << "every page, in order";
    const std::string sets = "Zed-Uzurovor: Problem Set Answers";
    const std::string tests = "Zed-Uzurovor: Chapter Test Answers";
    struct Case {
        int index;
        std::string title;
    };
    // Indexes 44 and 45 sit on either side of the chapter change, and 0 and 49 are the ends of the
    // book. A lookup that is off by one fails at the pair in the middle.
    for (const auto& c : {Case{0, sets}, Case{1, sets}, Case{44, sets}, Case{45, tests}, Case{49, tests}}) {
        scrollTo(*book, c.index, 30);
        EXPECT_EQ(book->getTitle(), c.title) << "page " << c.index;
    }
    auto single = strip(3, {{"chapters", {{{"page", 0}, {"title", "Math 3: Answer Booklet"}}}}});
    EXPECT_EQ(single->getTitle(), "Math 3: Answer Booklet") << "the cover too";
    EXPECT_EQ(strip(3)->getTitle(), "Answer Key") << "no chapters: the book's title";
    // An unknown course code gets a table of one row, so callers can index row 0 without checking
    // for an empty table.
    EXPECT_EQ(AnswerKeyBookView::chapterTable("ZZ").size(), 1u);
    EXPECT_EQ(AnswerKeyBookView::chapterTable("ZZ")[0].title, "Answer Key");
    EXPECT_EQ(AnswerKeyBookView::chapterTable("GE")[1].page, 114);

}

TEST_F(AnswerStrip, panelZoomIsClampedAndSilentWhenAsked)
{
    auto panel = std::make_shared<BottomPanelShort>(BottomPanelConfig(Json{{"gap", 10}}), ButtonsFactory::getInstance(), true);
    panel->setScale(0.5);
    panel->moveTo(0, 200);
    stage->addChild(panel);
    std::vector<std::string> heard;
    panel->addEventListener(UIEvent::SCROLLED, [&](platform::Event& e) {
        heard.push_back("scrolled " + std::to_string(*static_cast<UIEvent&>(e).dataAs<double>()));
    });
    panel->addEventListener(UIEvent::TAPPED, [&](platform::Event& e) {
        heard.push_back("tapped " + *static_cast<UIEvent&>(e).dataAs<std::string>());
    });
    // The slider starts at 0.5, which is also where reset() returns it.
    EXPECT_EQ(panel->getZoom(), 0.5);
    panel->zoom(1.4);
    EXPECT_EQ(panel->getZoom(), 1);
    // The second argument sets the value without sending an event. That is why 0.3 is missing from
    // the list below, while the clamped 1.4 appears as 1 and reset() as 0.5.
    panel->zoom(0.3, true);
    EXPECT_EQ(panel->getZoom(), 0.3);
    panel->reset();
    EXPECT_EQ(heard, (std::vector<std::string>{"scrolled 1.000000", "scrolled 0.500000"}));
    // The panel is scaled by 0.5, so its width is the slider's width times that scale.
    EXPECT_EQ(panel->panelWidth(), panel->slider()->width() * 0.5) << "the buttons do not count";

    heard.clear();
    pass(100);
    auto center = [](const platform::DisplayItem& item) {
        auto b = item.bounds(nullptr);
        return item.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    };
    input.tap(center(*panel->fullScreenButton()));
    input.tap(center(*panel->printButton()));
    EXPECT_EQ(heard, (std::vector<std::string>{"tapped full-screen", "tapped print"}));
}

TEST_F(AnswerStrip, panelShowsPrintOnlyWhereTheDevicePrints)
{
    // The print button is created either way, so a null check cannot tell the two cases apart.
    // What differs is whether the panel is its parent.
    for (bool printing : {true, false}) {
        auto panel = std::make_shared<BottomPanelShort>(BottomPanelConfig(Json{{"gap", 10}}),
                                                        ButtonsFactory::getInstance(), printing);
        stage->addChild(panel);
        panel->validate();
        ASSERT_NE(panel->printButton(), nullptr);
        EXPECT_EQ(panel->printButton()->parent() == panel.get(), printing) << "printing " << printing;
        EXPECT_EQ(panel->fullScreenButton()->parent(), panel.get()) << "printing " << printing;
        stage->removeChild(panel.get());
    }
}

TEST_F(AnswerStrip, bubbleStandsAtTwiceItsOffsetAndFollowsItsLabel)
{
    auto bubble = std::make_shared<InfoBubble>(InfoBubbleConfig(Json{{"dx", 8}, {"dy", 10}}));
    bubble->validate();
    // Each offset counts twice at first, 2 * 8 = 16 and 2 * 10 = 20, because the bubble's own
    // position starts at the offset as well. Setting that position to 0 leaves one offset, so x
    // becomes 8.
    EXPECT_EQ(bubble->x(), 16);
    EXPECT_EQ(bubble->y(), 20);
    bubble->setBubbleX(0);
    EXPECT_EQ(bubble->x(), 8);
    const double natural = bubble->backWidth();
    bubble->setLabel("1");
    EXPECT_EQ(bubble->backWidth(), natural) << "a short label keeps the natural width";
    bubble->setLabel("Acknowledgements");
    // A long label widens the back to the label's width plus 10. Both sides are rounded down, so a
    // fraction of a pixel does not matter.
    EXPECT_EQ(std::floor(bubble->backWidth()), std::floor(bubble->labelClip()->width() + 10));
    EXPECT_EQ(bubble->back()->x(), -bubble->back()->width()) << "it extends left of its anchor";
    EXPECT_EQ(bubble->show(0.2), 0.2) << "already shown";
    // The first hide returns 0.07 and a repeated one 0, so a caller can tell from the result
    // whether anything was hidden.
    EXPECT_EQ(bubble->hide(), 0.07);
    EXPECT_EQ(bubble->hide(), 0) << "hiding twice does nothing";

    auto header = std::make_shared<BookHeader>();
    // The title is set before validate() has built the text field, so the header must keep it
    // until then.
    header->setTitle("Lesson 1: Functions");
    header->validate();
    EXPECT_EQ(header->shownTitle(), "Lesson 1: Functions") << "a title given before the build shows";
    header->reset();
    EXPECT_EQ(header->shownTitle(), "");
}

} // namespace
