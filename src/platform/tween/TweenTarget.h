#pragma once

#include <optional>
#include <string_view>

namespace qv::platform {

// Anything whose numeric properties a tween can drive by name.
class TweenTarget {
public:
    virtual ~TweenTarget() = default;
    virtual std::optional<double> tweenProperty(std::string_view name) const = 0;
    virtual bool setTweenProperty(std::string_view name, double value) = 0;
};

} // namespace qv::platform
