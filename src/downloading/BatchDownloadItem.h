#pragma once

#include <memory>
#include <string>

#include "platform/codec/JsonFwd.h"

namespace qv {

class FileOperations;

// One file to fetch in a batch, with its transfer and, once stored, its ETag.
class BatchDownloadItem {
public:
    BatchDownloadItem() = default;
    // Copies the fields of the record whose names are the item's; others are ignored.
    explicit BatchDownloadItem(const Json& record);

    // The first "etag" header of the transfer (any case), double quotes removed.
    void extractETag();

    std::string categoryName;
    std::string itemName;
    int itemIndex = -1;
    int itemCount = -1;
    std::string locationLocal;
    std::string locationOnline;
    std::shared_ptr<FileOperations> fileOperations;
    std::string etag;
};

using BatchItemPtr = std::shared_ptr<BatchDownloadItem>;

} // namespace qv
