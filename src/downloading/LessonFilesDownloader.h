#pragma once

#include "downloading/FileUpdateDownloader.h"

namespace qv {

// The files of one lesson or test; after each stored file it announces
// progress, the share of the batch's files stored so far.
class LessonFilesDownloader : public FileUpdateDownloader {
public:
    using FileUpdateDownloader::FileUpdateDownloader;
    void startBatch();
    double getItemsDownloadedPercentStored() const;

protected:
    void eventBatchItemDownloadEnd() override;

private:
    int _stored = 0;
    int _total = 0;
};

} // namespace qv
