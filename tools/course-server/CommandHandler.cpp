#include "CommandHandler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "ContentFiles.h"
#include "CourseTables.h"
#include "GradeRules.h"
#include "ServerStore.h"
#include "platform/codec/Json.h"
#include "utils/QVString.h"

namespace qv::courseserver {

namespace {

// A refusal of the request; the reply carries the reason.
struct Refusal : std::runtime_error {
    explicit Refusal(const std::string& reason, int conditionCode = 0)
        : std::runtime_error(reason), conditionCode(conditionCode)
    {
    }
    int conditionCode;
};

constexpr std::string_view REPEATED_ANSWER = "Seems to be a repeating submission.";
constexpr int CONDITION_NO_KEY = 1;
constexpr int CONDITION_UNKNOWN_ACCOUNT = 2;

// Parameters as the protocol types them: *text* is a JSON string, *number* a
// JSON number; the two are not interchangeable.
std::string text(const Json& req, const char* key)
{
    auto it = req.find(key);
    if (it == req.end())
        throw Refusal(std::string("the parameter ") + key + " is missing");
    if (!it->is_string())
        throw Refusal(std::string("the parameter ") + key + " must be text");
    return it->get<std::string>();
}

std::optional<std::string> textOrNull(const Json& req, const char* key)
{
    auto it = req.find(key);
    if (it == req.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw Refusal(std::string("the parameter ") + key + " must be text or null");
    return it->get<std::string>();
}

double number(const Json& req, const char* key)
{
    auto it = req.find(key);
    if (it == req.end())
        throw Refusal(std::string("the parameter ") + key + " is missing");
    if (!it->is_number())
        throw Refusal(std::string("the parameter ") + key + " must be a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || std::floor(v) != v)
        throw Refusal(std::string("the parameter ") + key + " must be a whole number");
    return v;
}

int numberId(const Json& req, const char* key)
{
    double v = number(req, key);
    if (v < -2147483648.0 || v > 2147483647.0)
        throw Refusal(std::string("the parameter ") + key + " is out of range");
    return static_cast<int>(v);
}

std::optional<int> digits(std::string_view s)
{
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// An id sent as text: the decimal digits of the integer.
int textId(const Json& req, const char* key)
{
    auto v = digits(text(req, key));
    if (!v)
        throw Refusal(std::string("the parameter ") + key + " must be the decimal digits of an id");
    return *v;
}

std::vector<std::string> splitText(const std::string& s, char sep)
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

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool sameName(const std::string& a, const std::string& b) { return !a.empty() && lower(a) == lower(b); }

Json ok(Json data = Json::object())
{
    if (!data.contains("Message"))
        data["Message"] = "OK";
    return data;
}

Json rowsOf(std::string_view table, const std::vector<std::string>& rows)
{
    Json list = Json::array();
    for (const auto& r : rows)
        list.push_back(Json{{"r", r}});
    return Json{{"TableName", table}, {"Rows", list}};
}

// An escaped JSON array sent as text ("" for none).
Json escapedArray(const std::string& escaped, const char* key)
{
    if (escaped.empty())
        return Json::array();
    Json list = Json::parse(QVString::unescape(escaped), nullptr, false);
    if (!list.is_array())
        throw Refusal(std::string("the parameter ") + key + " is not an escaped JSON array");
    return list;
}

} // namespace

struct CommandHandler::Context {
    ServerStore& store;
    const CourseTables& tables;
    ContentFiles& content;
    std::string product;
    std::function<double()> stamp;

    // The parent a request names by e-mail.
    ParentRecord parentByEmail(const std::string& email)
    {
        auto parent = store.parentByEmail(email);
        if (!parent)
            throw Refusal("no account has the e-mail address given");
        return *parent;
    }

    // An enrolment of this course in use by the named student.
    SubscriptionRecord enrolmentOf(int subId, int studentId)
    {
        auto sub = store.subscription(subId);
        if (!sub || sub->product != product || sub->status != SubscriptionRecord::STATUS_CURRENT ||
            sub->studentId != studentId)
            throw Refusal("the enrolment " + std::to_string(subId) + " is not the student's enrolment in this course");
        return *sub;
    }

    SubscriptionRecord ownedEnrolment(const ParentRecord& parent, int subId)
    {
        auto sub = store.subscription(subId);
        if (!sub || sub->product != product || sub->parentId != parent.id ||
            sub->status == SubscriptionRecord::STATUS_DELETED)
            throw Refusal("the enrolment " + std::to_string(subId) + " does not belong to this parent");
        return *sub;
    }

    StudentRecord ownedStudent(const ParentRecord& parent, int studentId)
    {
        auto student = store.student(studentId);
        if (!student || student->parentId != parent.id)
            throw Refusal("the student " + std::to_string(studentId) + " does not belong to this parent");
        return *student;
    }

    static void requireWritable(const SubscriptionRecord& sub)
    {
        if (!sub.parentMayWrite())
            throw Refusal("the enrolment " + std::to_string(sub.id) + " is read-only for the parent");
    }

    const CourseUnit& unit(const std::string& lti)
    {
        const CourseUnit* u = tables.unitByLti(lti);
        if (!u)
            throw Refusal("the course has no lesson or test " + lti);
        return *u;
    }

    size_t problemPosition(const CourseUnit& u, const std::string& problemId)
    {
        auto pos = GradeRules::position(u, problemId);
        if (!pos)
            throw Refusal(u.lti + " has no problem " + problemId);
        return *pos;
    }

    GradeRecord gradeFor(const SubscriptionRecord& sub, const CourseUnit& u)
    {
        auto g = store.grade(sub.id, u.lti);
        return g ? *g : GradeRules::newGrade(u, sub.id, sub.studentId);
    }

    void save(GradeRecord& g)
    {
        g.lastmod = stamp();
        store.putGrade(g);
    }

    Json gradeJson(const GradeRecord& g)
    {
        Json j;
        j["id"] = g.id;
        j["sub_id"] = g.subId;
        j["student_id"] = g.studentId;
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
        for (const auto& [problem, answer] : store.latestAnswers(g.subId, g.lti))
            answers.push_back(Json{{"problem", problem}, {"answer", answer}});
        j["answers"] = answers;
        return j;
    }

    // Every grade whose stamp differs from the device's, and every worked
    // grade the device does not list.
    Json gradesToSend(const SubscriptionRecord& sub, bool quizzes, const Json& syncList)
    {
        std::map<int, double> device;
        const char* numberKey = quizzes ? "QuizNumber" : "LessonNumber";
        for (const auto& entry : syncList) {
            if (!entry.is_object() || !entry.contains(numberKey) || !entry[numberKey].is_number())
                continue;
            const Json& stampValue = entry.value("Timestamp", Json());
            device[entry[numberKey].get<int>()] = stampValue.is_number() ? stampValue.get<double>() : 0;
        }
        Json list = Json::array();
        for (const auto& g : store.grades(sub.id, quizzes)) {
            auto it = device.find(g.num);
            bool send = it == device.end() ? g.lastmod > 0 : it->second != g.lastmod;
            if (send)
                list.push_back(gradeJson(g));
        }
        return list;
    }
};

CommandHandler::CommandHandler(ServerStore& store, const CourseTables& tables, ContentFiles& content)
    : _store(store), _tables(tables), _content(content)
{
    _lastStamp = _store.maxGradeStamp();
}

double CommandHandler::nextStamp()
{
    double now = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    _lastStamp = std::max(now, _lastStamp + 1);
    return _lastStamp;
}

Json CommandHandler::refusal(std::string_view command, std::string_view reason)
{
    return Json{{"command", command}, {"success", false}, {"data", Json{{"Message", "ERR " + std::string(reason)}}}};
}

Json CommandHandler::handle(const Json& request)
{
    if (!request.is_object())
        return refusal("", "the request is not a JSON object");
    auto cmd = request.find("cmd");
    if (cmd == request.end() || !cmd->is_string() || cmd->get<std::string>().empty())
        return refusal("", "the request names no command in cmd");
    std::string command = cmd->get<std::string>();
    try {
        return run(command, request);
    } catch (const Refusal& r) {
        Json reply = refusal(command, r.what());
        if (r.conditionCode)
            reply["conditioncode"] = r.conditionCode;
        return reply;
    } catch (const std::exception& e) {
        return refusal(command, std::string("the server could not do it: ") + e.what());
    }
}

Json CommandHandler::run(const std::string& command, const Json& req)
{
    if (!_tables.hasCourse())
        throw Refusal("the server holds no course");
    const CourseInfo& course = *_tables.course();
    auto productIt = req.find("productcode");
    if (productIt == req.end() || !productIt->is_string() || productIt->get<std::string>() != course.abbr)
        throw Refusal("the product code is not " + course.abbr);

    Context ctx{_store, _tables, _content, course.abbr, [this] { return nextStamp(); }};
    using Handler = std::function<Json(Context&, const Json&, Json& reply)>;

    static const std::map<std::string, Handler, std::less<>> handlers = {
        // Course tables and start-up
        {"gettable",
         [](Context& c, const Json& r, Json&) {
             auto number = digits(text(r, "courseNumber"));
             if (!number || *number != c.tables.course()->id)
                 throw Refusal("the server holds no course number " + text(r, "courseNumber"));
             std::string name = text(r, "tableName");
             const TableDesc* desc = findTableDesc(name);
             if (!desc)
                 throw Refusal("there is no table " + name);
             auto start = textOrNull(r, "startID");
             auto end = textOrNull(r, "endID");
             std::optional<int> from, to;
             if (start) {
                 from = digits(*start);
                 if (!from)
                     throw Refusal("startID must be a number written as text");
             }
             if (end) {
                 to = digits(*end);
                 if (!to)
                     throw Refusal("endID must be a number written as text");
             }
             std::vector<std::string> rows;
             bool bySet = name == "lssnprob" || name == "praxprob" || name == "quizprob" || name == "lectprob" ||
                          name == "bonusprob";
             for (const auto& row : c.tables.rows(name)) {
                 if (bySet && (from || to)) {
                     int set = std::atoi(splitRow(row)[0].c_str());
                     if ((from && set < *from) || (to && set > *to))
                         continue;
                 }
                 rows.push_back(row);
             }
             return Json{{"tableData", rowsOf(name, rows)}};
         }},
        {"getAppInfo",
         [](Context& c, const Json&, Json&) {
             return Json{{"courseData", Json{{"MinVersion", c.tables.course()->minVersion}}}};
         }},
        {"VerifyWallpapers",
         [](Context& c, const Json& r, Json&) {
             std::string idcsv = text(r, "idcsv");
             if (numberId(r, "coursenumber") != c.tables.course()->id)
                 throw Refusal("the server holds no course number " + std::to_string(numberId(r, "coursenumber")));
             std::set<std::string> known;
             for (const auto& id : splitText(idcsv, ','))
                 if (!id.empty())
                     known.insert(id);
             const TableDesc& desc = *findTableDesc("wallpaper");
             size_t buddyAt = std::find(desc.columns.begin(), desc.columns.end(), "buddy") - desc.columns.begin();
             std::vector<std::string> missing;
             for (const auto& row : c.tables.rows("wallpaper")) {
                 auto p = splitRow(row);
                 bool buddy = p.size() > buddyAt && std::atoi(p[buddyAt].c_str()) != 0;
                 if (!buddy && !known.count(p[0]))
                     missing.push_back(row);
             }
             return Json{{"shouldUpdateData", !missing.empty()}, {"tableData", rowsOf("wallpaper", missing)}};
         }},
        {"VerifyEtags",
         [](Context& c, const Json& r, Json&) {
             std::string etags = text(r, "etags");
             auto current = c.content.currentEtags();
             Json changed = Json::array();
             for (const auto& tag : splitText(etags, ','))
                 if (!ContentFiles::bareTag(tag).empty() && !current.count(ContentFiles::bareTag(tag)))
                     changed.push_back(tag);
             return Json{{"shouldUpdateData", !changed.empty()}, {"Etags", changed.dump()}};
         }},
        {"check_lesson_priority",
         [](Context& c, const Json& r, Json&) {
             ParentRecord parent = c.parentByEmail(text(r, "parentEmail"));
             Json perStudent = Json::array();
             for (const auto& idText : splitText(text(r, "studentIDCol"), ',')) {
                 auto id = digits(idText);
                 if (!id)
                     throw Refusal("studentIDCol must list student ids joined by commas");
                 c.ownedStudent(parent, *id);
                 auto subs = c.store.subscriptionsOfStudent(*id, c.product);
                 Json lessons = Json::array();
                 for (const auto& sub : subs) {
                     if (sub.status != SubscriptionRecord::STATUS_CURRENT)
                         continue;
                     int priority = 1;
                     for (const CourseUnit* u : c.tables.curriculum()) {
                         auto g = c.store.grade(sub.id, u->lti);
                         if (g && g->complete)
                             continue;
                         lessons.push_back(Json{{"number", u->number},
                                                {"priority", priority++},
                                                {"isQuiz", u->isQuiz},
                                                {"LTI", u->lti}});
                     }
                     break;
                 }
                 perStudent.push_back(Json{{"studentId", *id}, {"lessonCheckData", lessons}});
             }
             return Json{{"lessonCheckData", perStudent}};
         }},

        // Accounts and passwords
        {"getsubinfo",
         [](Context& c, const Json& r, Json& reply) {
             std::string key = text(r, "parentEmail");
             text(r, "appVersion");
             text(r, "systemInfo");
             if (key.empty() || key == "NONE")
                 throw Refusal("no parent key was given", CONDITION_NO_KEY);
             auto parent = c.store.parentByEmail(key);
             if (!parent)
                 throw Refusal("no account has this parent key", CONDITION_UNKNOWN_ACCOUNT);
             const CourseInfo& course = *c.tables.course();
             auto students = c.store.studentsOfParent(parent->id);
             Json studentList = Json::array();
             for (const auto& s : students)
                 studentList.push_back(Json{{"id", s.id},
                                            {"parent_id", s.parentId},
                                            {"firstname", s.firstname},
                                            {"nickname", s.nickname},
                                            {"lastname", s.lastname},
                                            // The device signs students in offline: the only
                                            // place a password leaves the server.
                                            {"password", s.password},
                                            {"sex", s.sex},
                                            {"dob", s.dob},
                                            {"history", s.history}});
             Json subs = Json::array();
             for (const auto& sub : c.store.subscriptionsOfParent(parent->id, c.product)) {
                 if (sub.status == SubscriptionRecord::STATUS_DELETED)
                     continue;
                 int work = 0, done = 0;
                 for (const auto* list : {&c.tables.lessons(), &c.tables.quizzes()})
                     for (const auto& u : *list)
                         if (auto g = c.store.grade(sub.id, u.lti)) {
                             work += g->work;
                             done += g->complete ? 1 : 0;
                         }
                 size_t total = c.tables.lessons().size() + c.tables.quizzes().size();
                 double progress = total ? static_cast<double>(done) / static_cast<double>(total) : 0;
                 subs.push_back(Json{{"id", sub.id},
                                     {"status", sub.status},
                                     {"student_id", sub.studentId},
                                     {"work", work},
                                     {"progress", progress},
                                     {"unlock_stickers", std::max(sub.unlockStickers, progress)},
                                     {"unlock_wallpapers", std::max(sub.unlockWallpapers, progress)},
                                     {"unlock_buddies", std::max(sub.unlockBuddies, progress)},
                                     {"app_prefs", sub.appPrefs},
                                     {"app_sync", sub.appSync},
                                     {"history", sub.history},
                                     {"pp", sub.pp},
                                     {"complete", total && done == static_cast<int>(total) ? 1 : 0}});
             }
             reply["parentkey"] = parent->email;
             return Json{{"courseData", Json{{"MinVersion", course.minVersion}, {"NewVersion", course.newVersion}}},
                         {"parent", Json{{"id", parent->id},
                                         {"email", parent->email},
                                         {"studentcount", students.size()},
                                         {"firstname", parent->firstname},
                                         {"lastname", parent->lastname},
                                         {"history", parent->history},
                                         {"dev", parent->dev}}},
                         {"students", studentList},
                         {"subscriptions", subs}};
         }},
        {"getparentemail",
         [](Context& c, const Json& r, Json&) {
             auto parent = c.store.parentById(numberId(r, "parentId"));
             if (!parent)
                 throw Refusal("no parent has this id");
             return Json{{"email", parent->email}};
         }},
        {"loginparent",
         [](Context& c, const Json& r, Json& reply) {
             std::string email = text(r, "username");
             std::string password = text(r, "password");
             auto parent = c.store.parentByEmail(email);
             if (!parent || !c.store.verifyParentPassword(parent->id, password))
                 throw Refusal("the e-mail address or the password is not correct");
             reply["parentkey"] = parent->email;
             return ok();
         }},
        {"change_password",
         [](Context& c, const Json& r, Json&) {
             std::string password = text(r, "password");
             int studentId = textId(r, "userkey");
             if (password.empty())
                 throw Refusal("the new password is empty");
             if (!c.store.student(studentId))
                 throw Refusal("no student has this id");
             for (const auto& sub : c.store.subscriptionsOfStudent(studentId, c.product))
                 Context::requireWritable(sub);
             c.store.setStudentPassword(studentId, password);
             return ok();
         }},
        {"change_parent_pass",
         [](Context& c, const Json& r, Json&) {
             int parentId = numberId(r, "parentId");
             std::string current = text(r, "currentParentPass");
             std::string next = text(r, "newParentPass");
             if (!c.store.parentById(parentId) || !c.store.verifyParentPassword(parentId, current))
                 throw Refusal("the current password is not correct");
             if (next.empty())
                 throw Refusal("the new password is empty");
             c.store.setParentPassword(parentId, next);
             return ok();
         }},
        {"forgot_parent_pass",
         [](Context&, const Json& r, Json&) {
             // The same answer whether or not the address has an account.
             text(r, "parentEmail");
             return ok();
         }},
        {"may_assign_student",
         [](Context& c, const Json& r, Json&) {
             int subId = textId(r, "subscriptionID");
             std::string first = text(r, "sfirstName");
             std::string nick = text(r, "studentNickname");
             if (first.empty())
                 throw Refusal("the first name is empty");
             auto sub = c.store.subscription(subId);
             if (!sub || sub->product != c.product || sub->status != SubscriptionRecord::STATUS_UNASSIGNED)
                 throw Refusal("the enrolment " + std::to_string(subId) + " is not open");
             std::string code = "NY";
             for (const auto& s : c.store.studentsOfParent(sub->parentId)) {
                 bool sameStudent = sameName(s.firstname, first) && lower(s.nickname) == lower(nick);
                 if (sameStudent) {
                     bool enrolled = false;
                     for (const auto& other : c.store.subscriptionsOfStudent(s.id, c.product))
                         enrolled = enrolled || other.status == SubscriptionRecord::STATUS_CURRENT;
                     code = enrolled ? "EC" : "EY|" + std::to_string(s.id);
                     break;
                 }
                 const std::string& wanted = nick.empty() ? first : nick;
                 if (!nick.empty() && sameName(s.firstname, nick))
                     code = "NF";
                 else if (sameName(s.nickname, wanted))
                     code = "NN";
             }
             return Json{{"Message", code}};
         }},
        {"create_student_and_assign_sub",
         [](Context& c, const Json& r, Json&) {
             ParentRecord parent = c.parentByEmail(text(r, "parentEmail"));
             SubscriptionRecord sub = c.ownedEnrolment(parent, textId(r, "subscriptionID"));
             StudentRecord s;
             s.parentId = parent.id;
             s.firstname = text(r, "sfirstName");
             s.lastname = text(r, "sLastName");
             s.nickname = text(r, "studentNickname");
             s.password = text(r, "password");
             s.dob = text(r, "dob");
             std::string gender = text(r, "gender");
             if (sub.status != SubscriptionRecord::STATUS_UNASSIGNED || sub.studentId != 0)
                 throw Refusal("the enrolment " + std::to_string(sub.id) + " has a student already");
             if (s.firstname.empty() || s.password.empty())
                 throw Refusal("a new student needs a first name and a password");
             if (GradeRules::usDate(s.dob).empty() || s.dob.size() != 10)
                 throw Refusal("dob must be a date YYYY-MM-DD");
             auto sex = digits(gender);
             if (!sex || *sex > 2)
                 throw Refusal("gender must be 0, 1 or 2");
             s.sex = *sex;
             if (s.nickname == s.firstname)
                 s.nickname.clear();
             for (const auto& other : c.store.studentsOfParent(parent.id))
                 if (sameName(other.userName(), s.userName()))
                     throw Refusal("the account has a student named " + s.userName() + " already");
             int id = c.store.addStudent(s);
             c.store.assignSubscription(sub.id, id);
             return Json{{"Message", "OK|" + std::to_string(id)}};
         }},
        {"assign_subscription",
         [](Context& c, const Json& r, Json&) {
             ParentRecord parent = c.parentByEmail(text(r, "parentEmail"));
             std::string userName = text(r, "studentNickname");
             std::string password = text(r, "password");
             StudentRecord s = c.ownedStudent(parent, textId(r, "studentID"));
             SubscriptionRecord sub = c.ownedEnrolment(parent, textId(r, "subscriptionID"));
             if (sub.status != SubscriptionRecord::STATUS_UNASSIGNED || sub.studentId != 0)
                 throw Refusal("the enrolment " + std::to_string(sub.id) + " has a student already");
             for (const auto& other : c.store.subscriptionsOfStudent(s.id, c.product))
                 if (other.status == SubscriptionRecord::STATUS_CURRENT)
                     throw Refusal("the student takes this course already");
             if (userName.empty() || password.empty())
                 throw Refusal("the user name and the password must not be empty");
             for (const auto& other : c.store.studentsOfParent(parent.id))
                 if (other.id != s.id && sameName(other.userName(), userName))
                     throw Refusal("the account has a student named " + userName + " already");
             c.store.setStudentNickname(s.id, userName == s.firstname ? std::string() : userName);
             c.store.setStudentPassword(s.id, password);
             c.store.assignSubscription(sub.id, s.id);
             return ok();
         }},
        {"getSubscriptionAccess",
         [](Context& c, const Json& r, Json&) {
             auto parent = c.store.parentById(textId(r, "parentId"));
             if (!parent)
                 throw Refusal("no parent has this id");
             SubscriptionRecord sub = c.ownedEnrolment(*parent, textId(r, "subscriptionID"));
             std::string msg = sub.parentMayWrite()
                                   ? ""
                                   : "This student's work is managed by the student's school: you can look at "
                                     "the grades and settings but not change them.";
             return Json{{"permissions", Json{{"msg", msg}, {"pp", sub.pp}}}};
         }},

        // Grades, answers and sketches
        {"getLessonGradeData",
         [](Context& c, const Json& r, Json&) {
             SubscriptionRecord sub = c.enrolmentOf(numberId(r, "subscriptionID"), numberId(r, "studentID"));
             Json list = escapedArray(text(r, "lessonSyncData"), "lessonSyncData");
             return Json{{"lessonGrades", c.gradesToSend(sub, false, list)}};
         }},
        {"getQuizGradeData",
         [](Context& c, const Json& r, Json&) {
             SubscriptionRecord sub = c.enrolmentOf(numberId(r, "subscriptionID"), numberId(r, "studentID"));
             Json list = escapedArray(text(r, "lessonSyncData"), "lessonSyncData");
             return Json{{"quizGrades", c.gradesToSend(sub, true, list)}};
         }},
        {"getLessons",
         [](Context& c, const Json& r, Json&) {
             SubscriptionRecord sub = c.enrolmentOf(numberId(r, "subscriptionID"), numberId(r, "studentID"));
             return Json{{"lessonGrades", c.gradesToSend(sub, false, Json::array())}};
         }},
        {"syncSketchData",
         [](Context& c, const Json& r, Json&) {
             SubscriptionRecord sub = c.enrolmentOf(textId(r, "subscriptionID"), textId(r, "studentID"));
             Json list = escapedArray(text(r, "sketchSaveData"), "sketchSaveData");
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
         }},
        {"getsketchdata",
         [](Context& c, const Json& r, Json&) {
             SubscriptionRecord sub = c.enrolmentOf(textId(r, "subscriptionID"), textId(r, "studentID"));
             std::string lti = text(r, "lti");
             auto s = c.store.sketch(sub.id, lti);
             if (!s)
                 throw Refusal("there is no sketch " + lti);
             Json sketch = {{"sub_id", s->subId},
                            {"student_id", s->studentId},
                            {"lti", s->lti},
                            {"as_time", s->asTime},
                            {"sketchdata", s->sketchdata}};
             return Json{{"sketchData", Json{{"SketchData", Json::array({sketch})}}}};
         }},
        {"save_sketch",
         [](Context& c, const Json& r, Json&) {
             SubscriptionRecord sub = c.enrolmentOf(textId(r, "subscriptionID"), textId(r, "studentID"));
             SketchRecord s{sub.id, sub.studentId, text(r, "lti"), text(r, "flashTimestamp"),
                            text(r, "sketchSaveData")};
             if (s.lti.empty())
                 throw Refusal("the sketch names no problem");
             c.store.putSketch(s);
             return ok();
         }},
        {"submit_student_answer",
         [](Context& c, const Json& r, Json&) {
             SubscriptionRecord sub = c.enrolmentOf(textId(r, "subscriptionID"), textId(r, "studentID"));
             AnswerRecord a;
             a.subId = sub.id;
             a.studentId = sub.studentId;
             a.problemSet = text(r, "problemSetID");
             a.problem = text(r, "problemID");
             a.answer = text(r, "userAnswer");
             std::string correct = text(r, "correctAnswer");
             auto tryNumber = digits(text(r, "tryNumber"));
             a.timeAnswered = text(r, "timeAnswered");
             a.startdate = textOrNull(r, "startdate");
             if (correct != "true" && correct != "false")
                 throw Refusal("correctAnswer must be true or false");
             if (!tryNumber || *tryNumber < 1 || *tryNumber > 2)
                 throw Refusal("tryNumber must be 1 or 2");
             if (a.answer.empty())
                 throw Refusal("the answer is empty");
             a.correct = correct == "true";
             a.tryNumber = *tryNumber;
             const CourseUnit& u = c.unit(a.problemSet);
             size_t pos = c.problemPosition(u, a.problem);
             if (!c.store.addAnswer(a))
                 return Json{{"Message", REPEATED_ANSWER}};
             GradeRecord g = c.gradeFor(sub, u);
             bool practice = GradeRules::isPractice(a.problem);
             GradeRules::recordAnswer(g, pos, a.correct, a.tryNumber,
                                      c.tables.hasSecondChance(u, practice, GradeRules::problemNumber(a.problem)),
                                      a.answer == "#VIEWED_ANSWER#");
             std::string day = GradeRules::usDate(a.timeAnswered);
             g.lastwork = day;
             if (g.datestarted.empty() || g.datestarted == "0" || g.datestarted == "1/1/0001")
                 g.datestarted = GradeRules::usDate(a.startdate && !a.startdate->empty() ? *a.startdate
                                                                                         : a.timeAnswered);
             c.save(g);
             return ok();
         }},
        {"submit_student_view",
         [](Context& c, const Json& r, Json&) {
             SubscriptionRecord sub = c.enrolmentOf(textId(r, "subscriptionID"), textId(r, "studentID"));
             ViewRecord v{sub.id, sub.studentId, text(r, "type"), text(r, "problemSetID"), text(r, "problemID"),
                          text(r, "timeViewed")};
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
             return ok();
         }},
        {"submit_bonus_round",
         [](Context& c, const Json& r, Json&) {
             SubscriptionRecord sub = c.enrolmentOf(numberId(r, "subscriptionID"), numberId(r, "studentID"));
             int round = numberId(r, "bonusRound");
             int correct = numberId(r, "problemsCorrect");
             double sent = number(r, "flashTimestamp");
             if (correct < 0)
                 throw Refusal("problemsCorrect must not be negative");
             bool found = false;
             for (const auto& u : c.tables.lessons()) {
                 if (u.thenbonus != round)
                     continue;
                 found = true;
                 GradeRecord g = c.gradeFor(sub, u);
                 g.bonuspoints = correct;
                 GradeRules::recount(g);
                 c.save(g);
             }
             if (!found)
                 throw Refusal("the course has no Bonus Round " + std::to_string(round));
             c.store.addBonusRound(sub.id, sub.studentId, round, correct, sent);
             return ok();
         }},
        {"resetBonusGrade",
         [](Context& c, const Json& r, Json&) {
             SubscriptionRecord sub = c.enrolmentOf(textId(r, "subscriptionID"), textId(r, "studentID"));
             int round = numberId(r, "bonusRound");
             Context::requireWritable(sub);
             for (const auto& u : c.tables.lessons()) {
                 if (u.thenbonus != round)
                     continue;
                 if (auto g = c.store.grade(sub.id, u.lti)) {
                     g->bonuspoints = 0;
                     GradeRules::recount(*g);
                     c.save(*g);
                 }
             }
             c.store.deleteBonusRounds(sub.id, round);
             return ok();
         }},
        {"delete_lesson",
         [](Context& c, const Json& r, Json&) {
             ParentRecord parent = c.parentByEmail(text(r, "parentEmail"));
             SubscriptionRecord sub = c.ownedEnrolment(parent, textId(r, "subscriptionID"));
             if (sub.studentId != textId(r, "studentID"))
                 throw Refusal("the enrolment is not the student's");
             Context::requireWritable(sub);
             const CourseUnit& u = c.unit(text(r, "problemSetID"));
             if (c.store.grade(sub.id, u.lti)) {
                 // The reset grade keeps a row with stamp 0, so that the next
                 // synchronisation hands the device the emptied grade.
                 GradeRecord g = GradeRules::newGrade(u, sub.id, sub.studentId);
                 c.store.putGrade(g);
             }
             c.store.deleteAnswers(sub.id, u.lti, "");
             return ok();
         }},
        {"parent_problem_update",
         [](Context& c, const Json& r, Json&) {
             ParentRecord parent = c.parentByEmail(text(r, "parentEmail"));
             SubscriptionRecord sub = c.ownedEnrolment(parent, textId(r, "subscriptionID"));
             if (sub.studentId != textId(r, "studentID"))
                 throw Refusal("the enrolment is not the student's");
             Context::requireWritable(sub);
             const CourseUnit& u = c.unit(text(r, "problemSetID"));
             size_t pos = c.problemPosition(u, text(r, "problemID"));
             std::string grade = text(r, "grade");
             if (grade != "C" && grade != "X" && grade != "I")
                 throw Refusal("grade must be C, X or I");
             GradeRecord g = c.gradeFor(sub, u);
             GradeRules::setMark(g, pos, grade[0]);
             c.save(g);
             return ok();
         }},
        {"delete_problem",
         [](Context& c, const Json& r, Json&) {
             ParentRecord parent = c.parentByEmail(text(r, "parentEmail"));
             SubscriptionRecord sub = c.ownedEnrolment(parent, textId(r, "subscriptionID"));
             if (sub.studentId != textId(r, "studentID"))
                 throw Refusal("the enrolment is not the student's");
             Context::requireWritable(sub);
             const CourseUnit& u = c.unit(text(r, "problemSetID"));
             std::string problem = text(r, "problemID");
             size_t pos = c.problemPosition(u, problem);
             if (auto g = c.store.grade(sub.id, u.lti)) {
                 GradeRules::clearProblem(*g, pos);
                 c.save(*g);
             }
             c.store.deleteAnswers(sub.id, u.lti, problem);
             return ok();
         }},

        // Preferences, logs and developer actions
        {"save_preferences",
         [](Context& c, const Json& r, Json&) {
             int subId = textId(r, "subscriptionID");
             std::string pref = text(r, "pref");
             std::string stampText = text(r, "flashTimestamp");
             if (stampText.empty() || stampText.size() > 16 ||
                 stampText.find_first_not_of("0123456789") != std::string::npos)
                 throw Refusal("flashTimestamp must be a time in milliseconds");
             auto sub = c.store.subscription(subId);
             if (!sub || sub->product != c.product || sub->status != SubscriptionRecord::STATUS_CURRENT)
                 throw Refusal("the enrolment " + std::to_string(subId) + " is not in use");
             c.store.setPreferences(subId, pref, std::stod(stampText));
             return ok();
         }},
        {"send_debug_log",
         [](Context& c, const Json& r, Json&) {
             std::map<std::string, std::string> fields;
             for (const char* key : {"logCode", "logDescription", "username", "parentEmail", "studentID",
                                     "subscriptionID", "lti", "eventDate", "client"})
                 fields[key] = text(r, key);
             c.store.addLog(fields);
             return ok();
         }},
        {"clearLessons",
         [](Context& c, const Json& r, Json&) {
             int studentId = textId(r, "userkey");
             if (!c.store.student(studentId))
                 throw Refusal("no student has this id");
             for (const auto& sub : c.store.subscriptionsOfStudent(studentId, c.product))
                 Context::requireWritable(sub);
             c.store.clearStudentWork(studentId, c.product);
             return ok();
         }},
    };

    auto it = handlers.find(command);
    if (it == handlers.end())
        throw Refusal("unknown command " + command);
    Json reply = Json::object();
    reply["command"] = command;
    reply["success"] = true;
    Json data;
    _store.transaction([&] { data = it->second(ctx, req, reply); });
    reply["data"] = data;
    return reply;
}

} // namespace qv::courseserver
