/*
 * Runs a single download into a file and reports its end through one of two callbacks. loadAndSave
 * checks the target path, then starts the request; its handlers lead to the success callback or to
 * fail(), which records the reason, stops and calls the failure callback. The life token and the
 * _stopped flag guard every deferred step, so nothing is reported after a stop or after
 * destruction.
 */
#include "downloading/FileOperations.h"

#include <chrono>

#include "downloading/ContentPaths.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace qv {

FileOperations::FileOperations(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop,
    std::filesystem::path storageFolder, std::shared_ptr<ContentPaths::PlainFolders> plainFolders)
    : _http(std::move(http)), _loop(loop), _storageFolder(std::move(storageFolder)),
      _plainFolders(std::move(plainFolders))
{
}

FileOperations::~FileOperations()
{
    // Comes first, so that a handler or timer still pending finds its watch expired and leaves the
    // destroyed object alone.
    _life.end();
    if (_request && _http)
        _http->close(_request);
}

// Makes the address differ from one millisecond to the next: "a.mp3" at 5 becomes "a.mp3?cbrk=5".
std::string FileOperations::cacheBreak(const std::string& address, int64_t epochMs)
{
    return address + "?cbrk=" + std::to_string(epochMs);
}

void FileOperations::loadAndSave(const std::string& address, const std::string& localPath,
    std::function<void()> success, std::function<void()> failure)
{
    _success = std::move(success);
    _failureCallback = std::move(failure);
    _headers.clear();
    _deviceFull = false;
    auto target = ContentPaths::safeDownloadPath(_storageFolder, localPath, _plainFolders.get());
    if (!target) {
        LifeToken::Watch alive = _life.watch();
        std::string why = "refused local path: " + localPath;
        // Put off to the loop, because no callback may run before loadAndSave has returned.
        _loop.setTimeout(0, [this, alive, why] {
            if (!alive.expired() && !_stopped)
                fail(why);
        });
        return;
    }
    int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    platform::HttpRequest request;
    request.url = cacheBreak(address, now);
    request.timeoutMs = TRANSFER_TIMEOUT_MS;
    request.maxRedirects = _maxRedirects;
    LifeToken::Watch alive = _life.watch();
    // The headers come with the response; no report of its status before it.
    platform::HttpClient::Handlers handlers;
    handlers.onResponse = [this, alive](const platform::HttpResponse& response) {
        if (alive.expired() || _stopped)
            return;
        // The request is over; 0 keeps stop() and the destructor from closing it.
        _request = 0;
        _headers = response.headers;
        // Only a complete final 2xx reply is saved; a redirect that was not
        // followed stored nothing and fails like any other status.
        if (response.status < 200 || response.status > 299 || !response.fileSaved) {
            httpStatus = response.status;
            fail("HTTP status " + std::to_string(response.status));
            return;
        }
        _completed = true;
        // Taken out of the member before the call, so it can run only once; no member is used
        // after it.
        if (auto done = std::exchange(_success, nullptr))
            done();
    };
    handlers.onError = [this, alive](const platform::HttpError& error) {
        if (alive.expired() || _stopped)
            return;
        _request = 0;
        _deviceFull = error.code == platform::HttpErrorCode::DeviceFull;
        fail(error.describe());
    };
    _request = _http->download(std::move(request), *target, std::move(handlers));
}

void FileOperations::fail(std::string why)
{
    _failure = std::move(why);
    _success = nullptr;
    // Clears the success callback but not the failure one, which is still needed below.
    stop();
    if (auto failed = std::exchange(_failureCallback, nullptr))
        failed();
}

void FileOperations::stop()
{
    // Not reset by loadAndSave, so after a stop or a failure a further transfer needs a new
    // object.
    _stopped = true;
    if (_request && _http)
        _http->close(_request);
    _request = 0;
    _success = nullptr;
}

} // namespace qv
