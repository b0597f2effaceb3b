/*
 * Answers the account commands of the course server: signing parents in, changing passwords,
 * listing a parent's students and enrolments, and giving an open enrolment to a student. Each
 * handler reads its fields through the context, works on the records in its store and returns the
 * answer's body; a request that cannot be met ends in a thrown Refusal. Handlers that write do
 * their own checks first, so that a refusal there leaves nothing half done. An open enrolment is
 * filled in two steps: mayAssignStudent only looks and answers with a code, then a new student is
 * created or an existing one assigned, with the conditions tested again.
 */
#include "AccountCommands.h"

#include <algorithm>
#include <chrono>

#include "CommandContext.h"
#include "CommandTable.h"
#include "GradeRules.h"
#include "RewardGrants.h"
#include "StoredPreferences.h"
#include "utils/QVString.h"

namespace qv::courseserver {

namespace {

// Only getsubinfo passes these with its refusals, so that a missing key and an unknown one differ
// by number and not just by text.
constexpr int CONDITION_NO_KEY = 1;
constexpr int CONDITION_UNKNOWN_ACCOUNT = 2;

// The math courses unlock their buddies by a share of their own; the others
// by the wallpapers' share, as the device counts them.
bool buddiesHaveTheirOwnShare(const std::string& course)
{
    // True for "M3" to "M7". The length test comes first: it guards the two index reads and turns
    // away longer names such as "M35".
    return course.size() == 2 && course[0] == 'M' && course[1] >= '3' && course[1] <= '7';
}

// Progress beyond what the enrolment was last given rewards for names the
// items it unlocks in the preferences' new lists, with a stamp later than
// the stored one so that the device takes them. Given here, in the reply
// that carries them, so that no save of the device's older copy can come
// between and drop them.
void grantRewards(CommandContext& c, SubscriptionRecord& sub, double progress)
{
    // An enrolment without a student, or one not current, is given nothing. The record is taken by
    // reference because getsubinfo sends its appPrefs and appSync after this call and must send
    // the changed ones.
    if (sub.studentId == 0 || sub.status != SubscriptionRecord::STATUS_CURRENT)
        return;
    const double granted = c.store.grantedProgress(sub.id);
    // The stored value only rises. With 0.25 granted, a progress of 0.30 marks what lies between
    // the two; a fall to 0.20 changes nothing, and a return to 0.30 gives nothing a second time.
    if (progress <= granted)
        return;
    RewardGrants::Shares start{sub.unlockStickers, sub.unlockWallpapers, sub.unlockBuddies};
    if (!buddiesHaveTheirOwnShare(c.product))
        start.buddies = start.wallpapers;
    // The command's own transaction holds both writes together.
    auto prefs = StoredPreferences::parse(sub.appPrefs);
    if (prefs && RewardGrants::markNew(*prefs, c.tables, RewardGrants::shares(start, granted),
                                       RewardGrants::shares(start, progress))) {
        const double now = static_cast<double>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
        sub.appPrefs = QVString::escape(prefs->dump());
        // Milliseconds since 1970, yet at least one more than the stored stamp, for a server clock
        // that runs behind it: stored 5000 and clock 4000 give 5001, clock 9000 gives 9000.
        sub.appSync = std::max(now, sub.appSync + 1);
        c.store.setPreferences(sub.id, sub.appPrefs, sub.appSync);
    }
    // Recorded also when the step unlocked no new item, so that the next comparison starts from
    // here.
    c.store.setGrantedProgress(sub.id, progress);
}

Json getsubinfo(CommandContext& c, const Json& r, Json& reply)
{
    std::string key = c.text(r, "parentEmail");
    c.text(r, "appVersion");
    c.text(r, "systemInfo");
    // The text "NONE" counts as no key at all, the same as an empty one.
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
    // Limited to the course of this request. Deleted enrolments are dropped; the other states are
    // sent, among them those still waiting for a student.
    for (auto& sub : c.store.subscriptionsOfParent(parent->id, c.product)) {
        if (sub.status == SubscriptionRecord::STATUS_DELETED)
            continue;
        // Lessons and quizzes count alike, and a unit without a grade adds nothing. With 100
        // lessons and 20 quizzes, 30 of them complete, progress is 30 / 120 = 0.25. A course with
        // no units gives 0 instead of a division by zero.
        int work = 0, done = 0;
        for (const auto* list : {&c.tables.lessons(), &c.tables.quizzes()})
            for (const auto& u : *list)
                if (auto g = c.store.grade(sub.id, u.lti)) {
                    work += g->work;
                    done += g->complete ? 1 : 0;
                }
        size_t total = c.tables.lessons().size() + c.tables.quizzes().size();
        double progress = total ? static_cast<double>(done) / static_cast<double>(total) : 0;
        // Must run before the shares are computed and the record is sent: it may raise the granted
        // progress and change the preferences that go into this reply.
        grantRewards(c, sub, progress);
        // Rewards once given stay when work is taken back.
        const auto shares = RewardGrants::shares({sub.unlockStickers, sub.unlockWallpapers, sub.unlockBuddies},
                                                 std::max(progress, c.store.grantedProgress(sub.id)));
        subs.push_back(Json{{"id", sub.id},
                            {"status", sub.status},
                            {"student_id", sub.studentId},
                            {"work", work},
                            {"progress", progress},
                            {"unlock_stickers", shares.stickers},
                            {"unlock_wallpapers", shares.wallpapers},
                            {"unlock_buddies", shares.buddies},
                            {"app_prefs", sub.appPrefs},
                            {"app_sync", sub.appSync},
                            {"history", sub.history},
                            {"pp", sub.pp},
                            {"complete", total && done == static_cast<int>(total) ? 1 : 0}});
    }
    // The address as stored, which is what later commands should find, goes beside the body and
    // not into it.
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
}

Json getparentemail(CommandContext& c, const Json& r, Json&)
{
    // The id is read as a number here and in changeParentPass, while getSubscriptionAccess reads a
    // field of the same name through textId; the two readers are not interchangeable.
    auto parent = c.store.parentById(c.numberId(r, "parentId"));
    if (!parent)
        throw Refusal("no parent has this id");
    return Json{{"email", parent->email}};
}

Json loginparent(CommandContext& c, const Json& r, Json& reply)
{
    std::string email = c.text(r, "username");
    std::string password = c.text(r, "password");
    auto parent = c.store.parentByEmail(email);
    // An unknown address and a wrong password get the same refusal, so the answer does not tell
    // which it was. The order matters too: the password is looked at only once a parent was found.
    if (!parent || !c.store.verifyParentPassword(parent->id, password))
        throw Refusal("the e-mail address or the password is not correct");
    reply["parentkey"] = parent->email;
    return c.ok();
}

Json changePassword(CommandContext& c, const Json& r, Json&)
{
    std::string password = c.text(r, "password");
    int studentId = c.textId(r, "userkey");
    if (password.empty())
        throw Refusal("the new password is empty");
    if (!c.store.student(studentId))
        throw Refusal("no student has this id");
    // Goes through the student's enrolments in this course before anything is stored, so that one
    // that may not be written stops the change.
    for (const auto& sub : c.store.subscriptionsOfStudent(studentId, c.product))
        c.requireWritable(sub);
    c.store.setStudentPassword(studentId, password);
    return c.ok();
}

Json changeParentPass(CommandContext& c, const Json& r, Json&)
{
    int parentId = c.numberId(r, "parentId");
    std::string current = c.text(r, "currentParentPass");
    std::string next = c.text(r, "newParentPass");
    // The current password is tested before the new one is looked at, so a wrong one is reported
    // first even when the new one is empty.
    if (!c.store.parentById(parentId) || !c.store.verifyParentPassword(parentId, current))
        throw Refusal("the current password is not correct");
    if (next.empty())
        throw Refusal("the new password is empty");
    c.store.setParentPassword(parentId, next);
    return c.ok();
}

Json forgotParentPass(CommandContext& c, const Json& r, Json&)
{
    // The same answer whether or not the address has an account; only a text
    // that is no address at all is refused.
    std::string email = c.text(r, "parentEmail");
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('.', at) == std::string::npos)
        throw Refusal("no e-mail address was given");
    if (auto parent = c.store.parentByEmail(email))
        c.store.addPasswordResetMail(parent->id);
    return c.ok();
}

// Says what would happen with the typed names and writes nothing. A student with this first name
// gives "EC" when already taking the course, else "EY|" and the id. With no such student, the
// answer is "NF" when the nickname is another student's first name, "NN" when the name is
// another's nickname, and "NY" when neither holds.
Json mayAssignStudent(CommandContext& c, const Json& r, Json&)
{
    int subId = c.textId(r, "subscriptionID");
    std::string first = c.text(r, "sfirstName");
    std::string nick = c.text(r, "studentNickname");
    if (first.empty())
        throw Refusal("the first name is empty");
    auto sub = c.store.subscription(subId);
    if (!sub || sub->product != c.product || sub->status != SubscriptionRecord::STATUS_UNASSIGNED)
        throw Refusal("the enrolment " + std::to_string(subId) + " is not open");
    auto students = c.store.studentsOfParent(sub->parentId);
    // A student of the account with this first name is the one meant, whatever
    // nickname was typed: the device names the student it found by first name
    // and nickname in its message, and a second student of that first name
    // must not be created beside one who uses a nickname.
    for (const auto& s : students) {
        if (!c.sameName(s.firstname, first))
            continue;
        for (const auto& other : c.store.subscriptionsOfStudent(s.id, c.product))
            if (other.status == SubscriptionRecord::STATUS_CURRENT)
                return Json{{"Message", "EC"}};
        return Json{{"Message", "EY|" + std::to_string(s.id)}};
    }
    const std::string& wanted = nick.empty() ? first : nick;
    std::string code = "NY";
    // "NF" outranks "NN", so it returns at once while "NN" waits for the end of the list. With a
    // student Anna, nickname Ann, a new Ben with nickname "Anna" gets "NF" and with "Ann" gets
    // "NN". Without a nickname the first name is compared.
    for (const auto& s : students) {
        if (!nick.empty() && c.sameName(s.firstname, nick))
            return Json{{"Message", "NF"}};
        if (c.sameName(s.nickname, wanted))
            code = "NN";
    }
    return Json{{"Message", code}};
}

Json createStudentAndAssignSub(CommandContext& c, const Json& r, Json&)
{
    ParentRecord parent = c.parentByEmail(c.text(r, "parentEmail"));
    SubscriptionRecord sub = c.ownedEnrolment(parent, c.textId(r, "subscriptionID"));
    StudentRecord s;
    s.parentId = parent.id;
    s.firstname = c.text(r, "sfirstName");
    s.lastname = c.text(r, "sLastName");
    s.nickname = c.text(r, "studentNickname");
    s.password = c.text(r, "password");
    s.dob = c.text(r, "dob");
    std::string gender = c.text(r, "gender");
    if (sub.status != SubscriptionRecord::STATUS_UNASSIGNED || sub.studentId != 0)
        throw Refusal("the enrolment " + std::to_string(sub.id) + " has a student already");
    if (s.firstname.empty() || s.password.empty())
        throw Refusal("a new student needs a first name and a password");
    // Both tests are needed: the text must be a date usDate can turn round and exactly 10
    // characters long, as in 2012-05-31.
    if (GradeRules::usDate(s.dob).empty() || s.dob.size() != 10)
        throw Refusal("dob must be a date YYYY-MM-DD");
    auto sex = c.digits(gender);
    if (!sex || *sex > 2)
        throw Refusal("gender must be 0, 1 or 2");
    s.sex = *sex;
    // A nickname equal to the first name is stored empty, the same form assignSubscription stores.
    if (s.nickname == s.firstname)
        s.nickname.clear();
    for (const auto& other : c.store.studentsOfParent(parent.id)) {
        if (c.sameName(other.userName(), s.userName()))
            throw Refusal("the account has a student named " + s.userName() + " already");
        // The name check takes a student of this first name for the one meant.
        if (c.sameName(other.firstname, s.firstname))
            throw Refusal("the account has a student with the first name " + s.firstname + " already");
    }
    // The refusals of this handler lie above; the student has to be added first because the
    // enrolment needs the new id, which also goes back in the message.
    int id = c.store.addStudent(s);
    c.store.assignSubscription(sub.id, id);
    return Json{{"Message", "OK|" + std::to_string(id)}};
}

Json assignSubscription(CommandContext& c, const Json& r, Json&)
{
    ParentRecord parent = c.parentByEmail(c.text(r, "parentEmail"));
    std::string userName = c.text(r, "studentNickname");
    // Sent only when the parent typed a new one; none keeps the student's.
    std::optional<std::string> password = c.textOrNull(r, "password");
    StudentRecord s = c.ownedStudent(parent, c.textId(r, "studentID"));
    SubscriptionRecord sub = c.ownedEnrolment(parent, c.textId(r, "subscriptionID"));
    if (sub.status != SubscriptionRecord::STATUS_UNASSIGNED || sub.studentId != 0)
        throw Refusal("the enrolment " + std::to_string(sub.id) + " has a student already");
    // Keeps a student to one current enrolment in a course; mayAssignStudent answers "EC" for the
    // same case.
    for (const auto& other : c.store.subscriptionsOfStudent(s.id, c.product))
        if (other.status == SubscriptionRecord::STATUS_CURRENT)
            throw Refusal("the student takes this course already");
    if (userName.empty())
        throw Refusal("the user name must not be empty");
    // A missing password and an empty one differ: the first keeps the old password, the second is
    // refused.
    if (password && password->empty())
        throw Refusal("the new password must not be empty");
    for (const auto& other : c.store.studentsOfParent(parent.id)) {
        // The student's own record is skipped, or keeping the present name would be refused as
        // taken.
        if (other.id == s.id)
            continue;
        // The same names the name check refuses for a new student.
        if (c.sameName(other.userName(), userName) || c.sameName(other.firstname, userName))
            throw Refusal("the account has a student named " + userName + " already");
    }
    // For a student with first name Anna, "Anna" stores an empty nickname and "Annie" is stored as
    // typed.
    c.store.setStudentNickname(s.id, userName == s.firstname ? std::string() : userName);
    if (password)
        c.store.setStudentPassword(s.id, *password);
    c.store.assignSubscription(sub.id, s.id);
    return c.ok();
}

Json getSubscriptionAccess(CommandContext& c, const Json& r, Json&)
{
    auto parent = c.store.parentById(c.textId(r, "parentId"));
    if (!parent)
        throw Refusal("no parent has this id");
    SubscriptionRecord sub = c.ownedEnrolment(*parent, c.textId(r, "subscriptionID"));
    // An empty msg means that the parent may write; otherwise it holds the sentence to show.
    std::string msg = sub.parentMayWrite()
                          ? ""
                          : "This student's work is managed by the student's school: you can look at "
                            "the grades and settings but not change them.";
    return Json{{"permissions", Json{{"msg", msg}, {"pp", sub.pp}}}};
}

} // namespace

void AccountCommands::registerWith(CommandTable& table)
{
    // These strings are the commands' outside names and mix two spellings, as in
    // getSubscriptionAccess. The functions can be renamed freely, the strings only together with
    // the callers that send them.
    table.add("getsubinfo", getsubinfo);
    table.add("getparentemail", getparentemail);
    table.add("loginparent", loginparent);
    table.add("change_password", changePassword);
    table.add("change_parent_pass", changeParentPass);
    table.add("forgot_parent_pass", forgotParentPass);
    table.add("may_assign_student", mayAssignStudent);
    table.add("create_student_and_assign_sub", createStudentAndAssignSub);
    table.add("assign_subscription", assignSubscription);
    table.add("getSubscriptionAccess", getSubscriptionAccess);
}

} // namespace qv::courseserver
