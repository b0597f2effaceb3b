/*
 * Builds empty grades, maps problem ids to string positions, applies answers and parents' marks,
 * and derives the counts and the score. The functions share no state but work on the GradeRecord
 * they are given, whose progress strings must stay equally long because one position indexes them
 * all. Each function that changes a mark ends in recount; code that changes bonuspoints directly
 * has to call it itself.
 */
#include "GradeRules.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace qv::courseserver {

namespace {

// Finds where the graded marks begin: 0 for a test, just after the first blank for a lesson. A
// lesson string without a blank gives false, and recount then counts attempts only.
bool gradedPartFrom(const GradeRecord& g, size_t& from)
{
    if (g.isQuiz) {
        from = 0;
        return true;
    }
    size_t blank = g.problems.find(' ');
    if (blank == std::string::npos)
        return false;
    from = blank + 1;
    return true;
}

} // namespace

GradeRecord GradeRules::newGrade(const CourseUnit& unit, int subId, int studentId)
{
    GradeRecord g;
    g.subId = subId;
    g.studentId = studentId;
    g.isQuiz = unit.isQuiz;
    g.num = unit.number;
    g.lti = unit.lti;
    g.probstotal = unit.graded;
    // The extra place is the blank between the parts. With 3 practice and 2 graded problems the
    // length is 6 and problems reads "--- --".
    size_t length = unit.isQuiz ? unit.graded : unit.practice + 1 + unit.graded;
    g.attempts.assign(length, '0');
    g.problems.assign(length, '-');
    g.solutions.assign(length, '-');
    if (!unit.isQuiz) {
        g.attempts[unit.practice] = ' ';
        g.problems[unit.practice] = ' ';
        g.solutions[unit.practice] = ' ';
    }
    g.hints = unit.hints;
    // An "H" in the unit's map marks a hint that exists; in a fresh grade it becomes "-", not yet
    // viewed. Other characters stay.
    for (char& c : g.hints)
        if (c == 'H')
            c = '-';
    if (g.hints.size() != length) {
        // A hint map of another shape: none of the problems has a hint.
        g.hints.assign(length, '_');
        if (!unit.isQuiz)
            g.hints[unit.practice] = ' ';
    }
    return g;
}

// Returns 0 for whatever is not an "X" or "P" followed by digits alone; "P07" gives 7. Callers can
// therefore treat a result below 1 as no problem.
int GradeRules::problemNumber(std::string_view problemId)
{
    if (problemId.size() < 2 || (problemId[0] != 'X' && problemId[0] != 'P'))
        return 0;
    // Read digit by digit: a number beyond an int names no problem, where
    // atoi would wrap it onto a small one.
    int n = 0;
    for (char c : problemId.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        // Tests before multiplying, so n never overflows: 2147483647 still passes, while
        // 2147483648 stops at its last digit and gives 0.
        if (n > (std::numeric_limits<int>::max() - (c - '0')) / 10)
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<size_t> GradeRules::position(const CourseUnit& unit, std::string_view problemId)
{
    int n = problemNumber(problemId);
    if (n < 1)
        return std::nullopt;
    if (isPractice(problemId)) {
        if (unit.isQuiz || n > unit.practice)
            return std::nullopt;
        return static_cast<size_t>(n - 1);
    }
    if (n > unit.graded)
        return std::nullopt;
    // In a lesson the blank sits at index practice, so with 3 practice problems X3 is at 2 and P1
    // at 4.
    return static_cast<size_t>(unit.isQuiz ? n - 1 : unit.practice + n);
}

void GradeRules::recordAnswer(GradeRecord& g, size_t pos, bool correct, int tryNumber, bool secondChance,
                              bool answerShown)
{
    if (pos >= g.problems.size())
        return;
    int t = tryNumber < 1 ? 1 : (tryNumber > 2 ? 2 : tryNumber);
    int recorded = g.attempts[pos] - '0';
    // A late try 1 is dropped once try 2 is recorded, but an answer at the same try replaces the
    // mark.
    if (t < recorded)
        return;
    char mark = correct ? 'C' : (secondChance && t == 1 && !answerShown ? 'I' : 'X');
    g.problems[pos] = mark;
    g.attempts[pos] = static_cast<char>('0' + t);
    recount(g);
}

void GradeRules::setMark(GradeRecord& g, size_t pos, char mark)
{
    if (pos >= g.problems.size())
        return;
    g.problems[pos] = mark;
    // A marked problem counts as attempted, otherwise recount would leave it out of work.
    if (g.attempts[pos] == '0')
        g.attempts[pos] = '1';
    recount(g);
}

void GradeRules::clearProblem(GradeRecord& g, size_t pos)
{
    if (pos >= g.problems.size())
        return;
    g.problems[pos] = '-';
    // Back at 0, the problem accepts a first try again. Its hint and solution views are kept.
    g.attempts[pos] = '0';
    recount(g);
}

int GradeRules::score(int correct, int bonus, int done)
{
    if (done <= 0)
        return 0;
    // Round half up in whole numbers: (200 x + d) / (2 d).
    long long x = 100LL * (correct + bonus);
    return static_cast<int>((2 * x + done) / (2LL * done));
}

// Each threshold reached adds a point, so 15 correct give 1 and 16 give 2.
int GradeRules::bonusPoints(int correct)
{
    constexpr int thresholds[] = {5, 16, 26, 40};
    int points = 0;
    for (int t : thresholds)
        if (correct >= t)
            ++points;
    return points;
}

// For a lesson with problems "C- CXI" and attempts "10 111", work is 4, done 2, correct 1 and the
// score 50 without bonus. Work covers the practice part too, the other counts only the graded
// part. An "I" is not done: it leaves the score alone but keeps the unit from being complete.
void GradeRules::recount(GradeRecord& g)
{
    size_t from = 0;
    bool hasGraded = gradedPartFrom(g, from);
    int done = 0, correct = 0, work = 0;
    bool allDone = hasGraded;
    for (size_t i = 0; i < g.problems.size(); ++i) {
        if (g.attempts.size() > i && g.attempts[i] > '0' && g.attempts[i] <= '9')
            ++work;
        if (!hasGraded || i < from)
            continue;
        char m = g.problems[i];
        if (m == 'C')
            ++correct;
        if (m == 'C' || m == 'X')
            ++done;
        else
            allDone = false;
    }
    g.probsdone = done;
    g.probscorrect = correct;
    g.work = work;
    // With no graded problems allDone stays true, so the total is tested as well to keep such a
    // unit from completing.
    if (allDone && g.probstotal > 0)
        g.complete = 1;
    g.score = score(correct, g.bonuspoints, done);
}

std::string GradeRules::usDate(std::string_view iso)
{
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-')
        return "";
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(iso[i])))
            return "";
    int y = std::atoi(std::string(iso.substr(0, 4)).c_str());
    int m = std::atoi(std::string(iso.substr(5, 2)).c_str());
    int d = std::atoi(std::string(iso.substr(8, 2)).c_str());
    // Going through numbers drops leading zeros: "2024-03-05" becomes "3/5/2024".
    return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
}

std::string GradeRules::localUsDate(std::string_view utc)
{
    std::string date = usDate(utc);
    // Without a well-formed time there is no instant to convert, so the date is returned
    // unshifted, or "" if that was malformed too.
    if (date.empty() || utc.size() < 19 || (utc[10] != ' ' && utc[10] != 'T') || utc[13] != ':' || utc[16] != ':')
        return date;
    for (size_t i : {11, 12, 14, 15, 17, 18})
        if (!std::isdigit(static_cast<unsigned char>(utc[i])))
            return date;
    auto field = [&](size_t at, size_t length) { return std::atoi(std::string(utc.substr(at, length)).c_str()); };
    std::tm t{};
    t.tm_year = field(0, 4) - 1900;
    t.tm_mon = field(5, 2) - 1;
    t.tm_mday = field(8, 2);
    t.tm_hour = field(11, 2);
    t.tm_min = field(14, 2);
    t.tm_sec = field(17, 2);
    // timegm reads the fields as UTC and localtime_r applies the zone of this process. Five hours
    // behind UTC, "2024-03-01 02:30:00" becomes "2/29/2024". If either conversion fails, the UTC
    // date is used.
    std::time_t seconds = timegm(&t);
    std::tm local{};
    if (seconds == static_cast<std::time_t>(-1) || !localtime_r(&seconds, &local))
        return date;
    return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
           std::to_string(local.tm_year + 1900);
}

} // namespace qv::courseserver
