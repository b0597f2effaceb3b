/*
 * Turns one request into one reply. handle checks the request's shape and reads the command name;
 * run checks the course and product, then calls the handler from CommandTable inside a store
 * transaction. Standard exceptions that leave run become replies with success false. The last
 * grade stamp is kept here between commands so that stamps keep rising.
 */
#include "CommandHandler.h"

#include <algorithm>
#include <chrono>

#include "CommandContext.h"
#include "CommandTable.h"
#include "ServerStore.h"
#include "platform/codec/Json.h"

namespace qv::courseserver {

CommandHandler::CommandHandler(ServerStore& store, const CourseTables& tables, ContentFiles& content)
    : _store(store), _tables(tables), _content(content)
{
    // Starting from the highest stored stamp keeps new stamps above the old ones after a restart,
    // even if the clock was set back.
    _lastStamp = _store.maxGradeStamp();
}

double CommandHandler::nextStamp()
{
    double now = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    // With a last stamp of 1000, a clock at 1000 or 990 gives 1001, and a clock at 5000 gives
    // 5000, so no two calls return the same stamp.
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
        // Refusal derives from std::exception, so its handler must stay ahead of the general one
        // or the condition code would be lost.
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

    CommandContext context{_store, _tables, _content, course.abbr, [this] { return nextStamp(); }};
    CommandTable::Handler handler = CommandTable::standard().find(command);
    if (!handler)
        throw Refusal("unknown command " + command);
    Json reply = Json::object();
    reply["command"] = command;
    reply["success"] = true;
    Json data;
    // If the handler throws, the members it added to reply are dropped with it, and handle builds
    // a fresh refusal.
    _store.transaction([&] { data = handler(context, req, reply); });
    reply["data"] = data;
    return reply;
}

} // namespace qv::courseserver
