// Ann marks text over several lines with the marker pen, against the course
// server on loopback: she holds on a word of lesson 1's first page and drags
// down over three lines; each line's text gets its bar, the reader stores them
// with her reader data, and after the application is started again the bars
// are on the page where she left them.

#include <map>

#include "TextbookKit.h"
#include "components/ui/Scroller.h"
#include "ebook/vo/FileLoaderEntity.h"
#include "ebook/ui/Book.h"
#include "ebook/ui/Highlights.h"
#include "ebook/vo/HighlightEntity.h"
#include "platform/display/Shape.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/StaticTextSnapshot.h"

using namespace qv;
using namespace qv::ebooktest;

namespace {

// One line of a page's text as Ann sees it: its top, left and right, and
// where a finger rests on its third character, in page units.
struct TextLine {
    double top, left, right;
    platform::Point third;
};

class MarkingE2E : public TextbookRoadE2E {
protected:
    // The first page the book strip shows, loaded.
    ebook::FileLoaderEntity* shownPage(int* index) const
    {
        auto pages = strip().book->currentPages();
        const ebook::PageVO* first = nullptr;
        for (const auto& p : pages)
            if (!first || p.index() < first->index())
                first = &p;
        auto* file = first ? dynamic_cast<ebook::FileLoaderEntity*>(first->movie().get()) : nullptr;
        if (!file || !file->getContentData())
            return nullptr;
        *index = first->index();
        return file;
    }
    // The page's text lines top to bottom, blanks left out.
    static std::vector<TextLine> linesOf(const std::shared_ptr<platform::DisplayItem>& movie)
    {
        platform::StaticTextSnapshot text(movie);
        std::map<double, TextLine> byTop;
        std::map<double, int> seen;
        for (const auto& c : text.charInfo(0, text.charCount())) {
            if (c.character == U' ' || c.character == U'\n' || c.character == U'\r')
                continue;
            const double top = std::min(c.corners[0].y, c.corners[1].y);
            double key = top;
            for (const auto& [y, line] : byTop)
                if (std::abs(y - top) < 2)
                    key = y;
            auto [it, made] = byTop.try_emplace(key, TextLine{top, c.corners[0].x, c.corners[1].x, {}});
            it->second.left = std::min(it->second.left, c.corners[0].x);
            it->second.right = std::max(it->second.right, c.corners[1].x);
            if (++seen[key] == 3)
                it->second.third = {c.corners[0].x + 1, c.corners[0].y + 4};
        }
        std::vector<TextLine> lines;
        for (const auto& [y, line] : byTop)
            if (seen[y] >= 3)
                lines.push_back(line);
        return lines;
    }
    // A slow drag, as a finger moves, in page units of the movie.
    void dragTo(const std::shared_ptr<platform::DisplayItem>& movie, platform::Point from, platform::Point to)
    {
        for (int i = 1; i <= 12; ++i) {
            const platform::Point p{from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12};
            shell->input().pointerMove(movie->localToGlobal(p));
            loop.pump();
            loop.advance(16);
        }
    }
};

TEST_F(MarkingE2E, annMarksThreeLinesByOneDragAndFindsThemAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(untilTheBookIsDownloaded());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());
    ASSERT_NO_FATAL_FAILURE(openTheFirstLesson());

    int marked = -1;
    auto* file = shownPage(&marked);
    ASSERT_NE(file, nullptr) << "lesson 1's page is shown";
    const auto movie = file->getContentData();
    const auto lines = linesOf(movie);
    // The first three lines in a row that the reading area shows.
    const auto& layer = *strip().highlights;
    const auto areaTop = layer.localToGlobal({95, 125}), areaEnd = layer.localToGlobal({95 + 1650, 125 + 770});
    auto shown = [&](platform::Point p) {
        const auto at = movie->localToGlobal(p);
        return at.x > areaTop.x && at.x < areaEnd.x && at.y > areaTop.y && at.y < areaEnd.y;
    };
    size_t from = 0;
    while (from + 2 < lines.size() && !(shown(lines[from].third) && shown(lines[from + 2].third)))
        ++from;
    ASSERT_LT(from + 2, lines.size()) << "three lines of the page on the screen";
    const std::vector<TextLine> marking(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(from) + 3);
    const TextLine& first = marking[0];
    const TextLine& last = marking[2];
    const double scroll = strip().pane->getScroll();

    // A hold on the third character of the line, still until the pen's sign shows, then down.
    shell->input().pointerDown(movie->localToGlobal(first.third));
    loop.pump();
    pass(1100);
    pass(300);
    ASSERT_NE(strip().highlights->textLines(), nullptr) << "the pen started";
    const platform::Point end{last.left + (last.right - last.left) / 2, last.third.y};
    dragTo(movie, first.third, end);
    shell->input().pointerUp(movie->localToGlobal(end));
    loop.pump();
    pass(500);
    ASSERT_NO_FATAL_FAILURE(screenshot("reader-highlight-lines.png"));

    EXPECT_DOUBLE_EQ(strip().pane->getScroll(), scroll) << "the drag marked and did not scroll";
    const auto& records = strip().highlights->records();
    ASSERT_EQ(records.count(marked), 1u) << "the bars are on the page they were drawn on";
    const auto drawn = records.at(marked)->toJSON();
    ASSERT_TRUE(drawn);
    const Json& bars = (*drawn)["shapes"];
    ASSERT_EQ(bars.size(), 3u) << "one bar a line: " << drawn->dump();
    // The first line from the finger to its end, the next two whole, each on its line's text.
    EXPECT_NEAR(bars[0]["x"].get<double>(), first.third.x, 0.01);
    EXPECT_NEAR(bars[0]["x"].get<double>() + bars[0]["w"].get<double>(), first.right, 0.01);
    for (size_t i = 0; i < 3; ++i) {
        const TextLine& line = marking[i];
        EXPECT_NEAR(bars[i]["y"].get<double>(), line.top, 2) << "bar " << i << " on line " << i;
        EXPECT_GE(bars[i]["h"].get<double>(), 9.5);
        if (i > 0) {
            EXPECT_NEAR(bars[i]["x"].get<double>(), line.left, 0.01) << "bar " << i;
            EXPECT_NEAR(bars[i]["w"].get<double>(), line.right - line.left, 0.01) << "bar " << i;
        }
    }
    // What the screen shows: three bars on the page, over its text.
    for (const auto& bar : records.at(marked)->shapes()) {
        EXPECT_TRUE(bar->visible() && bar->stage()) << "the bar is on the screen";
        EXPECT_EQ(bar->parent(), file) << "the bar lies on its page";
    }

    // Her reader row holds the page's three bars.
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
    Json saved = storedReaderRows();
    ASSERT_TRUE(saved.is_array());
    const Json highlights = record(saved, false)["book"]["highlights"];
    ASSERT_EQ(highlights.size(), 1u) << highlights.dump();
    EXPECT_EQ(highlights[0], *drawn);

    // The application again, from its start: the bars are where she drew them.
    closeApp();
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());
    ASSERT_NO_FATAL_FAILURE(closeTutorials());
    ASSERT_EQ(state()->getState(), "reader") << "back at her page";
    const auto& restored = strip().highlights->records();
    ASSERT_EQ(restored.count(marked), 1u);
    EXPECT_EQ(*restored.at(marked)->toJSON(), *drawn);
    const auto page = strip().book->allPages()[static_cast<size_t>(marked)];
    ASSERT_TRUE(strip().book->isShown(page)) << "her page is on the screen";
    for (const auto& bar : restored.at(marked)->shapes()) {
        EXPECT_TRUE(bar->visible() && bar->stage()) << "the bar is on the screen";
        EXPECT_EQ(bar->parent(), page.get()) << "the bar lies on its page";
    }
    ASSERT_NO_FATAL_FAILURE(leaveWithBack());
}

} // namespace
