/*
 * Checks how a failed grade report reaches the user, with a popup manager and without one. In the
 * first test the report comes up as an Alert, and the tap on its one button runs the callback,
 * which itself calls dismiss to take the popup down. In the second the manager is destroyed
 * beforehand, so the text goes to the Debug buffer and the callback still counts one confirmation.
 */
#include <gtest/gtest.h>

#include <string>

#include "PopupsKit.h"
#include "constants/UIMessages.h"
#include "platform/text/TextBox.h"
#include "popups/Alert.h"
#include "popups/GradeFailureAlert.h"
#include "testing/Debug.h"

namespace qv {
namespace {

using GradeFailureAlertTest = popupkit::PopupFixture;

TEST_F(GradeFailureAlertTest, theReportIsALargeAlertWhoseOkConfirmsAndDismissTakesItDown)
{
    GradeFailureAlert reporter(manager);
    GradeFailureReport report{"2 answers were not sent.", "the server refused them", "a", 5};
    int confirmed = 0;
    reporter.show(report, [&] {
        ++confirmed;
        reporter.dismiss();
    });
    frames(20);
    // This plain pointer does not own the alert, so after the tap has dismissed it the test reads
    // the counter and the manager instead.
    auto* alert = dynamic_cast<Alert*>(manager->popupWindow().get());
    ASSERT_NE(alert, nullptr);
    const std::string message = alert->messageField()->text();
    EXPECT_NE(message.find(report.message), std::string::npos) << message;
    EXPECT_NE(message.find(std::string(UIMessages::TEXT_ANSWER_FAILED_ASSISTANCE)), std::string::npos) << message;
    EXPECT_EQ(message.find('<'), std::string::npos) << "no markup among the words shown: " << message;
    ASSERT_NE(alert->insetField(), nullptr);
    EXPECT_EQ(alert->insetField()->text(), report.serverText);
    ASSERT_EQ(alert->buttonClips().size(), 1u);

    tapOn(*alert->buttonClips().at(0));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(manager->isActive());
}

TEST(GradeFailureAlertAlone, withoutPopupsTheReportIsLoggedAndTakenAsConfirmed)
{
    // The manager it was handed has gone by the time the report comes.
    std::weak_ptr<PopupManager> gone = PopupManager::getInstance();
    PopupManager::destroyInstance();
    // Emptied first, so that a "busy" found later must come from this report.
    Debug::clearBuffer();
    GradeFailureAlert reporter(gone);
    int confirmed = 0;
    reporter.show({"1 answer was not sent.", "busy"}, [&] { ++confirmed; });
    reporter.dismiss();
    EXPECT_EQ(confirmed, 1);
    EXPECT_NE(Debug::getBuffer().find("busy"), std::string::npos);
    // Neither show nor dismiss may bring a new manager to life.
    EXPECT_FALSE(PopupManager::exists());
}

} // namespace
} // namespace qv
