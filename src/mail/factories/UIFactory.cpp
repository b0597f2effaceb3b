/*
 * Makes the module's widgets, most of them around a design clip fetched by name from the clip
 * library. All such lookups go through clip(), which substitutes an empty container for a missing
 * clip, so the widget constructors receive a container in either case. Nothing is cached: each
 * getter call builds a new object, and the caller shares its ownership. Some widgets are also
 * given this factory, the record factory or the button factory by reference.
 */
#include "mail/factories/UIFactory.h"

#include "components/ui/Scroller.h"
#include "components/ui/ScrollerConfig.h"
#include "mail/ui/LoadScreen.h"
#include "mail/ui/MailItem.h"
#include "mail/ui/MailPopupBase.h"
#include "mail/ui/MailPopupImages.h"
#include "mail/ui/MailPopupRegular.h"
#include "mail/ui/MailsList.h"
#include "mail/ui/NoMails.h"
#include "platform/display/Container.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"

namespace qv::mail {

UIFactory& UIFactory::getInstance()
{
    static UIFactory instance;
    return instance;
}

// Asks the library for the named class as a Container. Failure comes back as a null pointer plus a
// reason in error, and it is turned into a log line and an empty container; callers need no null
// test.
std::shared_ptr<platform::Container> UIFactory::clip(const std::string& name)
{
    std::string error;
    auto made = platform::ClassLibrary::instance().createAs<platform::Container>(name, &error);
    if (made)
        return made;
    // A package without the clip shows an empty part, never a crash.
    Debug::msg("mail: no design clip " + name + ": " + error);
    // A new container each time, since two widgets must not share one as their body.
    return std::make_shared<platform::Container>();
}

std::shared_ptr<MailsList> UIFactory::getMailsList(MailsListConfig settings) const
{
    return std::make_shared<MailsList>(std::move(settings));
}

// Takes no arguments and returns a new row, which is the shape that MailsListConfig's item
// generator asks for.
std::shared_ptr<MailItem> UIFactory::getMailItem() const { return std::make_shared<MailItem>(); }

std::shared_ptr<MailPopupRegular> UIFactory::getMailPopupRegular(const DataFactory& records,
                                                                ButtonsFactory& buttons) const
{
    // The text popup alone also receives this factory and the record factory; the picture popups
    // below need only their clip, the buttons and a zoom origin.
    return std::make_shared<MailPopupRegular>(clip("mail_dialog_regular"), *this, records, buttons);
}

std::shared_ptr<MailPopupImages> UIFactory::getMailPopupBirthday(ButtonsFactory& buttons) const
{
    // The four picture popups are one class: only the clip name and the zoom constant tell them
    // apart, so a further kind needs a new pair of these and no new type.
    return std::make_shared<MailPopupImages>(clip("mail_dialog_birthday"), buttons, MailPopupBase::ZOOM_CENTER);
}

std::shared_ptr<MailPopupImages> UIFactory::getMailPopupAward(ButtonsFactory& buttons) const
{
    return std::make_shared<MailPopupImages>(clip("mail_dialog_award"), buttons, MailPopupBase::ZOOM_BOTTOM_LEFT);
}

std::shared_ptr<MailPopupImages> UIFactory::getMailPopupThank(ButtonsFactory& buttons) const
{
    return std::make_shared<MailPopupImages>(clip("mail_dialog_thank"), buttons, MailPopupBase::ZOOM_TOP_CENTER);
}

std::shared_ptr<MailPopupImages> UIFactory::getMailPopupPostcard(ButtonsFactory& buttons) const
{
    return std::make_shared<MailPopupImages>(clip("mail_dialog_postcard"), buttons, MailPopupBase::ZOOM_BOTTOM_RIGHT);
}

// The avatars are returned under the base type DisplayItem, although clip() makes containers.
std::shared_ptr<platform::DisplayItem> UIFactory::getAdminAvatar() const { return clip("mail_admin_avatar"); }
std::shared_ptr<platform::DisplayItem> UIFactory::getDefaultAvatar() const { return clip("mail_default_avatar"); }
std::shared_ptr<platform::Container> UIFactory::getMainBack() const { return clip("mail_main_back"); }
std::shared_ptr<platform::Container> UIFactory::getMessagesBack() const { return clip("mail_binder_back"); }

std::shared_ptr<NoMails> UIFactory::getBlockIcon() const
{
    // Same widget as getEmptyIcon; only the clip differs, so the caller must choose between
    // blocked and empty.
    return std::make_shared<NoMails>(clip("mail_no_messages_blocked"));
}

std::shared_ptr<NoMails> UIFactory::getEmptyIcon() const { return std::make_shared<NoMails>(clip("mail_no_messages")); }

// The screen is handed the factory rather than a finished spinner clip.
std::shared_ptr<LoadScreen> UIFactory::getLoadScreen() const { return std::make_shared<LoadScreen>(*this); }
std::shared_ptr<platform::Container> UIFactory::getLoadSpinner() const { return clip("mail_spinning"); }

std::shared_ptr<Scroller> UIFactory::getScroller(const ScrollerConfig& settings) const
{
    return std::make_shared<Scroller>(settings);
}

} // namespace qv::mail
