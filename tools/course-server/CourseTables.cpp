/*
 * Holds the course's tables as text rows split by bars, and builds from them the lessons, quizzes
 * and course facts that the commands ask for. The list of table descriptions fixes the file names
 * and the column order, and reading, writing and row building all go by it. load reads every file
 * first, then parses the course, lesson and quiz rows and sorts the units by number. The lookups
 * then work on those sorted lists, while problem rows stay as text and are split anew at each
 * question.
 */
#include "CourseTables.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv::courseserver {

namespace {

// The unnamed column keeps a place in the row: without it, commutative would be read from index 7
// instead of 8.
const std::vector<std::string_view> PROBLEM_COLUMNS = {"lnum", "pnum", "type", "choices", "answer",
                                                       "hint", "lti", "", "commutative"};
const std::vector<std::string_view> QUIZ_PROBLEM_COLUMNS = {"qnum", "pnum", "type", "choices", "answer",
                                                            "hint", "lti", "", "commutative"};

// Lets rows() return a reference even for a table it does not have.
const std::vector<std::string> NO_ROWS;

// Takes the number at the start of the text: "12b" gives 12, while "" and "x" give 0. A missing
// number therefore cannot be told from a zero.
int leadingInt(std::string_view piece)
{
    std::string text(piece);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// Gives -1 for a column the table does not have. Names must match exactly, including case.
int columnIndex(const TableDesc& desc, std::string_view column)
{
    auto it = std::find(desc.columns.begin(), desc.columns.end(), column);
    return it == desc.columns.end() ? -1 : static_cast<int>(it - desc.columns.begin());
}

// The value of a column of one row; "" when the row is short.
std::string piece(const TableDesc& desc, const std::vector<std::string>& pieces, std::string_view column)
{
    int i = columnIndex(desc, column);
    return i >= 0 && i < static_cast<int>(pieces.size()) ? pieces[i] : std::string();
}

} // namespace

// The order of the columns is the file format: moving one changes how existing files are read. The
// list is built on the first call and lives until the program ends, so pointers from findTableDesc
// stay valid.
const std::vector<TableDesc>& tableDescs()
{
    static const std::vector<TableDesc> descs = {
        {"course", {"id", "name", "abbr", "lti", "chapters", "lessoncount", "quizcount", "bonuscount", "workload",
                    "testbook", "min_version", "new_version", "appendix"}},
        {"problemtypes_ps", {"id", "name"}},
        {"problemtypes_lc", {"id", "name"}},
        {"lesson", {"lnum", "topic", "workload", "puzzle", "thenbonus", "thenquiz", "lectprobs", "praxprobs",
                    "lssnprobs", "lti", "hints", "ch", "ls_count", "bookpgs"}},
        {"quiz", {"qnum", "afterlesson", "topic", "workload", "puzzle", "problemcount", "lti", "hints", "bookpgs"}},
        {"lssnprob", PROBLEM_COLUMNS},
        {"praxprob", PROBLEM_COLUMNS},
        {"quizprob", QUIZ_PROBLEM_COLUMNS},
        {"lectprob", {"lnum", "pnum", "type", "commutative", "answer", "maxinput", "lti"}},
        {"bonusprob", {"brnum", "pnum", "problem", "answer", "lti"}},
        {"wallpaper", {"id", "name", "ext", "title", "bg", "buddy", "young", "teen", "neutral", "boy", "girl",
                       "tiled", "width", "height", "metadata", "lastmod", "filesize", "etag", "thumb_lastmod",
                       "thumb_filesize", "thumb_etag"}},
        {"sticker", {"id", "name", "ext", "title", "sad", "young", "teen", "neutral", "boy", "girl", "width",
                     "height", "lastmod", "filesize", "etag"}},
        {"hintsound", {"id", "name", "ext", "title"}},
    };
    return descs;
}

// Returns null for an unknown name, so a name taken from a request must be checked before use. The
// built-in names used in this code are found in the list above.
const TableDesc* findTableDesc(std::string_view name)
{
    for (const auto& desc : tableDescs())
        if (desc.name == name)
            return &desc;
    return nullptr;
}

// Keeps empty pieces, since a piece's position tells its column: "a||b" gives "a", "" and "b".
// Even an empty row gives one empty piece, so index 0 exists in every result.
std::vector<std::string> splitRow(std::string_view row)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t bar = row.find('|', start);
        pieces.emplace_back(row.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            return pieces;
        start = bar + 1;
    }
}

// Columns without a value stay empty but keep their bars: for hintsound, id 3 and title Hi give
// "3|||Hi". All values are checked before the row is built.
std::string makeRow(std::string_view table, const std::map<std::string, std::string>& values)
{
    const TableDesc* desc = findTableDesc(table);
    if (!desc)
        throw std::invalid_argument("unknown table " + std::string(table));
    for (const auto& [column, value] : values) {
        if (column.empty() || columnIndex(*desc, column) < 0)
            throw std::invalid_argument("table " + std::string(table) + " has no column " + column);
        // Rows have no escape for a bar or a line break, so either one inside a value would shift
        // the columns or split the row when read back.
        if (value.find('|') != std::string::npos || value.find('\n') != std::string::npos)
            throw std::invalid_argument("a value of " + std::string(table) + "." + column + " holds a separator");
    }
    std::string row;
    for (size_t i = 0; i < desc->columns.size(); ++i) {
        if (i)
            row += '|';
        // An unnamed column is not looked up and is left blank.
        auto it = desc->columns[i].empty() ? values.end() : values.find(std::string(desc->columns[i]));
        if (it != values.end())
            row += it->second;
    }
    return row;
}

// A file that is missing or cannot be opened gives a table without rows, not an error.
CourseTables CourseTables::load(const std::filesystem::path& tablesDir)
{
    CourseTables tables;
    for (const auto& desc : tableDescs()) {
        std::ifstream in(tablesDir / (std::string(desc.name) + ".txt"), std::ios::binary);
        std::vector<std::string> rows;
        std::string line;
        while (in && std::getline(in, line)) {
            // The file is opened in binary mode, so a line ended by CR LF still carries its CR
            // here, and it would stick to the last column.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                rows.push_back(line);
        }
        tables._rows[std::string(desc.name)] = std::move(rows);
    }

    const TableDesc& courseDesc = *findTableDesc("course");
    // Only the first row describes the course; further rows are kept in the table but not parsed.
    if (!tables.rows("course").empty()) {
        auto p = splitRow(tables.rows("course").front());
        CourseInfo info;
        info.id = leadingInt(piece(courseDesc, p, "id"));
        info.name = piece(courseDesc, p, "name");
        info.abbr = piece(courseDesc, p, "abbr");
        info.lti = piece(courseDesc, p, "lti");
        info.minVersion = piece(courseDesc, p, "min_version");
        info.newVersion = piece(courseDesc, p, "new_version");
        tables._course = info;
    }

    const TableDesc& lessonDesc = *findTableDesc("lesson");
    for (const auto& row : tables.rows("lesson")) {
        auto p = splitRow(row);
        CourseUnit u;
        u.number = leadingInt(piece(lessonDesc, p, "lnum"));
        u.lti = piece(lessonDesc, p, "lti");
        u.practice = leadingInt(piece(lessonDesc, p, "praxprobs"));
        u.graded = leadingInt(piece(lessonDesc, p, "lssnprobs"));
        u.hints = piece(lessonDesc, p, "hints");
        u.thenbonus = leadingInt(piece(lessonDesc, p, "thenbonus"));
        u.thenquiz = leadingInt(piece(lessonDesc, p, "thenquiz"));
        tables._lessons.push_back(u);
    }
    const TableDesc& quizDesc = *findTableDesc("quiz");
    for (const auto& row : tables.rows("quiz")) {
        auto p = splitRow(row);
        CourseUnit u;
        // practice, thenbonus and thenquiz keep their defaults, as the quiz table has no such
        // columns.
        u.isQuiz = true;
        u.number = leadingInt(piece(quizDesc, p, "qnum"));
        u.lti = piece(quizDesc, p, "lti");
        u.graded = leadingInt(piece(quizDesc, p, "problemcount"));
        u.hints = piece(quizDesc, p, "hints");
        tables._quizzes.push_back(u);
    }
    auto byNumber = [](const CourseUnit& a, const CourseUnit& b) { return a.number < b.number; };
    // curriculum() depends on this order. Units with equal numbers stay in file order, so lesson()
    // finds the one that came first in the file.
    std::stable_sort(tables._lessons.begin(), tables._lessons.end(), byNumber);
    std::stable_sort(tables._quizzes.begin(), tables._quizzes.end(), byNumber);
    return tables;
}

// Replaces the whole file with the given rows. They are written as they are, without the checks of
// makeRow.
void CourseTables::write(const std::filesystem::path& tablesDir, std::string_view table,
                         const std::vector<std::string>& rows)
{
    if (!findTableDesc(table))
        throw std::invalid_argument("unknown table " + std::string(table));
    std::filesystem::create_directories(tablesDir);
    std::ofstream out(tablesDir / (std::string(table) + ".txt"), std::ios::binary | std::ios::trunc);
    for (const auto& row : rows)
        out << row << '\n';
    // A failed open shows up here too, because the stream stays in its failed state through the
    // loop.
    if (!out)
        throw std::runtime_error("cannot write the table " + std::string(table));
}

const std::vector<std::string>& CourseTables::rows(std::string_view table) const
{
    auto it = _rows.find(table);
    return it == _rows.end() ? NO_ROWS : it->second;
}

// Lessons are searched before quizzes, so a lesson wins if both carry the same lti. The pointer
// refers into this object's own lists and must not outlive them.
const CourseUnit* CourseTables::unitByLti(std::string_view lti) const
{
    for (const auto* list : {&_lessons, &_quizzes})
        for (const auto& u : *list)
            if (u.lti == lti)
                return &u;
    return nullptr;
}

const CourseUnit* CourseTables::lesson(int lnum) const
{
    for (const auto& u : _lessons)
        if (u.number == lnum)
            return &u;
    return nullptr;
}

// Lessons in order of number, each followed by the quiz it names. A quiz that no lesson names is
// left out, and one named by two lessons appears twice.
std::vector<const CourseUnit*> CourseTables::curriculum() const
{
    std::vector<const CourseUnit*> order;
    for (const auto& l : _lessons) {
        order.push_back(&l);
        // thenquiz is a position counted from 1 in the sorted quizzes: 2 takes _quizzes[1]. Zero,
        // or a position past the end, adds no quiz.
        if (l.thenquiz >= 1 && l.thenquiz <= static_cast<int>(_quizzes.size()))
            order.push_back(&_quizzes[l.thenquiz - 1]);
    }
    return order;
}

// Finds the problem's type in its table, then the type's name in problemtypes_ps; a name starting
// with MC means no second chance. Whatever cannot be found gives true. For a quiz the practice
// flag has no effect.
bool CourseTables::hasSecondChance(const CourseUnit& unit, bool practice, int pnum) const
{
    std::string_view table = unit.isQuiz ? "quizprob" : (practice ? "praxprob" : "lssnprob");
    const TableDesc& desc = *findTableDesc(table);
    std::string type;
    for (const auto& row : rows(table)) {
        auto p = splitRow(row);
        // The first column of all three tables is the lesson or quiz number, whichever name it has
        // there.
        if (leadingInt(p.empty() ? "" : p[0]) == unit.number && leadingInt(piece(desc, p, "pnum")) == pnum) {
            type = piece(desc, p, "type");
            break;
        }
    }
    if (type.empty())
        return true;
    // Type names are matched as the device's lookup matches them: without
    // regard to case.
    for (const auto& row : rows("problemtypes_ps")) {
        auto p = splitRow(row);
        // Type ids are compared as text, so "01" does not match "1". A name such as "mcq" gives
        // false; "Matching" gives true, as its second letter is not C.
        if (p.size() >= 2 && p[0] == type)
            return !(p[1].size() >= 2 && std::toupper(static_cast<unsigned char>(p[1][0])) == 'M' &&
                     std::toupper(static_cast<unsigned char>(p[1][1])) == 'C');
    }
    return true;
}

} // namespace qv::courseserver
