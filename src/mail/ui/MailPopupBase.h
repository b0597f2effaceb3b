#pragma once

#include <map>
#include <memory>
#include <string>

#include "components/factories/ButtonsFactory.h"
#include "components/ui/UIAbstract.h"
#include "mail/ui/interfaces/IMailPopup.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class TextBox;
}

namespace qv {

// The base of the message popups: the design clip, the Close and Archive or
// Restore buttons placed under the body, the message info, and the zoom or
// fade appearance. A button tap goes out as "tapped" with the button's key.
class MailPopupBase : public UIAbstract, public IMailPopup {
public:
    static constexpr const char* ZOOM_BOTTOM_LEFT = "zbl";
    static constexpr const char* ZOOM_BOTTOM_RIGHT = "zbr";
    static constexpr const char* ZOOM_TOP_CENTER = "ztc";
    static constexpr const char* ZOOM_CENTER = "zc";
    static constexpr double SHOW_TIME = 0.2;
    static constexpr double ZOOM_SHOW_TIME = 0.58;
    static constexpr double HIDE_TIME = 0.1;

    // Its buttons come from the toolkit's button factory its maker hands.
    MailPopupBase(std::shared_ptr<platform::Container> design, ButtonsFactory& buttons, std::string appearance = "");
    ~MailPopupBase() override;

    void addAssetImage(std::shared_ptr<platform::DisplayItem>, bool = true, bool = true) override {}
    void addExternalImage(const std::string&, bool = true, bool = true) override {}
    void setInfo(int32_t id, const std::string& status, const std::string& sender, const std::string& subject,
                 const std::string& body, bool admin = false, bool award = false, bool thank = false,
                 bool birthday = false, bool postcard = false) override;
    int32_t mid() const override { return _id; }
    platform::Rect bodyArea() const override { return {}; }
    void setInbox() override;
    void setArchive() override;
    void setStageArea(const platform::Rect& area) override { _stage = area; }
    void reset() override;
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    bool isShowed() const override { return UIAbstract::isShowed(); }
    void move(double x, double y) override;
    void scale(double s) override;
    void dispose() override;

    const std::shared_ptr<platform::Container>& design() const { return _design; }
    const std::shared_ptr<platform::Container>& contentHolder() const { return _content; }
    std::shared_ptr<platform::Clip> button(const std::string& key) const;
    bool isInboxForm() const { return _inboxForm; }
    const std::string& appearance() const { return _appearance; }

protected:
    void hideHandler() override;
    void enableButtons(bool on);
    // A labelled button from the toolkit's factory; empty when it cannot be made.
    ButtonsFactory::DynamicRecord makeButton(const std::string& key);
    void placeButtons(const platform::Rect& guide);
    void tapped(const std::string& key);
    virtual void onButton(const std::string& key) { tapped(key); }

    ButtonsFactory& _buttonsFactory;
    std::shared_ptr<platform::Container> _design;
    std::shared_ptr<platform::Container> _content;
    std::shared_ptr<platform::DisplayItem> _area;
    std::shared_ptr<platform::TextBox> _sender, _subject, _body;
    std::map<std::string, ButtonsFactory::DynamicRecord> _buttons;
    std::string _appearance;
    int32_t _id = -1;
    std::string _status = "unread";
    bool _admin = false;
    double _targetX = 0, _targetY = 0, _targetScale = 1;
    platform::Rect _stage;
    bool _inboxForm = false;
    platform::ListenerScope _buttonListeners;
};

} // namespace qv
