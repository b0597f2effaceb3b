#include "ebook/view/ViewAbstract.h"

#include <cmath>
#include <stdexcept>

#include "ebook/controller/IController.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/tween/Tweener.h"

namespace qv::ebook {

ViewAbstract::ViewAbstract() { setVisible(false); }

ViewAbstract::~ViewAbstract() = default;

void ViewAbstract::init() { _built = true; }

void ViewAbstract::validate()
{
    if (!_built && !_disposed)
        init();
}

void ViewAbstract::onStageChanged(platform::Stage* oldStage, platform::Stage* newStage)
{
    platform::Container::onStageChanged(oldStage, newStage);
    if (newStage)
        validate();
}

void ViewAbstract::update(std::string_view)
{
    throw std::logic_error("ViewAbstract \"update\" error! Implementation required");
}

double ViewAbstract::show(double delay)
{
    if (_disposed)
        return delay;
    platform::Tweener::shared().killTweensOf(this, {"alpha"});
    if (delay <= 0) {
        setVisible(true);
        return delay;
    }
    platform::Tweener::shared().delayedCall(delay, [weak = std::weak_ptr<platform::DisplayItem>(sharedSelf())] {
        if (auto self = weak.lock())
            self->setVisible(true);
    });
    return delay;
}

double ViewAbstract::hide(double delay)
{
    if (_disposed)
        return delay;
    if (delay <= 0) {
        setVisible(false);
        return delay;
    }
    platform::Tweener::shared().delayedCall(delay, [weak = std::weak_ptr<platform::DisplayItem>(sharedSelf())] {
        if (auto self = weak.lock())
            self->setVisible(false);
    });
    return delay;
}

void ViewAbstract::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    if (parent())
        parent()->removeChild(this);
}

void ViewAbstract::setModel(ModelsKeeper* models)
{
    if (!_models)
        _models = models;
}

void ViewAbstract::setController(IController* controller)
{
    if (!_controller)
        _controller = controller;
}

void ViewAbstract::action(std::string_view key, const Json& args)
{
    if (_controller && !_disposed)
        _controller->action(key, args);
}

void ViewAbstract::action(std::string_view key) { action(key, Json::array()); }

} // namespace qv::ebook
