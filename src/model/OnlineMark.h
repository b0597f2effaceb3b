#pragma once

#include <memory>
#include <string_view>

#include "platform/display/Clip.h"

namespace qv {

// What the connectivity watcher switches: a picture on a screen with an
// online and an offline look. The toolkit draws it; the model only switches it.
class OnlineMark : public platform::Clip {
public:
    virtual void online() = 0;
    virtual void offline() = 0;
};

// Makes the marks the watcher hands out, over the design clip given.
class IOnlineMarkFactory {
public:
    virtual ~IOnlineMarkFactory() = default;
    virtual std::shared_ptr<OnlineMark> make(std::shared_ptr<platform::Clip> picture) = 0;
};

} // namespace qv
