/*
 * Filters a list of file records by their download flag and announces the outcome within the same
 * call.
 */
#include "downloading/FileChecker.h"
#include "utils/JsonNumber.h"

namespace qv {

void FileChecker::checkFiles(const Json& entries, const std::string& localPath, const std::string& remotePath)
{
    _processing = true;
    _allFiles = entries.is_array() ? entries : Json::array();
    _localPath = localPath;
    _remotePath = remotePath;
    _updateFiles = Json::array();
    for (const auto& entry : _allFiles) {
        auto it = entry.find("downloaded");
        // A missing or unusable flag counts as 0, so the entry is listed.
        int flag = it != entry.end() ? JsonNumber::inRange(*it).value_or(0) : 0;
        if (flag < 1)
            _updateFiles.push_back(entry);
    }
    _processing = false;
    // Sent last, so a listener finds the list complete and processing() false.
    dispatch(std::string(CHECK_COMPLETE));
}

} // namespace qv
