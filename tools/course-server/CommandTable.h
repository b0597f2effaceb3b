#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/codec/JsonFwd.h"

namespace qv::courseserver {

struct CommandContext;

// The commands the server answers, by command string. A handler reads its
// parameters from the request, refuses by throwing Refusal, may add members
// beside `data` to the reply (the parent key) and returns the reply's `data`.
class CommandTable {
public:
    using Handler = Json (*)(CommandContext& context, const Json& request, Json& reply);

    void add(std::string command, Handler handler);
    // nullptr for a command the table does not hold.
    Handler find(std::string_view command) const;

    // Every command of the protocol, filled once by the command groups.
    static const CommandTable& standard();

private:
    std::map<std::string, Handler, std::less<>> _handlers;
};

} // namespace qv::courseserver
