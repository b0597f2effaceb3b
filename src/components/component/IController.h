#pragma once

#include <string_view>

namespace qv::component {

// What a component module's views call: one action by key, with the
// arguments in the module's own form (a Json list in the reader, a list of
// values in the messages module). A key without a handler does nothing.
template <class Args>
class IController {
public:
    using Arguments = Args;
    virtual ~IController() = default;
    virtual void action(std::string_view key, const Args& args) = 0;
};

} // namespace qv::component
