#pragma once

#include <functional>

namespace qv {

class DownloadController;

// The controller's entry to all downloading, as far as the start-up and the
// exit need it; the controller builds the downloads' road and links it.
class IDownloadController {
public:
    virtual ~IDownloadController() = default;
    // Reads the Wi-Fi-only download setting and applies it.
    virtual void updateWifiDownloadsOnlySetting() = 0;
    // Starts the background downloads once per run when a usable connection is there.
    virtual void prepareBackgroundDownloads() = 0;
    // Closes the background download worker.
    virtual void closeWorker() = 0;
    // The first downloads of a set-up; onInitialLessons runs once the first
    // lessons are in. False when this controller does not run them, and the
    // set-up goes on without them.
    virtual bool startSetupDownload(std::function<void()> onInitialLessons)
    {
        (void)onInitialLessons;
        return false;
    }
    // The whole download controller, for the on-demand lesson download; none
    // while downloading is not built.
    virtual DownloadController* controller() { return nullptr; }
};

} // namespace qv
