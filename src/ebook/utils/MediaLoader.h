#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "components/ui/DataLoaderConfig.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class DisplayItem;
class MovieLoader;
class Storage;
}

namespace qv::ebook {

// Loads one picture movie by address (a file of the package or storage folder, or an
// http(s) address) and keeps it as its content: what DataLoader does for data, for a
// display object. The variables go as the address's query; a movie is only fetched,
// so a loader set to POST fails with REFUSED rather than fetching something else.
// An error leaves the content null. A full dispose sends "disposed" with the id.
class MediaLoader : public platform::EventDispatcher {
public:
    static constexpr const char* DISPOSED = "disposed";
    // The error codes the error callback gets.
    static constexpr int IO_ERROR = 1; // the file or address could not be read or is no movie
    static constexpr int REFUSED = 2;  // the address is not one a movie may come from

    struct Callbacks {
        std::function<void(MediaLoader&)> success;
        std::function<void(MediaLoader&, double fraction)> progress;
        std::function<void(MediaLoader&, int code)> error;
        std::function<void(const std::string&)> debug;
    };

    // The settings are cloned; callbacks not given here fall back to the settings' own.
    explicit MediaLoader(const DataLoaderConfig& settings, Callbacks callbacks = {},
                         platform::Storage* storage = nullptr);
    explicit MediaLoader(const Json& settings, Callbacks callbacks = {}, platform::Storage* storage = nullptr);
    ~MediaLoader() override;

    std::string path() const;
    // Forgets the content and loads again; a loader that is not pending only re-arms.
    void load();
    bool isComplete() const { return _content != nullptr; }
    // The loaded movie, or null.
    std::shared_ptr<platform::DisplayItem> getContent() const { return _content; }
    void setVars(const Json& vars);
    // Forgets the content and stops a running load; the settings stay.
    void reset();
    void dispose(bool full = true);
    // The error line of the last failure, for diagnostics.
    const std::string& errorText() const { return _errorText; }

private:
    void start();
    void stop();
    void loaded();
    void failed(int code, const std::string& text);
    void debug(const std::string& line) const;
    std::string location() const;
    std::pair<std::shared_ptr<platform::EventDispatcher>, std::shared_ptr<platform::MovieLoader>> held();

    std::unique_ptr<DataLoaderConfig> _config;
    Callbacks _callbacks;
    platform::Storage* _storage;
    std::shared_ptr<platform::MovieLoader> _movie;
    std::shared_ptr<platform::DisplayItem> _content;
    platform::ListenerScope _listeners;
    std::string _errorText;
};

} // namespace qv::ebook
