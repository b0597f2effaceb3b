#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "components/component/IController.h"

namespace qv::mail {

// What the module's views call: one action key and its arguments.
class IController : public component::IController<std::vector<std::any>> {
public:
    void action(std::string_view key, const std::vector<std::any>& args = {}) override = 0;
};

} // namespace qv::mail
