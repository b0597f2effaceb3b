#include "mail/ui/CardPictureLocation.h"

#include "constants/Config.h"
#include "model/data/URIComponent.h"
#include "platform/movie/MovieLocation.h"

namespace qv {

namespace {

// Whether the text holds a percent escape of one of the characters (in
// either case of its hex digits).
bool holdsEscapeOf(std::string_view text, std::string_view characters)
{
    static constexpr char digits[] = "0123456789abcdef";
    for (size_t at = text.find('%'); at != std::string_view::npos && at + 2 < text.size(); at = text.find('%', at + 1)) {
        for (const char c : characters) {
            const auto u = static_cast<unsigned char>(c);
            if (text[at + 1] == digits[u >> 4] && char(text[at + 2] | 0x20) == digits[u & 0xF])
                return true;
        }
    }
    return false;
}

// No "." or ".." segment and no backslash in the address's path as a server
// reads it, its escapes decoded: it stays under the content root.
bool plainPath(std::string_view path)
{
    path = path.substr(0, path.find_first_of("?#"));
    const auto decoded = URIComponent::decodeBytes(path);
    // Still an escape of a dot or slash: encoded twice, for a server that decodes twice.
    if (!decoded || holdsEscapeOf(*decoded, "./\\") || decoded->find('\\') != std::string::npos)
        return false;
    const std::string_view plain = *decoded;
    size_t start = 0;
    while (start <= plain.size()) {
        const size_t end = std::min(plain.find('/', start), plain.size());
        const std::string_view segment = plain.substr(start, end - start);
        if (segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::optional<std::string> CardPictureLocation::allowed(std::string_view given)
{
    return allowed(given, Config::CONTENT_HOST_ROOT);
}

std::optional<std::string> CardPictureLocation::allowed(std::string_view given, std::string_view contentHost)
{
    if (given.empty())
        return std::nullopt;
    const auto location = platform::MovieLocation::parse(given);
    switch (location.kind) {
    case platform::MovieLocation::Kind::Refused:
        return std::nullopt;
    case platform::MovieLocation::Kind::File:
        // The parse keeps names inside the package or the storage folder.
        return std::string(given);
    case platform::MovieLocation::Kind::Url:
        break;
    }
    while (!contentHost.empty() && contentHost.back() == '/')
        contentHost.remove_suffix(1);
    // The content root itself and then a path: no other host, port or user part.
    if (contentHost.empty() || given.size() <= contentHost.size() + 1 || given.substr(0, contentHost.size()) != contentHost ||
        given[contentHost.size()] != '/')
        return std::nullopt;
    if (!plainPath(given.substr(contentHost.size())))
        return std::nullopt;
    return std::string(given);
}

} // namespace qv
