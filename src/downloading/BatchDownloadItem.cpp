/*
 * Fills a download item from a JSON record, keeping the default of each field the record lacks or
 * holds in the wrong form, and later takes the ETag from the item's finished transfer.
 */
#include "downloading/BatchDownloadItem.h"

#include <algorithm>

#include "downloading/FileOperations.h"
#include "platform/codec/Json.h"
#include "utils/JsonNumber.h"

namespace qv {

namespace {

void text(const Json& record, const char* key, std::string& into)
{
    auto it = record.find(key);
    if (it != record.end() && it->is_string())
        into = it->get<std::string>();
}

// A value that inRange turns down leaves into as it was, so itemIndex and itemCount stay at -1.
void number(const Json& record, const char* key, int& into)
{
    auto it = record.find(key);
    if (it != record.end())
        into = JsonNumber::inRange(*it).value_or(into);
}

} // namespace

BatchDownloadItem::BatchDownloadItem(const Json& record)
{
    if (!record.is_object())
        return;
    text(record, "categoryName", categoryName);
    text(record, "itemName", itemName);
    number(record, "itemIndex", itemIndex);
    number(record, "itemCount", itemCount);
    text(record, "locationLocal", locationLocal);
    text(record, "locationOnline", locationOnline);
    text(record, "etag", etag);
}

void BatchDownloadItem::extractETag()
{
    // Cleared first, so that a transfer without the header leaves no ETag from an earlier one.
    etag.clear();
    if (!fileOperations)
        return;
    for (const auto& [name, value] : fileOperations->getResponseHeaders().entries()) {
        if (platform::HttpHeaders::namesEqual(name, "etag")) {
            etag = value;
            // Removes every double quote, not just an outer pair: W/"abc" becomes W/abc.
            etag.erase(std::remove(etag.begin(), etag.end(), '"'), etag.end());
            return;
        }
    }
}

} // namespace qv
