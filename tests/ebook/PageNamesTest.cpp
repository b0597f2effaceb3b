/*
 * Checks the rules that tie a course entry to its page files, gather an entry's loaded pages, and
 * read page numbers and search text. The pages are empty containers, since the lookups here depend
 * on names alone. The gathering functions count upward and stop at a missing name, so the tests
 * leave holes in their sets of pages. One rule depends on the global Config::COURSE_ID, which
 * CourseCode swaps for the length of a block.
 */
#include <gtest/gtest.h>

#include "EbookFixture.h"
#include "constants/Config.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/utils/EBookUtils.h"
#include "platform/display/Container.h"

using namespace qv;
using namespace qv::ebook;

namespace {

// The loaded pages, each a container named after its file.
MoviesVO pagesNamed(const std::vector<std::string>& names)
{
    MoviesVO movies;
    for (const auto& n : names) {
        auto page = std::make_shared<platform::Container>();
        // The container must carry the same name as the key, because namesOf reads it back from
        // the container.
        page->setName(n);
        movies.add(n, page);
    }
    return movies;
}

std::vector<std::string> namesOf(const std::vector<MoviesVO::Page>& pages)
{
    std::vector<std::string> out;
    for (const auto& p : pages)
        out.push_back(p->name());
    return out;
}

// Sets the global course code and puts the old one back at the end of the scope, even when an
// assertion leaves the test early. The old value is saved in the initializer, before the body
// overwrites it.
struct CourseCode {
    explicit CourseCode(std::string code) : saved(Config::COURSE_ID) { Config::COURSE_ID = std::move(code); }
    ~CourseCode() { Config::COURSE_ID = saved; }
    std::string saved;
};

TEST(PageNames, SampleTextbookEntriesNameTheirFiles)
{
    CourseVO course{Json(test::sampleDescription())};
    std::vector<std::string> files;
    // Entry ids count from 0 and file names from 1, hence the + 1. Definitions carry no entry
    // number, so theirs is just Defs_1.
    for (const auto& e : course.getLessons())
        files.push_back(EBookUtils::getPageFileName(e->type, e->id + 1, 1));
    for (const auto& e : course.getTests())
        files.push_back(EBookUtils::getPageFileName(e->type, e->id + 1, 1));
    EXPECT_EQ(files, (std::vector<std::string>{"Lesson1_1", "Lesson2_1", "Quiz1_1", "Lesson3_1", "Lesson4_1",
                                                "Defs_1", "AppendixA_1", "Test1_1", "Test2_1"}));

    // An appendix number becomes a letter, 1 giving A and 26 giving Z; 27 has no letter and leaves
    // the name without one. Answers can be numbered from 0.
    const std::vector<std::pair<std::string, std::string>> table = {
        {EBookUtils::getLessonFileName(16, 3), "Lesson16_3"}, {EBookUtils::getQuizFileName(2, 1), "Quiz2_1"},
        {EBookUtils::getTestFileName(14, 4), "Test14_4"},     {EBookUtils::getDefinitionFileName(2), "Defs_2"},
        {EBookUtils::getAppendixFileName(1, 3), "AppendixA_3"}, {EBookUtils::getAppendixFileName(2, 1), "AppendixB_1"},
        {EBookUtils::getAppendixFileName(26, 1), "AppendixZ_1"}, {EBookUtils::getAppendixFileName(27, 1), "Appendix_1"},
        {EBookUtils::getAnswersFileName(0), "answers_0"},
    };
    for (const auto& [got, want] : table)
        EXPECT_EQ(got, want);
}

TEST(PageNames, EntryPagesStopAtTheFirstGapAndTheSkipList)
{
    std::vector<std::string> names;
    for (int p = 1; p <= 12; ++p)
        names.push_back("Lesson16_" + std::to_string(p));
    // Page 2 without a page 1: lesson 7 must come out empty.
    names.push_back("Lesson7_2");
    names.push_back("Quiz1_1");
    names.push_back("Defs_1");
    names.push_back("Defs_2");
    names.push_back("AppendixA_1");
    auto movies = pagesNamed(names);
    {
        CourseCode pc("PC");
        // Of the 12 pages loaded, 2 are held back under this course code.
        EXPECT_EQ(EBookUtils::getLessonMovies(movies, 16).size(), 10u);
        // The skip list leaves quiz pages alone and does not end the sorted list.
        EXPECT_EQ(EBookUtils::getSortedLessons(movies, "lesson", 16).size(), 12u);
    }
    {
        CourseCode other("M3");
        EXPECT_EQ(EBookUtils::getLessonMovies(movies, 16).size(), 12u);
    }
    EXPECT_TRUE(EBookUtils::getLessonMovies(movies, 7).empty());
    // Definitions have no entry number in their names, so 99 makes no difference.
    EXPECT_EQ(namesOf(EBookUtils::getLessonMovies(movies, 99, "definitions")),
              (std::vector<std::string>{"Defs_1", "Defs_2"}));
    EXPECT_EQ(namesOf(EBookUtils::getLessonMovies(movies, 1, "appendix")), (std::vector<std::string>{"AppendixA_1"}));
    EXPECT_EQ(namesOf(EBookUtils::getLessonMovies(movies, 1, "quiz")), (std::vector<std::string>{"Quiz1_1"}));
    EXPECT_TRUE(EBookUtils::getLessonMovies(movies, 0, "answers").empty());
    // Lesson 1 is missing, so the sorted lessons from 1 are empty though lesson 16 is there.
    EXPECT_TRUE(EBookUtils::getSortedLessons(movies).empty());

    // Counting starts at 0 here and ends at the missing answers_2, so answers_3 is not reached.
    auto answers = pagesNamed({"answers_0", "answers_1", "answers_3"});
    EXPECT_EQ(namesOf(EBookUtils::getSortedLessons(answers, "answers", 0)),
              (std::vector<std::string>{"answers_0", "answers_1"}));
}

TEST(PageNames, PageValuesAndLists)
{
    EXPECT_TRUE(EBookUtils::isNumericPage(12));
    EXPECT_TRUE(EBookUtils::isNumericPage("12"));
    EXPECT_TRUE(EBookUtils::isNumericPage("12-14"));
    EXPECT_TRUE(EBookUtils::isNumericPage("12 - 14"));
    // A range with a hyphen counts as a page, a list with a comma does not.
    EXPECT_FALSE(EBookUtils::isNumericPage("12, 14"));
    EXPECT_FALSE(EBookUtils::isNumericPage("(see Lines)"));
    EXPECT_FALSE(EBookUtils::isNumericPage(""));
    EXPECT_FALSE(EBookUtils::isNumericPage(Json()));

    EXPECT_EQ(EBookUtils::parsePageNumber("12 - 14"), 12);
    EXPECT_EQ(EBookUtils::parsePageNumber("(see Lines)"), -1);
    EXPECT_EQ(EBookUtils::parsePageNumber(7), 7);
    // Empty text gives 0 and not the -1 of unreadable text, although isNumericPage refuses both.
    EXPECT_EQ(EBookUtils::parsePageNumber(""), 0);

    // By default one numeric entry is enough here; with false the same mixed list fails.
    EXPECT_TRUE(EBookUtils::isNumericList(Json{"(see Lines)", "12"}));
    EXPECT_FALSE(EBookUtils::isNumericList(Json{"(see Lines)", "12"}, false));
    EXPECT_TRUE(EBookUtils::isNumericList(Json::array()));
    EXPECT_FALSE(EBookUtils::isNumericList(Json()));
    EXPECT_EQ(EBookUtils::trim(" \t a b \n"), "a b");
}

TEST(PageNames, SearchTextCleaning)
{
    struct Row {
        std::string text;
        bool join;
        std::string want;
    };
    // With join set, the delimiter and the spaces round it become the mark; without it the comma
    // stays and the mark goes unused. Touching delimiters merge into one mark, those parted by a
    // space give one each, and those at either end vanish. A line break is dropped without leaving
    // a space, so 2x and + close up.
    const std::vector<Row> rows = {
        {"  cat,  dog; bird ", true, "cat|dog bird"},
        {"  cat,  dog; bird ", false, "cat, dog bird"},
        {"a.b", true, "a b"},
        {"x ,, y", true, "x|y"},
        {"x , , y", true, "x||y"},
        {"f(x) = 2x\n+ 1", true, "f x 2x+ 1"},
        {",,lead and trail,,", true, "lead and trail"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(EBookUtils::replacePunctuation(r.text, ',', "|", r.join), r.want);
    }
    // Spaces go too unless the second argument is false; tabs go either way.
    EXPECT_EQ(EBookUtils::clearSpecChars("a b\tc\r\nd\b"), "abcd");
    EXPECT_EQ(EBookUtils::clearSpecChars("a b\tc", false), "a bc");
}

} // namespace
