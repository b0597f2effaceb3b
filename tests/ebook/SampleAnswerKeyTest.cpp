// The answer key shipped in the package is the sample course's: after the
// cover, every lesson and test the server serves has its page (or pages),
// titled with its name, holding the answers of its practice and problems.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "SampleCourse.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/StaticText.h"
#include "platform/movie/StaticTextSnapshot.h"

using namespace qv;
using namespace qv::courseserver;
namespace fs = std::filesystem;

namespace {

// The static text of package/answers/answers_<n>.swf, or nullopt when there is no such page.
std::optional<std::string> pageText(int n)
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    const fs::path file = fs::path(root ? root : ".") / "package" / "answers" / ("answers_" + std::to_string(n) + ".swf");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto parsed = platform::MovieParser::parse(bytes.str(), file.string());
    EXPECT_TRUE(parsed) << file << ": " << parsed.error;
    if (!parsed)
        return std::string();
    std::string error;
    auto library = platform::MovieLibrary::build(parsed.document, {}, file.string(), &error);
    EXPECT_TRUE(library) << file << ": " << error;
    if (!library)
        return std::string();
    // One line a text box, in display order.
    std::string text;
    const platform::StaticTextSnapshot snapshot(library->createRoot());
    for (const auto& block : snapshot.blocks())
        text += block.box->text() + "\n";
    return text;
}

// An answer as the key shows it: each part's first alternative, no tolerance.
std::string shownAnswer(SampleProblem p)
{
    for (auto& part : p.answer) {
        part = part.substr(0, part.find('|'));
        part = part.substr(0, part.find('#'));
        for (size_t at; (at = part.find("\\u03C0")) != std::string::npos;)
            part.replace(at, 6, "\u03C0");
    }
    return SampleCourse::answerText(p);
}

} // namespace

TEST(SampleAnswerKey, theShippedPagesAreTheSampleCoursesAnswers)
{
    std::vector<std::string> pages;
    for (int n = 0; auto text = pageText(n); ++n)
        pages.push_back(*text);
    const auto key = SampleCourse::answerKey();
    ASSERT_EQ(pages.size(), key.size()) << "the package holds the key the course makes (make-clips writes it)";
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Answer Key"), std::string::npos) << "the cover: " << pages[0];

    const auto& d = SampleCourse::description();
    auto checkUnit = [&](const std::string& title, const SampleUnit& u) {
        SCOPED_TRACE(title);
        std::string text; // the unit's pages, in order
        for (const auto& page : pages)
            if (page.rfind(title + "\n", 0) == 0 || page.rfind(title + " (continued)\n", 0) == 0)
                text += page + "\n";
        ASSERT_FALSE(text.empty()) << "the unit has its page";
        size_t from = 0;
        auto expectLine = [&](const std::string& line) {
            const size_t at = text.find(line + "\n", from);
            EXPECT_NE(at, std::string::npos) << line << "\nin\n" << text;
            if (at != std::string::npos)
                from = at + line.size();
        };
        for (size_t i = 0; i < u.practice.size(); ++i)
            expectLine(std::string(1, static_cast<char>('A' + i)) + ". " + shownAnswer(u.practice[i]));
        for (const auto& p : u.problems)
            expectLine(std::to_string(p.pnum) + ". " + shownAnswer(p));
    };
    for (const auto& u : d.lessons)
        checkUnit("Lesson " + std::to_string(u.number) + ": " + u.topic, u);
    for (const auto& u : d.quizzes)
        checkUnit(u.topic, u);
    // Lesson 1 as the course has it, read off its page.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[1].substr(0, pages[1].find('\n')), "Lesson 1: Functions and their values");
    for (const char* answer : {"1. 15", "2. 3 and -3", "3. 3/4", "4. even", "5. 8:30 P.M."})
        EXPECT_NE(pages[1].find(answer), std::string::npos) << answer << "\nin\n" << pages[1];
}
