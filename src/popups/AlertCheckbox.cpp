/*
 * Keeps a ticked state in step with the frame of a clip's box and tells listeners about each
 * change. Construction finds the parts and sets the unticked state; init then fills in the label,
 * sizes the touch area and starts listening for clicks. select, unselect and the click all end in
 * setState. Without a clip the methods still run, and the size reads as zero.
 */
#include "popups/AlertCheckbox.h"

#include <algorithm>

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"

namespace qv {

using platform::Clip;
using platform::Shape;
using platform::TextBox;

AlertCheckbox::AlertCheckbox(std::shared_ptr<Clip> clip, bool keepAsset) : _clip(std::move(clip)), _keepAsset(keepAsset)
{
    if (!_clip)
        return;
    _box = _clip->childAs<Clip>("box");
    _label = _clip->childAs<TextBox>("label");
    if (_label) {
        _label->setAutoSize(platform::AutoSize::Left);
        _label->setText("");
    }
    // Added last, so the hit shape lies over the box and the label; it stays empty until init
    // knows the label's size.
    _hit = std::make_shared<Shape>();
    _clip->addChild(_hit);
    if (!_keepAsset) {
        // The container takes over the clip's place before the clip is zeroed. A clip at (40, 12)
        // leaves the checkbox at (40, 12) and itself at (0, 0), so the offset is not applied
        // twice.
        moveTo(_clip->x(), _clip->y());
        _clip->moveTo(0, 0);
        addChild(_clip);
    }
    // The first state: its change event goes out before anyone can listen.
    _selected = true;
    setState(false);
}

AlertCheckbox::~AlertCheckbox() = default;

void AlertCheckbox::init(const std::string& label)
{
    if (_inited || !_clip)
        return;
    _inited = true;
    if (_label)
        _label->setText(label);
    // Measured only after the label has its text, because the auto-sized label gets its width from
    // that text.
    const double boxX = _box ? _box->x() : 0;
    const double boxTop = _box ? _box->y() : 0;
    const double boxBottom = _box ? _box->y() + _box->height() : 0;
    const double labelTop = _label ? _label->y() : boxTop;
    const double labelRight = _label ? _label->x() + _label->width() : 0;
    const double labelBottom = _label ? _label->y() + _label->height() : 0;
    const double top = std::min(boxTop, labelTop);
    auto& d = _hit->drawing();
    d.clear();
    d.beginFill(0xEEEEEE, 0);
    d.drawRect(boxX, top, labelRight, std::max(labelBottom, boxBottom));
    d.endFill();
    _clip->setMouseChildren(false);
    _clip->setButtonMode(true);
    _clickListener.listen(*_clip, platform::InputEvents::CLICK, [this](platform::Event&) {
        if (_disposed)
            return;
        _selected ? unselect() : select();
    });
}

void AlertCheckbox::select()
{
    // The guard keeps a repeated select from sending a second CHANGE; setState itself does not
    // check.
    if (!_selected && !_disposed)
        setState(true);
}

void AlertCheckbox::unselect()
{
    if (_selected && !_disposed)
        setState(false);
}

void AlertCheckbox::setState(bool selected)
{
    // The state and the frame change before the event goes out, so a listener that asks isSelected
    // gets the new value.
    _selected = selected;
    if (_box)
        _box->gotoAndStop(selected ? 1 : 2);
    platform::Event change(CHANGE);
    dispatchEvent(change);
}

void AlertCheckbox::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    if (_clip) {
        _clickListener.clear();
        // With keepAsset the clip sits in another parent and is left there.
        if (_clip->parent() == this)
            removeChild(_clip.get());
    }
    _clip.reset();
}

double AlertCheckbox::checkboxX() const
{
    return _keepAsset && _clip ? _clip->x() : x();
}

double AlertCheckbox::checkboxY() const
{
    return _keepAsset && _clip ? _clip->y() : y();
}

void AlertCheckbox::moveCheckbox(double nx, double ny)
{
    if (_keepAsset && _clip)
        _clip->moveTo(nx, ny);
    else
        moveTo(nx, ny);
}

double AlertCheckbox::checkboxWidth() const
{
    return _clip ? _clip->width() : 0;
}

double AlertCheckbox::checkboxHeight() const
{
    return _clip ? _clip->height() : 0;
}

bool AlertCheckbox::checkboxVisible() const
{
    return _clip ? _clip->visible() : false;
}

void AlertCheckbox::setCheckboxVisible(bool v)
{
    // Acts on the clip in both modes; the container's own visible flag stays as it was even when
    // the clip was adopted.
    if (_clip)
        _clip->setVisible(v);
}

} // namespace qv
