/*
 * Checks that the UIFactory builders give a new widget of the right class on each call and, where
 * the look comes from a design clip, that it matches a widget put together by hand. The test runs
 * down a table whose rows hold the builder call, a class check and, for some, the expected widget
 * and a popup's opening. Both widgets of a comparison go through the same steps on the stage
 * before their display trees are turned into strings and compared. The clips are loaded during set
 * up, so the fixture has to be ready before a design is asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "BuiltTree.h"
#include "ScrollKit.h"
#include "components/ui/Scroller.h"
#include "components/ui/ScrollerConfig.h"
#include "mail/factories/DataFactory.h"
#include "mail/factories/UIFactory.h"
#include "mail/ui/LoadScreen.h"
#include "mail/ui/MailItem.h"
#include "mail/ui/MailPopupBase.h"
#include "mail/ui/MailPopupImages.h"
#include "mail/ui/MailPopupRegular.h"
#include "mail/ui/MailsList.h"
#include "mail/ui/NoMails.h"
#include "mail/vo/interfaces/IMessagesEntity.h"
#include "platform/codec/Json.h"
#include "platform/display/Container.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

using namespace qv;
using namespace qv::mail;

namespace {

using qv::testing::builtTree;

// A design clip straight from the library, as the look is drawn.
std::shared_ptr<platform::Container> design(const char* name)
{
    auto clip = platform::ClassLibrary::instance().createAs<platform::Container>(name);
    // A missing clip is recorded as a failure, but the caller still gets an empty container. The
    // widget constructors therefore receive no null from here, and the remaining rows can still
    // run.
    EXPECT_NE(clip, nullptr) << name;
    return clip ? clip : std::make_shared<platform::Container>();
}

using Made = std::shared_ptr<platform::DisplayItem>;

// Takes the stage and advance() from the scroll fixture and adds the mail clips and the shared
// UIFactory.
struct MailFactory : qv::scrollkit::ScrollFixture {
    UIFactory& widgets = UIFactory::getInstance();

    void SetUp() override
    {
        ScrollFixture::SetUp();
        // An empty string means success, and any other text is printed by the assertion. A fatal
        // failure in SetUp keeps the test body from running, so no builder is tried without its
        // clips.
        ASSERT_EQ(qv::testing::loadPackageClips("mail.json"), "");
    }
    // Leaves the item on the stage, and the caller has to clear it. A plain container is not a
    // UIAbstract and skips the validate step.
    std::string built(const Made& item)
    {
        stage->addChild(item);
        if (auto* widget = dynamic_cast<UIAbstract*>(item.get()))
            widget->validate();
        // The made and the expected widget get the same 50, so whatever changes with time has gone
        // equally far in both when their trees are read.
        advance(50);
        return builtTree(*item);
    }
};

} // namespace

// Each builder against the widget made by hand over the design clip and with
// the opening the look is drawn for; builders whose class draws its own look
// are checked for their class and a new widget on every call.
TEST_F(MailFactory, buildersGiveTheirWidgetsTheirLooks)
{
    auto store = DataFactory::getInstance().getMessagesEntity(Json::array(), "by-date-descend", "by-date-descend");
    store->init(nullptr);
    advance(100);
    MailsListConfig lists;
    lists.messages = store;
    // Makes a new row on each call and captures the fixture, which outlives the lists made in the
    // test body.
    lists.itemGenerator = [this] { return widgets.getMailItem(); };
    lists.area = {0, 0, 1740, 710};
    // Has to be set by hand, because the constructor of MailsList throws when the records factory
    // is absent.
    lists.records = &DataFactory::getInstance();
    const Json pane = {{"masked", true}, {"width", 1740}, {"height", 710}, {"zoomable", false}};

    // `made` is called twice per row. The lambdas capture locals of the test by reference, so the
    // rows must not outlive the test body.
    struct Row {
        const char* builder;
        std::function<Made()> made;
        std::function<Made()> expected; // none: the class draws its own look
        std::function<bool(const platform::DisplayItem&)> isItsClass;
        const char* opening = nullptr; // a popup's zoom origin
    };
    // The typed null pointer serves only to deduce the class and is never read. The check it
    // returns uses dynamic_cast, which accepts subclasses too, so it proves "is a" and not the
    // exact class.
    auto is = [](auto* kind) {
        using T = std::remove_pointer_t<decltype(kind)>;
        return [](const platform::DisplayItem& item) { return dynamic_cast<const T*>(&item) != nullptr; };
    };
    auto popup = is((MailPopupImages*)nullptr);
    auto clip = is((platform::Container*)nullptr);
    auto icon = is((NoMails*)nullptr);
    // The four image popups share one class, so the class check cannot tell them apart. Their clip
    // and their zoom origin do that, which is why both are written out in each row.
    const std::vector<Row> rows = {
        {"getMailPopupRegular", [&] { return widgets.getMailPopupRegular(DataFactory::getInstance(), ButtonsFactory::getInstance()); },
         [&] { return std::make_shared<MailPopupRegular>(design("mail_dialog_regular"), widgets, DataFactory::getInstance(),
                                                     ButtonsFactory::getInstance()); },
         is((MailPopupRegular*)nullptr), ""},
        {"getMailPopupBirthday", [&] { return widgets.getMailPopupBirthday(ButtonsFactory::getInstance()); },
         [] { return std::make_shared<MailPopupImages>(design("mail_dialog_birthday"), ButtonsFactory::getInstance(), MailPopupBase::ZOOM_CENTER); },
         popup, MailPopupBase::ZOOM_CENTER},
        {"getMailPopupAward", [&] { return widgets.getMailPopupAward(ButtonsFactory::getInstance()); },
         [] { return std::make_shared<MailPopupImages>(design("mail_dialog_award"), ButtonsFactory::getInstance(), MailPopupBase::ZOOM_BOTTOM_LEFT); },
         popup, MailPopupBase::ZOOM_BOTTOM_LEFT},
        {"getMailPopupThank", [&] { return widgets.getMailPopupThank(ButtonsFactory::getInstance()); },
         [] { return std::make_shared<MailPopupImages>(design("mail_dialog_thank"), ButtonsFactory::getInstance(), MailPopupBase::ZOOM_TOP_CENTER); },
         popup, MailPopupBase::ZOOM_TOP_CENTER},
        {"getMailPopupPostcard", [&] { return widgets.getMailPopupPostcard(ButtonsFactory::getInstance()); },
         [] {
             return std::make_shared<MailPopupImages>(design("mail_dialog_postcard"), ButtonsFactory::getInstance(), MailPopupBase::ZOOM_BOTTOM_RIGHT);
         },
         popup, MailPopupBase::ZOOM_BOTTOM_RIGHT},
        {"getAdminAvatar", [&] { return widgets.getAdminAvatar(); }, [] { return design("mail_admin_avatar"); }, clip},
        {"getDefaultAvatar", [&] { return widgets.getDefaultAvatar(); }, [] { return design("mail_default_avatar"); },
         clip},
        {"getMainBack", [&] { return widgets.getMainBack(); }, [] { return design("mail_main_back"); }, clip},
        {"getMessagesBack", [&] { return widgets.getMessagesBack(); }, [] { return design("mail_binder_back"); }, clip},
        {"getLoadSpinner", [&] { return widgets.getLoadSpinner(); }, [] { return design("mail_spinning"); }, clip},
        {"getBlockIcon", [&] { return widgets.getBlockIcon(); },
         [] { return std::make_shared<NoMails>(design("mail_no_messages_blocked")); }, icon},
        {"getEmptyIcon", [&] { return widgets.getEmptyIcon(); },
         [] { return std::make_shared<NoMails>(design("mail_no_messages")); }, icon},
        {"getScroller", [&] { return widgets.getScroller(ScrollerConfig(pane)); },
         [&] { return std::make_shared<Scroller>(ScrollerConfig(pane)); }, is((Scroller*)nullptr)},
        {"getMailItem", [&] { return widgets.getMailItem(); }, nullptr, is((MailItem*)nullptr)},
        {"getMailsList", [&] { return widgets.getMailsList(lists); }, nullptr, is((MailsList*)nullptr)},
        {"getLoadScreen", [&] { return widgets.getLoadScreen(); }, nullptr, is((LoadScreen*)nullptr)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.builder);
        auto made = row.made();
        ASSERT_NE(made, nullptr);
        const auto& widget = *made;
        EXPECT_TRUE(row.isItsClass(widget)) << typeid(widget).name();
        // `made` still holds the first widget while the second is created, so the two cannot share
        // an address and unequal pointers prove a new object.
        EXPECT_NE(row.made(), made) << "every call makes a new widget";
        // The pointer is tested, not the text, so the regular popup with its "" is checked as
        // well.
        if (row.opening) {
            auto* shown = dynamic_cast<MailPopupBase*>(made.get());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->appearance(), row.opening);
        }
        if (row.expected) {
            // C++ leaves open which of the two calls runs first. That does no harm, since each
            // call reads the tree of its own item only.
            EXPECT_EQ(built(made), built(row.expected()));
        }
        // Both widgets of a comparison are on the stage by now, and without this they would stay
        // there under the widgets of later rows.
        stage->removeChildren();
    }
    // Comes after the last row, because the list config holds this store through the whole table.
    store->dispose();
}
