/*
 * Holds ready-made calls as data, so that one test can check what each puts on the wire and
 * another can replay them all offline. A row pairs a deferred send with the JSON it must produce;
 * building the table sends nothing. The functions are inline because more than one test source
 * includes this header. A new builder needs a row here, and the tests that count rows follow from
 * that.
 */
#pragma once

// Every builder of the gateway with fixed arguments, and the request the
// server must see for it (cmd and productcode included).

#include <functional>
#include <string>
#include <vector>

#include "model/Communications.h"
#include "model/data/AnswerData.h"
#include "model/data/LogData.h"
#include "model/data/Sketch.h"
#include "model/data/ViewsData.h"
#include "platform/codec/Json.h"

namespace qv::gatewaytest {

// One row of the table. A test sets up its server and its online state first, then invokes send
// with a callback of its own.
struct CommandCase {
    // The name sent as cmd, which a reply also carries to find its callback. It is not a unique
    // key: "gettable" has two rows, with and without a range.
    std::string command;
    // Holds its arguments by value, so a row stays usable after allCommands() has returned and its
    // local samples are gone.
    std::function<void(Communications::Callback)> send;
    // Types count in the comparison: the string "9" does not equal the number 9, and both kinds
    // occur in the table.
    Json expected; // without cmd and productcode
};

// Serves both as the argument of the log upload and as the source of the client text expected for
// it, so the two sides agree without the text being written out here.
inline LogData sampleLog()
{
    LogData log;
    log.logCode = "103";
    log.logDescription = "cat|msg";
    log.username = "Ann";
    log.parentEmail = "p@example.com";
    log.studentID = "11";
    log.subscriptionID = "201";
    log.lti = "QV.PC.L001.P03";
    log.eventDate = "1700000000123";
    return log;
}

// Builds a fresh table on each call. The samples below are shared by the rows that need a whole
// object rather than loose arguments.
inline std::vector<CommandCase> allCommands()
{
    using C = Communications;
    Sketch sketch;
    sketch.sub_id = 201;
    sketch.student_id = 11;
    sketch.lti = "QV.PC.L001.P01";
    // Too large for 32 bits, so a narrowing on the way would change the digits. The request must
    // carry it as the string "1700000000123".
    sketch.as_time = 1700000000123;
    sketch.sketchdata = "c2tldGNo";
    // The numeric ids given here must arrive as strings, and problem_set and problem under the
    // keys problemSetID and problemID.
    ViewsData view;
    view.student_id = 11;
    view.sub_id = 201;
    view.type = "hint";
    view.problem_set = "L001";
    view.problem = "P03";
    view.time_viewed = "2024-01-02 03:04:05";
    // The flag true and the try number 2 must arrive as the strings "true" and "2". The row also
    // lists startdate as null, so leaving that key out of the request would fail the comparison.
    AnswerData answer(11, 201, "L001", "P03", "x@y", true, 2, std::string("2024-01-02 03:04:05"));
    const std::string mail = "p@example.com";

    // The two gettable rows show the optional range: with 0 and 9 the request carries startID "0"
    // and endID "9", without them neither key is there, so a start of 0 must not be taken for no
    // range. The list {7, 8} travels as "7,8". The same double 1700000000123.0 becomes an integer
    // for the bonus round but a string without fraction or exponent for the preferences. The "*"
    // under systemInfo is a placeholder that the comparing test replaces by a check of its own. A
    // row whose command has an offline reply also raises the total expected by the offline test.
    return {
        {"gettable", [](auto cb) { C::getTable("course", 9, cb); },
            {{"courseNumber", "9"}, {"tableName", "course"}}},
        {"gettable", [](auto cb) { C::getTable("lssnprob", 9, cb, 0, 9); },
            {{"courseNumber", "9"}, {"tableName", "lssnprob"}, {"startID", "0"}, {"endID", "9"}}},
        {"getAppInfo", [](auto cb) { C::getAppInfo(cb); }, Json::object()},
        {"VerifyWallpapers", [](auto cb) { C::verifyWallpapers("3,5", cb); },
            {{"idcsv", "3,5"}, {"coursenumber", 9}}},
        {"VerifyEtags", [](auto cb) { C::verifyEtags("e1,e2", cb); }, {{"etags", "e1,e2"}}},
        {"check_lesson_priority", [mail](auto cb) { C::getLessonDownloadPriorities(mail, {7, 8}, cb); },
            {{"parentEmail", mail}, {"studentIDCol", "7,8"}}},
        {"getsubinfo", [mail](auto cb) { C::getAllSubscriptions(mail, cb); },
            {{"parentEmail", mail}, {"appVersion", "4.0.889"}, {"systemInfo", "*"}}},
        {"getparentemail", [](auto cb) { C::checkParentEmail(3, cb); }, {{"parentId", 3}}},
        {"loginparent", [mail](auto cb) { C::loginParentByEmail(mail, "pw", cb); },
            {{"username", mail}, {"password", "pw"}}},
        {"change_password", [](auto cb) { C::changeStudentPassword("newpw", 11, cb); },
            {{"password", "newpw"}, {"userkey", "11"}}},
        {"change_parent_pass", [](auto cb) { C::changeParentPassword("cur", "new", 3, cb); },
            {{"parentId", 3}, {"currentParentPass", "cur"}, {"newParentPass", "new"}}},
        {"forgot_parent_pass", [mail](auto cb) { C::forgotParentPassword(mail, cb); }, {{"parentEmail", mail}}},
        {"may_assign_student", [](auto cb) { C::mayAssignStudent(203, "Cleo", "", cb); },
            {{"sfirstName", "Cleo"}, {"studentNickname", ""}, {"subscriptionID", "203"}}},
        {"create_student_and_assign_sub",
            [mail](auto cb) { C::createStudent(mail, 203, "Cleo", "Lee", "CL", "2015-04-03", "pw", 2, cb); },
            {{"parentEmail", mail}, {"subscriptionID", "203"}, {"sfirstName", "Cleo"}, {"sLastName", "Lee"},
                {"studentNickname", "CL"}, {"dob", "2015-04-03"}, {"password", "pw"}, {"gender", "2"}}},
        {"getSubscriptionAccess", [](auto cb) { C::getSubscriptionAccess(3, 201, cb); },
            {{"parentId", "3"}, {"subscriptionID", "201"}}},
        {"getLessonGradeData", [](auto cb) { C::getLessonGrades(11, 201, "%5B%5D", cb); },
            {{"studentID", 11}, {"subscriptionID", 201}, {"lessonSyncData", "%5B%5D"}}},
        {"getQuizGradeData", [](auto cb) { C::getQuizGrades(11, 201, "%5B%5D", cb); },
            {{"studentID", 11}, {"subscriptionID", 201}, {"lessonSyncData", "%5B%5D"}}},
        {"syncSketchData", [](auto cb) { C::syncSketches(11, 201, "", cb); },
            {{"studentID", "11"}, {"subscriptionID", "201"}, {"productcode", "PC"}, {"sketchSaveData", ""}}},
        {"getsketchdata", [](auto cb) { C::getDataForSketch(11, 201, "QV.PC.L001.P01", cb); },
            {{"studentID", "11"}, {"subscriptionID", "201"}, {"productcode", "PC"}, {"lti", "QV.PC.L001.P01"}}},
        {"save_sketch", [sketch](auto cb) { C::saveSketch(sketch, cb); },
            {{"studentID", "11"}, {"subscriptionID", "201"}, {"productcode", "PC"}, {"lti", "QV.PC.L001.P01"},
                {"sketchSaveData", "c2tldGNo"}, {"flashTimestamp", "1700000000123"}}},
        {"submit_student_answer", [answer](auto cb) { C::submitStudentAnswer(answer, cb); },
            {{"studentID", "11"}, {"subscriptionID", "201"}, {"problemSetID", "L001"}, {"problemID", "P03"},
                {"userAnswer", "x@y"}, {"correctAnswer", "true"}, {"tryNumber", "2"},
                {"timeAnswered", "2024-01-02 03:04:05"}, {"startdate", nullptr}}},
        {"submit_student_view", [view](auto cb) { C::submitStudentView(view, cb); },
            {{"studentID", "11"}, {"subscriptionID", "201"}, {"type", "hint"}, {"problemSetID", "L001"},
                {"problemID", "P03"}, {"timeViewed", "2024-01-02 03:04:05"}}},
        {"submit_bonus_round", [](auto cb) { C::submitBonusRound(11, 201, 3, 7, 1700000000123.0, cb); },
            {{"studentID", 11}, {"subscriptionID", 201}, {"bonusRound", 3}, {"problemsCorrect", 7},
                {"flashTimestamp", 1700000000123LL}}},
        {"resetBonusGrade", [mail](auto cb) { C::resetBonusGrade(mail, 11, 201, 3, cb); },
            {{"parentEmail", mail}, {"studentID", "11"}, {"subscriptionID", "201"}, {"bonusRound", 3}}},
        {"delete_lesson", [mail](auto cb) { C::deleteLesson(mail, 11, 201, "QV.PC.L001", cb); },
            {{"parentEmail", mail}, {"studentID", "11"}, {"subscriptionID", "201"}, {"problemSetID", "QV.PC.L001"}}},
        {"parent_problem_update", [mail](auto cb) { C::changeProblemScore(mail, 11, 201, "L001", "P03", "C", cb); },
            {{"parentEmail", mail}, {"studentID", "11"}, {"subscriptionID", "201"}, {"problemSetID", "L001"},
                {"problemID", "P03"}, {"grade", "C"}}},
        {"delete_problem", [mail](auto cb) { C::deleteProblemScore(mail, 11, 201, "L001", "P03", cb); },
            {{"parentEmail", mail}, {"studentID", "11"}, {"subscriptionID", "201"}, {"problemSetID", "L001"},
                {"problemID", "P03"}}},
        {"getLessons", [](auto cb) { C::getLessons(11, 201, cb); }, {{"studentID", 11}, {"subscriptionID", 201}}},
        {"save_preferences", [](auto cb) { C::savePreferences(201, "%7B%7D", 1700000000123.0, cb); },
            {{"subscriptionID", "201"}, {"pref", "%7B%7D"}, {"flashTimestamp", "1700000000123"}}},
        {"send_debug_log", [](auto cb) { C::sendLogToServer(sampleLog(), cb); },
            {{"logCode", "103"}, {"logDescription", "cat|msg"}, {"username", "Ann"}, {"parentEmail", "p@example.com"},
                {"studentID", "11"}, {"subscriptionID", "201"}, {"lti", "QV.PC.L001.P03"},
                {"eventDate", "1700000000123"}, {"client", sampleLog().client()}}},
        {"clearLessons", [](auto cb) { C::clearLessons(11, cb); }, {{"userkey", "11"}}},
    };
}

} // namespace qv::gatewaytest
