#pragma once

#include <memory>
#include <vector>

#include "model/valueobjects/HintSoundVO.h"
#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class Clip;
class Event;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class HintSoundSettingItem;
class OnOffToggle;
class RuledPaperOnFrame;
class UserPreference;

// The hint settings panel: the hint-animation switch and one row per hint
// sound of the course, in two columns. It shows the values it is given,
// sends EVENT_VIEW_SETTINGS_UPDATED on every change and hands the current
// values back through two getters; the controller stores them.
class SettingsMainMenu : public HeaderAndBodyScreen {
public:
    static constexpr double ITEM_FIRST_X = 97;
    static constexpr double ITEM_START_Y = 112;
    static constexpr double ITEM_SECOND_X = 467;
    static constexpr double ITEM_STEP_Y = 48;
    static constexpr uint32_t ANIMATION_SETTING_BUTTON_COLOR = 0x827D68;
    static constexpr const char* HINT_SETTINGS_TITLE = "Hint Settings";
    static constexpr int COLUMN_ITEM_COUNT = 4;
    static constexpr const char* BODY_CLASS = "HintSettings";

    explicit SettingsMainMenu(std::shared_ptr<AssetContainer> holder);
    ~SettingsMainMenu() override;

    // Before init.
    void setData(std::vector<HintSoundVO> sounds, const UserPreference& preferences);
    void init() override;
    bool animationHintsEnabled() const;
    const std::vector<bool>& soundHints() const { return soundHintToggles; }

    const std::vector<std::shared_ptr<HintSoundSettingItem>>& items() const { return _items; }
    const std::shared_ptr<OnOffToggle>& animationSetting() const { return _animationSetting; }
    // The path a row's preview plays, or "" when the sound's name is not a
    // plain file name.
    static std::string previewPath(const std::string& soundName);

protected:
    void eventBodyRemoved(platform::Event& event) override;

private:
    void addItems();
    void rowToggled(HintSoundSettingItem& item);
    void rowPlay(HintSoundSettingItem& item);
    void sendUpdated();

    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<OnOffToggle> _animationSetting;
    std::shared_ptr<platform::Clip> _animationButton;
    std::shared_ptr<RuledPaperOnFrame> _paper;
    std::vector<HintSoundVO> soundList;
    bool animationHints = false;
    std::vector<std::shared_ptr<HintSoundSettingItem>> _items;
    std::vector<bool> soundHintToggles;
    platform::ListenerScope _listeners;
};

} // namespace qv
