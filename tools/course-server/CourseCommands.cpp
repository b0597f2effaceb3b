/*
 * Answers the commands that read course tables, compare a client's wallpapers and content tags
 * with the server's, and list the units a student has still to finish. registerWith enters the
 * handlers in the command table, which is the only way to reach them from outside. A handler reads
 * its fields through the CommandContext and either returns a JSON object or leaves by throwing
 * Refusal, so a refused request yields no partial result.
 */
#include "CourseCommands.h"

#include <algorithm>
#include <set>

#include "CommandContext.h"
#include "CommandTable.h"
#include "ContentFiles.h"

namespace qv::courseserver {

namespace {

// Both bounds are optional and inclusive: startID "3" with endID "5" keeps sets 3, 4 and 5, and
// startID alone keeps 3 and up. A bound that does not parse is refused even for a table that is
// not filtered.
Json gettable(CommandContext& c, const Json& r, Json&)
{
    auto number = c.digits(c.text(r, "courseNumber"));
    if (!number || *number != c.tables.course()->id)
        throw Refusal("the server holds no course number " + c.text(r, "courseNumber"));
    std::string name = c.text(r, "tableName");
    const TableDesc* desc = findTableDesc(name);
    if (!desc)
        throw Refusal("there is no table " + name);
    auto start = c.textOrNull(r, "startID");
    auto end = c.textOrNull(r, "endID");
    std::optional<int> from, to;
    if (start) {
        from = c.digits(*start);
        if (!from)
            throw Refusal("startID must be a number written as text");
    }
    if (end) {
        to = c.digits(*end);
        if (!to)
            throw Refusal("endID must be a number written as text");
    }
    std::vector<std::string> rows;
    // Only these tables start with a lesson, quiz or bonus number that many rows share. Other
    // tables go out whole, whatever the bounds say.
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
    return Json{{"tableData", c.rowsOf(name, rows)}};
}

// MinVersion is the text of the min_version column, passed on without being parsed as a number.
Json getAppInfo(CommandContext& c, const Json&, Json&)
{
    return Json{{"courseData", Json{{"MinVersion", c.tables.course()->minVersion}}}};
}

// Sends the rows whose id the client did not list, leaving out those marked buddy. Ids are
// compared as text, so "07" does not cover "7". With no ids listed, every row that is not a buddy
// is sent.
Json verifyWallpapers(CommandContext& c, const Json& r, Json&)
{
    std::string idcsv = c.text(r, "idcsv");
    if (c.numberId(r, "coursenumber") != c.tables.course()->id)
        throw Refusal("the server holds no course number " + std::to_string(c.numberId(r, "coursenumber")));
    std::set<std::string> known;
    for (const auto& id : c.splitText(idcsv, ','))
        if (!id.empty())
            known.insert(id);
    const TableDesc& desc = *findTableDesc("wallpaper");
    size_t buddyAt = std::find(desc.columns.begin(), desc.columns.end(), "buddy") - desc.columns.begin();
    std::vector<std::string> missing;
    for (const auto& row : c.tables.rows("wallpaper")) {
        auto p = splitRow(row);
        // A row too short to reach the buddy column counts as not a buddy.
        bool buddy = p.size() > buddyAt && std::atoi(p[buddyAt].c_str()) != 0;
        if (!buddy && !known.count(p[0]))
            missing.push_back(row);
    }
    return Json{{"shouldUpdateData", !missing.empty()}, {"tableData", c.rowsOf("wallpaper", missing)}};
}

// Returns the client's tags that no file in the tree has now; a file the client has never seen is
// not reported. Lookup uses the bare form, but the tag goes back as the client wrote it.
Json verifyEtags(CommandContext& c, const Json& r, Json&)
{
    std::string etags = c.text(r, "etags");
    auto current = c.content.currentEtags();
    Json changed = Json::array();
    for (const auto& tag : c.splitText(etags, ','))
        if (!ContentFiles::bareTag(tag).empty() && !current.count(ContentFiles::bareTag(tag)))
            changed.push_back(tag);
    // Etags is a string holding the dumped JSON array, not an array itself.
    return Json{{"shouldUpdateData", !changed.empty()}, {"Etags", changed.dump()}};
}

// One bad id refuses the whole command, including students already gathered. A student without a
// current subscription still gets an entry, with an empty list.
Json checkLessonPriority(CommandContext& c, const Json& r, Json&)
{
    ParentRecord parent = c.parentByEmail(c.text(r, "parentEmail"));
    Json perStudent = Json::array();
    for (const auto& idText : c.splitText(c.text(r, "studentIDCol"), ',')) {
        auto id = c.digits(idText);
        if (!id)
            throw Refusal("studentIDCol must list student ids joined by commas");
        c.ownedStudent(parent, *id);
        auto subs = c.store.subscriptionsOfStudent(*id, c.product);
        Json lessons = Json::array();
        for (const auto& sub : subs) {
            if (sub.status != SubscriptionRecord::STATUS_CURRENT)
                continue;
            // Only unfinished units use up a number: if the first of three units is complete, the
            // other two get priorities 1 and 2.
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
            // Only the first current subscription counts; going on would list the same units again
            // and restart the priorities at 1.
            break;
        }
        perStudent.push_back(Json{{"studentId", *id}, {"lessonCheckData", lessons}});
    }
    return Json{{"lessonCheckData", perStudent}};
}

} // namespace

void CourseCommands::registerWith(CommandTable& table)
{
    table.add("gettable", gettable);
    table.add("getAppInfo", getAppInfo);
    table.add("VerifyWallpapers", verifyWallpapers);
    table.add("VerifyEtags", verifyEtags);
    table.add("check_lesson_priority", checkLessonPriority);
}

} // namespace qv::courseserver
