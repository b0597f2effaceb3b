#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "model/sqlite/DownloadStatusItem.h"
#include "platform/events/EventDispatcher.h"

namespace qv {

class DownloadsDatabase;

// The one serial queue of download-status writes: each item is handed to
// the download-status database only after the previous write reported its
// outcome, so writes land in the order they were queued. Callers neither
// wait for a write nor learn its outcome; a failed write is not repeated.
class DownloadStatusUpdater : public platform::EventDispatcher {
public:
    // The application's instance, made on first use with the database that
    // the source gives (the model's download-status database).
    static DownloadStatusUpdater& getInstance();
    static void setDatabaseSource(std::function<std::shared_ptr<DownloadsDatabase>()> source);

    // Throws std::logic_error while another instance exists.
    explicit DownloadStatusUpdater(std::shared_ptr<DownloadsDatabase> database);
    ~DownloadStatusUpdater() override;

    void addToQueue(DownloadStatusItem item);

    bool busy() const { return _busy; }
    size_t waiting() const { return _items.size(); }

private:
    void nextQ();
    void onOutcome();

    std::deque<DownloadStatusItem> _items;
    bool _busy = false;
    bool _inNextQ = false;
    std::optional<DownloadStatusItem> _currentItem;
    std::shared_ptr<DownloadsDatabase> _downloadsDatabase;
    std::map<std::string, std::function<void(const DownloadStatusItem&)>> _updateFunctionMap;
};

} // namespace qv
