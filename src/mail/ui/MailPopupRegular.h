#pragma once

#include <memory>

#include "mail/ui/MailPopupBase.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class Scroller;
namespace mail {
class DataFactory;
class FoldingMovie;
class UIFactory;
} // namespace mail

// The popup of a text message: sender, subject, the body in a scroll pane and
// the sender's avatar; it opens with the folding reveal.
class MailPopupRegular : public MailPopupBase {
public:
    static constexpr double CONTENT_OFFSET_X = 6;
    static constexpr double CONTENT_OFFSET_Y = -4;

    // Its pane, settings and avatars come from the module's factories its maker hands.
    MailPopupRegular(std::shared_ptr<platform::Container> design, const mail::UIFactory& widgets,
                     const mail::DataFactory& records, ButtonsFactory& buttons);
    ~MailPopupRegular() override;

    void setInfo(int32_t id, const std::string& status, const std::string& sender, const std::string& subject,
                 const std::string& body, bool admin = false, bool award = false, bool thank = false,
                 bool birthday = false, bool postcard = false) override;
    platform::Rect bodyArea() const override { return _bodyArea; }
    void reset() override;
    double show(double delay = 0) override;
    void dispose() override;

    const std::shared_ptr<platform::DisplayItem>& avatar() const { return _avatar; }
    const std::shared_ptr<mail::FoldingMovie>& folding() const { return _folding; }
    const std::shared_ptr<Scroller>& pane() const { return _pane; }

private:
    void setAvatar(std::shared_ptr<platform::DisplayItem> avatar);

    const mail::UIFactory& _widgets;
    std::shared_ptr<mail::FoldingMovie> _folding;
    std::shared_ptr<platform::Container> _avatarBox;
    std::shared_ptr<platform::DisplayItem> _avatar;
    std::shared_ptr<Scroller> _pane;
    platform::Rect _bodyArea;
    platform::ListenerScope _listeners; // on the folding movie and the pane
};

} // namespace qv
