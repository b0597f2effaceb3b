/*
 * Turns the command line into a filled ProgramOptions or an error message. parse() walks the
 * arguments once from left to right: flags set a bool and move on, while the other known options
 * also consume the argument after them. The first problem ends the walk with a result that holds
 * no options, so a half-filled set never reaches the caller. A repeated option overwrites its
 * earlier value.
 */
#include "platform/shell/ProgramOptions.h"

#include <charconv>
#include <string_view>

namespace qv::platform {

namespace {

std::optional<long> parseCount(std::string_view text)
{
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so 12abc yields 12
    // with end at the a; comparing end with the end of the text refuses it. Empty and too large
    // numbers are caught by ec.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

bool parseWindow(std::string_view text, int& w, int& h)
{
    auto sep = text.find_first_of("xX");
    if (sep == std::string_view::npos)
        return false;
    auto side = [](std::string_view part, int& out) {
        auto v = parseCount(part);
        // The range is checked while the value is still a long, so the cast to int below cannot
        // cut it.
        if (!v || *v < 1 || *v > ProgramOptions::MAX_WINDOW_SIDE)
            return false;
        out = static_cast<int>(*v);
        return true;
    };
    // 960x550x2 is split at the first x, and the height part 550x2 then fails in parseCount(). A
    // bad height can leave w already written; parse() drops the whole set in that case.
    return side(text.substr(0, sep), w) && side(text.substr(sep + 1), h);
}

} // namespace

const char* ProgramOptions::usage()
{
    return "Usage: orvessa [OPTION]...\n"
           "Runs the course application in a window, or headless without one.\n"
           "\n"
           "  --headless         run without a window (no display needed)\n"
           "  --tablet           run as on a tablet, though the machine has no touch screen\n"
           "  --frames N         end after N frames\n"
           "  --screenshot FILE  write the stage as a PNG when the run ends\n"
           "  --window WxH       the window's size in points (default 960x550)\n"
           "  --storage DIR      the folder for the databases and downloads\n"
           "  --package DIR      the application's package folder\n"
           "  --server URL       the course server\n"
           "  --content URL      the content server\n"
           "  --api-key KEY      the application key (a GUID)\n"
           "  -h, --help         print this help and end\n"
           "\n"
           "SIGTERM, SIGINT, closing the window or Ctrl+Q end the program.\n";
}

ProgramOptionsResult ProgramOptions::parse(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(args);
}

ProgramOptionsResult ProgramOptions::parse(const std::vector<std::string>& args)
{
    ProgramOptions o;
    auto fail = [](std::string message) { return ProgramOptionsResult{std::nullopt, std::move(message)}; };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // The walk goes on, so an unknown option after --help still gives an error result.
            o.help = true;
            continue;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--tablet") {
            o.tablet = true;
            continue;
        }
        // Points at the string field the option fills. It stays null for --frames and --window,
        // whose values are parsed further down.
        std::string* text = nullptr;
        if (arg == "--screenshot")
            text = &o.screenshot;
        else if (arg == "--storage")
            text = &o.storageDir;
        else if (arg == "--package")
            text = &o.packageDir;
        else if (arg == "--server")
            text = &o.serverUrl;
        else if (arg == "--content")
            text = &o.contentUrl;
        else if (arg == "--api-key")
            text = &o.apiKey;
        else if (arg != "--frames" && arg != "--window")
            return fail("unknown option " + arg);

        // The next argument is taken as the value even when it begins with dashes.
        if (i + 1 >= args.size())
            return fail(arg + " needs a value");
        const std::string& value = args[++i];
        if (text) {
            if (value.empty())
                return fail(arg + " needs a value");
            *text = value;
        } else if (arg == "--frames") {
            auto n = parseCount(value);
            if (!n)
                return fail("--frames needs a whole number of at least 0, not " + value);
            o.frames = *n;
        } else if (!parseWindow(value, o.windowWidth, o.windowHeight)) {
            return fail("--window needs WIDTHxHEIGHT (1 to " + std::to_string(MAX_WINDOW_SIDE) + "), not " + value);
        }
    }
    return ProgramOptionsResult{std::move(o), {}};
}

} // namespace qv::platform
