/*
 * Keeps two file-wide pointers to the linked model's interfaces and hands out views that look them
 * up at every call. A view can therefore be made before link is called and stay in use across an
 * unlink and a later link. The pointers own nothing, so a linked object must be unlinked before it
 * is destroyed.
 */
#include "model/ModelLinks.h"

#include <string>

#include "model/ICommunicationsModel.h"
#include "testing/Debug.h"
#include "testing/IServerLog.h"

namespace qv {

namespace {

ICommunicationsModel* s_gateway = nullptr;
IServerLog* s_serverLog = nullptr;

// With nothing linked, errors and log lines sent through this view are dropped.
class LiveGateway : public ICommunicationsModel {
public:
    bool isConnected() override { return s_gateway && s_gateway->isConnected(); }
    void dispatchCommError(const std::string& command, const std::string& detail,
        const std::string& shortDetail) override
    {
        if (s_gateway)
            s_gateway->dispatchCommError(command, detail, shortDetail);
    }
    void sendLog(const std::string& category, const std::string& message) override
    {
        if (s_gateway)
            s_gateway->sendLog(category, message);
    }
};

class LiveServerLog : public IServerLog {
public:
    bool databaseReady() const override { return s_serverLog && s_serverLog->databaseReady(); }
    bool useLogging() const override { return s_serverLog && s_serverLog->useLogging(); }
    void sendLog(const std::string& category, const std::string& message) override
    {
        if (s_serverLog)
            s_serverLog->sendLog(category, message);
        else
            Debug::msg(category + " " + message);
    }
};

} // namespace

std::shared_ptr<ICommunicationsModel> ModelLinks::gateway() { return std::make_shared<LiveGateway>(); }

std::shared_ptr<IServerLog> ModelLinks::serverLog() { return std::make_shared<LiveServerLog>(); }

void ModelLinks::link(ICommunicationsModel* gateway, IServerLog* serverLog)
{
    s_gateway = gateway;
    s_serverLog = serverLog;
}

void ModelLinks::unlink(const ICommunicationsModel* gateway)
{
    // A late unlink must not cut off a successor: if B was linked after A, A's call changes
    // nothing. The gateway pointer alone decides for both.
    if (s_gateway != gateway)
        return;
    s_gateway = nullptr;
    s_serverLog = nullptr;
}

} // namespace qv
