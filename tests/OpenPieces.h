#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace qv::testing {

// Files this process has open below folder: a download's piece, named or not
// (an unnamed one shows as "folder/#inode (deleted)").
inline size_t piecesOpenIn(const std::filesystem::path& folder)
{
    const std::string prefix = std::filesystem::weakly_canonical(folder).string() + "/";
    size_t open = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        const std::string target = std::filesystem::read_symlink(e.path(), linkError).string();
        if (!linkError && target.compare(0, prefix.size(), prefix) == 0)
            ++open;
    }
    return open;
}

} // namespace qv::testing
