#pragma once

#include <memory>
#include <string>

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// Turns a hint clip of the lesson's content into the lesson screen's hint
// content (the lesson module fills it; without it the clip shows as it is).
class IHintContentBuilder {
public:
    virtual ~IHintContentBuilder() = default;
    virtual std::shared_ptr<platform::DisplayItem> build(const std::string& name, int index,
                                                         std::shared_ptr<platform::DisplayItem> clip, double scale) = 0;
};

} // namespace qv
