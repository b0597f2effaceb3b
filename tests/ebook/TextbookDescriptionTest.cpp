#include <gtest/gtest.h>

#include "EbookFixture.h"
#include "ebook/ChapModes.h"
#include "ebook/CourseVO.h"

using namespace qv;
using namespace qv::ebook;

namespace {

struct EntryRow {
    std::string title;
    unsigned firstPage;
    std::string kind;
    int chapter;
    bool extra;
    std::string appendix;
};

TEST(TextbookDescription, SampleBookEntriesGetFirstPagesKindsAndChapters)
{
    CourseVO course{Json(test::sampleDescription())};
    const std::vector<EntryRow> book = {
        {"Lesson 1: Functions and their values", 1, "lesson", 1, false, ""},
        {"Lesson 2: Linear equations", 3, "lesson", -1, false, ""},
        {"Quiz 1: Functions and lines", 5, "quiz", -1, false, ""},
        {"Lesson 3: Polynomials", 6, "lesson", 2, false, ""},
        {"Lesson 4: Angles and the unit circle", 8, "lesson", -1, false, ""},
        {"Definitions and Notation", 10, "definitions", -1, false, ""},
        {"Appendix A: Key words", 11, "appendix", -1, true, "A"},
    };
    auto lessons = course.getLessons();
    ASSERT_EQ(lessons.size(), book.size());
    for (size_t i = 0; i < book.size(); ++i) {
        SCOPED_TRACE(book[i].title);
        EXPECT_EQ(lessons[i]->title, book[i].title);
        EXPECT_EQ(lessons[i]->pages, book[i].firstPage);
        EXPECT_EQ(lessons[i]->type, book[i].kind);
        EXPECT_EQ(lessons[i]->chapter, book[i].chapter);
        EXPECT_EQ(lessons[i]->isChapterStart, book[i].chapter != -1);
        EXPECT_EQ(lessons[i]->isExtraChapter, book[i].extra);
        EXPECT_EQ(lessons[i]->getAppendixChar(), book[i].appendix);
    }
    // The chapter tests are a second book that counts from 1 again.
    auto tests = course.getTests();
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0]->pages, 1u);
    EXPECT_EQ(tests[1]->pages, 2u);
    EXPECT_EQ(tests[1]->type, "test");
    EXPECT_EQ(course.getChapMode(), "chapters");
    EXPECT_EQ(course.getProduct().value_or(""), "Precalculus");
    EXPECT_EQ(course.getPageOffset(), 0);
}

TEST(TextbookDescription, SampleIndexGroupsMainAndSubEntries)
{
    CourseVO course{Json(test::sampleDescription())};
    auto titles = [&](const std::string& letter) {
        std::vector<std::string> out;
        for (const auto& e : course.getIndices(letter))
            out.push_back((e->isSubItem ? ">" : "") + e->title);
        return out;
    };
    EXPECT_EQ(titles("#"), (std::vector<std::string>{"2π radians"}));
    EXPECT_EQ(titles("A"), (std::vector<std::string>{"Angles", ">full turn", ">in radians"}));
    // A sub-entry that begins with another letter still belongs to its main entry.
    EXPECT_EQ(titles("e"), (std::vector<std::string>{"Equations", ">linear", ">balancing both sides"}));
    EXPECT_EQ(titles("F"), (std::vector<std::string>{"Function", ">value of", "f(x) notation"}));
    EXPECT_EQ(titles("l"), (std::vector<std::string>{"Lines", "Linear equations"}));
    EXPECT_TRUE(titles("z").empty());
    EXPECT_EQ(course.getIndicesNum(), 16u);
    EXPECT_EQ(course.getMaxIndicesItems(), 3u);
    EXPECT_EQ(course.getIndicesHash().count("b"), 0u);
    EXPECT_EQ(course.getIndicesHash().at("a").size(), 1u);
}

TEST(TextbookDescription, IndexPageValues)
{
    struct Row {
        Json page;
        int num;
        std::string text;
        bool has;
        std::string pointer;
    };
    const std::vector<Row> rows = {
        {17, 17, "17", true, ""},
        {"17", 17, "17", true, ""},
        {"17-19", 17, "17-19", true, ""},
        {"4, 17-19, 22", 4, "4, 17-19, 22", true, ""},
        {"(see Lines)", -1, "", false, "(see Lines)"},
        {-1, -1, "-1", false, ""},
        {"abc", -1, "", false, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.page.dump());
        CourseIndexVO e(Json{{"id", 0}, {"title", "Lines"}, {"page", r.page}}, false);
        EXPECT_EQ(e.pageNum(), r.num);
        EXPECT_EQ(e.pageString(), r.text);
        EXPECT_EQ(e.hasPage(), r.has);
        EXPECT_EQ(e.pagePointer().value_or(""), r.pointer);
    }
    CourseIndexVO digits(Json{{"title", "3D graphs"}, {"page", 4}}, false);
    EXPECT_EQ(digits.letter, "#");
    EXPECT_TRUE(digits.isNumber);
    CourseIndexVO sub(Json{{"title", "3D graphs"}, {"page", 4}}, true);
    EXPECT_EQ(sub.letter, "");
    EXPECT_FALSE(sub.isNumber);
}

TEST(TextbookDescription, ChapterModesAndOffsets)
{
    const std::vector<std::pair<Json, std::string>> modes = {
        {Json(), "no-chap"},          {"", "no-chap"},          {"NoChap", "no-chap"},
        {"no-chap", "manual"},        {"Chapters", "chapters"}, {"ByQuiz", "by-quiz"},
        {"manual", "manual"},         {"weekly", "manual"},
    };
    for (const auto& [value, mode] : modes) {
        SCOPED_TRACE(value.dump());
        Json d = Json::object();
        if (!value.is_null())
            d["chap-mode"] = value;
        EXPECT_EQ(CourseVO(d).getChapMode(), mode);
    }
    EXPECT_EQ(CourseVO(Json{{"page-offset", "3"}}).getPageOffset(), 3);
    EXPECT_EQ(CourseVO(Json{{"page-offset", "abc"}}).getPageOffset(), 0);
    EXPECT_EQ(CourseVO(Json{{"page-offset", 5}}).getPageOffset(), 5);
}

TEST(TextbookDescription, CountsKindsAndBrokenInput)
{
    CourseVO course(Json{{"lessons",
                          {{{"id", 0}, {"pages", 12}, {"title", "Lesson 1: A"}},
                           {{"id", 1}, {"pages", "x"}, {"title", "Lesson 2: B"}},
                           {{"id", 2}, {"pages", 7}, {"title", "Lesson 3: C"}},
                           {{"id", 3}, {"pages", 7}, {"title", "Lesson 4: D"}, {"extra", false}},
                           {{"id", 0}, {"pages", 1}}}},
                         {"tests", {{{"id", 2}, {"pages", 4}, {"title", "Quiz 3"}, {"test", true}}}}});
    auto l = course.getLessons();
    EXPECT_EQ(l[0]->pages, 1u);
    EXPECT_EQ(l[1]->pages, 13u); // no numeric count: the next entry starts at the same page
    EXPECT_EQ(l[2]->pages, 13u);
    EXPECT_EQ(l[3]->pages, 20u);
    EXPECT_TRUE(l[3]->isExtraChapter); // present and not null, even when false
    EXPECT_EQ(l[4]->type, "lesson");   // no title
    EXPECT_FALSE(l[4]->isQuiz);
    auto t = course.getTests().front();
    EXPECT_EQ(t->type, "test");
    EXPECT_TRUE(t->isQuiz);
    EXPECT_EQ(LessonVO(Json{{"title", "Appendix b: Units"}}).getAppendixChar(), "B");
    EXPECT_EQ(LessonVO(Json{{"title", "Appendix"}}).getAppendixChar(), "");

    CourseVO broken(Json("{\"lessons\": [ {"));
    EXPECT_EQ(broken.getLessonsNum(), 0u);
    EXPECT_EQ(broken.getTestsNum(), 0u);
    EXPECT_EQ(broken.getIndicesNum(), 0u);
    EXPECT_EQ(broken.getChapMode(), "no-chap");
    EXPECT_FALSE(broken.getProduct());

    // An index that opens with a sub-entry: it has no main entry to join and is listed only in the full index.
    CourseVO orphan(Json{{"indexes", {{{"id", 0}, {"title", ">lonely"}, {"page", 2}}, {{"id", 1}, {"title", "Ray"}, {"page", 3}}}}});
    EXPECT_EQ(orphan.getIndicesNum(), 2u);
    EXPECT_EQ(orphan.getIndicesNum("r"), 1u);
    EXPECT_EQ(orphan.getMaxIndicesItems(), 1u);
}

} // namespace
