/*
 * Carries out a parent's changes to a student's grades. Each handler goes through the same chain
 * before it changes anything: the parent is found by email, the enrolment is fetched for that
 * parent, and requireWritable is called on it. Only then are grade rows and the answers or rounds
 * behind them altered, so a new handler has to keep this order.
 */
#include "GradeEditCommands.h"

#include "CommandContext.h"
#include "CommandTable.h"
#include "GradeRules.h"

namespace qv::courseserver {

namespace {

Json resetBonusGrade(CommandContext& c, const Json& r, Json&)
{
    ParentRecord parent = c.parentByEmail(c.text(r, "parentEmail"));
    SubscriptionRecord sub = c.ownedCurrentEnrolment(parent, c.textId(r, "subscriptionID"), c.textId(r, "studentID"));
    int round = c.numberId(r, "bonusRound");
    c.requireWritable(sub);
    for (const auto& u : c.tables.lessons()) {
        if (u.thenbonus != round)
            continue;
        // Only grades that exist are edited; a lesson without one gets no row from a reset.
        if (auto g = c.store.grade(sub.id, u.lti)) {
            g->bonuspoints = 0;
            // Without the recount the score would still contain the points just removed.
            GradeRules::recount(*g);
            c.save(*g);
        }
    }
    // Runs whether or not a grade was found, so the stored rounds go even when no lesson had a
    // grade to reset.
    c.store.deleteBonusRounds(sub.id, round);
    return c.ok();
}

Json deleteLesson(CommandContext& c, const Json& r, Json&)
{
    ParentRecord parent = c.parentByEmail(c.text(r, "parentEmail"));
    SubscriptionRecord sub = c.ownedCurrentEnrolment(parent, c.textId(r, "subscriptionID"), c.textId(r, "studentID"));
    c.requireWritable(sub);
    const CourseUnit& u = c.unit(c.text(r, "problemSetID"));
    if (c.store.grade(sub.id, u.lti)) {
        // The reset grade keeps a row with stamp 0, so that the next
        // synchronisation hands the device the emptied grade.
        GradeRecord g = GradeRules::newGrade(u, sub.id, sub.studentId);
        // The row goes to the store as newGrade built it, not through c.save as in the other edits
        // here.
        c.store.putGrade(g);
    }
    // The empty last argument names no single problem, where delete_problem passes the id of one.
    c.store.deleteAnswers(sub.id, u.lti, "");
    return c.ok();
}

// Overrides one mark without touching the stored answers. Unlike the deletions, it takes the grade
// from gradeFor and does not first ask whether one exists.
Json parentProblemUpdate(CommandContext& c, const Json& r, Json&)
{
    ParentRecord parent = c.parentByEmail(c.text(r, "parentEmail"));
    SubscriptionRecord sub = c.ownedCurrentEnrolment(parent, c.textId(r, "subscriptionID"), c.textId(r, "studentID"));
    c.requireWritable(sub);
    const CourseUnit& u = c.unit(c.text(r, "problemSetID"));
    size_t pos = c.problemPosition(u, c.text(r, "problemID"));
    std::string grade = c.text(r, "grade");
    if (grade != "C" && grade != "X" && grade != "I")
        throw Refusal("grade must be C, X or I");
    GradeRecord g = c.gradeFor(sub, u);
    // The check above lets through only one-letter texts, so the first character is the whole
    // mark.
    GradeRules::setMark(g, pos, grade[0]);
    c.save(g);
    return c.ok();
}

Json deleteProblem(CommandContext& c, const Json& r, Json&)
{
    ParentRecord parent = c.parentByEmail(c.text(r, "parentEmail"));
    SubscriptionRecord sub = c.ownedCurrentEnrolment(parent, c.textId(r, "subscriptionID"), c.textId(r, "studentID"));
    c.requireWritable(sub);
    const CourseUnit& u = c.unit(c.text(r, "problemSetID"));
    std::string problem = c.text(r, "problemID");
    size_t pos = c.problemPosition(u, problem);
    if (auto g = c.store.grade(sub.id, u.lti)) {
        GradeRules::clearProblem(*g, pos);
        c.save(*g);
    }
    // The answers are deleted by the problem id as the request sent it, while the grade is cleared
    // by position; both must mean the same problem.
    c.store.deleteAnswers(sub.id, u.lti, problem);
    return c.ok();
}

} // namespace

void GradeEditCommands::registerWith(CommandTable& table)
{
    table.add("resetBonusGrade", resetBonusGrade);
    table.add("delete_lesson", deleteLesson);
    table.add("parent_problem_update", parentProblemUpdate);
    table.add("delete_problem", deleteProblem);
}

} // namespace qv::courseserver
