#pragma once

#include <string>
#include <string_view>

#include "components/component/ModuleSounds.h"
#include "mail/view/ViewAbstract.h"

namespace qv::mail {

// Plays the messages' tap sound when the sounds model asks for it.
class Sounds : public ViewAbstract {
public:
    static constexpr const char* NAV_TAP_SOUND = "mail_organic_nav_23_snd";

    void update(std::string_view key) override;
    // The key of the sound started last ("" before any).
    const std::string& lastPlayed() const { return _sounds.lastPlayed(); }

protected:
    void init() override;

private:
    component::ModuleSounds _sounds;
};

} // namespace qv::mail
