#pragma once

#include <memory>
#include <utility>

#include "components/base/api/IComponentController.h"
#include "components/base/api/IComponentModel.h"
#include "components/base/api/IComponentView.h"
#include "platform/display/Container.h"

namespace qv {

// A self-contained display component of a model, a controller and a view.
// create() builds the subclass and wires the pieces in a fixed order (the
// view listens to the model before the controller first touches it); the
// component disposes of them the first time it leaves the stage. Subclasses
// choose their pieces by overriding the three providers.
class BaseComponent : public platform::Container, public base::IDisposable {
public:
    template <typename T, typename... Args>
    static std::shared_ptr<T> create(Args&&... args)
    {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        component->build();
        return component;
    }

    ~BaseComponent() override;

    // Disposes of model, controller and view, in that order, once. It leaves
    // the view on the display and the component in its parent.
    void dispose() override;
    bool isDisposed() const { return _disposed; }

protected:
    BaseComponent() = default;

    virtual void init();
    virtual std::shared_ptr<IComponentView> provideComponentView();
    virtual std::shared_ptr<IComponentController> provideComponentController();
    virtual std::shared_ptr<IComponentModel> provideComponentModel();

    void onStageChanged(platform::Stage* oldStage, platform::Stage* newStage) override;

    std::shared_ptr<IComponentModel> _model;
    std::shared_ptr<IComponentView> _view;
    std::shared_ptr<IComponentController> _controller;

private:
    void build();

    bool _watchingStage = false;
    bool _disposed = false;
};

} // namespace qv
