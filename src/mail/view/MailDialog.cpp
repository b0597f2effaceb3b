/*
 * Shows one message at a time as the model's overlay asks for it. An overlay change reaches
 * update, which either fills and shows the popup for the message's kind or hides those on show.
 * Button keys come back from the popups through onKey and leave as controller actions, so the
 * dialog changes no model itself. The five popups are made together in init and share one shade,
 * one scale and one centre, which resize sets.
 */
#include "mail/view/MailDialog.h"

#include <algorithm>
#include <cmath>

#include "components/AwardCertificate.h"
#include "components/ui/UIEvent.h"
#include "constants/Config.h"
#include "mail/constants/ActionsKeys.h"
#include "mail/constants/AppStates.h"
#include "mail/constants/UIKeys.h"
#include "mail/factories/UIFactory.h"
#include "mail/model/MailsModel.h"
#include "mail/vo/MessageEntity.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClassLibrary.h"
#include "mail/ui/MailPopupImages.h"
#include "mail/ui/MailPopupRegular.h"
#include "testing/Debug.h"
#include "utils/JsonNumber.h"

namespace qv::mail {

const std::vector<std::string>& MailDialog::cardDesigns()
{
    static const std::vector<std::string> names = {"birthday_dummy_card", "postcard_dummy_card_front",
                                                   "postcard_dummy_card_back", "award_dummy_card",
                                                   "thank_dummy_card"};
    return names;
}

MailDialog::MailDialog(const UIFactory& widgets, const DataFactory& records, ButtonsFactory& buttons, bool standalone)
    : _widgets(widgets), _records(records), _buttons(buttons), _standalone(standalone)
{
}

MailDialog::~MailDialog() = default;

std::vector<std::shared_ptr<MailPopupBase>> MailDialog::popups() const
{
    // The popups are created together, so _regular stands for all five. Before init the loops over
    // this list run zero times instead of meeting null pointers.
    if (!_regular)
        return {};
    return {_regular, _birthday, _award, _postcard, _thank};
}

void MailDialog::init()
{
    if (_built || _disposed)
        return;
    ViewAbstract::init();
    _shade = std::make_shared<platform::Shape>();
    _regular = _widgets.getMailPopupRegular(_records, _buttons);
    _birthday = _widgets.getMailPopupBirthday(_buttons);
    _award = _widgets.getMailPopupAward(_buttons);
    _postcard = _widgets.getMailPopupPostcard(_buttons);
    _thank = _widgets.getMailPopupThank(_buttons);
    // The shade is added first so that the popups lie above it.
    addChild(_shade);
    for (auto& popup : popups()) {
        // The handler keeps a raw pointer: a shared one, held by a listener on the popup itself,
        // could keep the popup alive through its own listener.
        MailPopupBase* raw = popup.get();
        auto onTap = [this, raw](platform::Event& e) {
            if (auto* key = static_cast<UIEvent&>(e).dataAs<std::string>())
                onKey(raw, *key);
        };
        _popupListeners.listen(*popup, UIEvent::TAPPED, onTap);
        _popupListeners.listen(*popup, UIEvent::SCROLL_CLICK, onTap);
        _popupListeners.listen(*popup, UIEvent::CLOSED, [this](platform::Event&) { setVisible(false); });
        addChild(popup);
    }
    auto* s = stage();
    resize({0, 0, s ? s->stageWidth() : 960.0, s ? s->stageHeight() : 550.0});
}

// The shade is 2 taller than the area and starts 13 above it, and the popups are centred on the
// shade, not on the area. With an area of 960 by 550 at 0,0 the shade sits at 0,-13 with height
// 552, and the popups at 480,263.
void MailDialog::resize(const platform::Rect& area, const platform::Rect& stage)
{
    if (!_shade)
        return;
    auto& d = _shade->drawing();
    d.clear();
    d.beginFill(0x000000, 0.5);
    d.drawRect(0, 0, area.width, area.height + 2);
    _shade->moveTo(area.x, area.y - 13);
    const platform::Rect r{_shade->x(), _shade->y(), area.width, area.height + 2};
    // The larger ratio wins, so a bigger stage gives a smaller scale only when both sides grow:
    // 1920 by 1100 gives 0.6 * 0.5 = 0.3, but 1920 by 550 stays at 0.6. A side of zero or less
    // counts as the default size, which also avoids a division by zero.
    const double scale =
        0.6 * std::max(960 / (stage.width > 0 ? stage.width : 960), 550 / (stage.height > 0 ? stage.height : 550));
    for (auto& popup : popups()) {
        popup->scale(scale);
        popup->move(r.x + r.width / 2, r.y + r.height / 2);
        popup->setStageArea(r);
    }
}

std::shared_ptr<MailPopupBase> MailDialog::popupFor(const MessageEntity& message) const
{
    switch (message.kind()) {
    case MessageEntity::Kind::Birthday: return _birthday;
    case MessageEntity::Kind::Thank: return _thank;
    case MessageEntity::Kind::Award: return _award;
    case MessageEntity::Kind::Postcard: return _postcard;
    case MessageEntity::Kind::Text: break;
    }
    return _regular;
}

std::shared_ptr<platform::DisplayItem> MailDialog::card(const std::string& name)
{
    if (name.empty())
        return nullptr;
    const auto& names = cardDesigns();
    // Only listed names reach the class library. For any other name the caller gets null and adds
    // no picture.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        Debug::msg("messages: no card design named " + name + ", the plain card shows");
        return nullptr;
    }
    return platform::ClassLibrary::instance().create(name);
}

void MailDialog::open(const std::shared_ptr<MessageEntity>& message)
{
    if (!message)
        return;
    auto popup = popupFor(*message);
    if (message->isAward()) {
        // The body stays empty because the certificate takes the body area.
        popup->setInfo(message->id(), message->status(), message->sender(), message->subject(), "");
        const Json number = message->getAwardData(MessageEntity::AWARD_CHAPTER);
        const Json isChapter = message->getAwardData(MessageEntity::AWARD_IS_CHAPTER);
        // A field that is absent or not a string becomes "", since reading it as a string directly
        // would throw.
        auto text = [&](const char* key) {
            const Json v = message->getAwardData(key);
            return v.is_string() ? v.get<std::string>() : std::string();
        };
        std::shared_ptr<platform::Container> source;
        // A certificate clip that can't be made is logged and leaves source null, so the exception
        // doesn't stop the message from opening.
        try {
            source = UIFactory::clip(AwardCertificate::SOURCE_CLASS);
        } catch (const std::exception& e) {
            Debug::msg(e.what());
        }
        // A chapter number that is missing or out of range becomes 0, and the chapter flag holds
        // only for a real boolean true, not for 1 or "true".
        auto certificate = std::make_shared<AwardCertificate>(
            source, Config::COURSE_ID, message->getAwardData(MessageEntity::AWARD_DATE), text(MessageEntity::AWARD_FIRST_NAME),
            text(MessageEntity::AWARD_LAST_NAME), text(MessageEntity::AWARD_COURSE),
            JsonNumber::inRange(number).value_or(0), text(MessageEntity::AWARD_SIGNATURE),
            isChapter.is_boolean() && isChapter.get<bool>());
        certificate->setName("certificate");
        certificate->fit(popup->bodyArea(), true, true);
        popup->addAssetImage(certificate, true, true);
    } else {
        popup->setInfo(message->id(), message->status(), message->sender(), message->subject(), message->givenBody(),
                       message->isAdmin(), message->isAward(), message->isThank(), message->isBirthday(),
                       message->isPostcard());
        // The regular popup gets no pictures, even if the message names some.
        if (popup != _regular) {
            // A card design of the package, else the picture the message names by path.
            const std::pair<const std::string*, const std::string*> sides[] = {
                {&message->frontAsset(), &message->frontPath()}, {&message->backAsset(), &message->backPath()}};
            for (const auto& [asset, path] : sides) {
                // A design name rules out the path of the same side even when the name is unknown:
                // that side then stays without a picture. Front and back are decided apart, so one
                // may be a design and the other a path.
                if (!asset->empty()) {
                    if (auto design = card(*asset))
                        popup->addAssetImage(design, false);
                } else if (!path->empty()) {
                    popup->addExternalImage(*path);
                }
            }
        }
    }
    popup->show();
    setVisible(true);
}

// Close, archive and restore send their own action and then the navigation tap; a plain navigation
// click sends the tap alone, and an unknown key sends nothing.
void MailDialog::onKey(MailPopupBase* popup, const std::string& key)
{
    if (key == UIKeys::CLOSE)
        action(ActionsKeys::CLOSE_OVERLAY);
    else if (key == UIKeys::ARCHIVE)
        action(ActionsKeys::ARCHIVE_MESSAGE, {popup->mid()});
    else if (key == UIKeys::RESTORE)
        action(ActionsKeys::RESTORE_MESSAGE, {popup->mid()});
    else if (key != UIKeys::NAV_CLICK)
        return;
    action(ActionsKeys::NAVIGATION_TAP);
}

void MailDialog::update(std::string_view key)
{
    if (!_built || _disposed || !_model)
        return;
    if (key == ActionsKeys::APP_DISPOSED) {
        // The action must go out before dispose, which lets go of the controller.
        action(ActionsKeys::CLOSE_OVERLAY);
        dispose();
    } else if (key == ActionsKeys::OVERLAY_STATE_CHANGED) {
        if (_model->getOverlay() == AppStates::MAIL_DETAILS) {
            open(_model->getOverlayData());
            return;
        }
        // The dialog itself stays visible here; it is switched off when a popup sends CLOSED.
        for (auto& popup : popups())
            if (popup->isShowed())
                popup->hide();
    } else if (key == ActionsKeys::APP_STATE_CHANGED) {
        const std::string& state = _model->getState();
        // All popups switch, as any of them may open next. States other than these two leave the
        // last mode in place.
        for (auto& popup : popups()) {
            if (state == AppStates::INBOX)
                popup->setInbox();
            else if (state == AppStates::ARCHIVED)
                popup->setArchive();
        }
    }
}

void MailDialog::dispose()
{
    if (_disposed)
        return;
    // With the listeners gone first, nothing a popup sends while being disposed comes back to this
    // dialog.
    _popupListeners.clear();
    for (auto& popup : popups())
        popup->dispose();
    ViewAbstract::dispose();
}

} // namespace qv::mail
