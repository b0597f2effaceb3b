#pragma once

#include <memory>

#include "components/base/api/IDisposable.h"

namespace qv {

class IComponentModel;

// Acts on a component's model; initComponent runs once the view listens.
class IComponentController : public base::IDisposable {
public:
    virtual void initComponent() = 0;
    virtual void setModel(std::shared_ptr<IComponentModel> model) = 0;
};

} // namespace qv
