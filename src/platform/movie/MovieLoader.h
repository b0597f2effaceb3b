#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Container.h"

namespace qv::platform {

class ClassLibrary;
class HttpClient;
class MovieLibrary;
class Storage;

struct MovieLoaderEvents {
    static constexpr const char* PROGRESS = "progress"; // ValueEvent of MovieLoadProgress
    static constexpr const char* INIT = "init";         // content in place, classes registered
    static constexpr const char* COMPLETE = "complete"; // right after init
    static constexpr const char* IO_ERROR = "ioError";  // ValueEvent of std::string: the one error line
    static constexpr const char* LOAD_REFUSED = "refused";   // ValueEvent of std::string
};

struct MovieLoadProgress {
    int64_t loaded = 0;
    int64_t total = -1; // -1 when the server does not say
};

// Loads a movie file or address (MovieLocation) and shows an instance of its
// root symbol as its only child; the movie's exported classes join the class
// namespace until it is unloaded. Files beside the movie (bitmaps, sounds)
// are read from the same folder or address; nothing may leave the movie's
// folder. The file is parsed and checked on the run loop.
//
// The events go out on info(), never within the call that started the load,
// so that events the content sends cannot pass for them. Each load ends with
// exactly one of COMPLETE (after INIT), IO_ERROR or REFUSED; after an error
// there is no content and no class of the movie is registered.
class MovieLoader : public Container {
public:
    // nullptr: Storage::instance() and ClassLibrary::instance() at load time.
    explicit MovieLoader(Storage* storage = nullptr, ClassLibrary* classes = nullptr);
    ~MovieLoader() override;

    // Unloads what the loader holds, then starts. Only an empty location is
    // refused at once (false); every other outcome arrives as an event.
    bool load(std::string_view location);
    // Stops the movie's sounds, removes the content and its classes and drops
    // a load still running (nothing more is reported for it).
    void unload();

    EventDispatcher& info() { return *_info; }
    const std::shared_ptr<DisplayItem>& content() const { return _content; }
    const std::shared_ptr<MovieLibrary>& library() const { return _library; }
    bool isLoading() const { return _job != nullptr; }
    bool isLoaded() const { return _library != nullptr; }
    const std::string& location() const { return _location; }
    int64_t bytesLoaded() const { return _loaded; }
    int64_t bytesTotal() const { return _total; }
    // The loaded movie's design size and frame rate (960 x 550 at 24 before).
    Rect stageRect() const;
    double frameRate() const;

private:
    struct Job;
    void startFile(const std::shared_ptr<Job>& job);
    void startUrl(const std::shared_ptr<Job>& job);
    void documentRead(const std::shared_ptr<Job>& job, std::string bytes);
    void readAssets(const std::shared_ptr<Job>& job);
    void assetDone(const std::shared_ptr<Job>& job);
    void finish(const std::shared_ptr<Job>& job);
    void fail(const std::shared_ptr<Job>& job, const char* type, std::string message);
    void progress(int64_t loaded, int64_t total);
    // Runs fn on the loop's next turn if the job is still the loader's.
    void later(const std::shared_ptr<Job>& job, std::function<void()> fn);
    Storage* storage(std::string& error) const;
    ClassLibrary& classes() const;
    HttpClient& http();

    Storage* _storage;
    ClassLibrary* _classes;
    std::shared_ptr<EventDispatcher> _info = std::make_shared<EventDispatcher>();
    std::unique_ptr<HttpClient> _http;
    std::shared_ptr<Job> _job;
    std::shared_ptr<DisplayItem> _content;
    std::shared_ptr<MovieLibrary> _library;
    uint64_t _classToken = 0;
    std::string _location;
    int64_t _loaded = 0;
    int64_t _total = 0;
};

} // namespace qv::platform
