#include "platform/movie/MovieLocation.h"

#include <algorithm>
#include <cctype>

#include "platform/movie/MovieParser.h"

namespace qv::platform {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

MovieLocation refused(std::string reason)
{
    MovieLocation l;
    l.kind = MovieLocation::Kind::Refused;
    l.reason = std::move(reason);
    return l;
}

// "scheme:" before any "/".
bool hasScheme(std::string_view s)
{
    size_t colon = s.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    size_t slash = s.find('/');
    return slash == std::string_view::npos || colon < slash;
}

std::string percentEncodePath(std::string_view name)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

} // namespace

MovieLocation MovieLocation::parse(std::string_view location)
{
    if (location.empty())
        return refused("the location is empty");
    bool control = std::any_of(location.begin(), location.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    if (control)
        return refused("the location holds control characters");

    if (startsWithNoCase(location, "http://") || startsWithNoCase(location, "https://")) {
        MovieLocation l;
        l.kind = Kind::Url;
        l.name = std::string(location);
        return l;
    }
    if (hasScheme(location))
        return refused("\"" + std::string(location) + "\" is not an http or https address");

    std::string_view name = location.substr(0, location.find('?'));
    while (name.substr(0, 2) == "./")
        name.remove_prefix(2);
    MovieLocation l;
    l.kind = Kind::File;
    l.folder = Storage::Folder::Storage;
    if (name.substr(0, 8) == "package/") {
        l.folder = Storage::Folder::Package;
        name.remove_prefix(8);
    }
    if (!MovieParser::isSafeFileName(name))
        return refused("\"" + std::string(location) + "\" leaves its folder or is not a plain relative name");
    l.name = std::string(name);
    return l;
}

std::string MovieLocation::directory() const
{
    if (kind != Kind::File)
        return {};
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

MovieLocation MovieLocation::beside(std::string_view relative) const
{
    if (kind == Kind::Refused)
        return *this;
    if (!MovieParser::isSafeFileName(relative))
        return refused("\"" + std::string(relative) + "\" leaves the movie's folder");
    MovieLocation l = *this;
    if (kind == Kind::File) {
        std::string dir = directory();
        l.name = dir.empty() ? std::string(relative) : dir + "/" + std::string(relative);
        return l;
    }
    std::string base = name.substr(0, name.find_first_of("?#"));
    // The part after "scheme://host" that names a folder.
    size_t hostStart = base.find("://") + 3;
    size_t pathStart = base.find('/', hostStart);
    if (pathStart == std::string::npos)
        base += '/';
    else
        base = base.substr(0, base.rfind('/') + 1);
    l.name = base + percentEncodePath(relative);
    return l;
}

std::string MovieLocation::describe() const
{
    switch (kind) {
    case Kind::File: return (folder == Storage::Folder::Package ? "package/" : "") + name;
    case Kind::Url: return name;
    case Kind::Refused: return "(refused location)";
    }
    return {};
}

} // namespace qv::platform
