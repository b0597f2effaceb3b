// Not e2e: the Wi-Fi-only switch comes only where the operating system reports
// mobile data, which a test cannot give the device, so Ann's editor is opened by hand.

#include <optional>
#include <string>

#include "ParentAreaKit.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "popups/Alert.h"

using namespace qv;
using namespace qv::lessonroadtest;
using namespace qv::parentareatest;

namespace {

class ParentAreaGuard : public ParentAreaE2E {};

// The Wi-Fi-only switch of a device with mobile data (the area opens the
// editor as its road does there): it shows the stored value; a read that
// fails, or that comes after the parent moved the switch, changes neither
// the switch nor what is stored.
TEST_F(ParentAreaGuard, theWifiSwitchShowsTheStoredValueAndAFailedOrLateReadNeverOverwritesIt)
{
    const fs::path device = dir / "storage" / "qv_PC.db";
    const std::string key = StudentSettingsManager::WIFI_KEY;
    struct Case {
        const char* name;
        const char* stored;
        bool readFails;
        std::optional<bool> parentFirst; // moved before the read has come
        bool shown;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"stored yes", "YES", false, std::nullopt, true, "YES"},
        {"stored no", "NO", false, std::nullopt, false, "NO"},
        {"the parent before the read", "YES", false, false, false, "NO"},
        {"the read fails", "YES", true, std::nullopt, true, "YES"},
    };
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    auto ann = model()->getStudentSubscriptionData()->getStudentById(11);
    ASSERT_NE(ann, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<bool> written;
        model()->setKey(key, c.stored, [&](bool ok) { written = ok; });
        ASSERT_TRUE(settle([&] { return written.has_value(); }));
        if (c.readFails)
            sqlRun(device, "ALTER TABLE keyvaluestorage RENAME TO keyvaluestorage_away");
        Debug::clearBuffer();
        // What the settings tile leads to on a device with mobile data: the
        // home page leaves the holder and Ann's editor comes with its Wi-Fi tab.
        area()->getScreenHome()->removeFromAssetForm();
        area()->gotoSettingsOneStudent(ann, true);
        auto panel = area()->getScreenSettings();
        ASSERT_TRUE(panel && panel->editor() && panel->editor()->hasWifiTab());
        auto wifi = panel->editor()->toggle("wifiToggle");
        ASSERT_NE(wifi, nullptr);
        if (c.parentFirst)
            wifi->setState(*c.parentFirst);
        if (c.readFails) {
            ASSERT_TRUE(settle([] { return Debug::getBuffer().find("Wi-Fi-only setting could not be read") !=
                                           std::string::npos; }));
            sqlRun(device, "ALTER TABLE keyvaluestorage_away RENAME TO keyvaluestorage");
        }
        pass(1500);
        if (waitForTour(500)) {
            ASSERT_NO_FATAL_FAILURE(closeTour());
        }
        EXPECT_EQ(wifi->isOn(), c.shown);
        tapHeaderLeft(panel->headerMC);
        ASSERT_TRUE(settle(
            [&] {
                auto h = area() ? area()->getScreenHome() : nullptr;
                return h && !area()->getScreenSettings()->bodyMC->parent() && h->bodyMC && !popups()->showingLoading();
            },
            30000, 10))
            << tail();
        pass(800);
        EXPECT_EQ(rows(device, "SELECT valuestring FROM keyvaluestorage WHERE keystring = '" + key + "'"),
                  c.storedAfter);
    }
    app.reset();
}

// A home page left with no tile (one enrolment, no student of it on this
// device) is told by the parent alert, not a student's dialog, and its OK
// leaves the area for the student selector. Not e2e: no account the server
// gives reaches the home page so; the accounts in memory are cut by hand and
// a new area comes as the set-up wizard pushes one.
TEST_F(ParentAreaGuard, aBlankHomeIsToldByTheParentAlertWhoseOkLeavesTheArea)
{
    startToSelector();
    ASSERT_NE(signInParent(), nullptr) << tail();
    auto accounts = model()->getStudentSubscriptionData();
    auto enrolments = accounts->getSubscriptions();
    ASSERT_FALSE(enrolments.empty());
    for (size_t i = 1; i < enrolments.size(); ++i)
        enrolments[i]->studentIndex = -1;
    for (const auto& student : accounts->getStudents())
        student->onDevice = false;
    accounts->setSetupFromParentView(true);
    auto before = area();
    view()->addView<ParentView>();
    ASSERT_TRUE(settle([&] { return area() && area() != before && area()->getScreenHome(); }, 5000, 10));
    ASSERT_TRUE(area()->isBlank());
    pass(399);
    EXPECT_FALSE(popups()->showingPopup()) << "the alert waits for the home page";
    pass(200);
    auto* alert = dynamic_cast<Alert*>(popups()->popupWindow().get());
    ASSERT_NE(alert, nullptr) << "a dialog instead: " << popupText();
    EXPECT_EQ(alert->info().message, UIMessages::ERROR_BLANK_PARENT_HOME.str());
    EXPECT_EQ(alert->messageField()->defaultTextFormat().size.value_or(0), 46);
    EXPECT_EQ(alert->errorField()->text(), "Code-E3");
    ASSERT_NO_FATAL_FAILURE(tapPopupButton(0));
    EXPECT_TRUE(settle([&] { return login() != nullptr && selectorNames().has_value(); }, 10000, 10)) << tail();
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_FALSE(model()->isParentLoggedIn());
    app.reset();
}

} // namespace
