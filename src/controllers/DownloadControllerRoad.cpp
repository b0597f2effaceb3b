#include "controllers/DownloadControllerRoad.h"

#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/LessonSelectionRoad.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "controllers/StudentHomeRoad.h"
#include "downloading/AssetDownloading.h"
#include "downloading/DownloadController.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/LessonDownloadParser.h"
#include "downloading/PriorityDownloadController.h"
#include "model/QVModel.h"
#include "platform/codec/Json.h"
#include "popups/AlertHtml.h"
#include "popups/DialogBox.h"
#include "popups/IDialogMessages.h"
#include "popups/PopupManager.h"
#include "views/QVView.h"
#include "views/screens/lessonSelector/LessonSelectView.h"
#include "views/screens/lessonSelector/LessonSelectorScreen.h"
#include "views/screens/lessonSelector/LessonsSelector.h"

namespace qv {

DownloadControllerRoad::DownloadControllerRoad(RoadContext& roads) : _roads(roads) {}

DownloadControllerRoad::~DownloadControllerRoad()
{
    if (_controller)
        _controller->closeWorker();
}

DownloadController* DownloadControllerRoad::controller()
{
    if (!_controller) {
        QVModel* model = _roads.model();
        if (!model)
            return nullptr;
        _controller = std::make_shared<DownloadController>(model);
        _controller->queues().lessonDownloadParser().setLoadingHook([this](bool show) {
            auto* view = _roads.view();
            if (auto popups = view ? view->getPopupManager() : nullptr)
                popups->showLoadingAnimation(show);
        });
        // The screen on show learns of arrived wallpapers, stickers and textbook.
        _controller->setAvailabilityHook(
            [this](std::string_view kind) { StudentHomeRoad::contentArrived(_roads.view(), kind); });
        _steady.listen(*_controller, std::string(PriorityDownloadController::EVENT_LESSON_ITEM_DOWNLOADED),
                       [this](platform::Event&) { lessonDownloaded(_roads.view()); });
        // Wallpapers, stickers, lessons and the textbook pass their give-ups on under this one name.
        _steady.listen(*_controller, std::string(DownloadThreadManager::EVENT_DOWNLOAD_ERROR),
                       [this](platform::Event&) {
                           downloadFailed(_roads.view(), _controller && _controller->deviceFull());
                       });
    }
    return _controller.get();
}

void DownloadControllerRoad::lessonDownloaded(QVView* view)
{
    auto page = view ? view->activeViewAs<LessonSelectView>() : nullptr;
    auto selector = page ? page->getScreenLessonSelector() : nullptr;
    if (selector && selector->book())
        selector->book()->update();
}

void DownloadControllerRoad::downloadFailed(QVView* view, bool deviceFull)
{
    if (!view)
        return;
    DialogMessage m;
    // A full device is said as such: no connection would help.
    m.html = AlertHtml::escape(deviceFull ? UIMessages::ALERT_DEVICE_FULL : UIMessages::ERROR_DOWNLOADS_FAILED.view());
    m.label1 = std::string(UIMessages::BUTTON_OK);
    // The button takes its own popup down, while its popup manager lives.
    m.callback1 = [popups = std::weak_ptr<PopupManager>(view->getPopupManager())] {
        if (auto shown = popups.lock())
            shown->removePopup();
    };
    m.header = DialogBox::OOPS;
    RoadAlerts(view).dialog(m);
    RoadAlerts(view).errorCode("a", 1);
}

void DownloadControllerRoad::updateWifiDownloadsOnlySetting()
{
    if (auto* c = controller())
        c->updateWifiDownloadsOnlySetting();
}

void DownloadControllerRoad::prepareBackgroundDownloads()
{
    if (auto* c = controller())
        c->prepareBackgroundDownloads();
}

bool DownloadControllerRoad::startSetupDownload(std::function<void()> onInitialLessons)
{
    auto* c = controller();
    if (!c)
        return false;
    _setup.clear();
    _setup.listen(*c, std::string(DownloadThreadManager::EVENT_INITIAL_LESSONS_DOWNLOADED),
        [this, done = std::move(onInitialLessons)](platform::Event&) {
            // Once: a later pass of the same notice finds nothing waiting.
            _setup.clear();
            if (done)
                done();
        });
    c->startSetupDownload();
    return true;
}

void DownloadControllerRoad::refreshLessonDownloadPriorities(std::function<void()> done)
{
    QVModel* model = _roads.model();
    auto assets = model ? model->getAssetDownloadingData() : nullptr;
    if (!assets) {
        if (done)
            done();
        return;
    }
    // The book fills whatever the answer, and also when none comes.
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    auto wait = BoundedWait::start(PRIORITIES_WAIT_MS, [shared] {
        if (*shared)
            (*shared)();
    });
    assets->getLessonDownloadPriorities([shared, wait](const Json&) {
        if (wait->settle() && *shared)
            (*shared)();
    });
}

void DownloadControllerRoad::updateLessonPriorities()
{
    if (auto* c = controller())
        c->updateLessonPriorities();
}

bool DownloadControllerRoad::isMobileConnectionUnavailable() const
{
    return _controller && _controller->isMobileConnectionUnavailable();
}

void DownloadControllerRoad::closeWorker()
{
    if (_controller)
        _controller->closeWorker();
}

} // namespace qv
