#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/net/HttpClient.h"

namespace qv::platform {

class RunLoop;

// Polls one address with HEAD on the run loop's timers and tells whether it
// answers. EVENT_STATUS (a ValueEvent holding a bool) comes after the first
// probe and then whenever the answer changes. A status in the accepted list
// (200 to 399 unless set) means available; another status, a failed request
// or a probe that takes longer than its poll period (a second at least) means
// not.
class UrlMonitor : public EventDispatcher {
public:
    static inline const std::string EVENT_STATUS = "urlMonitorStatus";
    static constexpr int64_t DEFAULT_POLL_INTERVAL_MS = 20000;

    explicit UrlMonitor(std::string url);
    UrlMonitor(std::string url, RunLoop& loop);
    ~UrlMonitor() override;

    const std::string& url() const { return _url; }

    // While running, the next probe comes one new interval from now.
    void setPollInterval(int64_t ms);
    int64_t pollInterval() const { return _intervalMs; }
    // Empty: any status from 200 to 399.
    void setAcceptedStatuses(std::vector<int> statuses) { _accepted = std::move(statuses); }

    // One probe now, then one every poll interval.
    void start();
    void stop();
    // One extra probe now, unless one is on its way.
    void update();

    bool running() const { return _timer != 0; }
    // A probe is on its way.
    bool probing() const { return _probe != 0; }
    bool available() const { return _available.value_or(false); }
    // Whether any probe has answered since construction.
    bool checked() const { return _available.has_value(); }

private:
    void probe();
    void report(bool available);
    bool accepts(int status) const;

    std::string _url;
    RunLoop* _loop = nullptr;
    int64_t _intervalMs = DEFAULT_POLL_INTERVAL_MS;
    std::vector<int> _accepted;
    int _timer = 0;
    HttpClient::RequestId _probe = 0;
    std::optional<bool> _available;
    HttpClient _client;
};

} // namespace qv::platform
