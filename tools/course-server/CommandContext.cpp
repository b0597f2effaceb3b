/*
 * Reads typed parameters from a request, finds the records it names and builds the JSON that goes
 * back. A failed check throws Refusal, which CommandHandler::handle turns into a reply, so callers
 * use the returned value without testing it. Id parsing builds on number and digits, and the
 * parent checks build on ownedEnrolment. save stamps a grade as it stores it, and gradesToSend
 * compares those stamps with the device's to choose what gradeJson writes out.
 */
#include "CommandContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

#include "GradeRules.h"
#include "platform/codec/JsonText.h"
#include "utils/QVString.h"

namespace qv::courseserver {

// An empty string passes; only an absent key or another JSON type is refused. Callers that need a
// non-empty value must test for it.
std::string CommandContext::text(const Json& req, const char* key)
{
    auto it = req.find(key);
    if (it == req.end())
        throw Refusal(std::string("the parameter ") + key + " is missing");
    if (!it->is_string())
        throw Refusal(std::string("the parameter ") + key + " must be text");
    return it->get<std::string>();
}

// An absent key and an explicit null both give nullopt, so a caller can't tell them apart. An
// empty string is still a value.
std::optional<std::string> CommandContext::textOrNull(const Json& req, const char* key)
{
    auto it = req.find(key);
    if (it == req.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw Refusal(std::string("the parameter ") + key + " must be text or null");
    return it->get<std::string>();
}

double CommandContext::number(const Json& req, const char* key)
{
    auto it = req.find(key);
    if (it == req.end())
        throw Refusal(std::string("the parameter ") + key + " is missing");
    if (!it->is_number())
        throw Refusal(std::string("the parameter ") + key + " must be a number");
    double v = it->get<double>();
    // Infinity equals its own floor, so the finiteness test is needed beside the whole-number
    // test. 3.0 passes and 3.5 is refused.
    if (!std::isfinite(v) || std::floor(v) != v)
        throw Refusal(std::string("the parameter ") + key + " must be a whole number");
    return v;
}

int CommandContext::numberId(const Json& req, const char* key)
{
    double v = number(req, key);
    // The range is tested before the cast because converting a double that int can't hold is
    // undefined behaviour.
    if (v < -2147483648.0 || v > 2147483647.0)
        throw Refusal(std::string("the parameter ") + key + " is out of range");
    return static_cast<int>(v);
}

std::optional<int> CommandContext::digits(std::string_view s)
{
    // Nine digits give at most 999999999, which fits in int, so the loop below needs no overflow
    // check. The limit counts leading zeros too: "007" gives 7, but ten zeros are refused.
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    int v = 0;
    for (char c : s) {
        // A sign, a space or a decimal point ends the parse with nothing; no partial number is
        // returned.
        if (c < '0' || c > '9')
            return std::nullopt;
        // For "42", v goes from 0 to 4 and then to 4 * 10 + 2 = 42.
        v = v * 10 + (c - '0');
    }
    return v;
}

int CommandContext::textId(const Json& req, const char* key)
{
    auto v = digits(text(req, key));
    if (!v)
        throw Refusal(std::string("the parameter ") + key + " must be the decimal digits of an id");
    return *v;
}

// Keeps empty parts, so the count is always one more than the number of separators: "a,,b" gives
// "a", "" and "b", and an empty text gives one empty part, not an empty list.
std::vector<std::string> CommandContext::splitText(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

std::string CommandContext::lower(std::string s)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool CommandContext::sameName(const std::string& a, const std::string& b)
{
    // Two empty names don't count as the same, so records without a name never match each other.
    return !a.empty() && lower(a) == lower(b);
}

Json CommandContext::ok(Json data)
{
    // A Message the caller has already set is kept; "OK" only fills the gap.
    if (!data.contains("Message"))
        data["Message"] = "OK";
    return data;
}

Json CommandContext::rowsOf(std::string_view table, const std::vector<std::string>& rows)
{
    Json list = Json::array();
    // Each row stays one string under "r"; it isn't parsed or split here.
    for (const auto& r : rows)
        list.push_back(Json{{"r", r}});
    return Json{{"TableName", table}, {"Rows", list}};
}

Json CommandContext::escapedArray(const std::string& escaped, const char* key)
{
    // Empty text means no entries and must be caught here, since it isn't a JSON document that
    // could be parsed.
    if (escaped.empty())
        return Json::array();
    Json list = platform::parseJson(QVString::unescape(escaped));
    if (!list.is_array())
        throw Refusal(std::string("the parameter ") + key + " is not an escaped JSON array");
    return list;
}

ParentRecord CommandContext::parentByEmail(const std::string& email)
{
    auto parent = store.parentByEmail(email);
    if (!parent)
        throw Refusal("no account has the e-mail address given");
    return *parent;
}

SubscriptionRecord CommandContext::enrolmentOf(int subId, int studentId)
{
    auto sub = store.subscription(subId);
    // An enrolment without a student has studentId 0. Without the test for 0, a request that names
    // student 0 would match it.
    if (!sub || sub->product != product || sub->status != SubscriptionRecord::STATUS_CURRENT || sub->studentId == 0 ||
        sub->studentId != studentId)
        throw Refusal("the enrolment " + std::to_string(subId) + " is not the student's enrolment in this course");
    return *sub;
}

SubscriptionRecord CommandContext::ownedEnrolment(const ParentRecord& parent, int subId)
{
    auto sub = store.subscription(subId);
    // A missing enrolment, another parent's and a deleted one all get the same refusal, so the
    // reply doesn't tell which it was. An enrolment without a student passes here;
    // ownedCurrentEnrolment is the stricter check.
    if (!sub || sub->product != product || sub->parentId != parent.id ||
        sub->status == SubscriptionRecord::STATUS_DELETED)
        throw Refusal("the enrolment " + std::to_string(subId) + " does not belong to this parent");
    return *sub;
}

SubscriptionRecord CommandContext::ownedCurrentEnrolment(const ParentRecord& parent, int subId, int studentId)
{
    // Ownership comes first, so the more specific refusals below are given only for the parent's
    // own enrolments.
    SubscriptionRecord sub = ownedEnrolment(parent, subId);
    // An open enrolment has no student whose work could be edited.
    if (sub.status != SubscriptionRecord::STATUS_CURRENT || sub.studentId == 0)
        throw Refusal("the enrolment " + std::to_string(subId) + " has no student");
    if (sub.studentId != studentId)
        throw Refusal("the enrolment is not the student's");
    return sub;
}

StudentRecord CommandContext::ownedStudent(const ParentRecord& parent, int studentId)
{
    auto student = store.student(studentId);
    if (!student || student->parentId != parent.id)
        throw Refusal("the student " + std::to_string(studentId) + " does not belong to this parent");
    return *student;
}

void CommandContext::requireWritable(const SubscriptionRecord& sub)
{
    if (!sub.parentMayWrite())
        throw Refusal("the enrolment " + std::to_string(sub.id) + " is read-only for the parent");
}

const CourseUnit& CommandContext::unit(const std::string& lti)
{
    const CourseUnit* u = tables.unitByLti(lti);
    if (!u)
        throw Refusal("the course has no lesson or test " + lti);
    return *u;
}

size_t CommandContext::problemPosition(const CourseUnit& u, const std::string& problemId)
{
    auto pos = GradeRules::position(u, problemId);
    if (!pos)
        throw Refusal(u.lti + " has no problem " + problemId);
    return *pos;
}

GradeRecord CommandContext::gradeFor(const SubscriptionRecord& sub, const CourseUnit& u)
{
    auto g = store.grade(sub.id, u.lti);
    // A grade created here isn't put in the store; it lasts only if the caller passes it to save.
    return g ? *g : GradeRules::newGrade(u, sub.id, sub.studentId);
}

void CommandContext::save(GradeRecord& g)
{
    // g is changed in place, so a caller that sends it with gradeJson afterwards reports the same
    // lastmod that was stored.
    g.lastmod = stamp();
    store.putGrade(g);
}

Json CommandContext::gradeJson(const GradeRecord& g)
{
    Json j;
    j["id"] = g.id;
    j["sub_id"] = g.subId;
    j["student_id"] = g.studentId;
    // Quizzes and lessons share one record type but not one JSON shape: a quiz has qnum, while a
    // lesson has lnum and also vl and bonuspoints.
    j[g.isQuiz ? "qnum" : "lnum"] = g.num;
    j["lti"] = g.lti;
    if (!g.isQuiz)
        j["vl"] = g.vl;
    j["attempts"] = g.attempts;
    j["problems"] = g.problems;
    j["hints"] = g.hints;
    j["solutions"] = g.solutions;
    j["probsdone"] = g.probsdone;
    j["probscorrect"] = g.probscorrect;
    j["probstotal"] = g.probstotal;
    if (!g.isQuiz)
        j["bonuspoints"] = g.bonuspoints;
    j["complete"] = g.complete;
    j["score"] = g.score;
    j["work"] = g.work;
    j["stickers"] = g.stickers;
    j["history"] = g.history;
    j["lastmod"] = g.lastmod;
    j["lastwork"] = g.lastwork;
    j["datestarted"] = g.datestarted;
    Json answers = Json::array();
    // The answers aren't part of g; they are read from the store by enrolment and lti on each
    // call.
    for (const auto& [problem, answer] : store.latestAnswers(g.subId, g.lti))
        answers.push_back(Json{{"problem", problem}, {"answer", answer}});
    j["answers"] = answers;
    return j;
}

namespace {

// A grade number from the device, or nothing when it is beyond int: such an
// entry names no grade of ours.
std::optional<int> gradeNumber(const Json& value)
{
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(n);
    }
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(n);
    }
    const double d = value.get<double>();
    // The bounds are one wider than int because the cast drops the fraction: 2147483647.5 is
    // accepted and becomes 2147483647, while 2147483648.0 is rejected.
    if (!std::isfinite(d) || d <= double(std::numeric_limits<int>::min()) - 1 ||
        d >= double(std::numeric_limits<int>::max()) + 1)
        return std::nullopt;
    return static_cast<int>(d);
}

} // namespace

Json CommandContext::gradesToSend(const SubscriptionRecord& sub, bool quizzes, const Json& syncList)
{
    std::map<int, double> device;
    const char* numberKey = quizzes ? "QuizNumber" : "LessonNumber";
    for (const auto& entry : syncList) {
        // A malformed entry is skipped without refusing the request, so its grade is treated as
        // one the device doesn't list.
        if (!entry.is_object() || !entry.contains(numberKey) || !entry[numberKey].is_number())
            continue;
        const auto number = gradeNumber(entry[numberKey]);
        if (!number)
            continue;
        const Json& stampValue = entry.value("Timestamp", Json());
        // A missing or non-numeric Timestamp counts as 0, so a stored grade with any other stamp
        // is sent. If a number is listed twice, the last entry wins.
        device[*number] = stampValue.is_number() ? stampValue.get<double>() : 0;
    }
    Json list = Json::array();
    for (const auto& g : store.grades(sub.id, quizzes)) {
        auto it = device.find(g.num);
        // The test is for difference, not age: if the device lists grade 3 with 100 and the store
        // has 150, it is sent, and so it is if the device has 200. An unlisted grade with lastmod
        // 0 is left out.
        bool send = it == device.end() ? g.lastmod > 0 : it->second != g.lastmod;
        if (send)
            list.push_back(gradeJson(g));
    }
    return list;
}

} // namespace qv::courseserver
