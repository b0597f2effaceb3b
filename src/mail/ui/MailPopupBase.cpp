/*
 * Holds what the message popups share: the buttons, the stored message state, and the way a card
 * appears and leaves. move, scale and setStageArea record where the card should end up, and show
 * animates it there. setInfo turns the buttons on and reset turns them off. When the card has
 * gone, hideHandler resets it and then announces that it closed.
 */
#include "mail/ui/MailPopupBase.h"

#include "components/dynamicButton/DynamicButton2.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/UIEvent.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "testing/Debug.h"

namespace qv {

MailPopupBase::MailPopupBase(std::shared_ptr<platform::Container> design, ButtonsFactory& buttons,
                             std::string appearance)
    : _buttonsFactory(buttons), _design(std::move(design)), _appearance(std::move(appearance))
{
    _content = _design->childAs<platform::Container>("content");
    // A design without a "content" child is its own content holder.
    if (!_content)
        _content = _design;
    _area = _content->childByName("area");
    _sender = _content->childAs<platform::TextBox>("sender");
    _subject = _content->childAs<platform::TextBox>("subject");
    _body = _content->childAs<platform::TextBox>("body");
    for (const char* key : {ButtonsKeys::CLOSE, ButtonsKeys::ARCHIVE, ButtonsKeys::RESTORE}) {
        auto record = makeButton(key);
        // Only records with an asset enter _buttons, which is why the loops over the map use the
        // asset without a check.
        if (!record.asset)
            continue;
        record.asset->setName(std::string(key) + "Btn");
        const std::string k = key;
        _buttonListeners.listen(*record.asset, platform::InputEvents::CLICK,
                                [this, k](platform::Event&) { onButton(k); });
        _content->addChild(record.asset);
        _buttons[key] = record;
    }
    if (_area)
        placeButtons({_area->x(), _area->y(), _area->width(), _area->height()});
    setAlpha(0);
    setVisible(false);
    addChild(_design);
    _design->setMouseEnabled(false);
    setArchive();
    MailPopupBase::reset();
}

MailPopupBase::~MailPopupBase() = default;

ButtonsFactory::DynamicRecord MailPopupBase::makeButton(const std::string& key)
{
    try {
        return _buttonsFactory.getDynamic(key);
    } catch (const std::exception& e) {
        // A package without the button's clip shows the card without it.
        Debug::msg(std::string("mail: ") + e.what());
        return {};
    }
}

std::shared_ptr<platform::Clip> MailPopupBase::button(const std::string& key) const
{
    auto it = _buttons.find(key);
    return it == _buttons.end() ? nullptr : it->second.asset;
}

void MailPopupBase::placeButtons(const platform::Rect& guide)
{
    auto close = button(ButtonsKeys::CLOSE);
    const double closeH = close ? close->height() : 0;
    // The row's centre lies 60 below the guide plus half the Close button: a guide at 100 with
    // height 400 and a button 40 high give 580.
    const double y = guide.y + guide.height + closeH / 2 + 60;
    if (close)
        close->moveTo(guide.x + close->width() / 2, y);
    // Both take the same place at the right edge, as setInbox and setArchive show only one of
    // them.
    for (const char* key : {ButtonsKeys::ARCHIVE, ButtonsKeys::RESTORE})
        if (auto b = button(key))
            b->moveTo(guide.x + guide.width - b->width() / 2, y);
}

void MailPopupBase::setInbox()
{
    _inboxForm = true;
    if (auto b = button(ButtonsKeys::ARCHIVE))
        b->setVisible(true);
    if (auto b = button(ButtonsKeys::RESTORE))
        b->setVisible(false);
}

void MailPopupBase::setArchive()
{
    _inboxForm = false;
    if (auto b = button(ButtonsKeys::ARCHIVE))
        b->setVisible(false);
    if (auto b = button(ButtonsKeys::RESTORE))
        b->setVisible(true);
}

void MailPopupBase::enableButtons(bool on)
{
    for (auto& [key, record] : _buttons) {
        if (record.button)
            record.button->enable(on);
        record.asset->setMouseEnabled(on);
    }
}

void MailPopupBase::setInfo(int32_t id, const std::string& status, const std::string&, const std::string&,
                            const std::string&, bool admin, bool, bool, bool, bool)
{
    // Only the id, status and admin flag are kept here; a derived popup that shows the texts has
    // to write them itself.
    _id = id;
    _status = status;
    _admin = admin;
    enableButtons(true);
}

void MailPopupBase::reset() { enableButtons(false); }

void MailPopupBase::move(double x, double y)
{
    UIAbstract::move(x, y);
    // Remembered as the end point of the appearance, since show may put the card elsewhere first.
    _targetX = x;
    _targetY = y;
}

void MailPopupBase::scale(double s)
{
    UIAbstract::scale(s);
    _targetScale = s;
}

double MailPopupBase::show(double delay)
{
    // A card already showing is left alone, so its animation does not start again.
    if (isShowed())
        return delay;
    UIAbstract::show(delay);
    _design->setMouseEnabled(true);
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this);
    auto self = sharedSelf();
    if (!_appearance.empty()) {
        setAlpha(1);
        // Goes to the base directly: this class's own scale would overwrite _targetScale with 0.2,
        // and the card would never grow. moveTo below spares the target position in the same way.
        UIAbstract::scale(0.2);
        // Measured after shrinking, so the corner positions suit the small card. On a stage of
        // 1000 by 800 at the origin, a card then 100 by 80 starts at x 100, y 710 for the bottom
        // left.
        const double w = width(), h = height();
        double x = _targetX, y = _targetY;
        if (_appearance == ZOOM_BOTTOM_LEFT) {
            x = _stage.x + w / 2 + 50;
            y = _stage.y + _stage.height - h / 2 - 50;
        } else if (_appearance == ZOOM_BOTTOM_RIGHT) {
            x = _stage.x + _stage.width - w / 2 - 50;
            y = _stage.y + _stage.height - h / 2 - 50;
        } else if (_appearance == ZOOM_TOP_CENTER) {
            // Only y changes, so the card drops straight down to its target. Any other non-empty
            // appearance, such as ZOOM_CENTER, grows in place.
            y = _stage.y + h / 2 + 15;
        }
        moveTo(x, y);
        platform::TweenOptions o;
        o.ease = platform::Ease::cubicOut;
        o.delay = delay;
        tweens.to(self, ZOOM_SHOW_TIME,
                  {{"x", _targetX}, {"y", _targetY}, {"scaleX", _targetScale}, {"scaleY", _targetScale}}, o);
    } else {
        // The fade starts from the alpha of 0 left by the constructor or by the last hide.
        moveTo(_targetX, _targetY);
        platform::TweenOptions o;
        o.ease = platform::Ease::linear;
        o.delay = delay;
        tweens.to(self, SHOW_TIME, {{"alpha", 1}}, o);
    }
    return delay + SHOW_TIME;
}

double MailPopupBase::hide(double delay)
{
    if (!isShowed())
        return delay;
    // The base is given the end of the fade, not its start.
    UIAbstract::hide(delay + HIDE_TIME);
    // Touches stop at once, even when the fade itself is delayed.
    _design->setMouseEnabled(false);
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this);
    platform::TweenOptions o;
    o.ease = platform::Ease::linear;
    o.delay = delay;
    tweens.to(sharedSelf(), HIDE_TIME, {{"alpha", 0}}, o);
    return delay + SHOW_TIME;
}

void MailPopupBase::hideHandler()
{
    // A virtual call, so derived content is cleared before listeners hear that the card closed.
    reset();
    // The payload is an IMailPopup pointer, and receivers have to read it as that type.
    UIEvent e(UIEvent::CLOSED, false, false, static_cast<IMailPopup*>(this));
    dispatchEvent(e);
}

void MailPopupBase::tapped(const std::string& key)
{
    UIEvent e(UIEvent::TAPPED, false, false, key);
    dispatchEvent(e);
}

void MailPopupBase::dispose()
{
    _buttonListeners.clear();
    platform::Tweener::shared().killTweensOf(this);
    UIAbstract::dispose();
}

} // namespace qv
