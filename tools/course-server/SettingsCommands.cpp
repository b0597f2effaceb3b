/*
 * Answers the requests that save an enrolment's preferences, store a debug log entry and clear a
 * student's work in the course. Each handler reads its fields through the CommandContext and makes
 * one change in the store. The two that touch enrolment or student data finish their checks first,
 * so a Refusal leaves the stored data as it was. registerWith ties the handlers to their command
 * names.
 */
#include "SettingsCommands.h"

#include <map>

#include "CommandContext.h"
#include "CommandTable.h"
#include "StoredPreferences.h"

namespace qv::courseserver {

namespace {

Json savePreferences(CommandContext& c, const Json& r, Json&)
{
    int subId = c.textId(r, "subscriptionID");
    std::string pref = c.text(r, "pref");
    std::string stampText = c.text(r, "flashTimestamp");
    // With 1 to 16 digits and nothing else, std::stod below cannot throw; a sign, a point or a
    // blank is refused here.
    if (stampText.empty() || stampText.size() > 16 ||
        stampText.find_first_not_of("0123456789") != std::string::npos)
        throw Refusal("flashTimestamp must be a time in milliseconds");
    auto sub = c.store.subscription(subId);
    if (!sub || sub->product != c.product || sub->status != SubscriptionRecord::STATUS_CURRENT || sub->studentId == 0)
        throw Refusal("the enrolment " + std::to_string(subId) + " is not in use");
    // The device sends no sign-in with its preferences; a sender that names
    // its account must own the enrolment, and every enrolment must have one.
    if (!c.store.parentById(sub->parentId))
        throw Refusal("the enrolment " + std::to_string(subId) + " belongs to no account");
    if (auto email = c.textOrNull(r, "parentEmail"); email && c.parentByEmail(*email).id != sub->parentId)
        throw Refusal("the enrolment " + std::to_string(subId) + " does not belong to this parent");
    auto next = StoredPreferences::parse(pref);
    if (!next)
        throw Refusal("pref is not a JSON object");
    // A read-only enrolment keeps the parent's settings; the student's own
    // choices (wallpaper, stickers, the scratchpad) still go through.
    if (!sub->parentMayWrite()) {
        // Stored text that does not parse counts as an empty object, so each parent setting is
        // then compared with its default.
        Json before = StoredPreferences::parse(sub->appPrefs).value_or(Json::object());
        std::string changed;
        for (const auto& key : StoredPreferences::parentSettingsChanged(before, *next))
            changed += (changed.empty() ? "" : ", ") + key;
        if (!changed.empty())
            throw Refusal("the enrolment " + std::to_string(subId) + " is read-only for the parent: " + changed);
    }
    // The text is stored as it was sent, still escaped; the parsed object served only for the
    // checks.
    c.store.setPreferences(subId, pref, std::stod(stampText));
    return c.ok();
}

Json sendDebugLog(CommandContext& c, const Json& r, Json&)
{
    std::map<std::string, std::string> fields;
    for (const char* key : {"logCode", "logDescription", "username", "parentEmail", "studentID",
                            "subscriptionID", "lti", "eventDate", "client"})
        fields[key] = c.text(r, key);
    c.store.addLog(fields);
    return c.ok();
}

Json clearLessons(CommandContext& c, const Json& r, Json&)
{
    int studentId = c.textId(r, "userkey");
    if (!c.store.student(studentId))
        throw Refusal("no student has this id");
    // The loop ends before anything is cleared, so a refusal for one enrolment keeps the work of
    // them all.
    for (const auto& sub : c.store.subscriptionsOfStudent(studentId, c.product))
        c.requireWritable(sub);
    c.store.clearStudentWork(studentId, c.product);
    return c.ok();
}

} // namespace

void SettingsCommands::registerWith(CommandTable& table)
{
    table.add("save_preferences", savePreferences);
    table.add("send_debug_log", sendDebugLog);
    table.add("clearLessons", clearLessons);
}

} // namespace qv::courseserver
