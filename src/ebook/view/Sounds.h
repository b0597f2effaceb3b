#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ebook/view/ViewAbstract.h"

namespace qv::platform {
class SoundChannel;
}

namespace qv::ebook {

// Plays the reader's tap sound when the sounds model asks for it, from its
// start: a quick second tap restarts the sound instead of overlapping it.
class Sounds : public ViewAbstract {
public:
    static constexpr const char* NAV_TAP_SOUND = "ebook4_organic_nav_23_snd";

    void update(std::string_view key) override;
    // The key of the sound started last ("" before any).
    const std::string& lastPlayed() const { return _last; }

protected:
    void init() override;

private:
    // Sound key to the embedded sound's name.
    std::map<std::string, std::string, std::less<>> _sounds;
    std::map<std::string, std::shared_ptr<platform::SoundChannel>, std::less<>> _channels;
    std::string _last;
};

} // namespace qv::ebook
