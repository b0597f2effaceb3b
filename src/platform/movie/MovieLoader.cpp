#include "platform/movie/MovieLoader.h"

#include <filesystem>
#include <map>

#include "platform/core/RunLoop.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieFormatNames.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieLocation.h"
#include "platform/movie/MovieParser.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/Storage.h"

namespace qv::platform {

namespace {

bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto p = path.lexically_normal(), f = folder.lexically_normal();
    auto [fi, pi] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    return fi == f.end() || (std::next(fi) == f.end() && fi->empty());
}

} // namespace

struct MovieLoader::Job {
    MovieLoader* loader = nullptr; // nullptr once dropped
    MovieLocation location;
    std::shared_ptr<const MovieDocument> document;
    MovieLibrary::Files files;
    int pending = 0;
    size_t assetBytes = 0;
    std::vector<HttpClient::RequestId> requests;

    bool alive() const { return loader && loader->_job.get() == this; }
};

MovieLoader::MovieLoader(Storage* storage, ClassLibrary* classes) : _storage(storage), _classes(classes) {}

MovieLoader::~MovieLoader()
{
    // The children go with the container; only what lies outside it is released.
    if (_job)
        _job->loader = nullptr;
    if (_library) {
        _library->stopSounds();
        classes().remove(_classToken);
    }
}

Storage* MovieLoader::storage(std::string& error) const
{
    if (_storage)
        return _storage;
    try {
        return &Storage::instance();
    } catch (const std::logic_error&) {
        error = "no storage folders are set up";
        return nullptr;
    }
}

ClassLibrary& MovieLoader::classes() const
{
    return _classes ? *_classes : ClassLibrary::instance();
}

HttpClient& MovieLoader::http()
{
    if (!_http)
        _http = std::make_unique<HttpClient>();
    return *_http;
}

Rect MovieLoader::stageRect() const
{
    if (!_library)
        return {0, 0, 960, 550};
    return {0, 0, _library->document().stageWidth, _library->document().stageHeight};
}

double MovieLoader::frameRate() const
{
    return _library ? _library->document().frameRate : 24;
}

bool MovieLoader::load(std::string_view location)
{
    if (location.empty())
        return false;
    unload();
    auto job = std::make_shared<Job>();
    job->loader = this;
    job->location = MovieLocation::parse(location);
    _job = job;
    _location = std::string(location);
    switch (job->location.kind) {
    case MovieLocation::Kind::Refused:
        later(job, [this, job] { fail(job, MovieLoaderEvents::LOAD_REFUSED, _location + ": " + job->location.reason); });
        break;
    case MovieLocation::Kind::File:
        startFile(job);
        break;
    case MovieLocation::Kind::Url:
        startUrl(job);
        break;
    }
    return true;
}

void MovieLoader::unload()
{
    if (_job) {
        _job->loader = nullptr;
        if (_http)
            for (auto id : _job->requests)
                _http->close(id);
        _job.reset();
    }
    if (_library) {
        _library->stopSounds();
        classes().remove(_classToken);
        _classToken = 0;
    }
    auto content = std::move(_content);
    _content.reset();
    _library.reset();
    _loaded = _total = 0;
    if (content && content->parent() == this)
        removeChild(content.get());
}

void MovieLoader::later(const std::shared_ptr<Job>& job, std::function<void()> fn)
{
    RunLoop::current().post([job, fn = std::move(fn)] {
        if (job->alive())
            fn();
    });
}

void MovieLoader::fail(const std::shared_ptr<Job>& job, const char* type, std::string message)
{
    if (!job->alive())
        return;
    if (_http)
        for (auto id : job->requests)
            _http->close(id);
    job->loader = nullptr;
    _job.reset();
    ValueEvent e(type, std::move(message));
    _info->dispatchEvent(e);
}

void MovieLoader::progress(int64_t loaded, int64_t total)
{
    _loaded = loaded;
    _total = total;
    ValueEvent e(MovieLoaderEvents::PROGRESS, MovieLoadProgress{loaded, total});
    _info->dispatchEvent(e);
}

void MovieLoader::startFile(const std::shared_ptr<Job>& job)
{
    std::string error;
    Storage* st = storage(error);
    const MovieLocation& loc = job->location;
    const std::string where = loc.describe();
    if (!st) {
        later(job, [this, job, where, error] { fail(job, MovieLoaderEvents::IO_ERROR, where + ": " + error); });
        return;
    }
    // A name that passes the syntax but leaves through a link.
    if (!st->resolve(loc.folder, loc.name)) {
        later(job, [this, job, where] {
            fail(job, MovieLoaderEvents::LOAD_REFUSED, where + ": the name leaves its folder");
        });
        return;
    }
    auto size = st->size(loc.folder, loc.name);
    if (!size || *size > MovieLimits::MAX_DOCUMENT_BYTES) {
        std::string why = !size ? "no such file" : "the file is larger than " +
                                                       std::to_string(MovieLimits::MAX_DOCUMENT_BYTES) + " bytes";
        later(job, [this, job, where, why] { fail(job, MovieLoaderEvents::IO_ERROR, where + ": " + why); });
        return;
    }
    _total = static_cast<int64_t>(*size);
    st->readFile(loc.folder, loc.name, [this, job, where](const FileResult& r, std::string data) {
        if (!job->alive())
            return;
        if (!r.ok)
            return fail(job, MovieLoaderEvents::IO_ERROR, where + ": " + r.message);
        documentRead(job, std::move(data));
    });
}

void MovieLoader::startUrl(const std::shared_ptr<Job>& job)
{
    const std::string url = job->location.name;
    HttpClient::Handlers h;
    h.onProgress = [this, job, url](int64_t loaded, int64_t total) {
        if (!job->alive())
            return;
        if (loaded > int64_t(MovieLimits::MAX_DOCUMENT_BYTES) || total > int64_t(MovieLimits::MAX_DOCUMENT_BYTES))
            return fail(job, MovieLoaderEvents::IO_ERROR,
                        url + ": the file is larger than " + std::to_string(MovieLimits::MAX_DOCUMENT_BYTES) + " bytes");
        progress(loaded, total);
    };
    h.onResponse = [this, job, url](const HttpResponse& r) {
        if (!job->alive())
            return;
        if (r.status < 200 || r.status > 299)
            return fail(job, MovieLoaderEvents::IO_ERROR, url + ": the server answered " + std::to_string(r.status));
        documentRead(job, r.body);
    };
    h.onError = [this, job](const HttpError& e) {
        if (job->alive())
            fail(job, e.kind == HttpErrorKind::Security ? MovieLoaderEvents::LOAD_REFUSED : MovieLoaderEvents::IO_ERROR,
                 e.describe());
    };
    HttpRequest request;
    request.url = url;
    job->requests.push_back(http().send(std::move(request), std::move(h)));
}

void MovieLoader::documentRead(const std::shared_ptr<Job>& job, std::string bytes)
{
    int64_t size = static_cast<int64_t>(bytes.size());
    progress(size, std::max(size, _total));
    if (!job->alive())
        return;
    auto result = MovieParser::parse(bytes, job->location.describe());
    if (!result)
        return fail(job, result.refused ? MovieLoaderEvents::LOAD_REFUSED : MovieLoaderEvents::IO_ERROR, result.error);
    job->document = result.document;
    readAssets(job);
}

void MovieLoader::readAssets(const std::shared_ptr<Job>& job)
{
    struct Need {
        std::string symbol;
        bool bytes; // false: a local sound file, of which the path is enough
    };
    std::map<std::string, Need> needs; // by file name
    for (const auto& [name, symbol] : job->document->symbols) {
        if (auto* b = std::get_if<MovieBitmap>(&symbol.body); b && !b->source.embedded())
            needs[b->source.file] = Need{name, true};
        if (auto* s = std::get_if<MovieSound>(&symbol.body); s && !s->source.embedded())
            needs.emplace(s->source.file, Need{name, job->location.kind == MovieLocation::Kind::Url});
    }

    const std::string where = job->location.describe();
    auto at = [&](const Need& need) { return where + ": " + movieformat::symbolPath(need.symbol) + ".file: "; };
    std::string error;
    Storage* st = job->location.kind == MovieLocation::Kind::File ? storage(error) : nullptr;
    std::optional<std::filesystem::path> folder;
    if (st) {
        std::string dir = job->location.directory();
        folder = st->resolve(job->location.folder, dir.empty() ? "." : dir);
    }

    for (const auto& [file, need] : needs) {
        MovieLocation loc = job->location.beside(file);
        if (loc.kind == MovieLocation::Kind::Refused)
            return fail(job, MovieLoaderEvents::LOAD_REFUSED, at(need) + loc.reason);
        if (job->location.kind == MovieLocation::Kind::Url) {
            ++job->pending;
            HttpClient::Handlers h;
            std::string prefix = at(need);
            h.onResponse = [this, job, file, prefix](const HttpResponse& r) {
                if (!job->alive())
                    return;
                if (r.status < 200 || r.status > 299)
                    return fail(job, MovieLoaderEvents::IO_ERROR,
                                prefix + "the server answered " + std::to_string(r.status) + " for \"" + file + "\"");
                job->assetBytes += r.body.size();
                if (r.body.size() > MovieLimits::MAX_ASSET_BYTES || job->assetBytes > MovieLimits::MAX_TOTAL_ASSET_BYTES)
                    return fail(job, MovieLoaderEvents::IO_ERROR, prefix + "\"" + file + "\" is too large");
                job->files.bytes[file] = r.body;
                assetDone(job);
            };
            h.onError = [this, job, prefix](const HttpError& e) {
                if (job->alive())
                    fail(job,
                         e.kind == HttpErrorKind::Security ? MovieLoaderEvents::LOAD_REFUSED : MovieLoaderEvents::IO_ERROR,
                         prefix + e.describe());
            };
            HttpRequest request;
            request.url = loc.name;
            job->requests.push_back(http().send(std::move(request), std::move(h)));
            continue;
        }

        auto path = st ? st->resolve(loc.folder, loc.name) : std::nullopt;
        if (!path || !folder || !isWithin(*path, *folder))
            return fail(job, MovieLoaderEvents::LOAD_REFUSED, at(need) + "\"" + file + "\" leaves the movie's folder");
        auto size = st->size(loc.folder, loc.name);
        if (!size)
            return fail(job, MovieLoaderEvents::IO_ERROR, at(need) + "the file \"" + file + "\" is missing");
        if (!need.bytes) {
            job->files.nativePaths[file] = path->string();
            continue;
        }
        job->assetBytes += *size;
        if (*size > MovieLimits::MAX_ASSET_BYTES || job->assetBytes > MovieLimits::MAX_TOTAL_ASSET_BYTES)
            return fail(job, MovieLoaderEvents::IO_ERROR, at(need) + "\"" + file + "\" is too large");
        ++job->pending;
        std::string prefix = at(need);
        st->readFile(loc.folder, loc.name, [this, job, file, prefix](const FileResult& r, std::string data) {
            if (!job->alive())
                return;
            if (!r.ok)
                return fail(job, MovieLoaderEvents::IO_ERROR, prefix + r.message);
            job->files.bytes[file] = std::move(data);
            assetDone(job);
        });
    }
    if (job->pending == 0)
        finish(job);
}

void MovieLoader::assetDone(const std::shared_ptr<Job>& job)
{
    if (--job->pending == 0)
        finish(job);
}

void MovieLoader::finish(const std::shared_ptr<Job>& job)
{
    std::string error;
    auto library = MovieLibrary::build(job->document, job->files, job->location.describe(), &error);
    if (!library)
        return fail(job, MovieLoaderEvents::IO_ERROR, error);
    job->loader = nullptr;
    _job.reset();
    _library = library;
    _classToken = classes().add(library);
    _content = library->createRoot();
    if (_content)
        addChild(_content);
    _info->dispatch(MovieLoaderEvents::INIT);
    // A listener may have unloaded it again.
    if (_library == library)
        _info->dispatch(MovieLoaderEvents::COMPLETE);
}

} // namespace qv::platform
