/*
 * Fetches one movie through a MovieLoader and turns that loader's events into callbacks. start()
 * builds the address, attaches the listeners and loads; the outcome goes to loaded() or failed(),
 * which report it and then dispose this loader if the settings ask for that. Settings that are not
 * pending start inside the constructor, so a refusal can be reported before the caller holds the
 * object. A full dispose drops the settings, after which load() and setVars() do nothing.
 */
#include "ebook/utils/MediaLoader.h"

#include <algorithm>
#include <cctype>

#include "components/ui/DataEvent.h"
#include "platform/codec/Json.h"
#include "platform/events/Event.h"
#include "platform/movie/MovieLoader.h"
#include "platform/movie/MovieLocation.h"
#include "platform/net/HttpRequest.h"

namespace qv::ebook {

using platform::MovieLoaderEvents;

namespace {

std::string textOf(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// The method is taken by value to be upper-cased in place, so "post" matches too. The unsigned
// char matters because toupper is undefined for negative values.
bool isPost(std::string method)
{
    std::transform(method.begin(), method.end(), method.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return method == "POST";
}

// The settings' own callbacks, for those not given with the loader's argument.
MediaLoader::Callbacks withFallbacks(MediaLoader::Callbacks given, const DataLoaderConfig& settings)
{
    // A callback given by the caller wins. The settings' callback is copied into the wrapper, so
    // it does not depend on the settings object staying alive.
    if (!given.success && settings.success())
        given.success = [f = settings.success()](MediaLoader&) { f(); };
    if (!given.progress && settings.progress())
        given.progress = [f = settings.progress()](MediaLoader&, double fraction) { f(fraction); };
    if (!given.error && settings.error())
        given.error = [f = settings.error()](MediaLoader&, int code) { f(code); };
    if (!given.debug && settings.debug())
        given.debug = [f = settings.debug()](const std::string& line) { f(line, {}); };
    return given;
}

} // namespace

MediaLoader::MediaLoader(const DataLoaderConfig& settings, Callbacks callbacks, platform::Storage* storage)
    : _config(std::make_unique<DataLoaderConfig>(settings.clone())),
      _callbacks(withFallbacks(std::move(callbacks), settings)), _storage(storage)
{
    debug("created for " + path());
    if (!_config->pending())
        start();
}

MediaLoader::MediaLoader(const Json& settings, Callbacks callbacks, platform::Storage* storage)
    : MediaLoader(DataLoaderConfig(settings), std::move(callbacks), storage)
{
}

// The listeners capture this, so they go first. Destruction sends no "disposed" event and calls no
// callback.
MediaLoader::~MediaLoader() { _listeners.clear(); }

std::string MediaLoader::path() const { return _config ? _config->url() : std::string(); }

void MediaLoader::load()
{
    if (!_config)
        return;
    reset();
    if (_config->pending())
        start();
}

void MediaLoader::setVars(const Json& vars)
{
    if (_config)
        _config->setVars(vars);
}

void MediaLoader::reset()
{
    stop();
    _content.reset();
    _errorText.clear();
}

// A partial dispose stops the load and drops the progress callback, but content, settings and the
// other callbacks stay, so the loader can still be used.
void MediaLoader::dispose(bool full)
{
    stop();
    _callbacks.progress = nullptr;
    if (!full)
        return;
    debug("disposed");
    // The id is copied out before the settings go, because the event below carries it. The debug
    // line comes earlier for the same reason: it needs both the settings and the callback.
    const Json id = _config ? _config->id() : Json();
    _config.reset();
    _callbacks = {};
    DataEvent disposed(DISPOSED, false, false, std::any(id));
    dispatchEvent(disposed);
}

std::string MediaLoader::location() const
{
    std::string where = _config->url();
    platform::HttpFields fields;
    const Json vars = _config->vars();
    for (const auto& [name, value] : vars.items())
        fields.emplace_back(name, textOf(value));
    // Only a URL gets the query; a file path stays as it is, whatever the variables. With the
    // variable y = 2, an address ending in "a?x=1" continues with "&", one ending in "a" with "?".
    if (!fields.empty() && platform::MovieLocation::parse(where).kind == platform::MovieLocation::Kind::Url)
        where += (where.find('?') == std::string::npos ? "?" : "&") + platform::HttpRequest::encodeForm(fields);
    return where;
}

void MediaLoader::start()
{
    if (isPost(_config->method())) {
        failed(REFUSED, path() + ": a picture is only fetched, not posted");
        return;
    }
    // A loader of its own for each load: a movie already handed out stays where it was put.
    _movie = std::make_shared<platform::MovieLoader>(_storage);
    auto& info = _movie->info();
    _listeners.listen(info, MovieLoaderEvents::COMPLETE, [this](platform::Event&) {
        auto hold = held();
        loaded();
    });
    _listeners.listen(info, MovieLoaderEvents::PROGRESS, [this](platform::Event& e) {
        const auto* v = dynamic_cast<platform::ValueEvent*>(&e);
        const auto* p = v ? v->valueAs<platform::MovieLoadProgress>() : nullptr;
        // Without a known total there is no fraction to report. 50 of 200 bytes gives 0.25.
        if (p && p->total > 0 && _callbacks.progress)
            _callbacks.progress(*this, static_cast<double>(p->loaded) / static_cast<double>(p->total));
    });
    // Builds one listener per error code. The event's own text is used when it carries one,
    // otherwise a line made from the path.
    auto onError = [this](int code) {
        return [this, code](platform::Event& e) {
            auto hold = held();
            const auto* v = dynamic_cast<platform::ValueEvent*>(&e);
            const std::string* text = v ? v->valueAs<std::string>() : nullptr;
            failed(code, text ? *text : path() + ": cannot be loaded");
        };
    };
    _listeners.listen(info, MovieLoaderEvents::IO_ERROR, onError(IO_ERROR));
    _listeners.listen(info, MovieLoaderEvents::LOAD_REFUSED, onError(REFUSED));
    if (!_movie->load(location()))
        failed(REFUSED, "no address to load");
}

std::pair<std::shared_ptr<platform::EventDispatcher>, std::shared_ptr<platform::MovieLoader>> MediaLoader::held()
{
    // Both stay alive through a report: the callbacks may drop this loader, and a
    // failure drops the movie loader whose event is being sent.
    return {weak_from_this().lock(), _movie};
}

void MediaLoader::stop()
{
    // Listeners go before the unload, so that nothing it sends comes back here as a result.
    _listeners.clear();
    // Only a load under way is dropped; a loaded movie may already be on screen.
    if (_movie && _movie->isLoading())
        _movie->unload();
    _movie.reset();
}

void MediaLoader::loaded()
{
    if (!_movie || !_movie->content()) {
        failed(IO_ERROR, path() + ": the movie has no root to show");
        return;
    }
    _listeners.clear();
    // The content handed out is the movie loader itself, as a display item, not the root inside
    // it.
    _content = _movie;
    debug("loaded " + path());
    if (_callbacks.success)
        _callbacks.success(*this);
    // The callback may have disposed this loader, so the settings are checked again before use.
    if (_config && _config->autoDispose())
        dispose();
}

void MediaLoader::failed(int code, const std::string& text)
{
    // State is settled before the callback runs: it finds isComplete() false and errorText()
    // already set.
    stop();
    _content.reset();
    _errorText = text;
    debug("error " + std::to_string(code) + ": " + text);
    if (_callbacks.error)
        _callbacks.error(*this, code);
    if (_config && _config->autoDispose())
        dispose();
}

void MediaLoader::debug(const std::string& line) const
{
    if (_callbacks.debug)
        _callbacks.debug("MediaLoader " + (_config ? textOf(_config->id()) : std::string()) + ": " + line);
}

} // namespace qv::ebook
