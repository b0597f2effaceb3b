#pragma once

#include <string>
#include <string_view>

#include "platform/codec/JsonFwd.h"

namespace qv::courseserver {

class ContentFiles;
class CourseTables;
class ServerStore;

// Answers one decoded request of the command protocol: the request object
// names its command in `cmd` and the course in `productcode`; every reply
// carries `command`, `success` and `data`. The handler checks what the
// protocol lets it check (the product, the types of the parameters, that the
// enrolments, students and grades a request names belong to the student or
// parent it names, that a read-only enrolment is not changed by its parent)
// and refuses with `success` false and a reason in `data.Message`. Each
// command runs in one transaction. Not thread-safe: the server serialises calls.
class CommandHandler {
public:
    CommandHandler(ServerStore& store, const CourseTables& tables, ContentFiles& content);

    Json handle(const Json& request);

    static Json refusal(std::string_view command, std::string_view reason);

private:
    Json run(const std::string& command, const Json& request);
    double nextStamp();

    ServerStore& _store;
    const CourseTables& _tables;
    ContentFiles& _content;
    double _lastStamp = 0;
};

} // namespace qv::courseserver
