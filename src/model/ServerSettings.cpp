/*
 * Settles the server settings in two phases: values are first gathered and checked in a Candidate,
 * then copied to Config and to the private State. load reads the file's text and hands it to
 * apply, which lays the overrides on top and returns at the first error, before anything is
 * written. The getters and onProductionServer read what is held at the moment of the call. All of
 * it is process-wide state, and reset brings the build's values back.
 */
#include "model/ServerSettings.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "constants/Config.h"

namespace qv {

namespace {

// The build's application key: the development key that the sample course
// server expects too.
constexpr std::string_view BUILD_API_KEY = "6f1c3b2a-8d4e-4f0a-9b7c-2e5d1a3f4c60";
// The build's production domain: that of its core server.
constexpr std::string_view BUILD_PRODUCTION_DOMAIN = "orvessa.example";

struct Defaults {
    std::string serverRoot = Config::SERVER_ROOT;
    std::string serverIp = Config::SERVER_IP;
    std::string contentHost = Config::CONTENT_HOST_ROOT;
    std::string contentFallback = Config::FALLBACK_CONTENT_HOST_ROOT;
};

// Config's values as the build set them, taken before anything is applied.
const Defaults& defaults()
{
    // Filled on the first call and not again, so that call has to come before Config is written;
    // apply makes it its first step.
    static const Defaults values;
    return values;
}

// serverRoot repeats what Config holds because updateServerIP needs it after Config has been
// rewritten; nullopt means that no root was chosen.
struct State {
    std::string apiKey{BUILD_API_KEY};
    std::string productionDomain{BUILD_PRODUCTION_DOMAIN};
    std::optional<std::string> serverRoot;
};

State& state()
{
    static State s;
    return s;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    // tolower expects an unsigned char value; a negative char passed straight in would be
    // undefined behaviour.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string withoutTrailingSlashes(std::string url)
{
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

// localhost, [::1] or an IPv4 address 127.x.y.z.
bool isLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "[::1]")
        return true;
    if (host.rfind("127.", 0) != 0)
        return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return dots == 3 && host.back() != '.' && host.find("..") == std::string::npos;
}

// What one apply call has gathered. An empty optional means not given, and the present value then
// stays.
struct Candidate {
    std::optional<std::string> serverRoot;
    std::optional<std::string> contentHost;
    std::optional<std::string> contentFallback;
    std::optional<std::string> apiKey;
    std::optional<std::string> productionDomain;
};

// The three setters work alike: nullopt with the slot filled, or a message with the slot
// untouched. A second value for a slot replaces the first, which is how an override beats the
// file.
std::optional<std::string> setAddress(std::optional<std::string>& slot, std::string_view value, std::string_view what)
{
    std::string url = withoutTrailingSlashes(std::string(value));
    if (!ServerSettings::isAllowedRoot(url))
        return std::string(what) + " must be an https address (http only on this machine), not \"" + std::string(value)
            + "\"";
    slot = url;
    return std::nullopt;
}

std::optional<std::string> setKey(std::optional<std::string>& slot, std::string_view value, std::string_view what)
{
    // Unlike the other two setters, the message does not quote the value, so a mistyped key stays
    // out of it.
    if (!ServerSettings::isValidApiKey(value))
        return std::string(what) + " must be a GUID of 36 characters";
    slot = std::string(value);
    return std::nullopt;
}

// A host name: letters, digits, dots and hyphens.
std::optional<std::string> setDomain(std::optional<std::string>& slot, std::string_view value, std::string_view what)
{
    bool plain = !value.empty() && value.front() != '.' && value.back() != '.';
    for (unsigned char ch : value)
        plain = plain && (std::isalnum(ch) || ch == '.' || ch == '-');
    if (!plain)
        return std::string(what) + " must be a host name, not \"" + std::string(value) + "\"";
    // Kept in lower case because onProductionServer compares it with a lowered host.
    slot = lower(value);
    return std::nullopt;
}

// Reads the lines into c and stops at the first bad one. A name given twice keeps its last value,
// and "name=" with nothing after it is an error, since each setter refuses empty text.
std::optional<std::string> readFile(std::string_view text, Candidate& c)
{
    std::istringstream lines{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        // trim also takes off the carriage return that getline leaves from a CRLF file, as load
        // reads in binary mode.
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = std::string(ServerSettings::FILE_NAME) + " line " + std::to_string(number) + ": ";
        // Only the first "=" splits the line, so a value may hold more of them.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return where + "expected name=value";
        std::string_view name = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));
        std::optional<std::string> error;
        if (name == ServerSettings::KEY_SERVER_ROOT)
            error = setAddress(c.serverRoot, value, name);
        else if (name == ServerSettings::KEY_CONTENT_HOST)
            error = setAddress(c.contentHost, value, name);
        else if (name == ServerSettings::KEY_CONTENT_FALLBACK)
            error = setAddress(c.contentFallback, value, name);
        else if (name == ServerSettings::KEY_API_KEY)
            error = setKey(c.apiKey, value, name);
        else if (name == ServerSettings::KEY_PRODUCTION_DOMAIN)
            error = setDomain(c.productionDomain, value, name);
        else
            return where + "unknown setting \"" + std::string(name) + "\"";
        if (error)
            return where + *error;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ServerSettings::load(const std::filesystem::path& file, const Overrides& overrides)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return apply(std::nullopt, overrides);
    std::ifstream in(file, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so the file type is tested as
    // well.
    if (!std::filesystem::is_regular_file(file, ec) || !in)
        return file.string() + ": cannot be read";
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return file.string() + ": cannot be read";
    return apply(text, overrides);
}

std::optional<std::string> ServerSettings::apply(const std::optional<std::string>& fileText, const Overrides& overrides)
{
    defaults();
    Candidate c;
    if (fileText) {
        if (auto error = readFile(*fileText, c))
            return error;
    }
    if (!overrides.serverUrl.empty()) {
        if (auto error = setAddress(c.serverRoot, overrides.serverUrl, "--server"))
            return error;
    }
    if (!overrides.contentUrl.empty()) {
        if (auto error = setAddress(c.contentHost, overrides.contentUrl, "--content"))
            return error;
    }
    if (!overrides.apiKey.empty()) {
        if (auto error = setKey(c.apiKey, overrides.apiKey, "--api-key"))
            return error;
    }

    // From here on nothing can be refused, so a failed call leaves no setting half changed. The
    // two server addresses are set together because one is derived from the other.
    if (c.serverRoot) {
        state().serverRoot = c.serverRoot;
        Config::SERVER_ROOT = *c.serverRoot;
        Config::SERVER_IP = *c.serverRoot + "/App/Base";
    }
    if (c.contentHost)
        Config::CONTENT_HOST_ROOT = *c.contentHost;
    if (c.contentFallback)
        Config::FALLBACK_CONTENT_HOST_ROOT = *c.contentFallback;
    if (c.apiKey)
        state().apiKey = *c.apiKey;
    if (c.productionDomain)
        state().productionDomain = *c.productionDomain;
    return std::nullopt;
}

const std::string& ServerSettings::apiKey() { return state().apiKey; }

const std::string& ServerSettings::productionDomain() { return state().productionDomain; }

bool ServerSettings::onProductionServer()
{
    // The host of the core server's address, without its port.
    std::string rest = lower(Config::SERVER_IP);
    const size_t scheme = rest.find("://");
    if (scheme != std::string::npos)
        rest = rest.substr(scheme + 3);
    std::string host = rest.substr(0, rest.find_first_of("/:"));
    const std::string& domain = state().productionDomain;
    if (host == domain)
        return true;
    return host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

const std::optional<std::string>& ServerSettings::chosenServerRoot() { return state().serverRoot; }

void ServerSettings::updateServerIP()
{
    Config::updateServerIP();
    if (const auto& root = state().serverRoot) {
        Config::SERVER_ROOT = *root;
        Config::SERVER_IP = *root + "/App/Base";
    }
}

void ServerSettings::reset()
{
    const Defaults& d = defaults();
    Config::SERVER_ROOT = d.serverRoot;
    Config::SERVER_IP = d.serverIp;
    Config::CONTENT_HOST_ROOT = d.contentHost;
    Config::FALLBACK_CONTENT_HOST_ROOT = d.contentFallback;
    // This drops the chosen root too, so a later updateServerIP leaves the addresses as Config
    // derives them.
    state() = State{};
}

bool ServerSettings::isValidApiKey(std::string_view key)
{
    if (key.size() != 36)
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 13, 18 and 23, and 32 digits
        // with 4 dashes make the 36 characters.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? key[i] != '-' : !std::isxdigit(static_cast<unsigned char>(key[i])))
            return false;
    }
    return true;
}

bool ServerSettings::isAllowedRoot(std::string_view url)
{
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7F || c == '?' || c == '#' || c == '\\')
            return false;
    }
    std::string lowered = lower(url);
    bool secure = lowered.rfind("https://", 0) == 0;
    bool plain = lowered.rfind("http://", 0) == 0;
    if (!secure && !plain)
        return false;
    std::string rest = lowered.substr(secure ? 8 : 7);
    std::string authority = rest.substr(0, rest.find('/'));
    if (authority.empty() || authority.find('@') != std::string::npos)
        return false;
    std::string host = authority;
    // An IPv6 host has colons of its own, so the bracket ends it: "[::1]:8080" gives "[::1]".
    // Otherwise the first colon starts the port, and "localhost:8080" gives "localhost".
    if (host.front() == '[') {
        size_t close = host.find(']');
        if (close == std::string::npos)
            return false;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty())
        return false;
    return secure || isLoopbackHost(host);
}

} // namespace qv
