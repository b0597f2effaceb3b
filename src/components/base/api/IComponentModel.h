#pragma once

#include <any>

#include "components/base/api/IDisposable.h"

namespace qv {

// A component's data, announced to its view as events.
class IComponentModel : public base::IDisposable {
public:
    virtual void setData(const std::any& data) = 0;
};

} // namespace qv
