#pragma once

#include <memory>

#include "model/OnlineMark.h"

namespace qv {

// The online mark: a two-frame picture (1 online, 2 offline) that takes no
// pointer input; the connectivity watcher switches it.
class OnlineIndicator : public OnlineMark {
public:
    explicit OnlineIndicator(std::shared_ptr<platform::Clip> picture);

    void online() override;
    void offline() override;

protected:
    std::shared_ptr<platform::Clip> assets;
};

} // namespace qv
