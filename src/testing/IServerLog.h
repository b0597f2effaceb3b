#pragma once

#include <string>

namespace qv {

// What the debug log needs of the model to copy an entry to the server log.
// The model implements it; the model module fills the Debug::serverLog seam
// with a view that answers through the model alive.
class IServerLog {
public:
    virtual ~IServerLog() = default;
    virtual bool databaseReady() const = 0;
    // The developer panel's log switch.
    virtual bool useLogging() const = 0;
    // Stores a log record with the default code.
    virtual void sendLog(const std::string& category, const std::string& message) = 0;
};

} // namespace qv
