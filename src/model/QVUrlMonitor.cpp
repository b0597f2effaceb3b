/*
 * Sets up a polled address monitor, giving the base class its address, accepted statuses and
 * interval.
 */
#include "model/QVUrlMonitor.h"

namespace qv {

const std::vector<int>& QVUrlMonitor::DEFAULT_ACCEPTED_STATUSES()
{
    static const std::vector<int> statuses = {200, 202, 204, 205, 206, 300, 301, 302, 303, 304, 307};
    return statuses;
}

QVUrlMonitor::QVUrlMonitor(std::string address, std::vector<int> acceptedStatuses)
    : platform::UrlMonitor(std::move(address))
{
    // An empty list means the defaults, not that nothing is accepted.
    setAcceptedStatuses(acceptedStatuses.empty() ? DEFAULT_ACCEPTED_STATUSES() : std::move(acceptedStatuses));
    setPollInterval(POLL_INTERVAL_MS);
}

} // namespace qv
