/*
 * Answers the commands that read grades and sketches and those that record a student's work. Each
 * handler first resolves the enrolment from the two ids in the request and from then on uses the
 * ids of that record. Handlers that change a grade check their input, take the grade from
 * gradeFor, alter it directly or through GradeRules, and hand it to save. Bad input ends in a
 * Refusal, thrown before the handler writes to the store.
 */
#include "GradeCommands.h"

#include <map>

#include "CommandContext.h"
#include "CommandTable.h"
#include "GradeRules.h"
#include "StoredPreferences.h"

namespace qv::courseserver {

namespace {

constexpr std::string_view REPEATED_ANSWER = "Seems to be a repeating submission.";

Json getLessonGradeData(CommandContext& c, const Json& r, Json&)
{
    SubscriptionRecord sub = c.enrolmentOf(c.numberId(r, "subscriptionID"), c.numberId(r, "studentID"));
    Json list = c.escapedArray(c.text(r, "lessonSyncData"), "lessonSyncData");
    return Json{{"lessonGrades", c.gradesToSend(sub, false, list)}};
}

// Tests differ from lessons by the true passed to gradesToSend and by the reply's key; the
// device's list still arrives under the name lessonSyncData.
Json getQuizGradeData(CommandContext& c, const Json& r, Json&)
{
    SubscriptionRecord sub = c.enrolmentOf(c.numberId(r, "subscriptionID"), c.numberId(r, "studentID"));
    Json list = c.escapedArray(c.text(r, "lessonSyncData"), "lessonSyncData");
    return Json{{"quizGrades", c.gradesToSend(sub, true, list)}};
}

// Takes no list from the device, so gradesToSend gets an empty array in its place.
Json getLessons(CommandContext& c, const Json& r, Json&)
{
    SubscriptionRecord sub = c.enrolmentOf(c.numberId(r, "subscriptionID"), c.numberId(r, "studentID"));
    return Json{{"lessonGrades", c.gradesToSend(sub, false, Json::array())}};
}

// Replies with the comma-joined ltis of the stored sketches that the device lacks or holds with
// another timestamp. With A stored at "5" and B at "7", a device that lists only A at "5" gets
// "B". Times are compared as text for equality, not for which is newer, and a sketch known only to
// the device is not mentioned.
Json syncSketchData(CommandContext& c, const Json& r, Json&)
{
    SubscriptionRecord sub = c.enrolmentOf(c.textId(r, "subscriptionID"), c.textId(r, "studentID"));
    Json list = c.escapedArray(c.text(r, "sketchSaveData"), "sketchSaveData");
    // Maps each lti to the device's timestamp. A timestamp that is not a string is kept as its
    // JSON text, so the number 5 matches a stored "5"; a missing one becomes "". Entries without a
    // string LTI are skipped, and of two with the same LTI the later wins.
    std::map<std::string, std::string> device;
    for (const auto& e : list)
        if (e.is_object() && e.contains("LTI") && e["LTI"].is_string())
            device[e["LTI"].get<std::string>()] =
                e.contains("Timestamp") && e["Timestamp"].is_string() ? e["Timestamp"].get<std::string>()
                : e.contains("Timestamp")                             ? e["Timestamp"].dump()
                                                                      : "";
    std::string names;
    for (const auto& s : c.store.sketches(sub.id)) {
        auto it = device.find(s.lti);
        if (it == device.end() || it->second != s.asTime)
            names += (names.empty() ? "" : ",") + s.lti;
    }
    return Json{{"sketchSyncData", Json{{"Data", names}}}};
}

Json getsketchdata(CommandContext& c, const Json& r, Json&)
{
    SubscriptionRecord sub = c.enrolmentOf(c.textId(r, "subscriptionID"), c.textId(r, "studentID"));
    std::string lti = c.text(r, "lti");
    auto s = c.store.sketch(sub.id, lti);
    if (!s)
        throw Refusal("there is no sketch " + lti);
    Json sketch = {{"sub_id", s->subId},
                   {"student_id", s->studentId},
                   {"lti", s->lti},
                   {"as_time", s->asTime},
                   {"sketchdata", s->sketchdata}};
    // The single sketch is wrapped in an array under SketchData.
    return Json{{"sketchData", Json{{"SketchData", Json::array({sketch})}}}};
}

Json saveSketch(CommandContext& c, const Json& r, Json&)
{
    SubscriptionRecord sub = c.enrolmentOf(c.textId(r, "subscriptionID"), c.textId(r, "studentID"));
    SketchRecord s{sub.id, sub.studentId, c.text(r, "lti"), c.text(r, "flashTimestamp"),
                   c.text(r, "sketchSaveData")};
    if (s.lti.empty())
        throw Refusal("the sketch names no problem");
    c.store.putSketch(s);
    return c.ok();
}

// Keeps the answer itself and then folds it into the unit's grade. The answer row comes first
// because its outcome decides whether the grade may change at all: a repeat returns before the
// grade is read, so sending the same answer twice cannot count twice.
Json submitStudentAnswer(CommandContext& c, const Json& r, Json&)
{
    SubscriptionRecord sub = c.enrolmentOf(c.textId(r, "subscriptionID"), c.textId(r, "studentID"));
    AnswerRecord a;
    a.subId = sub.id;
    a.studentId = sub.studentId;
    a.problemSet = c.text(r, "problemSetID");
    a.problem = c.text(r, "problemID");
    a.answer = c.text(r, "userAnswer");
    std::string correct = c.text(r, "correctAnswer");
    auto tryNumber = c.digits(c.text(r, "tryNumber"));
    a.timeAnswered = c.text(r, "timeAnswered");
    a.startdate = c.textOrNull(r, "startdate");
    if (correct != "true" && correct != "false")
        throw Refusal("correctAnswer must be true or false");
    if (!tryNumber || *tryNumber < 1 || *tryNumber > 2)
        throw Refusal("tryNumber must be 1 or 2");
    if (a.answer.empty())
        throw Refusal("the answer is empty");
    a.correct = correct == "true";
    a.tryNumber = *tryNumber;
    const CourseUnit& u = c.unit(a.problemSet);
    // Unit and position are resolved before addAnswer, so an id that fails here leaves no answer
    // row behind.
    size_t pos = c.problemPosition(u, a.problem);
    switch (c.store.addAnswer(a)) {
    case ServerStore::AnswerAdded::Added:
        break;
    case ServerStore::AnswerAdded::Repeated:
        // A repeat is a normal reply with a message, not a Refusal, unlike the clash below.
        return Json{{"Message", REPEATED_ANSWER}};
    case ServerStore::AnswerAdded::Clashed:
        // Not a repeat: the device must not take this as its answer kept.
        throw Refusal("another answer holds this problem, try and time");
    }
    GradeRecord g = c.gradeFor(sub, u);
    bool practice = GradeRules::isPractice(a.problem);
    // The problem's own second try, and the parent's switch for lessons or tests.
    bool secondChance = c.tables.hasSecondChance(u, practice, GradeRules::problemNumber(a.problem)) &&
                        StoredPreferences::secondChances(sub.appPrefs, u.isQuiz);
    // The answer text "#VIEWED_ANSWER#" means the solution was shown, which closes the second try:
    // a wrong first try then becomes "X" even where secondChance is true.
    GradeRules::recordAnswer(g, pos, a.correct, a.tryNumber, secondChance, a.answer == "#VIEWED_ANSWER#");
    // The answer time is UTC; the device writes the day of its own clock.
    g.lastwork = GradeRules::localUsDate(a.timeAnswered);
    // An empty text, "0" and "1/1/0001" all count as not started, so a real start date is written
    // once and later answers leave it alone. The device's startdate is only reformatted, whereas
    // the fallback from timeAnswered is also moved to local time.
    if (g.datestarted.empty() || g.datestarted == "0" || g.datestarted == "1/1/0001")
        g.datestarted = a.startdate && !a.startdate->empty() ? GradeRules::usDate(*a.startdate)
                                                             : GradeRules::localUsDate(a.timeAnswered);
    c.save(g);
    return c.ok();
}

// Marks a lecture, hint or solution as viewed. A lecture belongs to the whole lesson, so problemID
// is not resolved for it; hints and solutions put a "V" at the problem's position in their own
// progress string. No recount is needed, since marks and attempts stay as they are.
Json submitStudentView(CommandContext& c, const Json& r, Json&)
{
    SubscriptionRecord sub = c.enrolmentOf(c.textId(r, "subscriptionID"), c.textId(r, "studentID"));
    ViewRecord v{sub.id, sub.studentId, c.text(r, "type"), c.text(r, "problemSetID"), c.text(r, "problemID"),
                 c.text(r, "timeViewed")};
    if (v.type != "lecture" && v.type != "hint" && v.type != "solution")
        throw Refusal("type must be lecture, hint or solution");
    const CourseUnit& u = c.unit(v.problemSet);
    GradeRecord g = c.gradeFor(sub, u);
    if (v.type == "lecture") {
        if (u.isQuiz)
            throw Refusal("a test has no lecture");
        g.vl = 1;
    } else {
        size_t pos = c.problemPosition(u, v.problem);
        (v.type == "hint" ? g.hints : g.solutions)[pos] = 'V';
    }
    c.store.addView(v);
    c.save(g);
    return c.ok();
}

// Credits a Bonus Round to every lesson whose thenbonus names it. The grade gets points while the
// round's own record keeps the raw count: 17 correct answers store 2 points in the grade and 17 in
// the record.
Json submitBonusRound(CommandContext& c, const Json& r, Json&)
{
    SubscriptionRecord sub = c.enrolmentOf(c.numberId(r, "subscriptionID"), c.numberId(r, "studentID"));
    int round = c.numberId(r, "bonusRound");
    int correct = c.numberId(r, "problemsCorrect");
    double sent = c.number(r, "flashTimestamp");
    if (correct < 0)
        throw Refusal("problemsCorrect must not be negative");
    bool found = false;
    for (const auto& u : c.tables.lessons()) {
        if (u.thenbonus != round)
            continue;
        found = true;
        GradeRecord g = c.gradeFor(sub, u);
        // The device sends the correct count; the grade keeps the points.
        g.bonuspoints = GradeRules::bonusPoints(correct);
        // The bonus points are part of the score, so it must be recomputed before the grade is
        // saved.
        GradeRules::recount(g);
        c.save(g);
    }
    if (!found)
        throw Refusal("the course has no Bonus Round " + std::to_string(round));
    // Reached only if some lesson names the round, so an unknown round is refused without being
    // recorded.
    c.store.addBonusRound(sub.id, sub.studentId, round, correct, sent);
    return c.ok();
}

} // namespace

// Command names mix several spellings, such as getsketchdata beside save_sketch, so they cannot be
// derived from the handlers' function names.
void GradeCommands::registerWith(CommandTable& table)
{
    table.add("getLessonGradeData", getLessonGradeData);
    table.add("getQuizGradeData", getQuizGradeData);
    table.add("getLessons", getLessons);
    table.add("syncSketchData", syncSketchData);
    table.add("getsketchdata", getsketchdata);
    table.add("save_sketch", saveSketch);
    table.add("submit_student_answer", submitStudentAnswer);
    table.add("submit_student_view", submitStudentView);
    table.add("submit_bonus_round", submitBonusRound);
}

} // namespace qv::courseserver
