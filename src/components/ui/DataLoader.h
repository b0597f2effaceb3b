#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/ui/DataLoaderConfig.h"
#include "platform/codec/JsonFwd.h"
#include "platform/events/EventDispatcher.h"
#include "platform/net/HttpClient.h"

namespace qv {

// Loads one address with a GET (the variables as its query) or a form POST
// and keeps the reply. Outcomes go to the settings' callbacks, on the run
// loop: success, progress (a fraction, 0 while the total is unknown), error
// (the failure's id). A reply whose status is not 2xx is a failure whose id
// is that status and whose body stays readable through getContent; a load
// that got no reply, or was refused for safety, fails with the HTTP layer's
// error code. isComplete answers true only after a success.
//
// A loader that is not pending starts in its constructor; a pending one
// starts on each load(). A full dispose (by the owner or by autoDispose)
// sends DataEvent::DISPOSED with the loader's id.
class DataLoader : public platform::EventDispatcher {
public:
    explicit DataLoader(const DataLoaderConfig& settings);
    ~DataLoader() override;

    // Resets, and when pending starts a fresh request with the current
    // variables; a loader that is not pending only closes its load.
    void load();
    bool isComplete() const;
    const std::optional<std::string>& getContent() const { return content; }
    void setVars(const Json& vars);
    void reset() { dispose(false); }
    // Full: the settings go and the loader is done for good.
    void dispose(bool full = true);
    std::string toString() const;

protected:
    // The loader's own clone of its settings; null after a full dispose.
    std::unique_ptr<DataLoaderConfig> config;
    // The reply; absent until a load ended and after every reset.
    std::optional<std::string> content;
    platform::HttpRequest request;
    platform::HttpClient loader;

private:
    void arm();
    void buildRequest();
    void start();
    void succeed(const std::string& body);
    void fail(int errorId, std::optional<std::string> body);
    void reportProgress(int64_t loaded, int64_t total);
    void debug(const std::string& ending, std::vector<std::string> args = {}) const;
    std::string idText() const;

    platform::HttpClient::RequestId _requestId = 0;
    // Counts the loads started, so a callback that starts another load is
    // not undone by the auto-dispose of the load that called it.
    uint64_t _generation = 0;
    bool _succeeded = false;
};

} // namespace qv
