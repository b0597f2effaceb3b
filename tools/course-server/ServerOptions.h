#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::courseserver {

class ContentGate;

// The development key of the sample set-up; the program and the server agree
// on it unless --api-key says otherwise. It guards nothing outside this machine.
inline constexpr const char* DEFAULT_API_KEY = "6f1c3b2a-8d4e-4f0a-9b7c-2e5d1a3f4c60";

struct ServerOptions {
    int port = -1;
    std::filesystem::path dataDir;
    std::string apiKey = DEFAULT_API_KEY;
    std::string host = "127.0.0.1";
    // Fault switches for tests, by command string.
    std::set<std::string> fail;
    std::set<std::string> drop;
    std::set<std::string> garbage;
    int delayMs = 0;
    // Content faults: every content file answered with this status (0: off);
    // bodies cut off halfway with the connection closed; bodies sent in 4 KiB
    // pieces with this pause between them.
    int contentStatus = 0;
    bool cutContent = false;
    int trickleMs = 0;
    // Each content file first answered with this many 302 redirects (0: off);
    // every redirect carries a body of its own.
    int redirectHops = 0;
    // Content held back until the test that made the gate opens it (in-process only).
    std::shared_ptr<ContentGate> contentGate;
    bool help = false; // --help: print usage() and stop

    // Without the program name; on error the result is absent and error says why.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string& error);
    static bool isLoopbackHost(const std::string& host);
    // The options, one a line, for --help and for errors.
    static std::string usage();
};

} // namespace qv::courseserver
