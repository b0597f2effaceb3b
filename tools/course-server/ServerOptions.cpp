#include "ServerOptions.h"

#include <arpa/inet.h>

#include <charconv>

namespace qv::courseserver {

namespace {

std::optional<int> wholeNumber(const std::string& text, int max)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        return std::nullopt;
    return value;
}

} // namespace

bool ServerOptions::isLoopbackHost(const std::string& host)
{
    if (host == "localhost")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

std::string ServerOptions::usage()
{
    return "usage: course-server --port PORT --data DIR [options]\n"
           "  --port PORT      the port to listen on; 0 picks a free one\n"
           "  --data DIR       the course data folder (tables/, content/, server.db)\n"
           "  --api-key KEY    the application key the requests must carry (default: the sample key)\n"
           "  --host ADDRESS   a loopback address to bind to (default 127.0.0.1)\n"
           "  --fail CMD       answer the command with success false (repeatable)\n"
           "  --drop CMD       never answer the command: its connection is closed after 120 s (repeatable)\n"
           "  --garbage CMD    answer the command with a body that does not decode (repeatable)\n"
           "  --delay-ms N     hold every reply N milliseconds (0 to 600000)\n"
           "  --content-status N  answer every content file with HTTP status N (100 to 599)\n"
           "  --cut-content yes   send half of each content file, then close the connection\n"
           "  --trickle-ms N   send content in 4 KiB pieces, N milliseconds apart (0 to 10000)\n"
           "  --redirect-content N  answer each content file with N redirects (302) before the file (0 to 100)\n"
           "  --help           print this and exit\n";
}

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args, std::string& error)
{
    ServerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return o;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (arg == "--port") {
            auto port = wholeNumber(value, 65535);
            if (!port) {
                error = "--port needs a number from 0 to 65535, not " + value;
                return std::nullopt;
            }
            o.port = *port;
        } else if (arg == "--data") {
            o.dataDir = value;
        } else if (arg == "--api-key") {
            o.apiKey = value;
        } else if (arg == "--host") {
            if (!isLoopbackHost(value)) {
                error = "--host must be a loopback address (127.0.0.0/8, ::1 or localhost), not " + value;
                return std::nullopt;
            }
            o.host = value;
        } else if (arg == "--fail") {
            o.fail.insert(value);
        } else if (arg == "--drop") {
            o.drop.insert(value);
        } else if (arg == "--garbage") {
            o.garbage.insert(value);
        } else if (arg == "--delay-ms") {
            auto ms = wholeNumber(value, 600000);
            if (!ms) {
                error = "--delay-ms needs a number from 0 to 600000, not " + value;
                return std::nullopt;
            }
            o.delayMs = *ms;
        } else if (arg == "--content-status") {
            auto status = wholeNumber(value, 599);
            if (!status || *status < 100) {
                error = "--content-status needs a status from 100 to 599, not " + value;
                return std::nullopt;
            }
            o.contentStatus = *status;
        } else if (arg == "--redirect-content") {
            auto hops = wholeNumber(value, 100);
            if (!hops) {
                error = "--redirect-content needs a number from 0 to 100, not " + value;
                return std::nullopt;
            }
            o.redirectHops = *hops;
        } else if (arg == "--cut-content") {
            if (value != "yes" && value != "no") {
                error = "--cut-content takes yes or no, not " + value;
                return std::nullopt;
            }
            o.cutContent = value == "yes";
        } else if (arg == "--trickle-ms") {
            auto ms = wholeNumber(value, 10000);
            if (!ms) {
                error = "--trickle-ms needs a number from 0 to 10000, not " + value;
                return std::nullopt;
            }
            o.trickleMs = *ms;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (o.port < 0) {
        error = "--port is required (0 picks a free port)";
        return std::nullopt;
    }
    if (o.dataDir.empty()) {
        error = "--data is required";
        return std::nullopt;
    }
    return o;
}

} // namespace qv::courseserver
