#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ebook/vo/FileLoaderEntity.h"
#include "ebook/vo/MoviesLoaderConfig.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"
#include "platform/core/LifeToken.h"

namespace qv::platform {
class Storage;
}

namespace qv::ebook {

// Lists one folder and loads its wanted files as pages, in batches of up to
// CASCADE_LIMIT (or one at a time). A page that cannot be read or is not a page
// movie counts as done and is reported as failed; the load always ends with
// "loaded" and success, also for an empty or missing folder.
class MoviesLoader : public platform::EventDispatcher {
public:
    static constexpr const char* LOADED = "loaded";
    static constexpr const char* DISPOSED = "disposed";

    using Page = std::shared_ptr<FileLoaderEntity>;

    // The listing starts at once (storage: null for Storage::instance()).
    explicit MoviesLoader(MoviesLoaderConfig config, platform::Storage* storage = nullptr);
    ~MoviesLoader() override;

    const std::string& getID() const { return _config.id; }
    const std::string& getPath() const { return _config.path; }
    // The page whose file name up to the first dot is stem, or null.
    Page getMovie(const std::string& stem) const;
    std::map<std::string, Page> getMovies() const { return _stems; }
    // The pages that could not be loaded, by file name, with their error lines.
    const std::map<std::string, std::string>& failedPages() const { return _failed; }

    double getProgress() const;
    bool isComplete() const;
    int totalPages() const { return _total; }
    int pagesDone() const { return _done; }
    // Pages whose load has started and not ended.
    int inFlight() const { return _batch; }
    double timeElapsed() const { return _elapsed; }

    void load();
    void dispose();

private:
    void listed(bool ok, const std::string& message, std::vector<std::string> files);
    void wave();
    void pageEnded(const Page& page, const std::string& error);
    void finish();
    void debug(const std::string& line) const;

    MoviesLoaderConfig _config;
    platform::Storage* _storage;
    std::string _folder; // the listed folder's name inside its storage folder, with a trailing "/" or empty
    bool _package = false;
    std::vector<Page> _queue;
    size_t _cursor = 0;
    std::map<std::string, Page> _files;
    std::map<std::string, Page> _stems;
    std::map<std::string, std::string> _failed;
    platform::ListenerScope _listeners;
    int _total = 0;
    int _done = 0;
    int _batch = 0;
    bool _listed = false;
    bool _launched = false;
    bool _finished = false;
    bool _disposed = false;
    double _elapsed = -1;
    LifeToken _life;
};

} // namespace qv::ebook
