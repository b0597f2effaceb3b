#pragma once

#include <any>
#include <string_view>
#include <vector>

namespace qv::mail {

// What the module's views call: one action key and its arguments.
class IController {
public:
    virtual ~IController() = default;
    virtual void action(std::string_view key, const std::vector<std::any>& args = {}) = 0;
};

} // namespace qv::mail
