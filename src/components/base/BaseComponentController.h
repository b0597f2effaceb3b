#pragma once

#include <memory>

#include "components/base/api/IComponentController.h"

namespace qv {

// Subclasses replace initComponent; the base one fails loudly.
class BaseComponentController : public IComponentController {
public:
    void initComponent() override;
    void setModel(std::shared_ptr<IComponentModel> model) override { _model = std::move(model); }
    void dispose() override { _model.reset(); }

protected:
    std::shared_ptr<IComponentModel> _model;
};

} // namespace qv
