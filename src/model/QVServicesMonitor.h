#pragma once

#include <memory>
#include <string>

#include "model/QVUrlMonitor.h"
#include "platform/events/EventDispatcher.h"

namespace qv {

// The two probes the online flag needs: "online.txt" on the content host and
// on the core server, both addresses taken from Config when it is built.
// Available only while both are. Every status event of either probe is sent
// on from here unchanged; receivers read available() again.
class QVServicesMonitor : public platform::EventDispatcher {
public:
    static inline const std::string EVENT_STATUS = platform::UrlMonitor::EVENT_STATUS;

    QVServicesMonitor();
    ~QVServicesMonitor() override;

    // The content probe, then the data probe.
    void start();
    void update();
    bool available() const;

    QVUrlMonitor& contentMonitor() { return *_contentMonitor; }
    QVUrlMonitor& dataMonitor() { return *_dataMonitor; }

private:
    std::unique_ptr<QVUrlMonitor> _contentMonitor;
    std::unique_ptr<QVUrlMonitor> _dataMonitor;
};

} // namespace qv
