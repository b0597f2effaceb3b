#pragma once

#include <memory>
#include <string>

#include "components/ui/button/ToggleLessButton.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

class KeyMapEntry;

// One key of the on-screen keyboards over its design clip: the label field
// "field", the optional "icon" (hidden until asked for) and the pressed look,
// which nudges both 1 left and 1 down from where the design put them.
class KeyboardButton : public ToggleLessButton {
public:
    // The small keypad's keys stand for their id, the full keyboard's for their map entry.
    KeyboardButton(std::string keyId, std::shared_ptr<platform::Container> clip);
    KeyboardButton(std::shared_ptr<KeyMapEntry> entry, std::shared_ptr<platform::Container> clip);

    const std::string& getKey() const { return _keyId; }
    const std::shared_ptr<KeyMapEntry>& entry() const { return _entry; }

    void setIconVisible(bool v);
    // Labels longer than one character shrink one point at a time until they
    // fit the field (less 4 across); a size once lowered stays.
    void setLabel(const std::string& text);
    std::string label() const;
    const std::shared_ptr<platform::TextBox>& labelField() const { return _field; }
    const std::shared_ptr<platform::DisplayItem>& icon() const { return _icon; }

    void dispose() override;

    static constexpr double MIN_LABEL_SIZE = 6;

private:
    void init();
    void pressedLook(bool pressed);

    std::string _keyId;
    std::shared_ptr<KeyMapEntry> _entry;
    std::shared_ptr<platform::TextBox> _field;
    std::shared_ptr<platform::DisplayItem> _icon;
    platform::Point _fieldRest;
    platform::Point _iconRest;
    platform::ListenerScope _pressListeners; // the pressed look, on the clip
};

} // namespace qv
