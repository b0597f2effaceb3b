#include "controllers/DownloadControllerRoad.h"

#include "controllers/ControllerRoads.h"
#include "downloading/DownloadController.h"
#include "downloading/DownloadingModule.h"
#include "model/QVModel.h"

namespace qv {

DownloadControllerRoad::DownloadControllerRoad(std::function<QVModel*()> model) : _model(std::move(model)) {}

DownloadControllerRoad::~DownloadControllerRoad()
{
    if (_controller)
        _controller->closeWorker();
}

DownloadController* DownloadControllerRoad::controller()
{
    if (!_controller) {
        QVModel* model = _model ? _model() : nullptr;
        if (!model)
            return nullptr;
        _controller = std::make_shared<DownloadController>(model);
    }
    return _controller.get();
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

void DownloadControllerRoad::closeWorker()
{
    if (_controller)
        _controller->closeWorker();
}

void DownloadControllerRoad::install(std::function<QVModel*()> model)
{
    DownloadingModule::registerWith(QVModel::services());
    ControllerRoads::downloads().fill(std::make_shared<DownloadControllerRoad>(std::move(model)));
}

} // namespace qv
