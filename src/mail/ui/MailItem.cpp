/*
 * Fills one list row from a message's data and reports taps on it. The constructor leaves the row
 * blank and untappable; setInfo stores the texts, draws them through updateStatus and turns taps
 * on. reset blanks the row again for reuse, and show fades it in only the first time.
 */
#include "mail/ui/MailItem.h"


#include "components/ui/UIEvent.h"
#include "mail/constants/MailStatuses.h"
#include "mail/factories/UIFactory.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "utils/QVUtils.h"

namespace qv::mail {

MailItem::MailItem()
{
    _clip = UIFactory::clip(CLIP);
    addChild(_clip);
    _hit = _clip->childByName("hit");
    if (_hit) {
        _hit->setButtonMode(true);
        _hitListeners.listen(*_hit, platform::InputEvents::POINTER_OVER, [this](platform::Event&) { hover(true); });
        _hitListeners.listen(*_hit, platform::InputEvents::POINTER_OUT, [this](platform::Event&) { hover(false); });
        _hitListeners.listen(*_hit, platform::InputEvents::CLICK,
            [this](platform::Event&) {
                // The id is read at the moment of the tap, so a reused row reports the message it
                // holds now.
                UIEvent e(UIEvent::TAPPED, false, false, _id);
                dispatchEvent(e);
            });
    }
    reset();
}

std::shared_ptr<platform::TextBox> MailItem::field(const char* name) const
{
    return _clip->childAs<platform::TextBox>(name);
}

void MailItem::hover(bool over)
{
    // The highlight and the white background are swapped, so just one of them shows; a design
    // without "back" has no hover effect.
    auto back = _clip->childAs<platform::Container>("back");
    if (!back)
        return;
    if (auto h = back->childByName("highlight"))
        h->setVisible(over);
    if (auto w = back->childByName("white"))
        w->setVisible(!over);
}

void MailItem::setEnabled(bool on)
{
    if (_hit)
        _hit->setMouseEnabled(on);
}

void MailItem::setInfo(int32_t id, const std::string& status, const std::string& sender, const std::string& subject,
                       const std::string& date)
{
    _id = id;
    _sender = sender;
    _subject = subject;
    _date = date;
    // Has to follow the assignments above, because updateStatus writes the fields from the stored
    // texts.
    updateStatus(status);
    setEnabled(true);
}

void MailItem::updateStatus(const std::string& status)
{
    _status = status;
    const bool unread = status == MailStatuses::UNREAD;
    // Frame 1 is unread, 2 is read, and 3 stands for every other status.
    if (auto icon = _clip->childAs<platform::Clip>("icon"))
        icon->gotoAndStop(unread ? 1 : (status == MailStatuses::READ ? 2 : 3));
    if (auto back = _clip->childAs<platform::Container>("back"))
        if (auto marked = back->childByName("marked"))
            marked->setVisible(unread);
    // Both sets of fields are emptied first, since only one is filled below; otherwise a row
    // turning from unread to read would show its texts twice.
    for (const char* name : {"sender", "subject", "date", "bsender", "bsubject", "bdate"})
        if (auto f = field(name))
            f->setText("");
    // Unread picks the fields with a "b" in front, so "sender" becomes "bsender".
    const std::string prefix = unread ? "b" : "";
    if (auto f = field((prefix + "sender").c_str()))
        QVUtils::cutSinglelineText(_sender, *f, "...");
    if (auto f = field((prefix + "subject").c_str()))
        QVUtils::cutSinglelineText(_subject, *f, "...");
    if (auto f = field((prefix + "date").c_str()))
        f->setText(_date);
}

void MailItem::reset(bool full)
{
    if (auto back = _clip->childAs<platform::Container>("back")) {
        if (auto h = back->childByName("highlight"))
            h->setVisible(false);
        if (auto m = back->childByName("marked"))
            m->setVisible(false);
        if (auto w = back->childByName("white"))
            w->setVisible(true);
    }
    if (auto icon = _clip->childAs<platform::Clip>("icon"))
        icon->gotoAndStop(1);
    for (const char* name : {"sender", "subject", "date", "bsender", "bsubject", "bdate"})
        if (auto f = field(name))
            f->setText("");
    // Taps stay off until the next setInfo. The stored id and texts are kept, so updateStatus
    // alone would draw the old texts again.
    setEnabled(false);
    // Only a full reset lets the next show fade in again.
    if (full)
        _firstShow = true;
}

double MailItem::show(double delay)
{
    UIAbstract::show(delay);
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this);
    if (_firstShow) {
        _firstShow = false;
        setAlpha(0);
        platform::TweenOptions o;
        o.ease = platform::Ease::linear;
        o.delay = delay;
        tweens.to(std::static_pointer_cast<platform::TweenTarget>(sharedSelf()), 0.1, {{"alpha", 1}}, o);
    } else {
        // Also completes a first fade that the kill above cut short, which would otherwise leave
        // the row half transparent.
        setAlpha(1);
    }
    // The same time on both paths, so a caller can chain rows without knowing which ones fade.
    return delay + 0.1;
}

void MailItem::dispose()
{
    _hitListeners.clear();
    platform::Tweener::shared().killTweensOf(this);
    UIAbstract::dispose();
}

} // namespace qv::mail
