/*
 * Builds a course of 50 lessons and 20 tests out of a sample of 5 and 2, then checks that the
 * gradebook opens on it repeatedly with a row for each. The server's tables are rewritten row by
 * row, with text identifiers shifted by a regular expression and plain number columns shifted
 * separately. The content files are copied on disk under names shifted by the same rule. Both
 * steps add 5 lessons and 2 tests per copy, so tables and files agree only while they use the same
 * offsets.
 */
#include <fstream>
#include <iterator>
#include <regex>

#include "GradebookKit.h"

namespace qv::gradebooktest {
namespace {

// The server's course ten times over: lessons 1-5 and tests 1-2 again as
// lessons 6-10 and tests 3-4, and so on, 70 in all, each copy with the
// tables' rows and the content files of the one it copies.
constexpr int COPIES = 10;

// Empty fields are kept, including a last one after a trailing bar, so column numbers stay fixed
// and joined() gives back the same row. An empty row yields one empty field.
std::vector<std::string> fields(const std::string& row)
{
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t bar; (bar = row.find('|', at)) != std::string::npos; at = bar + 1)
        out.push_back(row.substr(at, bar - at));
    out.push_back(row.substr(at));
    return out;
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? "|" : "") + parts[i];
    return out;
}

// Blank lines are dropped. A file that cannot be opened gives an empty list, not an error, so
// callers have to check for it.
std::vector<std::string> readRows(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);)
        if (!row.empty())
            rows.push_back(row);
    return rows;
}

std::string padded(int n, int width)
{
    std::string s = std::to_string(n);
    // The width test comes first because the subtraction is unsigned and would wrap for a number
    // longer than the width. Such a number is kept whole: 7 at width 3 gives 007, 100 at width 2
    // stays 100.
    return std::string(width > int(s.size()) ? width - s.size() : 0, '0') + s;
}

// "QV.PC.L001" and "QV.PC.Q01", in an identifier or a file name, moved on
// by a copy's lessons and tests.
std::string moved(const std::string& text, int lessons, int quizzes)
{
    // Groups 1 to 3 are set for an identifier, 4 and 5 for a lesson folder, 6 and 7 for a quiz
    // folder. The branches below tell the cases apart by which group matched.
    static const std::regex unit("(QV\\.PC\\.)([LQ])([0-9]+)|(lesson)([0-9]{3})|(quiz)([0-9]{2})");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), unit), end; it != end; ++it) {
        const auto& m = *it;
        out.append(last, m[0].first);
        if (m[1].matched) {
            const bool lesson = m[2] == "L";
            // The new number takes the width of the old one, so L001 moved by 5 becomes L006.
            out += m[1].str() + m[2].str() +
                   padded(std::stoi(m[3]) + (lesson ? lessons : quizzes), int(m[3].length()));
        } else if (m[4].matched) {
            out += "lesson" + padded(std::stoi(m[5]) + lessons, 3);
        } else {
            out += "quiz" + padded(std::stoi(m[7]) + quizzes, 2);
        }
        last = m[0].second;
    }
    out.append(last, text.cend());
    return out;
}

class LargeCourseGradebookE2E : public GradebookE2E {
protected:
    static constexpr int LESSONS = 5, QUIZZES = 2; // the sample course's

    void SetUp() override
    {
        GradebookE2E::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it is checked
        // here before the server is used.
        if (!HasFatalFailure() && haveContent()) {
            ASSERT_NO_FATAL_FAILURE(copyContent(server->dir() / "content" / "PC"));
        }
    }

    void prepareServerTables(const fs::path& dataDir) const override
    {
        const fs::path tables = dataDir / "tables";
        // Which column holds the lesson number and which the test number, per table.
        struct Table {
            const char* name;
            int lessonColumn;
            int quizColumn;
        } shifted[] = {{"lesson", 0, 5}, {"quiz", 1, 0}, {"lssnprob", 0, -1},
                       {"praxprob", 0, -1}, {"lectprob", 0, -1}, {"quizprob", -1, 0}};
        // Each table is read whole before it is truncated. Copy 0 shifts by nothing, which keeps
        // the original rows at the head of the file.
        for (const auto& t : shifted) {
            const auto rows = readRows(tables / (std::string(t.name) + ".txt"));
            ASSERT_FALSE(rows.empty()) << t.name;
            std::string out;
            for (int copy = 0; copy < COPIES; ++copy)
                for (const auto& row : rows) {
                    auto f = fields(moved(row, LESSONS * copy, QUIZZES * copy));
                    auto shift = [&](int column, int by) {
                        // Column -1 means the table has no such number, and a 0 in a row stays 0
                        // in each copy. In copy 3, lesson 5 becomes 20 and test 2 becomes 8.
                        if (column >= 0 && std::stoi(f[size_t(column)]) > 0)
                            f[size_t(column)] = std::to_string(std::stoi(f[size_t(column)]) + by);
                    };
                    shift(t.lessonColumn, LESSONS * copy);
                    shift(t.quizColumn, QUIZZES * copy);
                    out += joined(f) + "\n";
                }
            std::ofstream(tables / (std::string(t.name) + ".txt"), std::ios::trunc) << out;
        }
        auto course = fields(readRows(tables / "course.txt").at(0));
        // The shifts rest on these two constants, so a sample course of another size stops here
        // instead of producing overlapping numbers.
        ASSERT_EQ(course.at(5), std::to_string(LESSONS));
        ASSERT_EQ(course.at(6), std::to_string(QUIZZES));
        course[5] = std::to_string(LESSONS * COPIES);
        course[6] = std::to_string(QUIZZES * COPIES);
        std::ofstream(tables / "course.txt", std::ios::trunc) << joined(course) << "\n";
    }

    static void copyFile(const fs::path& from, const fs::path& to)
    {
        fs::create_directories(to.parent_path());
        std::ifstream in(from, std::ios::binary);
        std::ofstream(to, std::ios::binary) << in.rdbuf();
    }

    // Each unit's folder again under the copies' numbers, its files renamed,
    // and its textbook pages ("Lesson3_2.swf", "Test1_1.swf").
    static void copyContent(const fs::path& course)
    {
        static const std::regex page("(Lesson|Test)([0-9]+)(_[0-9]+\\.swf)");
        // The names are gathered before anything is copied, because the copies land in the same
        // folder and a running directory iteration may or may not pick them up.
        std::vector<fs::path> pages;
        for (const auto& entry : fs::directory_iterator(course / "ebook"))
            if (std::regex_match(entry.path().filename().string(), page))
                pages.push_back(entry.path());
        ASSERT_FALSE(pages.empty());
        for (int copy = 1; copy < COPIES; ++copy)
            for (const auto& from : pages) {
                std::smatch m;
                // The match results point into this string, so it must be a named variable that
                // outlives their use.
                const std::string name = from.filename().string();
                std::regex_match(name, m, page);
                const int by = m[1] == "Lesson" ? LESSONS * copy : QUIZZES * copy;
                // Page numbers carry no leading zeros, and the part after the underscore stays. In
                // copy 2, Lesson3_2.swf becomes Lesson13_2.swf and Test1_1.swf becomes
                // Test5_1.swf.
                copyFile(from, from.parent_path() / (m[1].str() + std::to_string(std::stoi(m[2]) + by) + m[3].str()));
            }
        std::vector<fs::path> units;
        for (const auto& entry : fs::directory_iterator(course))
            if (entry.is_directory() && std::regex_match(entry.path().filename().string(),
                                                         std::regex("lesson[0-9]{3}|quiz[0-9]{2}")))
                units.push_back(entry.path());
        ASSERT_EQ(units.size(), size_t(LESSONS + QUIZZES));
        for (int copy = 1; copy < COPIES; ++copy)
            for (const auto& unit : units)
                for (const auto& entry : fs::recursive_directory_iterator(unit)) {
                    if (!entry.is_regular_file())
                        continue;
                    // The path is made relative first so that only names inside the course are
                    // renamed, folder and file alike, and not a matching name higher up.
                    copyFile(entry.path(), course / moved(fs::relative(entry.path(), course).string(),
                                                          LESSONS * copy, QUIZZES * copy));
                }
    }

    void openFromTheHome()
    {
        auto home = view()->getMainMenuView();
        ASSERT_TRUE(home && home->getScreenMainMenu());
        // A download that gave up would say so over the home (and take its taps).
        ASSERT_FALSE(popups()->showingPopup()) << shownPopup();
        auto button = home->getScreenMainMenu()->part("btnGradebook");
        tap(*button);
        ASSERT_NO_FATAL_FAILURE(untilOverview());
    }
};

TEST(LargeCourseTables, aCopyMovesEveryLessonAndTestNumber)
{
    EXPECT_EQ(moved("1|1|1||15|yes|QV.PC.L001.P01||0", 5, 2), "1|1|1||15|yes|QV.PC.L006.P01||0");
    // 45 and 18 are the shifts of the last copy, 9 times 5 lessons and 9 times 2 tests.
    EXPECT_EQ(moved("lesson004/audio/QV.PC.L004.CO.01.mp3", 45, 18), "lesson049/audio/QV.PC.L049.CO.01.mp3");
    EXPECT_EQ(moved("quiz02/QV.PC.Q02.P06.swf", 45, 18), "quiz20/QV.PC.Q20.P06.swf");
}

// The gradebook of a course of 70 lessons and tests opens from the home,
// again and again, each time with every row.
TEST_F(LargeCourseGradebookE2E, opensAgainAndAgainFromTheHomeWithEveryRow)
{
    if (!haveContent())
        GTEST_SKIP() << "this build draws no content";
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_EQ(app->model()->getCourseConfigData()->getLessonCount(), LESSONS * COPIES);
    for (int open = 1; open <= 3; ++open) {
        SCOPED_TRACE("open " + std::to_string(open));
        ASSERT_NO_FATAL_FAILURE(openFromTheHome());
        EXPECT_EQ(screen()->overview()->lessonsList()->contentList()->shownViews().size(),
                  size_t((LESSONS + QUIZZES) * COPIES));
        // Rows count from 0, so the last of the 70 is row 69.
        EXPECT_NE(row((LESSONS + QUIZZES) * COPIES - 1), nullptr);
        ASSERT_NO_FATAL_FAILURE(back());
        // The next round starts from the home, so the main menu must be back and the gradebook
        // page gone first.
        ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr && !page(); }, 5000, 10));
        pass(1000);
    }
}

} // namespace
} // namespace qv::gradebooktest
