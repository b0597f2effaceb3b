/*
 * Fills a message popup from its design clip and opens it with a folding reveal. The constructor
 * turns the design's body area into a scroll pane and ends in reset, so the popup starts empty.
 * setInfo then puts the text in the pane and picks the avatar, and show plays the fold over the
 * hidden content until its COMPLETE event brings the content back. The same popup can be filled
 * again after a reset, while dispose ends its use.
 */
#include "mail/ui/MailPopupRegular.h"

#include "components/ui/Scroller.h"
#include "components/ui/ScrollerConfig.h"
#include "components/ui/UIEvent.h"
#include "mail/constants/UIKeys.h"
#include "mail/factories/DataFactory.h"
#include "mail/factories/UIFactory.h"
#include "mail/ui/FoldingMovie.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"

namespace qv {

MailPopupRegular::MailPopupRegular(std::shared_ptr<platform::Container> design, const mail::UIFactory& widgets,
                                   const mail::DataFactory& records, ButtonsFactory& buttons)
    : MailPopupBase(std::move(design), buttons), _widgets(widgets)
{
    _folding = std::make_shared<mail::FoldingMovie>(_design->childAs<platform::Clip>("foldingBack"));
    _listeners.listen(*_folding, mail::FoldingMovie::COMPLETE,
                      [this](platform::Event&) { _content->setVisible(true); });
    // The offset applies only when the content is a separate child; if it is the design itself,
    // the whole popup would shift.
    if (_content != _design)
        _content->moveTo(_content->x() + CONTENT_OFFSET_X, _content->y() + CONTENT_OFFSET_Y);
    // The area item only marks where the body goes: its rectangle is kept for the pane, then the
    // item leaves the display.
    if (_area) {
        _bodyArea = {_area->x(), _area->y(), _area->width(), _area->height()};
        _content->removeChild(_area.get());
    }
    _avatarBox = _content->childAs<platform::Container>("avatarBack");
    if (_body) {
        _body->setAutoSize(platform::AutoSize::Left);
        _body->setWordWrap(true);
        _body->setMultiline(true);
        // The field leaves the content here because setInfo later hands it to the pane as the
        // scrolled item.
        _content->removeChild(_body.get());
    }
    Json settings = {{"masked", true},
                     {"direction", "vertical"},
                     {"width", _bodyArea.width},
                     {"height", _bodyArea.height},
                     {"vScrollOffset", {{"x", 5}, {"y", -50}}},
                     {"zoomable", false},
                     {"gap", 0},
                     {"dragFPS", 24},
                     {"autoStart", false},
                     {"hideScroll", true}};
    _pane = _widgets.getScroller(records.getScrollerConfig(settings));
    _listeners.listen(*_pane, UIEvent::SCROLL_CLICK,
                      [this](platform::Event&) { tapped(std::string(mail::UIKeys::NAV_CLICK)); });
    _pane->moveTo(_bodyArea.x, _bodyArea.y);
    _content->addChild(_pane);
    MailPopupRegular::reset();
}

MailPopupRegular::~MailPopupRegular() = default;

// Replaces the picture in the avatar box; null just empties the box.
void MailPopupRegular::setAvatar(std::shared_ptr<platform::DisplayItem> avatar)
{
    if (!_avatarBox)
        return;
    if (_avatar && _avatar->parent() == _avatarBox.get())
        _avatarBox->removeChild(_avatar.get());
    _avatar = std::move(avatar);
    if (!_avatar)
        return;
    auto back = _avatarBox->childByName("back");
    const double W = back ? back->width() : _avatarBox->width(), H = back ? back->height() : _avatarBox->height();
    // Only a picture larger than the box shrinks, to 30 less than the box side. With a box 100
    // wide, a picture 200 wide gets k = 70 / 200 = 0.35, becomes 70 wide and is centred at x = 15.
    if (_avatar->width() > W) {
        const double k = (W - 30) / _avatar->width();
        _avatar->setScale(_avatar->scaleX() * k);
    }
    // The height is read after the width step, so a picture already made small enough is not
    // shrunk twice.
    if (_avatar->height() > H) {
        const double k = (H - 30) / _avatar->height();
        _avatar->setScale(_avatar->scaleX() * k);
    }
    _avatar->moveTo((W - _avatar->width()) / 2, (H - _avatar->height()) / 2);
    _avatarBox->addChild(_avatar);
}

void MailPopupRegular::setInfo(int32_t id, const std::string& status, const std::string& sender,
                               const std::string& subject, const std::string& body, bool admin, bool award, bool thank,
                               bool birthday, bool postcard)
{
    MailPopupBase::setInfo(id, status, sender, subject, body, admin, award, thank, birthday, postcard);
    if (_sender)
        QVUtils::cutSinglelineText(sender, *_sender, "...");
    if (_subject)
        QVUtils::cutSinglelineText(subject, *_subject, "...");
    if (_body) {
        // The width comes before the text because the wrapping, and so the height the pane
        // scrolls, depends on it.
        _body->setWidth(_bodyArea.width - 20);
        _body->setText(body);
        _pane->setContent(_body);
        _pane->validate();
        _pane->enable(true);
    }
    setAvatar(admin ? _widgets.getAdminAvatar() : _widgets.getDefaultAvatar());
    enableButtons(true);
}

void MailPopupRegular::reset()
{
    MailPopupBase::reset();
    if (!_pane)
        return;
    for (auto* f : {&_sender, &_subject, &_body})
        if (*f)
            (*f)->setText("");
    setAvatar(nullptr);
    _pane->reset(true);
    _pane->setContent(nullptr);
    _pane->enable(false);
    _folding->reset(true);
}

// Returns the time at which the reveal ends, or the given delay unchanged when the popup is
// already shown.
double MailPopupRegular::show(double delay)
{
    if (isShowed())
        return delay;
    const double shown = MailPopupBase::show(delay);
    // The content is visible while the fold takes it and hidden before the fold plays; the
    // COMPLETE listener shows it again.
    _content->setVisible(true);
    _folding->addContent(*_content);
    _content->setVisible(false);
    _folding->playFolding();
    auto clip = _folding->clip();
    // Frames count as 24 a second, so a clip of 48 frames adds 2 seconds.
    return shown + (clip ? clip->totalFrames() / 24.0 : 0);
}

void MailPopupRegular::dispose()
{
    // Listeners go first, so an event sent during the teardown can't reach the handlers.
    _listeners.clear();
    _folding->reset(true);
    if (_pane)
        _pane->dispose();
    MailPopupBase::dispose();
}

} // namespace qv
