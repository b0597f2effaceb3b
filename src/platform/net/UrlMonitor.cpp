#include "platform/net/UrlMonitor.h"

#include <algorithm>

#include "platform/core/RunLoop.h"

namespace qv::platform {

namespace {
// A probe may not take longer than its period, but a very short period still
// leaves a slow network this long to answer.
constexpr int64_t MIN_PROBE_TIMEOUT_MS = 1000;
} // namespace

UrlMonitor::UrlMonitor(std::string url)
    : UrlMonitor(std::move(url), RunLoop::current())
{
}

UrlMonitor::UrlMonitor(std::string url, RunLoop& loop)
    : _url(std::move(url))
    , _loop(&loop)
    , _client(loop)
{
}

UrlMonitor::~UrlMonitor() { stop(); }

void UrlMonitor::setPollInterval(int64_t ms)
{
    ms = std::max<int64_t>(1, ms);
    if (ms == _intervalMs)
        return;
    _intervalMs = ms;
    if (running()) {
        _loop->clearTimer(_timer);
        _timer = _loop->setInterval(_intervalMs, [this] { probe(); });
    }
}

void UrlMonitor::start()
{
    if (running())
        return;
    _timer = _loop->setInterval(_intervalMs, [this] { probe(); });
    probe();
}

void UrlMonitor::stop()
{
    if (_timer != 0) {
        _loop->clearTimer(_timer);
        _timer = 0;
    }
    if (_probe != 0) {
        _client.close(_probe);
        _probe = 0;
    }
}

void UrlMonitor::update() { probe(); }

void UrlMonitor::probe()
{
    // One probe at a time; its answer is as fresh as a new one would be.
    if (_probe != 0)
        return;
    HttpRequest request;
    request.url = _url;
    request.method = HttpMethod::Head;
    request.timeoutMs = std::max(_intervalMs, MIN_PROBE_TIMEOUT_MS);
    HttpClient::Handlers handlers;
    handlers.onResponse = [this](const HttpResponse& response) {
        _probe = 0;
        report(accepts(response.status));
    };
    handlers.onError = [this](const HttpError&) {
        _probe = 0;
        report(false);
    };
    _probe = _client.send(std::move(request), std::move(handlers));
}

bool UrlMonitor::accepts(int status) const
{
    if (_accepted.empty())
        return status >= 200 && status <= 399;
    return std::find(_accepted.begin(), _accepted.end(), status) != _accepted.end();
}

void UrlMonitor::report(bool available)
{
    if (_available == available)
        return;
    _available = available;
    ValueEvent event(EVENT_STATUS, available);
    dispatchEvent(event);
}

} // namespace qv::platform
