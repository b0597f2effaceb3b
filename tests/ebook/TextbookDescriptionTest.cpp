/*
 * Checks how a textbook description in JSON becomes the entries the reader works with: lessons and
 * tests with first pages, kinds and chapters, and an index grouped by letter. CourseVO reads the
 * whole description, while LessonVO and CourseIndexVO are also built alone to try single fields.
 * The sample description gives the normal case; small hand-made ones cover missing, mistyped,
 * cut-off and out-of-range values, which fall back to defaults without an exception. The last test
 * also takes the same text through TextbookPageFiles, so the download names have to agree with the
 * entries.
 */
#include <gtest/gtest.h>

#include "EbookFixture.h"
#include "ebook/constants/ChapModes.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/utils/TextbookPageFiles.h"

using namespace qv;
using namespace qv::ebook;

namespace {

// What one main-book entry should read as. A chapter of -1 means that the entry starts no chapter,
// and an empty appendix means that it has no appendix letter.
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
        // Despite its name, pages is the entry's first page, the running sum of the counts before
        // it: Lesson 1 starts at 1 and has 2 pages, so Lesson 2 starts at 3.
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
    // Flattens a letter's entries in their listed order, with ">" put before sub-entries so that
    // one list of strings shows both order and nesting. Letters are asked for in both cases
    // because the lookup ignores case.
    auto titles = [&](const std::string& letter) {
        std::vector<std::string> out;
        for (const auto& e : course.getIndices(letter))
            out.push_back((e->isSubItem ? ">" : "") + e->title);
        return out;
    };
    // A title that begins with a digit goes under "#".
    EXPECT_EQ(titles("#"), (std::vector<std::string>{"2π radians"}));
    EXPECT_EQ(titles("A"), (std::vector<std::string>{"Angles", ">full turn", ">in radians"}));
    // A sub-entry that begins with another letter still belongs to its main entry.
    EXPECT_EQ(titles("e"), (std::vector<std::string>{"Equations", ">linear", ">balancing both sides"}));
    EXPECT_EQ(titles("F"), (std::vector<std::string>{"Function", ">value of", "f(x) notation"}));
    EXPECT_EQ(titles("l"), (std::vector<std::string>{"Lines", "Linear equations"}));
    EXPECT_TRUE(titles("z").empty());
    // The long letter, more than one page of the index: its first title and its last sub-entry.
    const auto s = titles("S");
    ASSERT_EQ(s.size(), 60u);
    EXPECT_EQ(s.front(), "Scientific notation");
    EXPECT_EQ(s.back(), ">three variables");
    // Sub-entries count in both totals: 76 over the whole index, 60 in its fullest letter.
    EXPECT_EQ(course.getIndicesNum(), 76u);
    EXPECT_EQ(course.getMaxIndicesItems(), 60u);
    // A letter without entries has no key at all, so look it up with count or find before using
    // at.
    EXPECT_EQ(course.getIndicesHash().count("b"), 0u);
    // The hash has lower-case keys and holds main entries only: "a" has one, though getIndices
    // lists three lines for it, the other two being sub-entries.
    EXPECT_EQ(course.getIndicesHash().at("a").size(), 1u);
}

TEST(TextbookDescription, IndexPageValues)
{
    // The page value as given, then the number to jump to, the text to show, whether there is a
    // page to open, and the pointer to another entry.
    struct Row {
        Json page;
        int num;
        std::string text;
        bool has;
        std::string pointer;
    };
    // The number is the first one in the text, so "4, 17-19, 22" jumps to 4 and still shows the
    // whole list. Text in brackets becomes a pointer, not a page. The number -1 keeps its text but
    // counts as no page, and other text gives neither.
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
    // A sub-entry gets no letter of its own, even with a leading digit, because it is listed under
    // its main entry.
    CourseIndexVO sub(Json{{"title", "3D graphs"}, {"page", 4}}, true);
    EXPECT_EQ(sub.letter, "");
    EXPECT_FALSE(sub.isNumber);
}

TEST(TextbookDescription, ChapterModesAndOffsets)
{
    // Input spellings differ from the resulting mode names. An absent or empty value and "NoChap"
    // give "no-chap", while the text "no-chap" isn't a known spelling and ends as "manual", like
    // "weekly".
    const std::vector<std::pair<Json, std::string>> modes = {
        {Json(), "no-chap"},          {"", "no-chap"},          {"NoChap", "no-chap"},
        {"no-chap", "manual"},        {"Chapters", "chapters"}, {"ByQuiz", "by-quiz"},
        {"manual", "manual"},         {"weekly", "manual"},
    };
    for (const auto& [value, mode] : modes) {
        SCOPED_TRACE(value.dump());
        Json d = Json::object();
        // The null row stands for a description without the key, so nothing is set.
        if (!value.is_null())
            d["chap-mode"] = value;
        EXPECT_EQ(CourseVO(d).getChapMode(), mode);
    }
    // An offset may come as a number or as numeric text; other text gives 0.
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
    // The sum runs 1, then 1 + 12 = 13, still 13 after the "x", then 13 + 7 = 20.
    EXPECT_EQ(l[0]->pages, 1u);
    EXPECT_EQ(l[1]->pages, 13u); // no numeric count: the next entry starts at the same page
    EXPECT_EQ(l[2]->pages, 13u);
    EXPECT_EQ(l[3]->pages, 20u);
    EXPECT_TRUE(l[3]->isExtraChapter); // present and not null, even when false
    EXPECT_EQ(l[4]->type, "lesson");   // no title
    EXPECT_FALSE(l[4]->isQuiz);
    auto t = course.getTests().front();
    // The "test" flag decides over the title, which says "Quiz 3"; isQuiz is true for tests as
    // well.
    EXPECT_EQ(t->type, "test");
    EXPECT_TRUE(t->isQuiz);
    // The appendix letter is put in upper case, and a title without one gives an empty string.
    EXPECT_EQ(LessonVO(Json{{"title", "Appendix b: Units"}}).getAppendixChar(), "B");
    EXPECT_EQ(LessonVO(Json{{"title", "Appendix"}}).getAppendixChar(), "");

    // This Json is a string holding cut-off text, so CourseVO parses it itself and comes out empty
    // when that fails.
    CourseVO broken(Json("{\"lessons\": [ {"));
    EXPECT_EQ(broken.getLessonsNum(), 0u);
    EXPECT_EQ(broken.getTestsNum(), 0u);
    EXPECT_EQ(broken.getIndicesNum(), 0u);
    EXPECT_EQ(broken.getChapMode(), "no-chap");
    EXPECT_FALSE(broken.getProduct());

    // An index that opens with a sub-entry: it has no main entry to join and is listed only in the full index.
    CourseVO orphan(Json{{"indexes", {{{"id", 0}, {"title", ">lonely"}, {"page", 2}}, {{"id", 1}, {"title", "Ray"}, {"page", 3}}}}});
    EXPECT_EQ(orphan.getIndicesNum(), 2u);
    // Only "Ray" is under a letter, so the largest letter has 1 entry although the index has 2.
    EXPECT_EQ(orphan.getIndicesNum("r"), 1u);
    EXPECT_EQ(orphan.getMaxIndicesItems(), 1u);
}

// Numbers of a damaged or hostile description: each beyond its range reads
// as no number, and nothing throws.
TEST(TextbookDescription, NumbersBeyondTheirRangesReadAsNone)
{
    const std::string text = R"({"lessons": [
            {"id": 1e20, "pages": 3000000, "chapter": 1e20, "title": "Lesson 1: A"},
            {"id": 1, "pages": 5e9, "chapter": -3000000000, "title": "Lesson 2: B"},
            {"id": 2, "pages": 2, "chapter": 2, "title": "Lesson 3: C"}],
        "tests": [{"id": 0, "pages": 1, "title": "Quiz 1", "test": "yes"}, {"id": 1, "pages": 1, "title": "Test 2", "test": 1}],
        "indexes": [{"id": 1e20, "title": "Lines", "page": 1e20}, {"id": 3, "title": "Rays", "page": "1e20-5"}],
        "page-offset": 1e20})";
    // The optional lets the object be built inside the no-throw check and still be used after it.
    std::optional<CourseVO> course;
    ASSERT_NO_THROW(course.emplace(Json(text)));
    const auto l = course->getLessons();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0]->id, 0);
    EXPECT_EQ(l[0]->chapter, -1);
    EXPECT_FALSE(l[0]->isChapterStart);
    // Neither 3000000 nor 5e9 is taken as a count, so both add nothing and the first three entries
    // share page 1. The first would fit an int, so the limit on counts is lower than that.
    EXPECT_EQ(l[1]->pages, 1u) << "a count of 3 000 000 pages reads as none";
    EXPECT_EQ(l[1]->chapter, -1);
    EXPECT_EQ(l[2]->pages, 1u);
    // An entry's bad values don't spill over: this chapter is in range and is kept.
    EXPECT_EQ(l[2]->chapter, 2);
    EXPECT_EQ(LessonVO(Json{{"pages", 5e9}}).pages, 0u) << "a first page beyond an int";
    const auto t = course->getTests();
    EXPECT_EQ(t[0]->type, "quiz") << "a \"test\" that is no Boolean is not true";
    // The number 1 isn't a Boolean either, and the word "Test" in a title doesn't make a test, so
    // the entry falls back to a lesson.
    EXPECT_EQ(t[1]->type, "lesson");
    EXPECT_EQ(course->getPageOffset(), 0);

    const auto index = course->getIndices();
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0]->id, 0);
    EXPECT_EQ(index[0]->pageNum(), -1);
    EXPECT_EQ(index[0]->pageString(), "");
    EXPECT_FALSE(index[0]->hasPage());
    // "1e20-5" gives no page at all, not page 1 from its leading digit.
    EXPECT_EQ(index[1]->pageNum(), -1);

    // Downloads: the entries beyond the bounds name no pages; the others name theirs.
    EXPECT_EQ(TextbookPageFiles::namesOf(text),
        (std::vector<std::string>{"Lesson3_1.swf", "Lesson3_2.swf", "Quiz1_1.swf", "Lesson2_1.swf"}));
}

} // namespace
