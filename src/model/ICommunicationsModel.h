#pragma once

#include <string>

namespace qv {

// What the server gateway needs of the model: the online flag it asks before
// every request, the relay of communication errors and the diagnostic log.
// The model facade implements it; the model module fills the Communications::links
// seam with a view that answers through the model alive.
class ICommunicationsModel {
public:
    virtual ~ICommunicationsModel() = default;

    // The model's online state (isOnline), asked at every send.
    virtual bool isConnected() = 0;
    // Records the error; the model decides whether to announce it.
    virtual void dispatchCommError(const std::string& command, const std::string& detail,
        const std::string& shortDetail) = 0;
    // Makes a log record of the default code.
    virtual void sendLog(const std::string& category, const std::string& message) = 0;
};

} // namespace qv
