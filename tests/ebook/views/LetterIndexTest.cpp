#include <gtest/gtest.h>

#include <set>

#include "ViewsKit.h"
#include "components/ui/Grid.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/ui/IndexItem.h"
#include "ebook/ui/Indices.h"
#include "ebook/ui/PagesItem.h"
#include "platform/codec/Json.h"
#include "platform/text/TextBox.h"

using namespace qv;
using namespace qv::ebook;

namespace {

// The letter index on the stage at half size, over entries written as the
// description writes them (a leading ">" makes a sub-entry).
struct LetterIndex : viewskit::StageFixture {
    std::vector<int> opened;
    std::shared_ptr<Indices> index;

    static std::vector<CourseVO::Index> entries(const std::vector<std::pair<std::string, Json>>& list)
    {
        Json raw = Json::array();
        for (size_t i = 0; i < list.size(); ++i)
            raw.push_back({{"id", i}, {"title", list[i].first}, {"page", list[i].second}});
        return CourseVO(Json{{"indexes", raw}}).getIndices();
    }
    static std::vector<CourseVO::Index> titles(int n, const std::string& name = "Entry")
    {
        std::vector<std::pair<std::string, Json>> list;
        for (int i = 0; i < n; ++i)
            list.push_back({name + " " + std::to_string(i), i + 1});
        return entries(list);
    }
    Indices& show(const std::vector<CourseVO::Index>& content, uint32_t pool = 0)
    {
        index = std::make_shared<Indices>(content, pool ? pool : uint32_t(content.size()), GridSize(7, 3),
                                          platform::Point{24, 191}, [this](int page) { opened.push_back(page); });
        index->setScale(0.5);
        stage->addChild(index);
        index->validate();
        index->setContent(content);
        pass(100);
        return *index;
    }
    static platform::Point centre(const platform::DisplayItem& item)
    {
        auto b = item.bounds(nullptr);
        return item.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    }
    std::vector<std::string> shownLabels() const
    {
        std::vector<std::string> out;
        for (const auto& row : index->shownRows())
            out.push_back(row->getLabel() + (row->hasExtra() ? " (cont.)" : ""));
        return out;
    }
};

// Each page text as its column shows it: links where a part reads as a page
// number or range (a range opens its first page), plain text otherwise; a
// tap on a link opens its page and a tap on anything else opens nothing.
TEST_F(LetterIndex, pageTextsBecomeLinksAndPlainLines)
{
    struct Case {
        Json page;
        std::vector<std::string> lines;
        std::vector<int> opens; // per line, -1 for plain text
    };
    const std::vector<Case> cases = {
        {"12-15, 20", {"12-15", "20"}, {12, 20}},
        {"12 - 15", {"12-15"}, {12}},
        {7, {"7"}, {7}},
        {"(see Linear equations)", {"(see Linear equations)"}, {-1}},
        {"(see Lines, Rays)", {"(see Lines", "Rays)"}, {-1, -1}},
        {-1, {""}, {-1}},
    };
    std::vector<std::pair<std::string, Json>> list;
    for (size_t i = 0; i < cases.size(); ++i)
        list.push_back({"Title " + std::to_string(i), cases[i].page});
    auto& shown = show(entries(list));
    const auto rows = shown.shownRows();
    ASSERT_EQ(rows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& row = rows[i];
        const auto& lines = row->pages()->lines();
        ASSERT_EQ(lines.size(), cases[i].lines.size()) << cases[i].page.dump();
        double right = -1;
        for (size_t l = 0; l < lines.size(); ++l) {
            EXPECT_EQ(lines[l].part, cases[i].lines[l]) << cases[i].page.dump();
            EXPECT_EQ(lines[l].link, cases[i].opens[l] >= 0) << lines[l].part;
            // Lines stacked under each other stay parted by their commas.
            const auto txt = lines[l].clip->childAs<platform::TextBox>("txt");
            ASSERT_NE(txt, nullptr);
            EXPECT_EQ(txt->text(), lines[l].part + (l + 1 < lines.size() ? "," : "")) << cases[i].page.dump();
            // Every line ends on the column's right edge, under the one before.
            const auto box = lines[l].clip->bounds(row.get());
            if (right >= 0) {
                EXPECT_NEAR(box.x + box.width, right, 0.01) << lines[l].part;
            }
            right = box.x + box.width;
            if (l > 0) {
                EXPECT_GT(box.y, lines[l - 1].clip->bounds(row.get()).y);
                // Stacked links share no spot that takes taps.
                if (lines[l].link && lines[l - 1].link) {
                    const auto above = lines[l - 1].clip->childByName("hit")->bounds(row.get());
                    EXPECT_LE(above.y + above.height, lines[l].clip->childByName("hit")->bounds(row.get()).y + 0.01)
                        << lines[l - 1].part << " over " << lines[l].part;
                }
            }
            opened.clear();
            input.tap(centre(*lines[l].clip->childByName(lines[l].link ? "hit" : "txt")));
            EXPECT_EQ(opened, cases[i].opens[l] >= 0 ? std::vector<int>{cases[i].opens[l]} : std::vector<int>{})
                << "a tap on " << lines[l].part;
        }
        // The label ends LABELS_GAP left of the widest line.
        const auto label = row->shownLabel();
        EXPECT_NEAR(label->x() + label->width(), right - row->pages()->widest() - IndexItem::LABELS_GAP, 0.01)
            << cases[i].page.dump();
        opened.clear();
        input.tap(centre(*label));
        EXPECT_TRUE(opened.empty()) << "the title itself opens nothing";
    }
    EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "");
}

// Next and Previous page through the letter, each entry on one page; a title
// whose sub-entries go on in the next column heads it again with its mark and
// no links; choosing the letter again starts at its first page.
TEST_F(LetterIndex, pagesCarryEveryEntryAndContinueTitles)
{
    std::vector<std::pair<std::string, Json>> list;
    for (int t = 0; t < 4; ++t) {
        list.push_back({"Topic " + std::to_string(t), "1, 2"});
        for (int s = 0; s < 12; ++s)
            list.push_back({">part " + std::to_string(t) + "." + std::to_string(s), s + 1});
    }
    const auto content = entries(list);
    auto& shown = show(content);
    EXPECT_FALSE(shown.hasPrevPage());
    ASSERT_TRUE(shown.hasNextPage()) << "52 rows take more than one page";
    std::vector<std::vector<std::string>> pages{shownLabels()};
    std::multiset<std::string> seen;
    bool continued = false;
    for (int guard = 0; guard < 10; ++guard) {
        std::set<double> columns;
        for (const auto& row : shown.shownRows()) {
            const auto box = row->bounds(shown.grid().get());
            columns.insert(box.x);
            EXPECT_LE(box.x + box.width, Indices::GRID_WIDTH);
            EXPECT_LE(box.y + box.height, Indices::GRID_HEIGHT);
            if (!row->hasExtra()) {
                seen.insert(row->getLabel());
                continue;
            }
            continued = true;
            EXPECT_EQ(box.y, 0) << "a continued title heads its column";
            EXPECT_TRUE(row->pages()->lines().empty()) << "and has no links";
            EXPECT_TRUE(row->extra()->visible());
            const auto next = shown.shownRows();
            auto it = std::find(next.begin(), next.end(), row);
            ASSERT_NE(it + 1, next.end());
            // Followed by a sub-entry of the title it carries on.
            EXPECT_TRUE((*(it + 1))->isSubtitle());
            auto parent = std::dynamic_pointer_cast<IndexItem>((*(it + 1))->getParent());
            ASSERT_TRUE(parent);
            EXPECT_EQ(parent->getLabel(), row->getLabel());
        }
        EXPECT_LE(columns.size(), 3u);
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << "page " << pages.size();
        if (!shown.hasNextPage())
            break;
        shown.nextPage();
        pass(100);
        EXPECT_TRUE(shown.hasPrevPage());
        pages.push_back(shownLabels());
    }
    EXPECT_TRUE(continued);
    EXPECT_EQ(seen.size(), content.size()) << "each entry once";
    for (const auto& e : content)
        EXPECT_EQ(seen.count(e->title), 1u) << e->title;
    for (size_t p = pages.size() - 1; p > 0; --p) {
        shown.prevPage();
        pass(100);
        EXPECT_EQ(shownLabels(), pages[p - 1]) << "back on page " << p;
    }
    EXPECT_FALSE(shown.hasPrevPage());
    shown.nextPage();
    shown.setContent(content);
    EXPECT_EQ(shownLabels(), pages.front()) << "the letter again starts at its first page";
    EXPECT_FALSE(shown.hasPrevPage());

    // The whole index, longer than the rows made for the longest letter, still shows every entry.
    auto more = titles(5);
    LetterIndex::show(titles(2), 2);
    index->setContent(more);
    EXPECT_EQ(shownLabels().size(), 5u);
}

// The decoration fills what a short page leaves free: one column shows it
// large in the middle, two at the side, three hide it; each short page shows
// another picture than the one before.
TEST_F(LetterIndex, theDecorationFillsShortPages)
{
    struct Case {
        int entries;
        uint32_t columns;
        bool shown;
        double scale, x, y;
    };
    for (const Case& c : std::vector<Case>{{3, 1, true, 2, 750, 100}, {14, 2, true, 1, 1172, 310}, {40, 3, false, 0, 0, 0}}) {
        auto& shown = show(titles(c.entries));
        ASSERT_EQ(shown.grid()->columns(), c.columns) << c.entries << " entries";
        const auto& art = shown.decoration();
        ASSERT_TRUE(art);
        EXPECT_EQ(art->visible(), c.shown) << c.entries << " entries";
        if (c.shown) {
            EXPECT_DOUBLE_EQ(art->scaleX(), c.scale);
            EXPECT_DOUBLE_EQ(art->x(), c.x);
            EXPECT_DOUBLE_EQ(art->y(), c.y);
            int frame = art->currentFrame();
            for (int i = 0; i < 5; ++i) {
                shown.setContent(titles(c.entries));
                EXPECT_NE(art->currentFrame(), frame) << "a new picture each time";
                frame = art->currentFrame();
            }
        }
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << c.entries << " entries";
        index->dispose();
    }
    // No entries: no rows, and the decoration at its own size where it stood.
    auto& empty = show(titles(3));
    empty.setContent({});
    EXPECT_TRUE(empty.shownRows().empty());
    EXPECT_TRUE(empty.decoration()->visible());
    EXPECT_DOUBLE_EQ(empty.decoration()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(empty.decoration()->x(), 750);
}

// A continued title keeps its mark beside its text: after a one-line title
// that leaves room before the mark's place, else the title is narrowed and
// the mark follows its last line.
TEST_F(LetterIndex, aContinuedTitleKeepsItsMarkBesideIt)
{
    for (const std::string title : {"Sine", "Set-builder notation", "Standard position of an angle",
                                    "Simplifying rational expressions by cancelling common factors"}) {
        auto row = std::make_shared<IndexItem>(0);
        row->setLabel(title);
        row->setPage("3-4, 12");
        row->setSubtitle(false);
        row->forceInit(stage.get());
        row->setExtra(true, true);
        const auto label = row->shownLabel();
        const auto mark = row->extra();
        ASSERT_TRUE(label && mark);
        EXPECT_TRUE(mark->visible()) << title;
        EXPECT_TRUE(row->pages()->lines().empty()) << title;
        const auto last = label->lineMetrics(label->numLines() - 1);
        const double end = label->x() + last.x + last.width;
        if (title == "Sine") {
            EXPECT_EQ(label->numLines(), 1);
            EXPECT_NEAR(mark->x(), end + IndexItem::EXTRA_GAP, 0.01) << "the mark follows the title";
        } else {
            EXPECT_GT(label->numLines(), 1) << title << " wraps before the mark";
            EXPECT_NEAR(mark->x(), end + IndexItem::EXTRA_GAP, 0.01) << title;
            EXPECT_GT(mark->y(), label->y() + label->lineMetrics(0).y) << title << ": by the last line";
        }
        EXPECT_LE(mark->x() + mark->width(), 500.01) << title << ": inside the column";
        EXPECT_DOUBLE_EQ(row->height(), row->bounds(row.get()).height);
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << title;
        row->setExtra(false);
        EXPECT_FALSE(mark->visible());
        EXPECT_FALSE(row->pages()->lines().empty()) << "the links come back";
        stage->removeChild(row.get());
    }
}

} // namespace
