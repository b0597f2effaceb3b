#pragma once

#include "components/base/api/IComponentModel.h"
#include "platform/events/EventDispatcher.h"

namespace qv {

// A model that holds nothing; subclasses keep their data and send its changes.
class BaseComponentModel : public platform::EventDispatcher, public IComponentModel {
public:
    void setData(const std::any& data) override {}
    void dispose() override {}
};

} // namespace qv
