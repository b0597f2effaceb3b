#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The one place where the server settings are decided: the core server's
// root, the content host and its fallback, and the application key. Each has
// the build's value, which the program's settings file may replace and the
// command line (--server, --content, --api-key) may replace again. The
// addresses are written to Config, where the rest of the code reads them; the
// key stays here, for the gateway's loader.
//
// The file has one "name=value" per line; blank lines and lines starting with
// "#" are skipped. Addresses must be https, or http on a loopback host, with
// no query; the key is a GUID (8-4-4-4-12 hexadecimal digits).
class ServerSettings {
public:
    ServerSettings() = delete;

    static constexpr std::string_view FILE_NAME = "settings.cfg";
    static constexpr std::string_view KEY_SERVER_ROOT = "server-root";
    static constexpr std::string_view KEY_CONTENT_HOST = "content-host";
    static constexpr std::string_view KEY_CONTENT_FALLBACK = "content-fallback";
    static constexpr std::string_view KEY_API_KEY = "api-key";
    // The domain of the production servers; a core server outside it is
    // pointed out to whoever runs the program.
    static constexpr std::string_view KEY_PRODUCTION_DOMAIN = "production-domain";

    // Values given on the command line; "" for one not given.
    struct Overrides {
        std::string serverUrl;
        std::string contentUrl;
        std::string apiKey;
    };

    // Reads the file (a missing one keeps the build's values), applies it and
    // then the overrides. nullopt when all was applied; otherwise one line
    // naming the fault, and nothing is changed.
    static std::optional<std::string> load(const std::filesystem::path& file, const Overrides& overrides = {});
    // The same with the file's text (nullopt: there is no file).
    static std::optional<std::string> apply(const std::optional<std::string>& fileText,
        const Overrides& overrides = {});

    static const std::string& apiKey();
    static const std::string& productionDomain();
    // Whether the core server's address lies in the production domain.
    static bool onProductionServer();
    // The core server's root when the file or the command line chose one.
    static const std::optional<std::string>& chosenServerRoot();

    // Config::updateServerIP derives the root from the course code; this runs
    // it and then puts a chosen root back, so a choice outlives it.
    static void updateServerIP();

    // The build's values again, in Config too.
    static void reset();

    static bool isValidApiKey(std::string_view key);
    // https anywhere, http only on a loopback host; no blanks, query or fragment.
    static bool isAllowedRoot(std::string_view url);
};

} // namespace qv
