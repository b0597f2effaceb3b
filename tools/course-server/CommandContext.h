#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CourseTables.h"
#include "ServerStore.h"
#include "platform/codec/Json.h"

namespace qv::courseserver {

class ContentFiles;

// A refusal of the request; the reply carries the reason.
struct Refusal : std::runtime_error {
    explicit Refusal(const std::string& reason, int conditionCode = 0)
        : std::runtime_error(reason), conditionCode(conditionCode)
    {
    }
    int conditionCode;
};

// What a command handler works with: the server's state, the course and the
// checks that several commands share. Parameters are read as the protocol
// types them: *text* is a JSON string, *number* a JSON number; the two are not
// interchangeable.
struct CommandContext {
    ServerStore& store;
    const CourseTables& tables;
    ContentFiles& content;
    std::string product;
    std::function<double()> stamp;

    static std::string text(const Json& req, const char* key);
    static std::optional<std::string> textOrNull(const Json& req, const char* key);
    static double number(const Json& req, const char* key);
    static int numberId(const Json& req, const char* key);
    // An id sent as text: the decimal digits of the integer.
    static int textId(const Json& req, const char* key);
    static std::optional<int> digits(std::string_view s);
    static std::vector<std::string> splitText(const std::string& s, char sep);
    static std::string lower(std::string s);
    static bool sameName(const std::string& a, const std::string& b);
    static Json ok(Json data = Json::object());
    static Json rowsOf(std::string_view table, const std::vector<std::string>& rows);
    // An escaped JSON array sent as text ("" for none).
    static Json escapedArray(const std::string& escaped, const char* key);

    // The parent a request names by e-mail.
    ParentRecord parentByEmail(const std::string& email);
    // An enrolment of this course in use by the named student.
    SubscriptionRecord enrolmentOf(int subId, int studentId);
    // An enrolment of this course on the parent's account, not deleted.
    SubscriptionRecord ownedEnrolment(const ParentRecord& parent, int subId);
    // The parent's enrolment in use by the named student: what a parent's
    // edit of a student's work needs.
    SubscriptionRecord ownedCurrentEnrolment(const ParentRecord& parent, int subId, int studentId);
    StudentRecord ownedStudent(const ParentRecord& parent, int studentId);
    static void requireWritable(const SubscriptionRecord& sub);

    const CourseUnit& unit(const std::string& lti);
    size_t problemPosition(const CourseUnit& u, const std::string& problemId);
    GradeRecord gradeFor(const SubscriptionRecord& sub, const CourseUnit& u);
    void save(GradeRecord& g);
    Json gradeJson(const GradeRecord& g);
    // Every grade whose stamp differs from the device's, and every worked
    // grade the device does not list.
    Json gradesToSend(const SubscriptionRecord& sub, bool quizzes, const Json& syncList);
};

} // namespace qv::courseserver
