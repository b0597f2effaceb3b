#include "components/softKeyboard/KeyboardButton.h"

#include <cmath>

#include "components/softKeyboard/KeyMapEntry.h"
#include "platform/display/Container.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"

namespace qv {

using platform::Event;
using platform::InputEvents;

KeyboardButton::KeyboardButton(std::string keyId, std::shared_ptr<platform::Container> clip)
    : ToggleLessButton(std::move(clip)), _keyId(std::move(keyId))
{
    init();
}

KeyboardButton::KeyboardButton(std::shared_ptr<KeyMapEntry> entry, std::shared_ptr<platform::Container> clip)
    : ToggleLessButton(std::move(clip)), _keyId(entry ? entry->id : std::string()), _entry(std::move(entry))
{
    init();
}

void KeyboardButton::init()
{
    const auto& c = clip();
    if (!c)
        return;
    _field = c->childAs<platform::TextBox>("field");
    _icon = c->childByName("icon");
    if (_field)
        _fieldRest = {_field->x(), _field->y()};
    if (_icon) {
        _iconRest = {_icon->x(), _icon->y()};
        _icon->setVisible(false);
    }
    _pressListeners.listen(*c, InputEvents::POINTER_DOWN, [this](Event&) { pressedLook(true); });
    _pressListeners.listen(*c, InputEvents::POINTER_UP, [this](Event&) { pressedLook(false); });
    _pressListeners.listen(*c, InputEvents::RELEASE_OUTSIDE, [this](Event&) { pressedLook(false); });
}

void KeyboardButton::pressedLook(bool pressed)
{
    const double dx = pressed ? -1 : 0;
    const double dy = pressed ? 1 : 0;
    if (_field)
        _field->moveTo(_fieldRest.x + dx, _fieldRest.y + dy);
    if (_icon)
        _icon->moveTo(_iconRest.x + dx, _iconRest.y + dy);
}

void KeyboardButton::setIconVisible(bool v)
{
    if (_icon)
        _icon->setVisible(v);
}

void KeyboardButton::setLabel(const std::string& text)
{
    if (!_field)
        return;
    _field->setText(text);
    if (_field->length() <= 1)
        return;
    const double widthLimit = std::floor(_field->boxWidth() - 4);
    const double heightLimit = std::floor(_field->boxHeight());
    auto format = _field->defaultTextFormat();
    double size = format.size.value_or(12);
    while ((_field->textWidth() > widthLimit || _field->textHeight() > heightLimit) && size > MIN_LABEL_SIZE) {
        size = std::floor(size) - 1;
        format.size = size;
        _field->setDefaultTextFormat(format);
        _field->setTextFormat(format);
    }
}

std::string KeyboardButton::label() const
{
    return _field ? _field->text() : std::string();
}

void KeyboardButton::dispose()
{
    _pressListeners.clear();
    _entry.reset();
    _field.reset();
    _icon.reset();
    ToggleLessButton::dispose();
}

} // namespace qv
