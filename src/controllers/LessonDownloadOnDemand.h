#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/valueobjects/LessonInfo.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class DownloadController;
class IDialogMessages;
class PopupManager;
class QVModel;

// The application controller's stretch of the on-demand lesson download: the
// start test, the download animation with its rotating character and its
// percentage, the pause when mobile data may not be used, the error popup
// that closes the lesson, and the completion that loads the movie again.
class LessonDownloadOnDemand {
public:
    static constexpr int ANIMATION_COUNT = 7;

    // What it needs of the lesson screen and of the lesson road.
    struct LessonScreen {
        std::function<std::optional<LessonInfo>()> activeLesson;
        std::function<std::string()> activeLti;
        std::function<void()> hideForDownload;
        std::function<void()> showAfterDownload;
        std::function<void()> reloadMovie;
        std::function<void()> closeLesson;
    };

    // popups: the view manager's popup manager, or none while there is none.
    LessonDownloadOnDemand(QVModel* model, std::function<DownloadController*()> downloads, LessonScreen screen,
        std::function<IDialogMessages*()> dialogs, std::function<std::shared_ptr<PopupManager>()> popups);
    ~LessonDownloadOnDemand();

    // The lesson road hands over its screen's side.
    void setLessonScreen(LessonScreen screen) { _screen = std::move(screen); }

    void downloadLesson();
    void eventMobileLessonDownloadStopped();
    void showLessonDownloadErrorPopup(const std::string& message);
    void closeLessonHandler();
    void eventReadyToStartDownloading();
    void gotLessonDownloaderAnimationIndex(const std::string& stored);
    void eventDownloaderUpdate();
    void eventLessonDownloaderCompleted();
    void eventViewLecturePlayerLoadLecture();

    // The next character after the stored one: 1 to 7 in turn.
    static int getDownloadAnimationIndex(const std::string& stored);

    bool downloading() const;

private:
    std::string studentName() const;
    std::shared_ptr<PopupManager> popups() const;
    void listenOnce();

    QVModel* _model = nullptr;
    std::function<DownloadController*()> _downloads;
    LessonScreen _screen;
    std::function<IDialogMessages*()> _dialogs;
    std::function<std::shared_ptr<PopupManager>()> _popups;
    platform::ListenerScope _steady;
    platform::ListenerScope _pause;
    platform::ListenerScope _removePopup;
    DownloadController* _listeningTo = nullptr;
    LifeToken _life;
};

} // namespace qv
