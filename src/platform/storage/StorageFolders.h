#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace qv::platform {

// Where the three folders of the application are: the read-only package
// folder, the storage folder (the application's data) and the cache
// folder (files that may be rebuilt).
struct StorageFolders {
    std::filesystem::path package;
    std::filesystem::path storage;
    std::filesystem::path cache;

    // The --storage and --package values of the program; empty for the default.
    struct Options {
        std::string storageDir;
        std::string packageDir;
    };
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    // Options first, else $XDG_DATA_HOME/orvessa and $XDG_CACHE_HOME/orvessa
    // (~/.local/share and ~/.cache without them), and for the package
    // <executable's folder>/../../package when it exists, else ./package.
    static StorageFolders choose(const Options& options);
    static StorageFolders choose(const Options& options, const EnvLookup& env,
                                 const std::filesystem::path& executableDir);
};

} // namespace qv::platform
