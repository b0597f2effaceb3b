#pragma once

#include <memory>

#include "components/base/api/IComponentView.h"
#include "platform/display/Container.h"

namespace qv {

// The view of a component: init listens to the model first, then builds the
// children. Subclasses replace both steps; the base ones fail loudly.
class BaseComponentView : public platform::Container, public IComponentView {
public:
    void setController(std::shared_ptr<IComponentController> controller) override
    {
        _controller = std::move(controller);
    }
    void setModel(std::shared_ptr<IComponentModel> model) override { _model = std::move(model); }
    void init() override;
    void dispose() override;

protected:
    virtual void initModelEventListeners();
    virtual void initSubComponents();

    std::shared_ptr<IComponentController> _controller;
    std::shared_ptr<IComponentModel> _model;
};

} // namespace qv
