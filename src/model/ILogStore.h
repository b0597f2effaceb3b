#pragma once

#include <functional>
#include <string>

#include "platform/codec/JsonFwd.h"

namespace qv {

class LogData;

// Where log records wait for upload: the "log" table of the course database
// in the program (LocalLogStore), anything that keeps the order in tests.
// Each operation answers once, later, on the run loop.
class ILogStore {
public:
    using Done = std::function<void(bool ok)>;
    // row: the stored row with the lowest id (columns by name), nullptr when
    // the table is empty or the read failed (ok false).
    using RowDone = std::function<void(bool ok, const Json* row)>;

    virtual ~ILogStore() = default;
    virtual void saveLog(const LogData& log, Done done) = 0;
    virtual void getFirstLog(RowDone done) = 0;
    virtual void deleteLog(const std::string& id, Done done) = 0;
};

} // namespace qv
