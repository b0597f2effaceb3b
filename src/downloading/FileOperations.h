#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "downloading/ContentPaths.h"
#include "platform/core/LifeToken.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpHeaders.h"

namespace qv::platform {
class RunLoop;
}

namespace qv {

// One streamed download into one file of the storage folder. The body goes
// to a temporary name beside the target and replaces the target only when a
// 2xx reply is complete, so a failed or stopped transfer leaves the old copy
// as it was and nothing has to be deleted later. A local path that is not a
// plain path inside the storage folder is refused without a request.
class FileOperations {
public:
    // Limit of one transfer, connecting included; tests shorten it.
    static inline int64_t TRANSFER_TIMEOUT_MS = 120000;

    // plainFolders: the folders a batch has already found plain, shared by
    // its transfers so that each file's check spares them.
    FileOperations(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop,
        std::filesystem::path storageFolder, std::shared_ptr<ContentPaths::PlainFolders> plainFolders = nullptr);
    ~FileOperations();
    FileOperations(const FileOperations&) = delete;
    FileOperations& operator=(const FileOperations&) = delete;

    // Exactly one of the callbacks runs for a transfer that is not stopped,
    // never within this call.
    void loadAndSave(const std::string& address, const std::string& localPath, std::function<void()> success,
        std::function<void()> failure);
    // Abandons the transfer; no callback runs after it.
    void stop();
    // Redirects followed before the transfer fails (0: a redirect fails it).
    void setMaxRedirects(int hops) { _maxRedirects = hops; }

    const platform::HttpHeaders& getResponseHeaders() const { return _headers; }
    int httpStatus = -1;
    bool completed() const { return _completed; }
    // Why the transfer failed, for the log.
    const std::string& failure() const { return _failure; }
    // The transfer failed because the storage device is full.
    bool deviceFull() const { return _deviceFull; }

    static std::string cacheBreak(const std::string& address, int64_t epochMs);

private:
    void fail(std::string why);

    std::shared_ptr<platform::HttpClient> _http;
    platform::RunLoop& _loop;
    std::filesystem::path _storageFolder;
    std::shared_ptr<ContentPaths::PlainFolders> _plainFolders;
    platform::HttpClient::RequestId _request = 0;
    platform::HttpHeaders _headers;
    std::function<void()> _success;
    std::function<void()> _failureCallback;
    LifeToken _life;
    bool _completed = false;
    bool _stopped = false;
    bool _deviceFull = false;
    int _maxRedirects = 0;
    std::string _failure;
};

} // namespace qv
