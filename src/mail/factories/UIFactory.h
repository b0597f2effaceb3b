#pragma once

#include <memory>
#include <string>

namespace qv::platform {
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {
class MailPopupImages;
class MailPopupRegular;
class Scroller;
class ScrollerConfig;
} // namespace qv

namespace qv::mail {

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
    std::shared_ptr<MailPopupRegular> getMailPopupRegular() const;
    std::shared_ptr<MailPopupImages> getMailPopupBirthday() const;
    std::shared_ptr<MailPopupImages> getMailPopupAward() const;
    std::shared_ptr<MailPopupImages> getMailPopupThank() const;
    std::shared_ptr<MailPopupImages> getMailPopupPostcard() const;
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
