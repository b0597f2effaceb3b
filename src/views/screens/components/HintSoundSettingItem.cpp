/*
 * Builds a settings row from a library clip and turns its two inputs into the row's own events. A
 * press flips the switch, then recolours the title and reports the change; the play button's
 * toggle event is passed on under the row's own event name. The constructor throws when a design
 * part is missing, so later methods use the title field unchecked.
 */
#include "views/screens/components/HintSoundSettingItem.h"

#include <stdexcept>

#include "components/OnOffToggle.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleLessButton.h"
#include "constants/Colors.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

namespace qv {

HintSoundSettingItem::HintSoundSettingItem(const std::string& title, std::string name) : _file(std::move(name))
{
    std::string error;
    _asset = platform::ClassLibrary::instance().createAs<platform::Clip>(ASSET_CLASS, &error);
    if (!_asset)
        throw std::logic_error(std::string("hint sound row: no design ") + ASSET_CLASS + ": " + error);
    addChild(_asset);
    _field = _asset->childAs<platform::TextBox>("field");
    _toggleClip = _asset->childAs<platform::Clip>("toggle");
    _playClip = _asset->childAs<platform::Container>("button");
    if (!_field || !_toggleClip || !_playClip)
        throw std::logic_error("hint sound row design: needs \"field\", \"toggle\" and \"button\"");
    _field->setText(title);
    enabledToggle = std::make_shared<OnOffToggle>(_toggleClip);
    enabledToggle->dye(Colors::STUDENT_PAPER_BACKGROUND);
    soundButton = std::make_shared<ToggleLessButton>(_playClip);
    _listeners.listen(*soundButton, ToggleButton::TOGGLE, [this](platform::Event&) {
        platform::Event play(HINT_SOUND_PLAY, false, false);
        dispatchEvent(play);
    });
    // Added after the switch's own press listener: the switch has flipped when this runs.
    _listeners.listen(*_toggleClip, platform::InputEvents::POINTER_DOWN, [this](platform::Event&) {
        updateTitleColor();
        platform::Event toggled(HINT_SOUND_TOGGLE, false, false);
        dispatchEvent(toggled);
    });
    updateTitleColor();
}

HintSoundSettingItem::~HintSoundSettingItem() { dispose(); }

void HintSoundSettingItem::setEnabled(bool flag)
{
    if (enabledToggle)
        enabledToggle->setState(flag);
    // Only a pointer press runs the constructor's listener, so a change made in code has to
    // recolour the title here.
    updateTitleColor();
}

bool HintSoundSettingItem::enabled() const { return enabledToggle && enabledToggle->isOn(); }

void HintSoundSettingItem::updateTitleColor()
{
    auto format = _field->defaultTextFormat();
    format.color = enabled() ? ENABLED_COLOR : DISABLED_COLOR;
    // The default format covers text set later, the next call the text already shown.
    _field->setDefaultTextFormat(format);
    _field->setTextFormat(format);
}

void HintSoundSettingItem::dispose()
{
    if (_disposed)
        return;
    // Set before the teardown; the destructor calls this again after an explicit dispose, and that
    // call returns above.
    _disposed = true;
    // Both handlers hold a bare this, so they go before the controls they listen to are taken
    // down.
    _listeners.clear();
    // The switch is dropped, not disposed: disposing would snap it on and announce it.
    enabledToggle.reset();
    if (soundButton) {
        soundButton->dispose();
        soundButton.reset();
    }
}

} // namespace qv
