#pragma once

#include <memory>
#include <string>

namespace qv::platform {
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {
class ButtonsFactory;
class MailPopupImages;
class MailPopupRegular;
class Scroller;
class ScrollerConfig;
} // namespace qv

namespace qv::mail {

class DataFactory;
class LoadScreen;
class MailItem;
class MailsList;
class NoMails;
struct MailsListConfig;

// The single maker of the messages module's widgets, over the design clips
// named "mail_..." in the application's clip library.
class UIFactory {
public:
    static UIFactory& getInstance();
    UIFactory(const UIFactory&) = delete;
    UIFactory& operator=(const UIFactory&) = delete;

    std::shared_ptr<MailsList> getMailsList(MailsListConfig settings) const;
    std::shared_ptr<MailItem> getMailItem() const;
    // The popups' buttons come from the toolkit's button factory; the text
    // popup's pane settings from the module's record factory.
    std::shared_ptr<MailPopupRegular> getMailPopupRegular(const DataFactory& records, ButtonsFactory& buttons) const;
    std::shared_ptr<MailPopupImages> getMailPopupBirthday(ButtonsFactory& buttons) const;
    std::shared_ptr<MailPopupImages> getMailPopupAward(ButtonsFactory& buttons) const;
    std::shared_ptr<MailPopupImages> getMailPopupThank(ButtonsFactory& buttons) const;
    std::shared_ptr<MailPopupImages> getMailPopupPostcard(ButtonsFactory& buttons) const;
    std::shared_ptr<platform::DisplayItem> getAdminAvatar() const;
    std::shared_ptr<platform::DisplayItem> getDefaultAvatar() const;
    std::shared_ptr<platform::Container> getMainBack() const;
    std::shared_ptr<platform::Container> getMessagesBack() const;
    std::shared_ptr<NoMails> getBlockIcon() const;
    std::shared_ptr<NoMails> getEmptyIcon() const;
    std::shared_ptr<LoadScreen> getLoadScreen() const;
    std::shared_ptr<platform::Container> getLoadSpinner() const;
    std::shared_ptr<Scroller> getScroller(const ScrollerConfig& settings) const;
    // A design clip by class name; an empty one (logged) when the library lacks it.
    static std::shared_ptr<platform::Container> clip(const std::string& name);

private:
    UIFactory() = default;
};

} // namespace qv::mail
