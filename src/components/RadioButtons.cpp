/*
 * Drives one radio option so that selecting it unselects the others in its group. A press goes
 * through OnPress, which clears the group and hands over to select, which sets the dot and the
 * flag and calls the owner last. The shared list holds weak pointers, so an option that has gone
 * is skipped rather than kept alive. Code may also call select directly, which is why it clears
 * the others itself.
 */
#include "components/RadioButtons.h"

#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {
constexpr double DISABLED_ALPHA = 0.5;
}

RadioButtons::RadioButtons(std::shared_ptr<platform::Clip> clip, Callback callback, bool selected, bool autoSize)
    : _selectedRadio(selected), _autoSize(autoSize), _callback(std::move(callback)), _asset(std::move(clip))
{
    // Without a clip the object still keeps its flag and callback; the methods below check for the
    // missing parts.
    if (!_asset)
        return;
    _radioFill = _asset->childByName("RadioFill");
    _btnLabel = _asset->childAs<platform::TextBox>("radioLabel");
    setDot(selected);
    _pressListener.listen(*_asset, platform::InputEvents::POINTER_DOWN, [this](platform::Event&) { OnPress(); });
    // Presses on the dot or the label then count as presses on the clip.
    _asset->setMouseChildren(false);
    _asset->setButtonMode(true);
}

RadioButtons::~RadioButtons()
{
    removePressListener();
}

void RadioButtons::setDot(bool shown)
{
    if (_radioFill)
        _radioFill->setVisible(shown);
}

void RadioButtons::OnPress()
{
    // Pressing the option already chosen leaves it chosen and calls the owner again.
    resetRadioBtns();
    select();
}

void RadioButtons::GetRadioBtns(std::shared_ptr<Group> group)
{
    // The list is never null, so the loops over it need no check.
    _radioOptions = group ? std::move(group) : std::make_shared<Group>();
}

void RadioButtons::reset()
{
    setDot(false);
    _selectedRadio = false;
}

void RadioButtons::resetRadioBtns()
{
    reset();
    for (auto& weak : *_radioOptions)
        if (auto option = weak.lock(); option && option.get() != this)
            option->reset();
}

void RadioButtons::setLabel(const std::string& text)
{
    if (!_btnLabel)
        return;
    if (_autoSize) {
        _btnLabel->setText(text);
        _btnLabel->setAutoSize(platform::AutoSize::Left);
    } else {
        QVUtils::cutSinglelineText(text, *_btnLabel);
    }
}

void RadioButtons::hide()
{
    if (_asset)
        _asset->setVisible(false);
}

void RadioButtons::reveal()
{
    if (_asset)
        _asset->setVisible(true);
}

bool RadioButtons::isVisible() const
{
    return _asset && _asset->visible();
}

bool RadioButtons::isEnable() const
{
    return _asset && _asset->mouseEnabled();
}

void RadioButtons::enable(bool flag)
{
    if (!_asset)
        return;
    _asset->setAlpha(flag ? 1 : DISABLED_ALPHA);
    _asset->setMouseEnabled(flag);
    _asset->setButtonMode(flag);
    _asset->setUseHandCursor(flag);
}

void RadioButtons::lock()
{
    enable(false);
    if (!_asset)
        return;
    _asset->setMouseChildren(false);
    _asset->setEnabled(false);
    // A later enable(true) restores the opacity but not this listener, so presses stay dead;
    // select called from code still works.
    removePressListener();
}

void RadioButtons::removePressListener()
{
    _pressListener.clear();
}

void RadioButtons::select()
{
    setDot(true);
    _selectedRadio = true;
    for (auto& weak : *_radioOptions) {
        auto option = weak.lock();
        if (!option || option.get() == this)
            continue;
        option->setDot(false);
        option->_selectedRadio = false;
    }
    if (_callback) {
        // The callback may release this option; it runs last.
        auto callback = _callback;
        callback(*this);
    }
}

void RadioButtons::dispose()
{
    if (!_asset)
        return;
    removePressListener();
    if (auto* holder = _asset->parent())
        holder->removeChild(_asset.get());
    // From here clip() returns null and a second dispose returns at once.
    _asset.reset();
}

} // namespace qv
