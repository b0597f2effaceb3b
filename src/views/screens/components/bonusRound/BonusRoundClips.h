#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qv::platform {
class Clip;
}

namespace qv {

// The Bonus Round's design clips by class name; a missing one is logged and
// replaced by an empty clip, so the show goes on without its drawing.
class BonusRoundClips {
public:
    BonusRoundClips() = delete;
    static std::shared_ptr<platform::Clip> make(const std::string& className, const std::string& name);
    // A bubbling event of that name from the clip.
    static void send(const std::shared_ptr<platform::Clip>& clip, std::string_view event);
};

} // namespace qv
