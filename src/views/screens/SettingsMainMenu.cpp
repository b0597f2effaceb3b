/*
 * Shows one switch for animation hints and a row for each hint sound, and reports changes through
 * an event on the holder. setData stores the starting values, init builds the page from them, and
 * a toggled row writes its state back before the event goes out. Rows, toggles and sounds share
 * one index, which is how a row finds its value. Removing the body disposes of the rows and the
 * switch but keeps the sound toggles.
 */
#include "views/screens/SettingsMainMenu.h"

#include <algorithm>

#include "components/OnOffToggle.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "components/RuledPaperOnFrame.h"
#include "constants/Colors.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "downloading/ContentPaths.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"
#include "utils/SFX.h"
#include "views/base/AssetContainer.h"
#include "views/base/ScreenUtils.h"
#include "views/screens/components/HintSoundSettingItem.h"

namespace qv {

SettingsMainMenu::SettingsMainMenu(std::shared_ptr<AssetContainer> holder) : _holder(std::move(holder))
{
    assetForm = _holder;
}

SettingsMainMenu::~SettingsMainMenu()
{
    // Listeners go first, so that disposing of a row cannot call back into a panel being
    // destroyed. If the body was removed earlier, _items is already empty and the loop does
    // nothing.
    _listeners.clear();
    for (auto& item : _items)
        item->dispose();
}

void SettingsMainMenu::setData(std::vector<HintSoundVO> sounds, const UserPreference& preferences)
{
    soundList = std::move(sounds);
    soundHintToggles = preferences.soundHints();
    animationHints = preferences.animationHints();
}

// Read from the live switch, so it is false before init and after the body is removed;
// animationHints holds just the state the switch starts with.
bool SettingsMainMenu::animationHintsEnabled() const { return _animationSetting && _animationSetting->isOn(); }

std::string SettingsMainMenu::previewPath(const std::string& soundName)
{
    // The name becomes part of a path, so it must pass the check first; a plain name such as
    // "ding" gives "package/sounds/ding.mp3".
    if (!ContentPaths::isPlainName(soundName))
        return {};
    return "package/sounds/" + soundName + ".mp3";
}

void SettingsMainMenu::init()
{
    if (!_holder)
        return;
    auto [body, header] = addStudentPage(*_holder, BODY_CLASS, "SettingsMainMenu", HINT_SETTINGS_TITLE);
    if (!body)
        return;
    if (auto frame = body->childAs<platform::Clip>("backgroundFrame")) {
        _paper = std::make_shared<RuledPaperOnFrame>(frame);
        _paper->dye(Colors::STUDENT_PAPER_BACKGROUND);
    }
    _animationButton = body->childAs<platform::Clip>("animationButton");
    if (_animationButton) {
        _animationSetting = std::make_shared<OnOffToggle>(_animationButton);
        _animationSetting->dye(ANIMATION_SETTING_BUTTON_COLOR);
        _animationSetting->setState(animationHints);
        // After the switch's own listener: it has flipped when this runs.
        _listeners.listen(*_animationButton, platform::InputEvents::POINTER_DOWN,
                          [this](platform::Event&) { sendUpdated(); });
    }
    addItems();
    HeaderAndBodyScreen::layout();
    ScreenUtils::buttonDispatch(_holder, header->getLeftButton(), std::string(QVEvents::EVENT_VIEW_BACK), true);
}

void SettingsMainMenu::addItems()
{
    double x = ITEM_FIRST_X;
    double y = ITEM_START_Y;
    for (size_t i = 0; i < soundList.size(); ++i) {
        auto item = std::make_shared<HintSoundSettingItem>(soundList[i].title(), soundList[i].name());
        // A sound with no stored toggle starts off: with 3 toggles and 5 sounds, rows 3 and 4 are
        // off.
        item->setEnabled(i < soundHintToggles.size() && soundHintToggles[i]);
        item->moveTo(x, y);
        // The listeners capture a raw pointer because a shared one, kept by the row's own
        // listener, would hold the row alive. _items owns the row for as long as they are
        // registered.
        auto* raw = item.get();
        _listeners.listen(*item, HintSoundSettingItem::HINT_SOUND_TOGGLE,
                          [this, raw](platform::Event&) { rowToggled(*raw); });
        _listeners.listen(*item, HintSoundSettingItem::HINT_SOUND_PLAY,
                          [this, raw](platform::Event&) { rowPlay(*raw); });
        _items.push_back(item);
        bodyMC->addChild(item);
        // Tested after row i is placed, so rows 0 to 4 fill the first column, at y 112 to 304, and
        // row 5 opens the second at x 467, y 112. The test matches once, so further rows run on
        // down the second column.
        if (static_cast<int>(i) == COLUMN_ITEM_COUNT) {
            x = ITEM_SECOND_X;
            y = ITEM_START_Y;
        } else {
            y += ITEM_STEP_Y;
        }
    }
}

void SettingsMainMenu::rowToggled(HintSoundSettingItem& item)
{
    auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& p) { return p.get() == &item; });
    if (it == _items.end())
        return;
    const auto index = static_cast<size_t>(it - _items.begin());
    // Toggling row 3 while one value is stored grows the list to four, with rows 1 and 2 off. The
    // new value is stored before the event is sent, because a listener may read soundHints() at
    // once.
    if (soundHintToggles.size() <= index)
        soundHintToggles.resize(index + 1, false);
    soundHintToggles[index] = item.enabled();
    sendUpdated();
}

void SettingsMainMenu::rowPlay(HintSoundSettingItem& item)
{
    const std::string path = previewPath(item.file());
    if (path.empty()) {
        Debug::msg("SettingsMainMenu: a hint sound with a name that is not a plain file name is not played");
        return;
    }
    // A missing file plays nothing; the sound layer logs it.
    SFX::playSoundLoopByFile(path, 1);
}

void SettingsMainMenu::sendUpdated()
{
    // The local copy keeps the holder alive through the dispatch, even if a listener drops this
    // panel; no member is used afterwards.
    auto keep = _holder;
    if (keep)
        keep->dispatch(std::string(QVEvents::EVENT_VIEW_SETTINGS_UPDATED));
}

void SettingsMainMenu::eventBodyRemoved(platform::Event& event)
{
    HeaderAndBodyScreen::eventBodyRemoved(event);
    _listeners.clear();
    // Each row leaves the list before it is disposed of, so _items never holds a disposed row.
    while (!_items.empty()) {
        auto item = _items.back();
        _items.pop_back();
        item->dispose();
    }
    _animationSetting.reset();
}

} // namespace qv
