#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::courseserver {

// The 13 course-configuration tables as the server sends them: each row one
// text of values joined by "|", identified by position only. The column lists
// are the server's own, in row order; an empty name is a position the client
// does not read.
struct TableDesc {
    std::string_view name;
    std::vector<std::string_view> columns;
};

// In the order the client downloads them.
const std::vector<TableDesc>& tableDescs();
const TableDesc* findTableDesc(std::string_view name);

std::vector<std::string> splitRow(std::string_view row);
// Joins values given by column name in the table's order; throws
// std::invalid_argument for an unknown table or column, or a value with "|".
std::string makeRow(std::string_view table, const std::map<std::string, std::string>& values);

// A lesson or a test as the server needs it for grades and priorities.
struct CourseUnit {
    bool isQuiz = false;
    int number = 0;
    std::string lti;   // "QV.PC.L001", "QV.PC.Q01"
    int practice = 0;  // practice problems (lessons only)
    int graded = 0;    // graded problems
    std::string hints; // the hint map, laid out like the progress strings
    int thenbonus = 0;
    int thenquiz = 0;
};

struct CourseInfo {
    int id = 0;
    std::string name;
    std::string abbr;
    std::string lti;
    std::string minVersion;
    std::string newVersion;
};

// The tables of one course, read from DIR/tables/<table>.txt (one row per
// line). A missing file is a table without rows.
class CourseTables {
public:
    static CourseTables load(const std::filesystem::path& tablesDir);
    static void write(const std::filesystem::path& tablesDir, std::string_view table,
                      const std::vector<std::string>& rows);

    bool hasCourse() const { return _course.has_value(); }
    const std::optional<CourseInfo>& course() const { return _course; }
    const std::vector<std::string>& rows(std::string_view table) const;

    const CourseUnit* unitByLti(std::string_view lti) const;
    const CourseUnit* lesson(int lnum) const;
    const std::vector<CourseUnit>& lessons() const { return _lessons; }
    const std::vector<CourseUnit>& quizzes() const { return _quizzes; }
    // Lessons in order, each followed by the test at the position its
    // thenquiz names (from 1).
    std::vector<const CourseUnit*> curriculum() const;

    // A multiple-choice problem has no second try.
    bool hasSecondChance(const CourseUnit& unit, bool practice, int pnum) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> _rows;
    std::optional<CourseInfo> _course;
    std::vector<CourseUnit> _lessons;
    std::vector<CourseUnit> _quizzes;
};

} // namespace qv::courseserver
