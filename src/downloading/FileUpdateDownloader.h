#pragma once

#include "downloading/BaseDownloader.h"

namespace qv {

// Files that arrive with both locations: changed files and the
// congratulation video, fetched one after the other.
class FileUpdateDownloader : public BaseDownloader {
public:
    using BaseDownloader::BaseDownloader;
    virtual void prepareDownload(const Json& entries, const std::filesystem::path& storageFolder);
};

} // namespace qv
