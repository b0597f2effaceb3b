#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {

class DisplayItem;
class MovieLibrary;

// The one class namespace of the application: the clip library of the
// package and every loaded content movie register their exported class
// names here, and any code can ask whether a class is defined and make a
// fresh instance of it. A name defined twice answers from the movie added
// last. Removing a movie (unloading it) takes its classes away.
// A movie may also be added by its class names and a way to load it: it is
// loaded the first time one of its classes is created. Used from the loop's
// thread only.
class ClassLibrary {
public:
    using Token = uint64_t;
    // The movie, or nullptr and one error line.
    using Loader = std::function<std::shared_ptr<MovieLibrary>(std::string& error)>;

    ClassLibrary() = default;
    ClassLibrary(const ClassLibrary&) = delete;
    ClassLibrary& operator=(const ClassLibrary&) = delete;

    // The application's namespace.
    static ClassLibrary& instance();

    Token add(std::shared_ptr<MovieLibrary> library);
    // classNames are the classes the movie will export; a load that fails
    // is reported to every create of them and not tried again.
    Token addDeferred(std::vector<std::string> classNames, std::string origin, Loader load);
    void remove(Token token);
    void clear();
    size_t size() const { return _entries.size(); }

    bool isDefined(std::string_view className) const;
    // A fresh instance, or nullptr with a reason in error for an unknown name.
    std::shared_ptr<DisplayItem> create(std::string_view className, std::string* error = nullptr) const;
    template <typename T>
    std::shared_ptr<T> createAs(std::string_view className, std::string* error = nullptr) const
    {
        return std::dynamic_pointer_cast<T>(create(className, error));
    }
    // The origin (file or address) of the movie that defines the class, or "".
    std::string definedBy(std::string_view className) const;

private:
    struct Entry {
        Token token;
        // Null until a deferred movie is loaded.
        mutable std::shared_ptr<MovieLibrary> library;
        std::vector<std::string> classNames; // sorted; a deferred movie's
        std::string origin;
        mutable Loader load;
        mutable std::string loadError;
        bool defines(const std::string& className) const;
    };
    const Entry* find(std::string_view className) const;
    // The entry's movie, loading it the first time; nullptr and error if it cannot be.
    const MovieLibrary* loaded(const Entry& entry, std::string* error) const;

    std::vector<Entry> _entries; // oldest first
    Token _nextToken = 1;
};

} // namespace qv::platform
