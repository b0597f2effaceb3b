#pragma once

#include <memory>
#include <string>

#include "components/ui/UIAbstract.h"
#include "mail/ui/interfaces/IMailItem.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class TextBox;
}

namespace qv::mail {

// One row of a message list over the design clip "mail_message_item": the
// status icon, the texts (bold while unread) and a touch area that sends
// "tapped" with the message id.
class MailItem : public UIAbstract, public IMailItem {
public:
    static constexpr const char* CLIP = "mail_message_item";

    MailItem();

    void setInfo(int32_t id, const std::string& status, const std::string& sender, const std::string& subject,
                 const std::string& date) override;
    void updateStatus(const std::string& status) override;
    void reset(bool full = false) override;
    double show(double delay = 0) override;
    int32_t mailId() const override { return _id; }
    void setEnabled(bool on);
    void dispose() override;

    const std::shared_ptr<platform::Container>& design() const { return _clip; }
    const std::shared_ptr<platform::DisplayItem>& hit() const { return _hit; }

private:
    std::shared_ptr<platform::TextBox> field(const char* name) const;
    void hover(bool over);

    std::shared_ptr<platform::Container> _clip;
    std::shared_ptr<platform::DisplayItem> _hit;
    int32_t _id = -1;
    std::string _status = "unread";
    std::string _sender, _subject, _date;
    bool _firstShow = true;
    platform::ListenerScope _hitListeners;
};

} // namespace qv::mail
