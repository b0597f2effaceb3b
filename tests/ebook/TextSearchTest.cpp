#include <gtest/gtest.h>

#include "ebook/utils/BookSearcher.h"
#include "ebook/utils/EBookUtils.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "platform/events/Event.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/MovieWriter.h"

using namespace qv;
using namespace qv::ebook;
using namespace qv::platform;

namespace {

// A page as the strips hold it: a container whose first child is the page movie with static text.
std::shared_ptr<DisplayItem> page(const std::vector<std::string>& paragraphs)
{
    MovieWriter w;
    w.setStage(768, 994, 24);
    auto& root = w.clip("Page");
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        std::string name = "p" + std::to_string(i);
        auto& t = w.text(name, paragraphs[i], 600, 60);
        t.isStatic = true;
        root.place(name).at(40, 40 + 80.0 * i);
    }
    w.setRoot("Page");
    auto parsed = MovieParser::parse(w.toBytes(false), "page.swf");
    std::string error;
    auto library = MovieLibrary::build(parsed.document, {}, "page.swf", &error);
    auto holder = std::make_shared<Container>();
    holder->addChild(library->createRoot());
    return holder;
}

struct TextSearch : ::testing::Test {
    RunLoop loop{std::make_shared<ManualClock>()};
    int completions = 0;
    std::vector<std::shared_ptr<DisplayItem>> book = {
        page({"A function gives one output for each input.", "f(x) = 2x + 1 doubles x, then adds 1."}),
        page({"The sine of an angle; SINE tables and a sinewave."}),
        page({"Key words: cat,dog and cat , dog.", "aaaaa"}),
    };

    std::vector<std::pair<int, int>> hitsOf(BookSearcher& s, const std::string& text)
    {
        s.search(book, text);
        loop.advance(BookSearcher::TICK * 40);
        std::vector<std::pair<int, int>> out;
        auto* r = s.getResults();
        for (int i = 0; r && i < r->total(); ++i) {
            r->next();
            out.emplace_back(r->result()->pageIndex(), r->result()->index());
        }
        return out;
    }
};

TEST_F(TextSearch, CaseOverlapAndCleanedTextAlike)
{
    BookSearcher s;
    s.addEventListener(BookSearcher::COMPLETED, [this](Event&) { ++completions; });
    // Case and word limits are ignored.
    EXPECT_EQ(hitsOf(s, "Sine").size(), 3u);
    // The search goes on after each hit: two, not four.
    auto aa = hitsOf(s, "aa");
    ASSERT_EQ(aa.size(), 2u);
    EXPECT_EQ(aa[0].first, 2);
    // The request and the page text are cleaned alike: brackets and "=" are blanks on both sides.
    auto fx = hitsOf(s, "f(x)");
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0].first, 0);
    EXPECT_EQ(s.getRequest(), "f(x)") << "the request shown and kept as typed";
    auto hit = s.getResults()->result();
    EXPECT_GT(hit->area().width, 10);
    EXPECT_GT(hit->area().height, 5);
    EXPECT_EQ(hitsOf(s, "f(x) = 2x").size(), 1u);
    // A request with the delimiter finds the literal text, with or without blanks around it.
    EXPECT_EQ(hitsOf(s, "cat, dog").size(), 2u);
    EXPECT_EQ(s.getRequest(), "cat, dog");
    EXPECT_TRUE(hitsOf(s, "zebra").empty());
    EXPECT_EQ(completions, 6);
}

TEST_F(TextSearch, SlicesOnTheManualClock)
{
    BookSearcher s(true, true, 2);
    s.addEventListener(BookSearcher::COMPLETED, [this](Event&) { ++completions; });
    std::vector<std::shared_ptr<DisplayItem>> pages(5, page({"one two one two one"}));
    s.search(pages, "one");
    EXPECT_EQ(s.getRequest(), "one");
    loop.advance(BookSearcher::TICK - 1);
    EXPECT_EQ(s.getResults(), nullptr); // nothing before the first slice
    loop.advance(1);
    ASSERT_NE(s.getResults(), nullptr);
    EXPECT_EQ(s.getResults()->total(), 2);
    EXPECT_FALSE(s.isCompleted());
    loop.advance(BookSearcher::TICK);
    EXPECT_EQ(s.getResults()->total(), 3); // a find that ends a page counts too
    loop.advance(BookSearcher::TICK * 20);
    EXPECT_TRUE(s.isCompleted());
    EXPECT_EQ(s.getResults()->total(), 15);
    EXPECT_EQ(completions, 1);

    // Without hits three pages take three finds: one slice with the default limit.
    BookSearcher whole;
    whole.addEventListener(BookSearcher::COMPLETED, [this](Event&) { ++completions; });
    whole.search(book, "nothing like this");
    loop.advance(BookSearcher::TICK);
    EXPECT_TRUE(whole.isCompleted());
    EXPECT_EQ(completions, 2);

    // Cancel stops the slices and forgets everything.
    s.search(pages, "two");
    loop.advance(BookSearcher::TICK);
    s.cancel();
    loop.advance(BookSearcher::TICK * 20);
    EXPECT_EQ(s.getResults(), nullptr);
    EXPECT_EQ(s.getRequest(), "");
    EXPECT_FALSE(s.isLaunched());
    EXPECT_EQ(completions, 2);
    s.dispose();
    s.search(pages, "two");
    loop.advance(BookSearcher::TICK * 20);
    EXPECT_EQ(s.getResults(), nullptr);
}

TEST_F(TextSearch, HitCursorWrapsAndFindsTheNearestPage)
{
    SearchEntity hits;
    hits.next();
    hits.prev();
    EXPECT_EQ(hits.current(), 0);
    for (int p : {1, 1, 6, 9, 9})
        hits.add(nullptr, p, {}, 0);
    hits.prev();
    EXPECT_EQ(hits.current(), 5); // from 0 to the last
    hits.next();
    EXPECT_EQ(hits.current(), 1); // from the last to the first
    hits.prev();
    EXPECT_EQ(hits.current(), 5);
    hits.nearest(4);
    EXPECT_EQ(hits.current(), 3);
    hits.nearest(10);
    EXPECT_EQ(hits.current(), 3);
    hits.reset("x");
    EXPECT_EQ(hits.total(), 0);
    EXPECT_EQ(hits.result(), nullptr);
}

TEST(SearchCleaning, MappedCleaningPointsBackIntoThePage)
{
    auto c = EBookUtils::cleanMapped(U"f(x) = 2x", U',', U"|", false);
    EXPECT_EQ(c.text, U"f x 2x");
    EXPECT_EQ(c.origin, (std::vector<int>{0, 1, 2, 3, 7, 8}));
    EXPECT_EQ(EBookUtils::replacePunctuation("sine ,cosine", ',', "|", false), "sine, cosine");
    EXPECT_EQ(EBookUtils::replacePunctuation("  limits  ", ',', "|", true), "limits");
    EXPECT_EQ(EBookUtils::replacePunctuation("f(x)"), "f x ");
}

} // namespace
