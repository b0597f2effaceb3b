#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class OnOffToggle;
class ToggleLessButton;

// One hint sound on the settings screen: its title, a switch and a play
// button. It sends HINT_SOUND_TOGGLE after the switch has flipped and
// HINT_SOUND_PLAY for the play button, both from itself and not bubbling.
class HintSoundSettingItem : public platform::Container {
public:
    static constexpr const char* HINT_SOUND_TOGGLE = "HINT_SOUND_TOGGLE";
    static constexpr const char* HINT_SOUND_PLAY = "HINT_SOUND_PLAY";
    static constexpr uint32_t DISABLED_COLOR = 0x939598;
    static constexpr uint32_t ENABLED_COLOR = 0;
    static constexpr const char* ASSET_CLASS = "HintSoundSetting";

    HintSoundSettingItem(const std::string& title, std::string name);
    ~HintSoundSettingItem() override;

    // Slides the switch (not silent) and recolours the title.
    void setEnabled(bool flag);
    bool enabled() const;
    const std::string& file() const { return _file; }
    void dispose();

    const std::shared_ptr<platform::Clip>& asset() const { return _asset; }
    const std::shared_ptr<platform::TextBox>& field() const { return _field; }
    const std::shared_ptr<platform::Clip>& toggleClip() const { return _toggleClip; }
    const std::shared_ptr<platform::Container>& playClip() const { return _playClip; }

private:
    void updateTitleColor();

    std::shared_ptr<platform::Clip> _asset;
    std::shared_ptr<platform::TextBox> _field;
    std::shared_ptr<platform::Clip> _toggleClip;
    std::shared_ptr<platform::Container> _playClip;
    std::shared_ptr<OnOffToggle> enabledToggle;
    std::shared_ptr<ToggleLessButton> soundButton;
    std::string _file;
    bool _disposed = false;
    platform::ListenerScope _listeners;
};

} // namespace qv
