/*
 * Builds a component from three parts and ties their disposal to the stage. create calls build
 * after construction, so the virtual providers resolve to the subclass. The default controller and
 * view throw from their init steps, so a subclass has to supply its own; the default model can be
 * used as it is.
 */
#include "components/base/BaseComponent.h"

#include "components/base/BaseComponentController.h"
#include "components/base/BaseComponentModel.h"
#include "components/base/BaseComponentView.h"

namespace qv {

BaseComponent::~BaseComponent() = default;

void BaseComponent::build()
{
    _model = provideComponentModel();
    _controller = provideComponentController();
    _controller->setModel(_model);
    _view = provideComponentView();
    _view->setModel(_model);
    _view->setController(_controller);
    _view->init();
    // A view that is no display item is wired up but not added as a child.
    if (auto item = std::dynamic_pointer_cast<platform::DisplayItem>(_view))
        addChild(item);
    init();
    _watchingStage = true;
}

void BaseComponent::init()
{
    _controller->initComponent();
}

std::shared_ptr<IComponentView> BaseComponent::provideComponentView()
{
    return std::make_shared<BaseComponentView>();
}

std::shared_ptr<IComponentController> BaseComponent::provideComponentController()
{
    return std::make_shared<BaseComponentController>();
}

std::shared_ptr<IComponentModel> BaseComponent::provideComponentModel()
{
    return std::make_shared<BaseComponentModel>();
}

void BaseComponent::onStageChanged(platform::Stage* oldStage, platform::Stage* newStage)
{
    Container::onStageChanged(oldStage, newStage);
    // A move straight from one stage to another does not count as leaving.
    if (oldStage && !newStage && _watchingStage)
        dispose();
}

void BaseComponent::dispose()
{
    _watchingStage = false;
    if (_disposed)
        return;
    // Set before the parts are disposed of, so a nested call returns at once.
    _disposed = true;
    if (_model)
        _model->dispose();
    if (_controller)
        _controller->dispose();
    if (_view)
        _view->dispose();
}

} // namespace qv
