#pragma once

#include <string>
#include <vector>

#include "platform/net/UrlMonitor.h"

namespace qv {

// One address probed with HEAD every 20 000 ms; available while the last
// probe was answered with one of the accepted statuses.
class QVUrlMonitor : public platform::UrlMonitor {
public:
    static constexpr int64_t POLL_INTERVAL_MS = 20000;
    // 201 and 203 are not among them.
    static const std::vector<int>& DEFAULT_ACCEPTED_STATUSES();

    explicit QVUrlMonitor(std::string address, std::vector<int> acceptedStatuses = {});
};

} // namespace qv
