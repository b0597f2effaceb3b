// The parent opens the answer key by taps: the binder whole on the stage, its
// cover's title on screen, and lesson 1's page holding lesson 1's answers as
// the sample course the server serves has them.

#include "ParentAreaKit.h"

#include <algorithm>
#include <functional>

#include "SampleCourse.h"
#include "components/ui/Scroller.h"
#include "ebook/ui/AnswersHome.h"
#include "ebook/ui/BookHeader.h"
#include "ebook/ui/CustomBook.h"
#include "ebook/ui/InfoBubble.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/movie/StaticText.h"
#include "views/AnswerKeyBookView.h"
#include "views/screens/parent/ParentAnswerKey.h"

using namespace qv;
using namespace qv::parentareatest;
namespace fs = std::filesystem;

namespace {

// Reads the answer key off the live display tree for the test below: one helper finds the open
// book, others collect its texts and its displayed pages, and one renders the stage to measure
// what is really drawn. None of them changes the screen; the test moves it by taps and wheel turns
// and then asks again.
class AnswerKeyE2E : public ParentAreaE2E {
protected:
    bool lessonOneOnTheDevice() const override { return false; }
    // Null until the active view is the answer key's, so a wait can poll it from before the tap
    // takes effect.
    std::shared_ptr<ebook::AnswersHome> bookView() const
    {
        auto screen = view() ? view()->activeViewAs<AnswerKeyBookView>() : nullptr;
        return screen ? screen->bookView() : nullptr;
    }
    // The static texts of the item, in display order, joined by "\n".
    static std::string staticTexts(const platform::DisplayItem& item)
    {
        std::string out;
        if (auto* t = dynamic_cast<const platform::StaticText*>(&item))
            out = t->text();
        if (auto* c = dynamic_cast<const platform::Container*>(&item))
            for (const auto& child : c->children()) {
                // Empty results are skipped so that no blank lines arise: children reading "A", ""
                // and "B" give "A\nB".
                const std::string inner = staticTexts(*child);
                if (!inner.empty())
                    out += (out.empty() ? "" : "\n") + inner;
            }
        return out;
    }
    // Searches depth first, the item itself before its children, and returns null when there is no
    // text. The pointer is not owning: it lives only as long as the item it points to.
    static const platform::StaticText* firstStaticText(const platform::DisplayItem& item)
    {
        if (auto* t = dynamic_cast<const platform::StaticText*>(&item))
            return t;
        if (auto* c = dynamic_cast<const platform::Container*>(&item))
            for (const auto& child : c->children())
                if (auto* t = firstStaticText(*child))
                    return t;
        return nullptr;
    }
    // The pages the strip shows now, top first.
    std::vector<std::shared_ptr<platform::DisplayItem>> shownPages() const
    {
        std::vector<std::shared_ptr<platform::DisplayItem>> pages;
        // The configuration lists every page, shown or not; a page counts as shown when its parent
        // is the book itself. The order is the configuration's. The book view must exist when this
        // is called.
        for (const auto& page : bookView()->book()->config().movies())
            if (page && page->parent() == bookView()->book().get())
                pages.push_back(page);
        return pages;
    }
    // How many pixels of the rectangle (stage points) differ from its
    // corner's colour: a text drawn there shows as such pixels.
    int inkIn(const platform::Rect& r) const
    {
        auto pixels = platform::PixelBuffer::create(960, 550, false);
        platform::Renderer renderer;
        renderer.render(shell->stage(), *pixels, {});
        // The rectangle is cut to the buffer and its edges truncated to whole pixels: x 10.7 with
        // width 5.6 covers columns 10 to 15.
        const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
        const int x1 = std::min(960, static_cast<int>(r.x + r.width)), y1 = std::min(550, static_cast<int>(r.y + r.height));
        // Nothing is left after the cut, and the corner read below could lie outside the buffer.
        if (x0 >= x1 || y0 >= y1)
            return 0;
        // The top left pixel stands for the background, so the rectangle's corner has to be free
        // of text for the count to mean ink.
        const uint32_t ground = pixels->getPixel(x0, y0);
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixels->getPixel(x, y) != ground)
                    ++ink;
        return ink;
    }
};

} // namespace

TEST_F(AnswerKeyE2E, theParentOpensTheKeyOnItsCoverAndFindsLessonOnesAnswersOnItsPage)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    ASSERT_TRUE(settle([&] { return model()->ebookAvailable; }, 120000, 20)) << tail();
    // A fatal assertion inside a helper only leaves that helper; the wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(tapTile(home, ParentHomeScreen::ANSWER_KEY));
    std::shared_ptr<ParentAnswerKey> entry;
    ASSERT_TRUE(settle(
        [&] {
            // Fetched anew on each poll, since the screen may not exist yet; the wait goes on
            // until its body is on the stage and it has a button to tap.
            entry = area() ? area()->getScreenAnswerKey() : nullptr;
            return entry && entry->bodyMC && entry->bodyMC->stage() && entry->answerKeyButton();
        },
        5000, 10))
        << tail();
    pass(1000);
    tap(*entry->answerKeyButton()->clip());
    // Both halves matter: the book must be the active view and the download animation gone before
    // the layout is judged.
    ASSERT_TRUE(settle([&] { return bookView() && !popups()->downloadAnimation(); }, 30000, 10)) << tail();
    pass(1500);
    auto book = bookView();
    checkLayout();

    // The binder, its rings and Back stand whole on the stage.
    const auto stage = platform::Rect{0, 0, 960, 550};
    // Bounds are taken in the root's coordinates, and touching an edge is allowed: x 900 with
    // width 60 ends at 960 and passes, width 61 does not.
    auto inside = [&](const platform::DisplayItem& item) {
        const auto r = item.bounds(item.root());
        return r.x >= stage.x && r.y >= stage.y && r.x + r.width <= stage.width && r.y + r.height <= stage.height;
    };
    ASSERT_TRUE(book->binder() && book->rings());
    EXPECT_TRUE(inside(*book->binder())) << "the binder's edge is on the stage";
    EXPECT_TRUE(inside(*book->rings())) << "the rings are on the stage";
    ASSERT_NE(book->backButton(), nullptr);
    EXPECT_TRUE(inside(*book->backButton()));
    const auto back = book->backButton()->bounds(book->backButton()->root());
    const auto pane = book->pane()->bounds(book->pane()->root());
    EXPECT_LE(back.y + back.height, pane.y) << "Back stands above the pages, clear of them";

    // The cover first, its title in sight.
    const auto& course = courseserver::SampleCourse::description();
    const auto& pages = book->book()->config().movies();
    const auto key = courseserver::SampleCourse::answerKey();
    ASSERT_EQ(pages.size(), key.size()) << "the cover and every page of the course's answers";
    EXPECT_EQ(book->bubble()->label(), "Cover");
    auto shown = shownPages();
    // A shown page comes from the configuration's list, so this also guarantees that the list has
    // a front.
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.front(), pages.front());
    auto* title = firstStaticText(*pages.front());
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->text().find("Answer Key"), std::string::npos) << title->text();
    const std::string headerTitle = book->header()->title();
    // Only the part before the first colon is compared, "Zed-Uzurovor" for "Zed-Uzurovor: Problem
    // Set Answers"; a text without a colon is compared whole.
    EXPECT_EQ(title->text().substr(0, title->text().find(':')), headerTitle.substr(0, headerTitle.find(':')))
        << "the cover names the course as the header does";
    const auto titleBox = title->bounds(title->root());
    EXPECT_TRUE(titleBox.x >= pane.x && titleBox.y >= pane.y && titleBox.x + titleBox.width <= pane.x + pane.width &&
                titleBox.y + titleBox.height <= pane.y + pane.height)
        << "the cover's title lies in the pane's view: " << titleBox.x << "," << titleBox.y << " " << titleBox.width
        << "x" << titleBox.height;
    // Having the text in the display tree does not prove it visible, so the rendered pixels are
    // counted too.
    EXPECT_GT(inkIn(titleBox), 50) << "the cover's title is drawn";
    screenshot("answer-key.png");

    // Down the strip to lesson 1's page: its title and every answer of its problems.
    const platform::Point overPages{pane.x + pane.width / 2, pane.y + pane.height / 2};
    // At most 40 wheel steps, so a strip that never gets there fails at the assertion below
    // instead of looping forever.
    for (int i = 0; i < 40 && book->bubble()->label() != "1"; ++i) {
        shell->input().wheel(overPages, -1);
        pass(300);
    }
    ASSERT_EQ(book->bubble()->label(), "1") << "lesson 1's page comes after the cover";
    // On down until its first problem's answer is in sight.
    ASSERT_NE(book->pane()->getMask(), nullptr);
    // The mask's bounds are the visible window against which scrolled items are measured.
    const auto shownArea = book->pane()->getMask()->bounds(book->pane()->getMask()->root());
    auto inView = [&](const platform::DisplayItem& item) {
        const auto r = item.bounds(item.root());
        // Only top and bottom are checked, as the strip scrolls vertically.
        return r.y >= shownArea.y && r.y + r.height <= shownArea.y + shownArea.height;
    };
    const platform::StaticText* firstProblem = nullptr;
    // A std::function because the lambda calls itself by name.
    std::function<void(const platform::DisplayItem&)> find = [&](const platform::DisplayItem& item) {
        // A prefix test: "1. 42" matches, "11. 42" does not.
        if (auto* t = dynamic_cast<const platform::StaticText*>(&item); t && t->text().rfind("1. ", 0) == 0)
            firstProblem = t;
        if (auto* c = dynamic_cast<const platform::Container*>(&item))
            for (const auto& child : c->children())
                find(*child);
    };
    // Index 0 is the cover, so lesson 1's page is index 1.
    find(*pages[1]);
    ASSERT_NE(firstProblem, nullptr);
    // The bounds are read again on each turn, because scrolling moves the item.
    for (int i = 0; i < 20 && !inView(*firstProblem); ++i) {
        shell->input().wheel(overPages, -1);
        pass(300);
    }
    EXPECT_TRUE(inView(*firstProblem)) << "problem 1's answer scrolled into the pane";
    EXPECT_EQ(book->bubble()->label(), "1");
    // Read from the display tree, so answers scrolled out of the pane are included.
    const std::string lessonOne = staticTexts(*pages[1]);
    const auto& l1 = course.lessons.front();
    EXPECT_NE(lessonOne.find("Lesson 1: " + l1.topic), std::string::npos) << lessonOne;
    EXPECT_EQ(book->header()->title(), "Zed-Uzurovor: Problem Set Answers");
    for (const auto& p : l1.problems) {
        const std::string line = std::to_string(p.pnum) + ". " + courseserver::SampleCourse::answerText(p);
        // A non-fatal check, so one run reports every missing answer.
        EXPECT_NE(lessonOne.find(line), std::string::npos) << line << "\n" << lessonOne;
    }
    screenshot("answer-key-lesson1.png");
    app.reset();
}
