#pragma once

#include "downloading/BaseDownloader.h"

namespace qv {

// Textbook pages over two queues.
class EbookBackgroundDownloader : public BaseDownloader {
public:
    using BaseDownloader::BaseDownloader;
    void prepareDownload(const Json& entries, const std::filesystem::path& storageFolder);
};

} // namespace qv
