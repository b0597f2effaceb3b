/*
 * Puts two BatchDownloader queues behind the one interface a caller already knows, so the pair is
 * filled, started and stopped like a single queue. Each queue has its own done, attached and
 * running flag, which lets one side finish while the other still works.
 */
#pragma once

#include <memory>

#include "downloading/BatchDownloader.h"

namespace qv {

// Deals its items alternately over two sequential queues that run side by side.
class DualBatchDownloader : public IBatchDownloader {
public:
    DualBatchDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop,
        std::filesystem::path storageFolder);

    void addBatchItem(BatchItemPtr item) override;
    void start() override;
    void stop() override;
    // The even queue's current item; nothing asks for it.
    BatchItemPtr getCurrentItem() const override { return batchDownloaderEven->getCurrentItem(); }
    BatchItemPtr getEndedItem() const override { return _endedItem; }
    double getLoadedItemsPercent() const override;
    std::vector<BatchItemPtr> getFailedItems() const override;
    void resetFailedItems() override;

    std::shared_ptr<BatchDownloader> batchDownloaderEven;
    std::shared_ptr<BatchDownloader> batchDownloaderOdd;
    bool evenBatchDone = false;
    bool oddBatchDone = false;
    int itemsTotal = 0;
    int itemsLoaded = 0;
    int addIndex = -1;

private:
    // Both flags come by reference, so one routine can serve either queue with that queue's own
    // members.
    void attach(BatchDownloader& queue, bool& doneFlag, bool& attached);
    void queueDone(bool& doneFlag);

    // Kept here rather than asked of a queue, since an item may end in either one.
    BatchItemPtr _endedItem;
    bool _evenAttached = false;
    bool _oddAttached = false;
    bool _evenRunning = false;
    bool _oddRunning = false;
};

} // namespace qv
