#pragma once

#include <string>
#include <string_view>

#include "platform/codec/Json.h"
#include "platform/events/EventDispatcher.h"

namespace qv {

// Picks the entries whose download flag is below 1 (missing, or changed on
// the server); reads no file and asks no host. CHECK_COMPLETE is sent before
// checkFiles returns.
class FileChecker : public platform::EventDispatcher {
public:
    static constexpr std::string_view CHECK_COMPLETE = "CHECK_COMPLETE";

    void checkFiles(const Json& entries, const std::string& localPath, const std::string& remotePath);
    const Json& updateFileList() const { return _updateFiles; }
    const std::string& localLocation() const { return _localPath; }
    bool processing() const { return _processing; }

private:
    Json _allFiles = Json::array();
    Json _updateFiles = Json::array();
    std::string _localPath;
    std::string _remotePath;
    bool _processing = false;
};

} // namespace qv
