#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "model/sqlite/DownloadStatusItem.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"
#include "utils/Seam.h"

namespace qv {

class DownloadsDatabase;

// Where the application's write queue finds the download-status database:
// filled at start-up with the current model's, so that a new model's file is
// written and not the one of a model that is gone.
class IDownloadStatusDatabase {
public:
    virtual ~IDownloadStatusDatabase() = default;
    virtual std::shared_ptr<DownloadsDatabase> downloadsDatabase() = 0;
};

// The one serial queue of download-status writes: each item is handed to
// the download-status database only after the previous write reported its
// outcome, so writes land in the order they were queued. Callers neither
// wait for a write nor learn its outcome; a failed write is not repeated.
class DownloadStatusUpdater : public platform::EventDispatcher {
public:
    // The application's instance, made on first use; it writes to the
    // database that databaseSeam() gives at the time of each write.
    static DownloadStatusUpdater& getInstance();
    // Tests: the next getInstance() makes a new one, and a test may make its own.
    static void destroyInstance();
    static Seam<IDownloadStatusDatabase>& databaseSeam();

    // Throws std::logic_error while another instance exists.
    explicit DownloadStatusUpdater(std::shared_ptr<DownloadsDatabase> database);
    ~DownloadStatusUpdater() override;

    void addToQueue(DownloadStatusItem item);

    bool busy() const { return _busy; }
    size_t waiting() const { return _items.size(); }

private:
    void nextQ();
    void onOutcome();
    void attach();
    void followSeam();

    std::deque<DownloadStatusItem> _items;
    bool _busy = false;
    bool _inNextQ = false;
    std::optional<DownloadStatusItem> _currentItem;
    std::shared_ptr<DownloadsDatabase> _downloadsDatabase;
    bool _followsSeam = false;
    std::map<std::string, std::function<void(const DownloadStatusItem&)>> _updateFunctionMap;
    platform::ListenerScope _databaseListeners; // on the downloads database followed
};

} // namespace qv
