#include "CourseTables.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv::courseserver {

namespace {

const std::vector<std::string_view> PROBLEM_COLUMNS = {"lnum", "pnum", "type", "choices", "answer",
                                                       "hint", "lti", "", "commutative"};
const std::vector<std::string_view> QUIZ_PROBLEM_COLUMNS = {"qnum", "pnum", "type", "choices", "answer",
                                                            "hint", "lti", "", "commutative"};

const std::vector<std::string> NO_ROWS;

int leadingInt(std::string_view piece)
{
    std::string text(piece);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

int columnIndex(const TableSpec& spec, std::string_view column)
{
    auto it = std::find(spec.columns.begin(), spec.columns.end(), column);
    return it == spec.columns.end() ? -1 : static_cast<int>(it - spec.columns.begin());
}

// The value of a column of one row; "" when the row is short.
std::string piece(const TableSpec& spec, const std::vector<std::string>& pieces, std::string_view column)
{
    int i = columnIndex(spec, column);
    return i >= 0 && i < static_cast<int>(pieces.size()) ? pieces[i] : std::string();
}

} // namespace

const std::vector<TableSpec>& tableSpecs()
{
    static const std::vector<TableSpec> specs = {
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
    return specs;
}

const TableSpec* findTableSpec(std::string_view name)
{
    for (const auto& spec : tableSpecs())
        if (spec.name == name)
            return &spec;
    return nullptr;
}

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

std::string makeRow(std::string_view table, const std::map<std::string, std::string>& values)
{
    const TableSpec* spec = findTableSpec(table);
    if (!spec)
        throw std::invalid_argument("unknown table " + std::string(table));
    for (const auto& [column, value] : values) {
        if (column.empty() || columnIndex(*spec, column) < 0)
            throw std::invalid_argument("table " + std::string(table) + " has no column " + column);
        if (value.find('|') != std::string::npos || value.find('\n') != std::string::npos)
            throw std::invalid_argument("a value of " + std::string(table) + "." + column + " holds a separator");
    }
    std::string row;
    for (size_t i = 0; i < spec->columns.size(); ++i) {
        if (i)
            row += '|';
        auto it = spec->columns[i].empty() ? values.end() : values.find(std::string(spec->columns[i]));
        if (it != values.end())
            row += it->second;
    }
    return row;
}

CourseTables CourseTables::load(const std::filesystem::path& tablesDir)
{
    CourseTables tables;
    for (const auto& spec : tableSpecs()) {
        std::ifstream in(tablesDir / (std::string(spec.name) + ".txt"), std::ios::binary);
        std::vector<std::string> rows;
        std::string line;
        while (in && std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                rows.push_back(line);
        }
        tables._rows[std::string(spec.name)] = std::move(rows);
    }

    const TableSpec& courseSpec = *findTableSpec("course");
    if (!tables.rows("course").empty()) {
        auto p = splitRow(tables.rows("course").front());
        CourseInfo info;
        info.id = leadingInt(piece(courseSpec, p, "id"));
        info.name = piece(courseSpec, p, "name");
        info.abbr = piece(courseSpec, p, "abbr");
        info.lti = piece(courseSpec, p, "lti");
        info.minVersion = piece(courseSpec, p, "min_version");
        info.newVersion = piece(courseSpec, p, "new_version");
        tables._course = info;
    }

    const TableSpec& lessonSpec = *findTableSpec("lesson");
    for (const auto& row : tables.rows("lesson")) {
        auto p = splitRow(row);
        CourseUnit u;
        u.number = leadingInt(piece(lessonSpec, p, "lnum"));
        u.lti = piece(lessonSpec, p, "lti");
        u.practice = leadingInt(piece(lessonSpec, p, "praxprobs"));
        u.graded = leadingInt(piece(lessonSpec, p, "lssnprobs"));
        u.hints = piece(lessonSpec, p, "hints");
        u.thenbonus = leadingInt(piece(lessonSpec, p, "thenbonus"));
        u.thenquiz = leadingInt(piece(lessonSpec, p, "thenquiz"));
        tables._lessons.push_back(u);
    }
    const TableSpec& quizSpec = *findTableSpec("quiz");
    for (const auto& row : tables.rows("quiz")) {
        auto p = splitRow(row);
        CourseUnit u;
        u.isQuiz = true;
        u.number = leadingInt(piece(quizSpec, p, "qnum"));
        u.lti = piece(quizSpec, p, "lti");
        u.graded = leadingInt(piece(quizSpec, p, "problemcount"));
        u.hints = piece(quizSpec, p, "hints");
        tables._quizzes.push_back(u);
    }
    auto byNumber = [](const CourseUnit& a, const CourseUnit& b) { return a.number < b.number; };
    std::stable_sort(tables._lessons.begin(), tables._lessons.end(), byNumber);
    std::stable_sort(tables._quizzes.begin(), tables._quizzes.end(), byNumber);
    return tables;
}

void CourseTables::write(const std::filesystem::path& tablesDir, std::string_view table,
                         const std::vector<std::string>& rows)
{
    if (!findTableSpec(table))
        throw std::invalid_argument("unknown table " + std::string(table));
    std::filesystem::create_directories(tablesDir);
    std::ofstream out(tablesDir / (std::string(table) + ".txt"), std::ios::binary | std::ios::trunc);
    for (const auto& row : rows)
        out << row << '\n';
    if (!out)
        throw std::runtime_error("cannot write the table " + std::string(table));
}

const std::vector<std::string>& CourseTables::rows(std::string_view table) const
{
    auto it = _rows.find(table);
    return it == _rows.end() ? NO_ROWS : it->second;
}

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

std::vector<const CourseUnit*> CourseTables::curriculum() const
{
    std::vector<const CourseUnit*> order;
    for (const auto& l : _lessons) {
        order.push_back(&l);
        if (l.thenquiz >= 1 && l.thenquiz <= static_cast<int>(_quizzes.size()))
            order.push_back(&_quizzes[l.thenquiz - 1]);
    }
    return order;
}

bool CourseTables::hasSecondChance(const CourseUnit& unit, bool practice, int pnum) const
{
    std::string_view table = unit.isQuiz ? "quizprob" : (practice ? "praxprob" : "lssnprob");
    const TableSpec& spec = *findTableSpec(table);
    std::string type;
    for (const auto& row : rows(table)) {
        auto p = splitRow(row);
        if (leadingInt(p.empty() ? "" : p[0]) == unit.number && leadingInt(piece(spec, p, "pnum")) == pnum) {
            type = piece(spec, p, "type");
            break;
        }
    }
    if (type.empty())
        return true;
    for (const auto& row : rows("problemtypes_ps")) {
        auto p = splitRow(row);
        if (p.size() >= 2 && p[0] == type)
            return p[1].rfind("MC", 0) != 0;
    }
    return true;
}

} // namespace qv::courseserver
