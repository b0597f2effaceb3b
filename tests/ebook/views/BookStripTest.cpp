/*
 * Tests the lesson book's page strip against a small course: numbering, titles, jumps to pages and
 * lessons, and print jobs. The course description lists the entries, and MoviesVO holds the page
 * movies under names such as Lesson1_1, which the strip matches to the entries in course order.
 * The strip for lessons has 10 pages and the one for tests 3, each page 1000 high with a gap of
 * 30, so page n starts at n * 1030. Tests scroll there with scrollTo() and read the state of the
 * page at the top.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ViewsKit.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/vo/MoviesVO.h"
#include "ebook/ui/Book.h"

using namespace qv;
using namespace qv::ebook;

namespace {

// Lessons 1-2 (chapter 1), quiz 1, lessons 3-4 (chapter 2), lesson 5 without
// pages, quiz 2 and appendix A; two chapter tests. Pages are 1000 high.
const char* DESCRIPTION = R"({
  "chap-mode": "chapters",
  "lessons": [
    {"id": 0, "pages": 2, "title": "Lesson 1: Functions", "chapter": 1},
    {"id": 1, "pages": 2, "title": "Lesson 2: Lines"},
    {"id": 0, "pages": 1, "title": "Quiz 1: Functions and lines"},
    {"id": 2, "pages": 1, "title": "Lesson 3: Polynomials", "chapter": 2},
    {"id": 3, "pages": 1, "title": "Lesson 4: Angles"},
    {"id": 4, "pages": 1, "title": "Lesson 5: Missing"},
    {"id": 1, "pages": 1, "title": "Quiz 2: Angles"},
    {"id": 0, "pages": 1, "title": "Appendix A: Key words"},
    {"id": 0, "pages": 1, "title": "Definitions and Notation"}
  ],
  "tests": [
    {"id": 0, "pages": 1, "title": "Chapter 1 Test", "test": true},
    {"id": 1, "pages": 2, "title": "Chapter 2 Test", "test": true}
  ],
  "indexes": []
})";

// Holds one course and one set of movies for both kinds of strip. byName keeps the same page
// handles that went into movies, so expected lists compare by identity.
struct BookStrip : viewskit::StageFixture {
    std::shared_ptr<MoviesVO> movies = std::make_shared<MoviesVO>();
    std::shared_ptr<CourseVO> course = std::make_shared<CourseVO>(CourseVO::fromText(DESCRIPTION));
    std::map<std::string, MoviesVO::Page> byName;

    BookStrip()
    {
        // Ids in the description count from 0 and these names from 1, so lesson id 2 is Lesson3_1.
        // There is no Lesson5_1 although the description promises a page for it, which makes
        // lesson 5 the entry without pages.
        for (const char* name : {"Lesson1_1", "Lesson1_2", "Lesson2_1", "Lesson2_2", "Quiz1_1", "Lesson3_1",
                                 "Lesson4_1", "Quiz2_1", "AppendixA_1", "Defs_1", "Test1_1", "Test2_1", "Test2_2"}) {
            auto page = viewskit::page(700, 1000);
            movies->add(name, page);
            byName[name] = page;
        }
    }
    // Builds either the lessons strip or, with tests set, the chapter tests strip. validate() lays
    // the pages out before the book is returned.
    std::shared_ptr<Book> strip(bool tests = false)
    {
        Json settings = {{"gap", 30}, {"tests", tests}, {"area", {{"x", 0}, {"y", 0}, {"width", 800}, {"height", 1200}}}};
        auto book = std::make_shared<Book>(BookConfig(settings, movies.get(), course));
        book->validate();
        return book;
    }
    static void scrollTo(Book& book, int index)
    {
        // index counts from 0, and 1030 is the page height plus the gap set in strip(). Changing
        // either of those means changing this number.
        book.setY(-index * 1030.0);
        book.updateContent();
    }
    std::vector<MoviesVO::Page> pages(std::initializer_list<const char*> names)
    {
        std::vector<MoviesVO::Page> list;
        for (auto* n : names)
            list.push_back(byName.at(n));
        return list;
    }
};

TEST_F(BookStrip, aLessonsPagesAreNumberedAndRawGivesTheIndex)
{
    auto book = strip();
    // Labels are Json because a page label may be a word or a number. The index counts pages from
    // 0 while the raw number counts from 1.
    struct Case {
        int index;
        Json label, raw;
        std::string title;
    };
    // A book that opens on its first lesson numbers that lesson's pages: the
    // cover labels name front pages, never a lesson's.
    for (const auto& c : {Case{0, 1, 1, "Lesson 1: Functions"}, Case{1, 2, 2, "Lesson 1: Functions"},
                          Case{2, 3, 3, "Lesson 2: Lines"}, Case{4, 5, 5, "Quiz 1: Functions and lines"}}) {
        scrollTo(*book, c.index);
        EXPECT_EQ(book->getPage(), c.label) << c.index;
        EXPECT_EQ(book->getPage(true), c.raw) << "raw is always the number";
        EXPECT_EQ(book->getTitle(), c.title);
    }
    auto tests = strip(true);
    EXPECT_EQ(tests->getPage(), 1) << "the tests strip has no cover";
    EXPECT_EQ(tests->getTitle(), "Chapter 1 Test");
}

TEST_F(BookStrip, positionsAreClampedAndAnEntryWithoutPagesGivesNone)
{
    auto book = strip();
    // Scale and y are set to uneven values, so a jump that ignores either one gives a wrong
    // result.
    book->setScale(0.5);
    book->setY(-100);
    // Page numbers count from 1, and the result is the page's scaled offset plus the strip's y.
    // Numbers below 1 give the first page and 99 gives the tenth: 9 * 515 - 100 = 4535.
    EXPECT_EQ(*book->goPage(0), -100);
    EXPECT_EQ(*book->goPage(-3), -100);
    EXPECT_EQ(*book->goPage(99), 9 * 1030 * 0.5 - 100) << "the last of 10 pages";
    // The rectangle marks a spot on the page and moves the target 70 further: 1030 - 100 + 70 =
    // 1000.
    EXPECT_EQ(*book->goPage(3, platform::Rect{0, 200, 50, 20}), 2 * 1030 * 0.5 - 100 + 70);
    auto lessons = course->getLessons();
    // Entry 3 is lesson 3. Lessons 1 and 2 and the quiz take five pages before it, so its first
    // page has index 5 and the target is 2475.
    EXPECT_EQ(*book->goLesson(*lessons[3]), 5 * 1030 * 0.5 - 100);
    // Entries of different kinds share ids: each opens its own pages.
    EXPECT_EQ(*book->goLesson(*lessons[0]), -100) << "lesson 1, not the definitions of id 0";
    EXPECT_EQ(*book->goLesson(*lessons[8]), 9 * 1030 * 0.5 - 100);
    EXPECT_FALSE(book->goLesson(*lessons[5])) << "no pages: the strip stays where it is";
    EXPECT_EQ(lessons[5]->getPrev(), lessons[4].get()) << "still linked between its neighbours";
    EXPECT_EQ(lessons[5]->getNext(), lessons[6].get());

    EXPECT_THROW(BookConfig(Json::object(), nullptr, nullptr), std::invalid_argument);
    try {
        BookConfig(Json::object(), nullptr, nullptr);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "BookConfig error! Movies required");
    }
}

TEST_F(BookStrip, printJobsCoverTheRunOrTheChapter)
{
    auto book = strip();
    struct Case {
        int page;
        bool full, chapters;
        std::string title;
        std::vector<MoviesVO::Page> pages;
    };
    // The first number is the page index at the top. A plain job prints the entry under it, and a
    // full one prints the run of lessons up to and including the next quiz. Index 4 is the quiz
    // itself, which still belongs to the run it closes. With chapters on, the title names the
    // chapter; lesson 2 and quiz 1 carry no chapter number of their own but print with chapter 1.
    // Lesson 5 adds no page and does not cut the second run short.
    const std::vector<Case> cases = {
        {2, false, false, "Print Lesson 2", pages({"Lesson2_1", "Lesson2_2"})},
        {2, true, false, "Print Lesson 1 to Quiz 1: Functions and lines",
         pages({"Lesson1_1", "Lesson1_2", "Lesson2_1", "Lesson2_2", "Quiz1_1"})},
        {4, true, false, "Print Lesson 1 to Quiz 1: Functions and lines",
         pages({"Lesson1_1", "Lesson1_2", "Lesson2_1", "Lesson2_2", "Quiz1_1"})},
        {6, true, false, "Print Lesson 3 to Quiz 2: Angles", pages({"Lesson3_1", "Lesson4_1", "Quiz2_1"})},
        {5, true, true, "Print Chapter 2", pages({"Lesson3_1", "Lesson4_1", "Quiz2_1"})},
        {2, true, true, "Print Chapter 1", pages({"Lesson1_1", "Lesson1_2", "Lesson2_1", "Lesson2_2", "Quiz1_1"})},
    };
    for (const auto& c : cases) {
        scrollTo(*book, c.page);
        auto task = book->getPrintTask(c.full, c.chapters);
        EXPECT_EQ(task->title(), c.title) << c.page << c.full << c.chapters;
        EXPECT_EQ(task->pages(), c.pages) << c.title;
    }
    auto tests = strip(true);
    // Index 1 is the first page of the second test, so a plain job names that test, while a full
    // job takes in both tests.
    scrollTo(*tests, 1);
    EXPECT_EQ(tests->getPrintTask(false, false)->title(), "Print Chapter 2 Test");
    auto all = tests->getPrintTask(true, false);
    EXPECT_EQ(all->title(), "Print All Chapter Tests");
    EXPECT_EQ(all->pages(), pages({"Test1_1", "Test2_1", "Test2_2"}));
}

} // namespace
