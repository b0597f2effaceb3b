#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// The host's closing speech over the design clip BrondleOutros: one of three,
// started on its first frame; each passed label named "ccue..." plays the
// sound of that name.
class BonusRoundBrondleOutros {
public:
    static constexpr const char* CLIP_CLASS = "BrondleOutros";
    static constexpr int MAX_OUTROS = 3;
    explicit BonusRoundBrondleOutros(int closing);

    void empty();
    void stop();
    int closing() const { return _closing; }
    bool started() const { return _started; }
    const std::shared_ptr<platform::Clip>& clip() const { return _clip; }

private:
    void onFrame();

    std::shared_ptr<platform::Clip> _clip;
    int _closing = 1;
    std::string _lastLabel;
    bool _started = false;
    platform::ListenerScope _listeners;
};

} // namespace qv
