#pragma once

#include <string_view>

#include "platform/codec/JsonFwd.h"

namespace qv {

// Hook the server gateway calls around each exchange; traces nothing while
// Config::TRACE_COMM_DETAILS is off.
class CommTrace {
public:
    CommTrace() = delete;
    static void report(std::string_view className, std::string_view caller, bool isResponse,
                       std::string_view addressOrCommand, const Json& data);
    static void reportError(std::string_view error, std::string_view text) {}
};

} // namespace qv
