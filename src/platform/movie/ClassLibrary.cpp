#include "platform/movie/ClassLibrary.h"

#include <algorithm>

#include "platform/display/DisplayItem.h"
#include "platform/movie/MovieLibrary.h"

namespace qv::platform {

ClassLibrary& ClassLibrary::instance()
{
    static ClassLibrary classes;
    return classes;
}

ClassLibrary::Token ClassLibrary::add(std::shared_ptr<MovieLibrary> library)
{
    Token token = _nextToken++;
    _entries.push_back({token, std::move(library)});
    return token;
}

void ClassLibrary::remove(Token token)
{
    std::erase_if(_entries, [&](const Entry& e) { return e.token == token; });
}

void ClassLibrary::clear()
{
    _entries.clear();
}

const MovieLibrary* ClassLibrary::find(std::string_view className) const
{
    std::string name(className);
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->library->exports(name))
            return it->library.get();
    return nullptr;
}

bool ClassLibrary::isDefined(std::string_view className) const
{
    return find(className) != nullptr;
}

std::shared_ptr<DisplayItem> ClassLibrary::create(std::string_view className, std::string* error) const
{
    const MovieLibrary* library = find(className);
    if (!library) {
        if (error)
            *error = "no loaded movie defines the class \"" + std::string(className) + "\"";
        return nullptr;
    }
    return library->createClass(std::string(className));
}

std::string ClassLibrary::definedBy(std::string_view className) const
{
    const MovieLibrary* library = find(className);
    return library ? library->origin() : std::string();
}

} // namespace qv::platform
