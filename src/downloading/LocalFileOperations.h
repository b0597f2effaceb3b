#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qv::platform {
class HttpClient;
}

namespace qv {

class FileOperations;

// One file downloaded on the user-interface loop straight into the storage
// folder, to repair a file a running lesson needs; whether a file exists;
// removal of a lesson's folder. The object keeps itself alive until its
// transfer ends.
class LocalFileOperations : public std::enable_shared_from_this<LocalFileOperations> {
public:
    // A moved file is fetched from where it went, within this many hops.
    static constexpr int MAX_REDIRECTS = 5;

    static std::shared_ptr<LocalFileOperations> create();

    void loadAndSave(const std::string& address, const std::string& path, std::function<void()> done = {},
        std::function<void()> error = {});
    void stop();
    // For presence checks of downloaded content; the roads ask the storage directly.
    static bool localFileExists(const std::string& path);
    // Refuses any path that is not a plain folder path inside the storage folder.
    bool deleteLesson(const std::string& path);

private:
    LocalFileOperations() = default;

    std::shared_ptr<platform::HttpClient> _http;
    std::shared_ptr<FileOperations> _transfer;
    std::shared_ptr<LocalFileOperations> _self;
};

} // namespace qv
