/*
 * Works out three folder paths without creating any of them. The one-argument choose supplies the
 * real environment and the executable's folder to the three-argument one, which makes the
 * decisions and takes both as parameters, so it can run with made-up values.
 */
#include "platform/storage/StorageFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace qv::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "orvessa";

fs::path homeFolder(const StorageFolders::EnvLookup& env)
{
    // An empty HOME counts as unset; the user database comes next, and the current directory is
    // the last resort.
    if (auto home = env("HOME"); home && !home->empty())
        return *home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return fs::current_path();
}

// The XDG base-directory rules: a relative or empty value is ignored.
fs::path xdgFolder(const StorageFolders::EnvLookup& env, const char* variable, const char* fallbackUnderHome)
{
    if (auto value = env(variable); value && !value->empty() && fs::path(*value).is_absolute())
        return *value;
    return homeFolder(env) / fallbackUnderHome;
}

fs::path executableFolder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An empty path stands for failure and makes choose skip the look beside the build.
    return ec ? fs::path() : exe.parent_path();
}

} // namespace

StorageFolders StorageFolders::choose(const Options& options)
{
    EnvLookup env = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    return choose(options, env, executableFolder());
}

StorageFolders StorageFolders::choose(const Options& options, const EnvLookup& env, const fs::path& executableDir)
{
    StorageFolders folders;
    // A given storage folder is used as it is, without kAppFolder appended, and the cache folder
    // does not follow it.
    folders.storage = !options.storageDir.empty() ? fs::absolute(options.storageDir)
                                                  : xdgFolder(env, "XDG_DATA_HOME", ".local/share") / kAppFolder;
    folders.cache = xdgFolder(env, "XDG_CACHE_HOME", ".cache") / kAppFolder;
    if (!options.packageDir.empty()) {
        folders.package = fs::absolute(options.packageDir);
    } else {
        // The built program sits in build/bin/, two levels below the package.
        std::error_code ec;
        // From /work/build/bin this gives /work/build/bin/../../package, which weakly_canonical
        // below shortens to /work/package.
        fs::path besideBuild = executableDir.empty() ? fs::path() : (executableDir / ".." / ".." / "package");
        // With ec passed, a failed check counts as "no such folder" instead of throwing.
        if (!besideBuild.empty() && fs::is_directory(besideBuild, ec)) {
            folders.package = fs::weakly_canonical(besideBuild, ec);
            if (ec)
                folders.package = fs::absolute(besideBuild).lexically_normal();
        } else
            folders.package = fs::absolute("package");
    }
    return folders;
}

} // namespace qv::platform
