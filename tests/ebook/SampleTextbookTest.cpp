/*
 * Writes the sample course's content into a temporary folder once for the suite, then loads each
 * textbook page its description names through the movie parser, the library and the static-text
 * snapshot. Page counts come from the raw JSON and file names from the CourseVO entries, so both
 * readings of one description are held against the files on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EbookFixture.h"
#include "SampleContent.h"
#include "SampleCourse.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/utils/EBookUtils.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/StaticTextSnapshot.h"

using namespace qv;
using namespace qv::ebook;
namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, so the caller's check for empty bytes catches
// a missing page too.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SampleTextbook : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps runs at the same time out of each other's folder.
        dir = new fs::path(fs::temp_directory_path() / ("qv-ebook-sample-" + std::to_string(::getpid())));
        courseserver::SampleContent::write(*dir / "content");
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        fs::remove_all(*dir, ec);
        delete dir;
    }
    static fs::path ebookFolder() { return *dir / "content" / courseserver::SampleCourse::description().code / "ebook"; }
    static fs::path* dir;
};

fs::path* SampleTextbook::dir = nullptr;

// Every page the description names is served as a checked, data-only page movie whose
// static text the search can read; no entry has a page beyond its count.
TEST_F(SampleTextbook, ServedPagesMatchTheDescription)
{
    CourseVO course{Json(test::sampleDescription())};
    auto raw = Json::parse(test::sampleDescription());
    std::string allText;
    int pages = 0;
    auto check = [&](const std::vector<CourseVO::Lesson>& book, const Json& counts) {
        for (size_t i = 0; i < book.size(); ++i) {
            // Taken from the JSON because an entry's own pages field holds its first page, not its
            // count.
            int count = counts[i]["pages"].get<int>();
            for (int p = 1; p <= count; ++p) {
                // Ids count from 0 and file numbers from 1: the lesson with id 0 has
                // "Lesson1_2.swf" as its page 2.
                std::string file = EBookUtils::getPageFileName(book[i]->type, book[i]->id + 1, p) + ".swf";
                SCOPED_TRACE(file);
                std::string bytes = readFile(ebookFolder() / file);
                ASSERT_FALSE(bytes.empty());
                auto parsed = platform::MovieParser::parse(bytes, file);
                ASSERT_TRUE(parsed) << parsed.error;
                std::string error;
                auto library = platform::MovieLibrary::build(parsed.document, {}, file, &error);
                ASSERT_TRUE(library) << error;
                platform::StaticTextSnapshot text(library->createRoot());
                EXPECT_GT(text.charCount(), 40);
                allText += text.text() + "\n";
                ++pages;
            }
            EXPECT_FALSE(fs::exists(ebookFolder() / (EBookUtils::getPageFileName(book[i]->type, book[i]->id + 1, count + 1) + ".swf")));
        }
    };
    check(course.getLessons(), raw["lessons"]);
    check(course.getTests(), raw["tests"]);
    // 12 pages of the main book and 2 of the tests. A failed ASSERT above leaves only the lambda,
    // so this still runs and shows the shortfall.
    EXPECT_EQ(pages, 14);
    EXPECT_NE(allText.find("f(x) = 2x + 1"), std::string::npos);
    EXPECT_NE(allText.find("Definitions and Notation"), std::string::npos);
}

} // namespace
