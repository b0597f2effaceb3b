#pragma once

#include <memory>

#include "platform/display/Clip.h"

namespace qv {

// The online mark: a two-frame picture (1 online, 2 offline) that takes no
// pointer input; the connectivity watcher switches it.
class OnlineIndicator : public platform::Clip {
public:
    explicit OnlineIndicator(std::shared_ptr<platform::Clip> picture);

    void online();
    void offline();

protected:
    std::shared_ptr<platform::Clip> assets;
};

} // namespace qv
