#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "CourseTables.h"
#include "ServerStore.h"

namespace qv::courseserver {

// How the server keeps a grade from the work that reaches it: one character
// per problem in each progress string (a lesson: practice part, a blank, the
// graded part; a test: the graded part), and the counts recomputed from the
// marks after every change.
class GradeRules {
public:
    static GradeRecord newGrade(const CourseUnit& unit, int subId, int studentId);

    // The string position of a problem id ("X2", "P07") of the unit, or none.
    static std::optional<size_t> position(const CourseUnit& unit, std::string_view problemId);
    static bool isPractice(std::string_view problemId) { return !problemId.empty() && problemId[0] == 'X'; }
    static int problemNumber(std::string_view problemId);

    // An answer at try 1 or 2: "C" when correct; "I" when a second try is
    // still open; else "X". An older try than the one recorded changes nothing.
    static void recordAnswer(GradeRecord& grade, size_t pos, bool correct, int tryNumber, bool secondChance,
                             bool answerShown);
    // A parent's mark "C", "X" or "I".
    static void setMark(GradeRecord& grade, size_t pos, char mark);
    static void clearProblem(GradeRecord& grade, size_t pos);

    // probsdone, probscorrect, work, complete (never set back) and score.
    static void recount(GradeRecord& grade);
    static int score(int correct, int bonus, int done);
    // The points 0 to 4 of a Bonus Round's correct answers (5, 16, 26 and 40
    // correct for 1 to 4 points in this course).
    static int bonusPoints(int correct);

    // "M/D/YYYY" of a "yyyy-MM-dd..." text, or "" when it is not one.
    static std::string usDate(std::string_view isoDate);
    // The local "M/D/YYYY" of a UTC time "yyyy-MM-dd HH:mm:ss": the date the
    // device writes beside the answer; a date without a time is taken as it is.
    static std::string localUsDate(std::string_view utcTime);
};

} // namespace qv::courseserver
