#pragma once

#include <map>
#include <memory>
#include <string>

#include "mail/view/ViewAbstract.h"

namespace qv::platform {
class SoundChannel;
}

namespace qv::mail {

// Plays the sound the sounds model asks for, from its start, stopping the
// last play of the same sound.
class Sounds : public ViewAbstract {
public:
    static constexpr const char* NAV_TAP_SOUND = "mail_organic_nav_23_snd";

    void update(std::string_view key) override;
    const std::string& lastPlayed() const { return _last; }

protected:
    void init() override;

private:
    std::map<std::string, std::string> _sounds;
    std::map<std::string, std::shared_ptr<platform::SoundChannel>> _channels;
    std::string _last;
};

} // namespace qv::mail
