#pragma once

namespace qv {

// Codes of server log records.
class LoggingCodes {
public:
    LoggingCodes() = delete;
    // The code of every record whose sender gives none.
    static constexpr int UNCAUGHT_ERROR_IN_APP = 90;
    // Failed answer saves and read-backs, failed set-up requests; still recorded while logging is off.
    static constexpr int A3_ERROR_LOG = 103;
};

} // namespace qv
