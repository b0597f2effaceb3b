#include "mail/ui/CardPictureLocation.h"

#include "constants/Config.h"
#include "platform/movie/MovieLocation.h"

namespace qv {

namespace {

// No "." or ".." segment in the address's path: it stays under the content root.
bool plainPath(std::string_view path)
{
    path = path.substr(0, path.find_first_of("?#"));
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return path.find('\\') == std::string_view::npos;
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
