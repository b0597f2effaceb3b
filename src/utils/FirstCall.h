#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace qv {

// One step shared by the ways a wait can end (the reply, its timeout, an
// error): the copies all run it at most once, at the first call, and drop it
// after, with what it holds.
template <class F>
auto firstCallOnly(F step)
{
    return [held = std::make_shared<std::optional<F>>(std::move(step))](auto&&... args) {
        if (!*held)
            return;
        F run = std::move(**held);
        held->reset();
        run(std::forward<decltype(args)>(args)...);
    };
}

} // namespace qv
