/*
 * Lists a folder, turns each wanted file into a page and loads the pages in batches. The
 * constructor requests the listing; listed() fills the queue, then either waits for load() when
 * pending or calls wave(). Each page's end reaches pageEnded(), which starts the next batch once
 * the current one has drained and calls finish() after the last page. _cursor marks the next page
 * to start, _batch counts those under way and _done those ended, failures included.
 */
#include "ebook/utils/MoviesLoader.h"

#include "ebook/factories/DataFactory.h"
#include "platform/core/RunLoop.h"
#include "platform/events/Event.h"
#include "platform/storage/Storage.h"

namespace qv::ebook {

namespace {

int64_t nowMs()
{
    auto* loop = platform::RunLoop::currentOrNull();
    return loop ? loop->now() : 0;
}

} // namespace

MoviesLoader::MoviesLoader(MoviesLoaderConfig config, platform::Storage* storage)
    : _config(std::move(config)), _storage(storage ? storage : &platform::Storage::instance())
{
    std::string path = _config.path;
    // A dot anywhere in the path selects the package folder. "./package/answers/" then loses "./",
    // "package/" and the last slash, so "answers" is listed and _folder becomes "answers/".
    _package = path.find('.') != std::string::npos;
    // "./package/answers" lies in the package folder, "ebook/" in storage.
    if (_package) {
        if (path.rfind("./", 0) == 0)
            path = path.substr(2);
        if (path.rfind("package/", 0) == 0)
            path = path.substr(8);
        else if (path == "package")
            path.clear();
    }
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    _folder = path.empty() ? "" : path + "/";
    debug("created");
    auto folder = _package ? platform::Storage::Folder::Package : platform::Storage::Folder::Storage;
    _storage->list(folder, path, _life.guard([this](const platform::FileResult& result,
                                                    std::vector<platform::DirEntry> entries) {
        std::vector<std::string> files;
        for (const auto& e : entries)
            if (!e.isDirectory)
                files.push_back(e.name);
        listed(result.ok, result.message, std::move(files));
    }));
}

MoviesLoader::~MoviesLoader()
{
    _life.end();
    _listeners.clear();
}

MoviesLoader::Page MoviesLoader::getMovie(const std::string& stem) const
{
    auto it = _stems.find(stem);
    return it == _stems.end() ? nullptr : it->second;
}

// An empty folder stays at 0 even once the load is complete; isComplete() is the test for the end.
double MoviesLoader::getProgress() const { return _total == 0 ? 0 : static_cast<double>(_done) / _total; }

// Before the listing both counts are 0, so without _launched the loader would look complete from
// the start.
bool MoviesLoader::isComplete() const { return _launched && _done >= _total; }

void MoviesLoader::listed(bool ok, const std::string& message, std::vector<std::string> files)
{
    if (_disposed)
        return;
    _listed = true;
    if (!ok) {
        // No folder: nothing to show, but the reader must not wait for ever.
        debug("cannot list the folder: " + message);
        // The flow goes on after the error: with no files and no pending flag, wave() reaches
        // finish() and success still follows.
        if (_config.error)
            _config.error();
    }
    for (const auto& file : files) {
        if (!_config.checkType(file))
            continue;
        std::string location = (_package ? "package/" : "") + _folder + file;
        auto page = DataFactory::getFileLoader({{"file", file}, {"path", location}});
        // The listener holds the page weakly, since a shared pointer inside the page's own
        // listener would keep the page alive.
        _listeners.listen(*page, FileLoaderEntity::COMPLETE,
                          [this, weak = std::weak_ptr<FileLoaderEntity>(page)](platform::Event&) {
                              if (auto p = weak.lock())
                                  pageEnded(p, "");
                          });
        _listeners.listen(*page, FileLoaderEntity::FAILED,
                          [this, weak = std::weak_ptr<FileLoaderEntity>(page)](platform::Event&) {
                              if (auto p = weak.lock())
                                  pageEnded(p, p->error());
                          });
        _queue.push_back(page);
        _files[file] = page;
        // "a.b.swf" has the stem "a". Of two files with the same stem both are loaded, but
        // getMovie() finds the later one.
        _stems[file.substr(0, file.find('.'))] = page;
    }
    _total = static_cast<int>(_queue.size());
    if (_config.pending) {
        // _listed and _total are already set, so init may call load() directly.
        if (_config.init)
            _config.init();
        return;
    }
    wave();
}

void MoviesLoader::load()
{
    if (!_config.pending || _launched || !_listed || _disposed)
        return;
    _batch = 0;
    wave();
}

void MoviesLoader::wave()
{
    _launched = true;
    const int limit = _config.cascade ? 1 : MoviesLoaderConfig::CASCADE_LIMIT;
    while (_cursor < _queue.size() && _batch < limit) {
        // The clock starts with the first page, not with the listing. Until finish(), _elapsed
        // holds this start time: a start at 1000 and an end at 1600 leave 600.
        if (_elapsed < 0)
            _elapsed = static_cast<double>(nowMs());
        // Cursor and batch count move before load(), so a page that ends during that call is
        // already counted.
        auto page = _queue[_cursor++];
        ++_batch;
        page->load(_storage);
    }
    // With no pages, no pageEnded() call would ever come to end the load.
    if (_total == 0)
        finish();
}

void MoviesLoader::pageEnded(const Page& page, const std::string& error)
{
    if (_disposed || _finished)
        return;
    ++_done;
    --_batch;
    if (!error.empty()) {
        _failed[page->file()] = error;
        debug("page failed: " + error);
        if (_config.error)
            _config.error();
    }
    // The fraction is 1.0 because it speaks of the page just ended; overall progress is in the two
    // counts.
    if (_config.progress)
        _config.progress(1.0, _done, _total);
    if (_done >= _total) {
        finish();
        return;
    }
    // The next batch waits until the whole batch has ended.
    if (_batch == 0)
        wave();
}

void MoviesLoader::finish()
{
    if (_finished)
        return;
    _finished = true;
    _elapsed = _elapsed < 0 ? 0 : static_cast<double>(nowMs()) - _elapsed;
    debug("loaded " + std::to_string(_done - static_cast<int>(_failed.size())) + " of " + std::to_string(_total) +
          " pages");
    platform::ValueEvent e(LOADED, this);
    dispatchEvent(e);
    if (_config.success)
        _config.success();
}

void MoviesLoader::dispose()
{
    // A repeated dispose sends the event again, this time with an empty id.
    if (_disposed) {
        platform::ValueEvent e(DISPOSED, std::string());
        dispatchEvent(e);
        return;
    }
    debug("disposed");
    std::string id = _config.id;
    _disposed = true;
    _life.end();
    // Replacing the settings drops the callbacks as well, so none is called from here on; the id
    // was copied first for the event.
    _config = MoviesLoaderConfig{};
    platform::ValueEvent e(DISPOSED, id);
    dispatchEvent(e);
    // Listeners of "disposed" could still look pages up. From here the page listeners go first, so
    // disposing the pages reports nothing back.
    _listeners.clear();
    for (auto& [file, page] : _files)
        page->dispose();
    _files.clear();
    _stems.clear();
    _queue.clear();
}

void MoviesLoader::debug(const std::string& line) const
{
    if (_config.debug)
        _config.debug("[MoviesLoader " + _config.id + "] " + line);
}

} // namespace qv::ebook
