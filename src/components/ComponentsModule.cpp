/*
 * Fills two slots held by the model layer, the watcher's mark maker with one that makes
 * OnlineIndicator objects and the model's device with a KeyboardDevice, so that the dependency
 * runs from components to model.
 */
#include "components/ComponentsModule.h"

#include <memory>

#include "components/OnlineIndicator.h"
#include "components/softKeyboard/KeyboardDevice.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"

namespace qv {

namespace {

class OnlineIndicatorFactory : public IOnlineMarkFactory {
public:
    std::shared_ptr<OnlineMark> make(std::shared_ptr<platform::Clip> picture) override
    {
        return std::make_shared<OnlineIndicator>(std::move(picture));
    }
};

} // namespace

void ComponentsModule::registerWith()
{
    OnlineWatcher::marks().fill(std::make_shared<OnlineIndicatorFactory>());
    QVModel::services().device.fill(std::make_shared<KeyboardDevice>());
}

} // namespace qv
