#pragma once

#include <deque>
#include <filesystem>
#include <memory>

#include "downloading/ContentPaths.h"
#include "downloading/IBatchDownloader.h"

namespace qv::platform {
class HttpClient;
class RunLoop;
} // namespace qv::platform

namespace qv {

// Fetches its items one after the other; each is tried once per batch.
class BatchDownloader : public IBatchDownloader {
public:
    BatchDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop,
        std::filesystem::path storageFolder);
    ~BatchDownloader() override;

    void addBatchItem(BatchItemPtr item) override;
    void start() override;
    void stop() override;
    BatchItemPtr getCurrentItem() const override { return _currentItem; }
    BatchItemPtr getEndedItem() const override { return _endedItem; }
    double getLoadedItemsPercent() const override;
    std::vector<BatchItemPtr> getFailedItems() const override { return _failed; }
    void resetFailedItems() override { _failed.clear(); }
    size_t itemCount() const { return _queue.size(); }
    bool running() const { return _running; }

private:
    void next();
    void onSuccess(const BatchItemPtr& item);
    void onFailure(const BatchItemPtr& item);

    std::shared_ptr<platform::HttpClient> _http;
    platform::RunLoop& _loop;
    std::filesystem::path _storageFolder;
    // Folders this batch's files were checked against. Each start begins with
    // none: between batches the storage folder may be cleared or changed.
    std::shared_ptr<ContentPaths::PlainFolders> _plainFolders;
    std::deque<BatchItemPtr> _queue;
    std::vector<BatchItemPtr> _failed;
    BatchItemPtr _currentItem;
    BatchItemPtr _endedItem;
    size_t _total = 0;
    bool _running = false;
};

} // namespace qv
