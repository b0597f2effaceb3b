#pragma once

#include <functional>
#include <string_view>

#include "platform/events/ListenerScope.h"

namespace qv {

class DownloadController;
class FirstTimeSetup;

// The set-up's first downloads: the app set-up's Wi-Fi choice and check, the
// lessons, wallpaper and stickers fetched with the download animation, the
// Try Again or Logout when a step gives up or the connection goes, and the
// way to a fresh login screen when they are done. A plain member of the
// first-run road, which hands it its model, view manager and popups.
class SetupDownloads {
public:
    explicit SetupDownloads(FirstTimeSetup& setup) : _setup(setup) {}
    SetupDownloads(const SetupDownloads&) = delete;
    SetupDownloads& operator=(const SetupDownloads&) = delete;

    void setWifiOnly(bool flag);
    void checkWifi();
    void start();
    // The app set-up is done: the set-up's screens go, a login screen comes.
    void startApp();

private:
    void listenTo(DownloadController& downloads);
    void done();
    void update(DownloadController& downloads);
    void failed(std::function<void()> onTryAgain, std::string_view text);
    void listenForQueueRemovePopup(DownloadController& downloads);
    void stopped(DownloadController& downloads);
    void offline(DownloadController& downloads);
    void logout();
    void removePopup();

    FirstTimeSetup& _setup;
    bool _downloading = false;
    bool _interrupted = false;
    bool _offlineShown = false;
    bool _stepFailed = false;
    // For the set-up's time only.
    platform::ListenerScope _listeners;
    platform::ListenerScope _removePopupListener;
};

} // namespace qv
