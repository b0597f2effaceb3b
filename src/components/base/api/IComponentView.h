#pragma once

#include <memory>

#include "components/base/api/IDisposable.h"

namespace qv {

class IComponentModel;
class IComponentController;

// Draws a component's model and calls its controller.
class IComponentView : public base::IDisposable {
public:
    virtual void init() = 0;
    virtual void setModel(std::shared_ptr<IComponentModel> model) = 0;
    virtual void setController(std::shared_ptr<IComponentController> controller) = 0;
};

} // namespace qv
