#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mail/view/ViewAbstract.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv {
class ButtonsFactory;
class MailPopupBase;
class MailPopupImages;
class MailPopupRegular;
} // namespace qv

namespace qv::platform {
class Shape;
}

namespace qv::mail {

class DataFactory;
class MessageEntity;
class UIFactory;

// Opens the message the model's overlay holds in the popup of its kind over a
// shade, and turns the popup's buttons into actions. Card pictures come only
// from the package's card designs, by name.
class MailDialog : public ViewAbstract {
public:
    // The card designs a message may name; any other name shows the plain card.
    static const std::vector<std::string>& cardDesigns();

    // The popups come from the module's widget factory, with the facade's factories.
    MailDialog(const UIFactory& widgets, const DataFactory& records, ButtonsFactory& buttons, bool standalone = false);
    ~MailDialog() override;

    void update(std::string_view key) override;
    void resize(const platform::Rect& area, const platform::Rect& stage = {0, 0, 960, 550});
    void dispose() override;

    // The popup that a message opens in.
    std::shared_ptr<MailPopupBase> popupFor(const MessageEntity& message) const;
    const std::shared_ptr<MailPopupRegular>& regular() const { return _regular; }
    const std::shared_ptr<MailPopupImages>& birthday() const { return _birthday; }
    const std::shared_ptr<MailPopupImages>& award() const { return _award; }
    const std::shared_ptr<MailPopupImages>& postcard() const { return _postcard; }
    const std::shared_ptr<MailPopupImages>& thank() const { return _thank; }
    std::vector<std::shared_ptr<MailPopupBase>> popups() const;

protected:
    void init() override;

private:
    void open(const std::shared_ptr<MessageEntity>& message);
    void onKey(MailPopupBase* popup, const std::string& key);
    static std::shared_ptr<platform::DisplayItem> card(const std::string& name);

    const UIFactory& _widgets;
    const DataFactory& _records;
    ButtonsFactory& _buttons;
    bool _standalone = false;
    std::shared_ptr<platform::Shape> _shade;
    std::shared_ptr<MailPopupRegular> _regular;
    std::shared_ptr<MailPopupImages> _birthday, _award, _postcard, _thank;
    platform::ListenerScope _popupListeners;
};

} // namespace qv::mail
