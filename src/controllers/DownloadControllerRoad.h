#pragma once

#include <functional>
#include <memory>

#include "controllers/IDownloadController.h"
#include "controllers/ILessonDownloads.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class QVModel;
class QVView;
class RoadContext;

// The controller's downloads and the lesson book's: the download
// controller, built the first time it is asked for (once the course
// database is open) on the model of the controller's road context. The
// controller builds it once and links it for the roads.
class DownloadControllerRoad : public IDownloadController, public ILessonDownloads {
public:
    // How long the book waits for the lesson priorities before it fills anyway.
    static constexpr int64_t PRIORITIES_WAIT_MS = 15000;

    explicit DownloadControllerRoad(RoadContext& roads);
    ~DownloadControllerRoad() override;

    void updateWifiDownloadsOnlySetting() override;
    void prepareBackgroundDownloads() override;
    void closeWorker() override;
    bool startSetupDownload(std::function<void()> onInitialLessons) override;
    DownloadController* controller() override;

    void refreshLessonDownloadPriorities(std::function<void()> done) override;
    void updateLessonPriorities() override;
    bool isMobileConnectionUnavailable() const override;

    // A lesson came in: the book on show marks it.
    static void lessonDownloaded(QVView* view);
    // A background download gave up: the student is told why (the device is
    // full, or the connection), OK closes it.
    static void downloadFailed(QVView* view, bool deviceFull);

private:
    RoadContext& _roads;
    std::shared_ptr<DownloadController> _controller;
    platform::ListenerScope _setup;
    platform::ListenerScope _steady;
};

} // namespace qv
