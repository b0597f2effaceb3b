#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv::platform {

struct ProgramOptionsResult;

// The program's command-line options, kept for the system to read at start-up.
// Parsing never exits the process: the caller reports the error and chooses
// the exit status.
struct ProgramOptions {
    bool help = false;              // print usage() and end
    bool headless = false;
    bool tablet = false;            // the tablet build even without a touch screen
    std::optional<long> frames;     // run this many frames, then end
    std::string screenshot;         // PNG written when the run ends
    int windowWidth = 960;
    int windowHeight = 550;
    std::string storageDir;
    std::string packageDir;
    std::string serverUrl;
    std::string contentUrl;
    std::string apiKey;

    static ProgramOptionsResult parse(int argc, const char* const* argv);
    static ProgramOptionsResult parse(const std::vector<std::string>& args); // without the program name
    // The options, one a line, for --help.
    static const char* usage();

    static constexpr int MAX_WINDOW_SIDE = 16384;
};

struct ProgramOptionsResult {
    std::optional<ProgramOptions> options; // absent on error
    std::string error;
};

} // namespace qv::platform
