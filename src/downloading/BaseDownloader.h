#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "downloading/IBatchDownloader.h"
#include "platform/codec/JsonFwd.h"

namespace qv::platform {
class HttpClient;
class RunLoop;
} // namespace qv::platform

namespace qv {

// The base of the downloaders by content kind: turns its queue's events into
// its own and failed items into failed-item records. The subclass makes the
// queue at its first prepareDownload and keeps it.
class BaseDownloader : public platform::EventDispatcher {
public:
    static constexpr std::string_view EVENT_DOWNLOAD_COMPLETED = "EVENT_LESSON_DOWNLOAD_COMPLETED";
    static constexpr std::string_view EVENT_ITEM_DOWNLOADED = "EVENT_ITEM_DOWNLOADED";
    static constexpr std::string_view EVENT_START_DOWNLOADING = "EVENT_START_DOWNLOADING";

    BaseDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop);

    void start();
    void stop();
    double getItemsDownloadedPercent() const;
    BatchItemPtr downloadedItem() const;
    // [{locationOnline, locationLocal, httpStatus[, deviceFull]}], in the queue's order.
    Json failedItems() const;
    bool running() const { return _running; }

    std::shared_ptr<IBatchDownloader> batchDownloader;

protected:
    // Makes the queue on first use; both kinds listen to every event of it
    // once, and the flags below stand for attaching and detaching.
    void makeQueue(bool dual, const std::filesystem::path& storageFolder);
    void beginPrepare();
    void addListeners();
    virtual void eventDownloadCompleted();
    virtual void eventBatchItemStartDownload();
    virtual void eventBatchItemDownloadEnd();
    virtual void eventBatchItemError() {}

    std::shared_ptr<platform::HttpClient> _http;
    platform::RunLoop& _loop;
    bool _completionAttached = false;
    bool _itemStartAttached = false;
    bool _running = false;
};

} // namespace qv
