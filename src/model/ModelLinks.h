#pragma once

#include <memory>

namespace qv {

class ICommunicationsModel;
class IServerLog;

// The gateway's and the debug log's way to the model alive. The model module
// fills their seams once with the views made here; the model links itself
// from its init and unlinks as it starts to go. With no model linked, the
// gateway is offline and a log line stays in the debug log.
class ModelLinks {
public:
    ModelLinks() = delete;
    static std::shared_ptr<ICommunicationsModel> gateway();
    static std::shared_ptr<IServerLog> serverLog();

    static void link(ICommunicationsModel* gateway, IServerLog* serverLog);
    // Unlinks them when they are the ones linked.
    static void unlink(const ICommunicationsModel* gateway);
};

} // namespace qv
