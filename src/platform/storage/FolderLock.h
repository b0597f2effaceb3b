#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qv::platform {

// An exclusive hold on a folder for the life of this object: a second program
// (or a second hold in this one) on the same folder is refused until this one
// ends. The system drops the hold when the process ends, however it ends.
class FolderLock {
public:
    static constexpr const char* FILE_NAME = ".lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;

    // Takes the hold, creating the folder when missing; on failure error says
    // why ("in use" when another holder has it).
    static std::optional<FolderLock> acquire(const std::filesystem::path& folder, std::string* error = nullptr);

private:
    int _fd = -1;
};

} // namespace qv::platform
