#pragma once

#include <string>

#include "platform/codec/JsonFwd.h"

namespace qv {

// An indented text dump of plain data for the debug log: one line per key,
// with its value, type and, for texts, length and comma-separated pieces.
class TraceObject {
public:
    std::string getTrace(const Json& object);
    // Walks the object and keeps nothing.
    void explode(const Json& object);

private:
    void walk(const Json& object, int level);

    std::string _out;
};

} // namespace qv
