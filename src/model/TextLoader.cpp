/*
 * Sends one request at a time and turns its outcome into a LoaderEvents event. postWithData and
 * load build the request; send closes the one still running, clears the last result and keeps the
 * new request's id. That id is 0 while nothing is in flight, which send and the destructor both
 * test.
 */
#include "model/TextLoader.h"

#include "model/LoaderEvents.h"
#include "model/ServerSettings.h"
#include "platform/core/RunLoop.h"

namespace qv {

TextLoader::TextLoader() : TextLoader(platform::RunLoop::current()) {}

TextLoader::TextLoader(platform::RunLoop& loop) : _client(loop) {}

TextLoader::~TextLoader()
{
    // The handlers hold this, so a running request is closed before the object goes.
    if (_request != 0)
        _client.close(_request);
}

void TextLoader::postWithData(const std::string& address, const platform::HttpFields& variables)
{
    platform::HttpRequest request;
    request.url = address;
    request.method = platform::HttpMethod::Post;
    request.headers = {
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"ApiKey", "api " + ServerSettings::apiKey()},
    };
    request.form = variables;
    send(std::move(request));
}

void TextLoader::load(const std::string& address)
{
    platform::HttpRequest request;
    request.url = address;
    send(std::move(request));
}

void TextLoader::send(platform::HttpRequest request)
{
    if (_request != 0)
        _client.close(_request);
    _text.reset();
    _errorMessage.clear();
    _errorShortMessage.clear();
    _status = 0;
    request.timeoutMs = _timeoutMs;

    platform::HttpClient::Handlers handlers;
    handlers.onResponse = [this](const platform::HttpResponse& response) {
        // Cleared before the dispatch, because a listener may start the next request from the
        // event, and that one's id must survive.
        _request = 0;
        _status = response.status;
        _text = response.body;
        dispatch(std::string(LoaderEvents::EVENT_LOADED));
    };
    handlers.onError = [this](const platform::HttpError& error) {
        _request = 0;
        _errorMessage = error.describe();
        _errorShortMessage = std::string(error.kind == platform::HttpErrorKind::Security ? "SECURITYERROR" : "IOERROR")
            + " " + std::to_string(error.id());
        dispatch(std::string(LoaderEvents::EVENT_ERROR));
    };
    _request = _client.send(std::move(request), std::move(handlers));
}

} // namespace qv
