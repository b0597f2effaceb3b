/*
 * Turns each request into a transfer that is checked, numbered and handed to an engine, and keeps
 * it in a table until it is reported or closed. Engine and client share the transfer: the engine
 * posts reports through the client's mailbox to the run loop, where the transfer's closed flag
 * decides whether a handler still runs. Refused requests take the same reporting path but never
 * reach an engine.
 */
#include "platform/net/HttpClient.h"

#include <unordered_map>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpEngine.h"

namespace qv::platform {

namespace {

bool startsWithNoCase(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && HttpHeaders::namesEqual(std::string_view(text).substr(0, prefix.size()), prefix);
}

bool isTokenChar(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool hasLineBreakOrNul(const std::string& text)
{
    // The explicit length 3 keeps the NUL in the set; built from a plain C string, the view would
    // end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

// Refusals decided before anything goes on the wire.
std::optional<HttpError> refusal(const HttpRequest& request)
{
    if (!startsWithNoCase(request.url, "http://") && !startsWithNoCase(request.url, "https://")) {
        return HttpError{HttpErrorKind::Security, HttpErrorCode::RefusedScheme, 0,
                         "only http and https addresses are allowed", request.url};
    }
    // Unsigned, so that bytes from 0x80 up are not taken for negative values below 0x20 and
    // refused.
    for (unsigned char c : request.url) {
        if (c < 0x20 || c == 0x7F)
            return HttpError{HttpErrorKind::Io, HttpErrorCode::BadUrl, 0, "control character in the address",
                             request.url};
    }
    for (auto& [name, value] : request.headers) {
        bool nameOk = !name.empty();
        for (unsigned char c : name)
            nameOk = nameOk && isTokenChar(c);
        // A line break in a header would let the caller's data start a header
        // or a request of its own.
        if (!nameOk || hasLineBreakOrNul(value)) {
            return HttpError{HttpErrorKind::Security, HttpErrorCode::RefusedHeader, 0,
                             "header \"" + name + "\" is not a valid header", request.url};
        }
    }
    return std::nullopt;
}

} // namespace

struct HttpClient::Core {
    RunLoop* loop = nullptr;
    std::shared_ptr<HttpEngine::Mailbox> mailbox;
    std::shared_ptr<HttpEngine> engine; // acquired with the first request
    std::unordered_map<RequestId, std::shared_ptr<HttpEngine::Transfer>> running;
    RequestId nextId = 1;
};

HttpClient::HttpClient(RunLoop& loop)
    : _core(std::make_shared<Core>())
{
    _core->loop = &loop;
    _core->mailbox = std::make_shared<HttpEngine::Mailbox>(loop);
}

HttpClient::HttpClient()
    : HttpClient(RunLoop::current())
{
}

HttpClient::~HttpClient()
{
    _core->mailbox->close();
    for (auto& [id, transfer] : _core->running) {
        // Closing the mailbox stops new posts only; a report already queued on the loop still
        // runs, and this flag makes it return without calling a handler.
        transfer->closed = true;
        if (_core->engine)
            _core->engine->cancel(transfer);
    }
    _core->running.clear();
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Handlers handlers)
{
    return start(std::move(request), std::nullopt, std::move(handlers));
}

HttpClient::RequestId HttpClient::download(HttpRequest request, std::filesystem::path target, Handlers handlers)
{
    return start(std::move(request), std::move(target), std::move(handlers));
}

HttpClient::RequestId HttpClient::start(HttpRequest request, std::optional<std::filesystem::path> target,
                                        Handlers handlers)
{
    auto transfer = std::make_shared<HttpEngine::Transfer>();
    transfer->request = std::move(request);
    transfer->target = std::move(target);
    transfer->mailbox = _core->mailbox;
    // The engine tests these flags before it posts, so a report without a handler costs no trip
    // through the loop.
    transfer->wantsStatus = static_cast<bool>(handlers.onStatus);
    transfer->wantsProgress = static_cast<bool>(handlers.onProgress);
    transfer->handlers = std::move(handlers);

    RequestId id = _core->nextId++;
    std::weak_ptr<Core> weak = _core;
    // Runs just before the final handler, so isRunning(id) is already false inside it. The weak
    // pointer avoids a cycle: Core holds the transfer through running, and the transfer holds this
    // function.
    transfer->onFinished = [weak, id] {
        if (auto core = weak.lock())
            core->running.erase(id);
    };
    _core->running.emplace(id, transfer);

    if (auto error = refusal(transfer->request)) {
        // Reported like any other failure: on the loop, after this call.
        _core->mailbox->post([transfer, error = *error] { transfer->reportError(error); });
        return id;
    }
    // curl is given a pointer into this string, not a copy, so the body has to live in the
    // transfer.
    if (transfer->request.method == HttpMethod::Post)
        transfer->postBody = HttpRequest::encodeForm(transfer->request.form);
    if (!_core->engine)
        _core->engine = HttpEngine::acquireFor(*_core->loop);
    _core->engine->submit(transfer);
    return id;
}

void HttpClient::close(RequestId id)
{
    auto it = _core->running.find(id);
    if (it == _core->running.end())
        return;
    // Keeps the transfer alive once its table entry is erased, since cancel still needs it.
    auto transfer = it->second;
    _core->running.erase(it);
    transfer->closed = true;
    if (_core->engine)
        _core->engine->cancel(transfer);
}

bool HttpClient::isRunning(RequestId id) const { return _core->running.count(id) != 0; }

} // namespace qv::platform
