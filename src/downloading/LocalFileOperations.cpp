/*
 * Fetches a single file without a batch, and looks up or deletes content in the storage folder. A
 * fetch builds its own client and FileOperations and keeps this object alive through _self until
 * the result has been reported or stop() is called, so a caller need not hold on to it.
 */
#include "downloading/LocalFileOperations.h"

#include <filesystem>

#include "downloading/ContentPaths.h"
#include "downloading/FileOperations.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"

namespace qv {

namespace {

std::optional<std::filesystem::path> storageRoot()
{
    try {
        return platform::Storage::instance().root(platform::Storage::Folder::Storage);
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
}

} // namespace

// Hands out shared ownership from the start, which shared_from_this in loadAndSave depends on.
std::shared_ptr<LocalFileOperations> LocalFileOperations::create()
{
    return std::shared_ptr<LocalFileOperations>(new LocalFileOperations());
}

void LocalFileOperations::loadAndSave(const std::string& address, const std::string& path,
    std::function<void()> done, std::function<void()> error)
{
    auto& loop = platform::RunLoop::current();
    _http = std::make_shared<platform::HttpClient>(loop);
    _transfer = std::make_shared<FileOperations>(_http, loop, storageRoot().value_or(std::filesystem::path()));
    _transfer->setMaxRedirects(MAX_REDIRECTS);
    _self = shared_from_this();
    // The transfer belongs to this object and stores these callbacks, so a strong pointer in them
    // would make a cycle that keeps both alive.
    std::weak_ptr<LocalFileOperations> weak = _self;
    auto finish = [weak, &loop](const std::function<void()>& callback) {
        if (callback)
            callback();
        // Released after the transfer's own callback has returned.
        loop.setTimeout(0, [weak] {
            if (auto self = weak.lock())
                self->_self.reset();
        });
    };
    _transfer->loadAndSave(address, path, [done, finish] { finish(done); }, [error, finish, path] {
        Debug::msg("single file download failed: " + path);
        finish(error);
    });
}

void LocalFileOperations::stop()
{
    if (_transfer)
        _transfer->stop();
    // Comes last, as it may release the last owner and destroy this object.
    _self.reset();
}

bool LocalFileOperations::localFileExists(const std::string& path)
{
    try {
        return platform::Storage::instance().exists(platform::Storage::Folder::Storage, path);
    } catch (const std::logic_error&) {
        return false;
    }
}

// Tells whether the folder is gone afterwards, not whether something was removed. A path that
// safeLocalPath refuses is logged and nothing is deleted.
bool LocalFileOperations::deleteLesson(const std::string& path)
{
    auto root = storageRoot();
    if (!root)
        return false;
    auto folder = ContentPaths::safeLocalPath(*root, path);
    if (!folder) {
        Debug::msg("refused to delete " + path);
        return false;
    }
    std::error_code ec;
    // The error code form does not throw on a file system error; a folder left partly deleted
    // shows up in the check below.
    std::filesystem::remove_all(*folder, ec);
    return !std::filesystem::exists(*folder, ec);
}

} // namespace qv
