/*
 * Runs one HTTP request at a time and turns its outcome into stored content, a success flag and a
 * callback. The settings become a request in buildRequest, start sends it, and the handlers lead
 * to succeed, fail or reportProgress. Each start takes a new generation number, and handlers
 * carrying an older one do nothing. A full dispose drops the settings, so the public methods check
 * config before using it, while the private steps of a load rely on it being there.
 */
#include "components/ui/DataLoader.h"

#include <algorithm>
#include <cctype>

#include "components/ui/DataEvent.h"
#include "platform/codec/Json.h"

namespace qv {

namespace {

// A variable's value as the text it is sent as.
std::string textOf(const Json& value)
{
    // A string is sent bare, since dump would wrap it in quotes; the number 5 becomes "5" and true
    // becomes "true".
    if (value.is_string())
        return value.get<std::string>();
    return value.dump();
}

bool isPost(std::string method)
{
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char may hold.
    std::transform(method.begin(), method.end(), method.begin(), [](unsigned char c) { return std::toupper(c); });
    return method == "POST";
}

} // namespace

DataLoader::DataLoader(const DataLoaderConfig& settings) : config(std::make_unique<DataLoaderConfig>(settings.clone()))
{
    arm();
    buildRequest();
    debug(" init");
    if (!config->pending())
        start();
}

DataLoader::~DataLoader() = default;

void DataLoader::load()
{
    reset();
    if (!config)
        return;
    arm();
    debug(" load:", {config->url()});
    if (config->pending())
        start();
}

bool DataLoader::isComplete() const
{
    // Both parts are needed, because a 404 also leaves its body in content while _succeeded stays
    // false.
    return _succeeded && content.has_value();
}

void DataLoader::setVars(const Json& vars)
{
    if (!config)
        return;
    config->setVars(vars);
    buildRequest();
}

void DataLoader::dispose(bool full)
{
    // The id is copied out before the settings go, because the event sent at the end still has to
    // carry it.
    std::optional<Json> id;
    if (config) {
        debug(full ? " dispose" : " reset");
        id = config->id();
    }
    if (full)
        config.reset();
    content.reset();
    _succeeded = false;
    // Closing stops every report of the load; closing none is harmless.
    if (_requestId != 0)
        loader.close(_requestId);
    _requestId = 0;
    if (full) {
        // A listener may release the last outside reference to this loader; the local one keeps it
        // alive until dispatch returns.
        auto keep = weak_from_this().lock();
        DataEvent disposed(DataEvent::DISPOSED, false, false, id ? std::any(*id) : std::any());
        dispatchEvent(disposed);
    }
}

std::string DataLoader::toString() const
{
    const std::string path = config ? config->url() : "";
    const std::string method = config ? config->method() : "";
    const std::string vars = config ? config->vars().dump() : "";
    return "[DataLoader id=\"" + idText() + "\" path=\"" + path + "\" method=\"" + method + "\" vars=\"" + vars +
           "\"]";
}

void DataLoader::arm()
{
    // Every arming starts from a reset; the reports of a load reach this
    // loader only while it is the one under way.
    reset();
}

void DataLoader::buildRequest()
{
    platform::HttpFields fields;
    // The named copy keeps the record alive through the loop, as items() only refers to it.
    const Json vars = config->vars();
    for (const auto& [name, value] : vars.items())
        fields.emplace_back(name, textOf(value));
    // Starting from an empty request removes the form or query of the previous build.
    request = {};
    request.url = config->url();
    if (isPost(config->method())) {
        request.method = platform::HttpMethod::Post;
        request.form = std::move(fields);
    } else if (!fields.empty()) {
        // With page=2, "list" becomes "list?page=2" and "list?x=1" becomes "list?x=1&page=2".
        request.url += (request.url.find('?') == std::string::npos ? "?" : "&") +
                       platform::HttpRequest::encodeForm(fields);
    }
}

void DataLoader::start()
{
    const uint64_t generation = ++_generation;
    platform::HttpClient::Handlers handlers;
    handlers.onResponse = [this, generation](const platform::HttpResponse& response) {
        if (generation != _generation)
            return;
        // The request is over, so its id is cleared before any callback runs; a dispose from there
        // then has nothing to close.
        _requestId = 0;
        if (response.status >= 200 && response.status < 300)
            succeed(response.body);
        else
            fail(response.status, response.body);
    };
    handlers.onError = [this, generation](const platform::HttpError& error) {
        if (generation != _generation)
            return;
        _requestId = 0;
        fail(error.id(), std::nullopt);
    };
    handlers.onProgress = [this, generation](int64_t loaded, int64_t total) {
        if (generation == _generation)
            reportProgress(loaded, total);
    };
    _requestId = loader.send(request, std::move(handlers));
}

void DataLoader::succeed(const std::string& body)
{
    auto keep = weak_from_this().lock();
    const uint64_t generation = _generation;
    debug(" succeed");
    content = body;
    _succeeded = true;
    // The callback is copied, not referenced: it may dispose this loader, which destroys the
    // settings holding the original while it is still running.
    if (auto callback = config->success())
        callback();
    // The callback may have dropped the settings or begun another load. If load 1's callback calls
    // load() on a pending loader, _generation is 2, the numbers differ and the new load survives.
    if (config && generation == _generation && config->autoDispose())
        dispose(true);
}

void DataLoader::fail(int errorId, std::optional<std::string> body)
{
    auto keep = weak_from_this().lock();
    const uint64_t generation = _generation;
    debug(" error: " + std::to_string(errorId));
    // Stored before the callback so that it can read an error reply through getContent; without a
    // reply the content is absent.
    content = std::move(body);
    _succeeded = false;
    if (auto callback = config->error())
        callback(errorId);
    if (config && generation == _generation && config->autoDispose())
        dispose(true);
}

void DataLoader::reportProgress(int64_t loaded, int64_t total)
{
    // The HTTP layer says -1 when the server gave no length.
    const int64_t known = std::max<int64_t>(total, 0);
    debug(" progress: " + std::to_string(loaded) + "/" + std::to_string(known));
    // 50 of 200 bytes reports 0.25; an unknown total becomes 0 and reports 0.0 instead of dividing
    // by it.
    if (auto callback = config->progress())
        callback(known > 0 ? double(loaded) / double(known) : 0.0);
}

void DataLoader::debug(const std::string& ending, std::vector<std::string> args) const
{
    if (!config || !config->debug())
        return;
    config->debug()("DataLoader \"" + idText() + "\"" + ending, args);
}

std::string DataLoader::idText() const
{
    if (!config)
        return "";
    const Json id = config->id();
    return id.is_null() ? "" : textOf(id);
}

} // namespace qv
