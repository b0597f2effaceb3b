/*
 * Maps exported class names to movies and makes instances from them. create() finds the newest
 * entry that defines the name, has loaded() run its loader if that is still pending, and asks the
 * movie for the instance. isDefined() and definedBy() use the same search but load nothing.
 */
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
    // Tokens count up and are not handed out again, so remove() with an old token finds nothing.
    Token token = _nextToken++;
    Entry entry;
    entry.token = token;
    entry.library = std::move(library);
    _entries.push_back(std::move(entry));
    return token;
}

ClassLibrary::Token ClassLibrary::addDeferred(std::vector<std::string> classNames, std::string origin, Loader load)
{
    Token token = _nextToken++;
    // defines() searches these names by bisection, which needs them sorted.
    std::sort(classNames.begin(), classNames.end());
    Entry entry;
    entry.token = token;
    entry.classNames = std::move(classNames);
    entry.origin = std::move(origin);
    entry.load = std::move(load);
    _entries.push_back(std::move(entry));
    return token;
}

// A deferred entry whose load failed still defines its names, so create() reports the stored error
// instead of falling back to an older movie.
bool ClassLibrary::Entry::defines(const std::string& className) const
{
    if (library)
        return library->exports(className);
    return std::binary_search(classNames.begin(), classNames.end(), className);
}

const MovieLibrary* ClassLibrary::loaded(const Entry& entry, std::string* error) const
{
    if (!entry.library && entry.load) {
        // Taken out first: a load is tried once.
        Loader load = std::move(entry.load);
        entry.load = nullptr;
        std::string why;
        // The entry is written to after the loader returns, so a loader must not add or remove
        // entries: that could move or destroy this one.
        entry.library = load(why);
        if (!entry.library)
            entry.loadError = why.empty() ? entry.origin + ": the movie cannot be loaded" : why;
    }
    if (!entry.library && error)
        *error = entry.loadError;
    return entry.library.get();
}

void ClassLibrary::remove(Token token)
{
    std::erase_if(_entries, [&](const Entry& e) { return e.token == token; });
}

void ClassLibrary::clear()
{
    _entries.clear();
}

// The pointer holds until _entries next changes.
const ClassLibrary::Entry* ClassLibrary::find(std::string_view className) const
{
    std::string name(className);
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->defines(name))
            return &*it;
    return nullptr;
}

bool ClassLibrary::isDefined(std::string_view className) const
{
    return find(className) != nullptr;
}

std::shared_ptr<DisplayItem> ClassLibrary::create(std::string_view className, std::string* error) const
{
    const Entry* entry = find(className);
    if (!entry) {
        if (error)
            *error = "no loaded movie defines the class \"" + std::string(className) + "\"";
        return nullptr;
    }
    const MovieLibrary* library = loaded(*entry, error);
    return library ? library->createClass(std::string(className)) : nullptr;
}

std::string ClassLibrary::definedBy(std::string_view className) const
{
    const Entry* entry = find(className);
    if (!entry)
        return std::string();
    return entry->library ? entry->library->origin() : entry->origin;
}

} // namespace qv::platform
