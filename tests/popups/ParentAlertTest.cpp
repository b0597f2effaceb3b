/*
 * Checks the alert shown to parents: its buttons, backdrop, texts and what each button does. The
 * fixture shows an alert for a key with two callbacks and writes the removal and both callbacks
 * into one log. Tests tap a button by its index and compare that log, so they pin down whether the
 * popup goes, which callback runs and which of the two comes first. The last test builds alerts
 * directly, without the manager, to measure the loading icon.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PopupsKit.h"
#include "constants/QVEvents.h"
#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"
#include "popups/ParentAlert.h"
#include "popups/PopupLabel.h"

using namespace qv;
using platform::Clip;

namespace {

struct ParentAlertTest : popupkit::PopupFixture {
    std::vector<std::string> log;

    ParentAlertTest()
    {
        manager->addEventListener(std::string(QVEvents::EVENT_VIEW_POPUP_REMOVED),
                                  [this](platform::Event&) { log.push_back("removed"); });
    }
    // Shows the alert and lets 20 frames pass before anything is tapped. The reference is to the
    // popup the manager holds, so it must not be used once a tap has removed that popup or another
    // show has replaced it.
    ParentAlert& shown(const std::string_view key)
    {
        // The first callback is given a name, logged in the brackets: "cb1()" means an empty one
        // and "cb1(rightBtn)" the button tapped. The second takes nothing.
        manager->show(PopupManager::PARENT, std::string(key),
                      [this](const std::string& name) { log.push_back("cb1(" + name + ")"); },
                      [this] { log.push_back("cb2"); });
        frames(20);
        return *dynamic_cast<ParentAlert*>(manager->popupWindow().get());
    }
    std::vector<std::string> labels(const ParentAlert& alert) const
    {
        std::vector<std::string> out;
        for (auto& clip : alert.buttonClips())
            out.push_back(clip->childAs<platform::TextBox>("tf_label")->text());
        return out;
    }
    // The index follows the order of the labels, with 0 as the first button.
    void tapButton(const ParentAlert& alert, size_t i) { tapOn(*alert.buttonClips().at(i)); }
};

TEST_F(ParentAlertTest, eachKeyHasItsButtonsInOrder)
{
    using V = std::vector<std::string>;
    // Pairs a key with its button labels in order. The last row has a key no popup knows and falls
    // back to a single Close button.
    struct Case {
        std::string_view key;
        V labels;
    };
    using L = PopupLabel;
    for (const auto& c : {Case{L::DYNAMIC_PRINT_CANCEL, V{"Print", "Cancel"}}, Case{L::DYNAMIC_YES_NO, V{"Yes", "No"}},
                          Case{L::DYNAMIC_OK, V{"OK"}}, Case{L::DYNAMIC_OK_NOT_NOW, V{"OK", "Not right now"}},
                          Case{L::DYNAMIC_LOGOUT_LESSON, V{"Choose a lesson", "Logout"}},
                          Case{L::PA_ASK_DELETE, V{"Yes", "No"}}, Case{L::PA_ASK_DELETELESSON, V{"Yes", "No"}},
                          Case{L::SYS_MODAL_SMALL_TEXT, V{"OK"}}, Case{L::SYS_USER_IDLE, V{"OK"}},
                          Case{L::PA_ASK_EDITLESSON, V{"Delete", "Change", "Close"}},
                          Case{L::PA_ASK_RIGHTWRONG, V{"Right", "Wrong", "Close"}}, Case{L::PA_ALERT_LARGE, V{"Close"}},
                          Case{L::SYS_MODAL_TEXT, V{"Close"}}, Case{"SOMETHING_ELSE", V{"Close"}}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(labels(shown(c.key)), c.labels);
    }
}

// The two delete questions have the same buttons but not the same backdrop: the one for a lesson
// gets the white one, the other the faint black one.
TEST_F(ParentAlertTest, theBackdropFollowsTheKey)
{
    using L = PopupLabel;
    for (auto key : {L::PA_BLANK_LOADING, L::SYS_USER_IDLE, L::SYS_MODAL_TEXT, L::PA_ALERT_LARGE,
                     L::PA_ASK_DELETELESSON, L::PA_ASK_EDITLESSON})
        EXPECT_EQ(ParentAlert::overlayFor(std::string(key)), (std::pair<uint32_t, double>{0xFFFFFF, 0.4})) << key;
    for (auto key : {L::SYS_MODAL_SMALL_TEXT, L::DYNAMIC_YES_NO, L::PA_ASK_DELETE})
        EXPECT_EQ(ParentAlert::overlayFor(std::string(key)), (std::pair<uint32_t, double>{0x000000, 0.1})) << key;
}

TEST_F(ParentAlertTest, okOfTheSmallMessageRemovesThePopupThenCallsBack)
{
    auto& alert = shown(PopupLabel::SYS_MODAL_SMALL_TEXT);
    tapButton(alert, 0);
    // The removal comes first, so the callback finds the manager free again.
    EXPECT_EQ(log, (std::vector<std::string>{"removed", "cb1()"}));
    EXPECT_FALSE(manager->isActive());
}

TEST_F(ParentAlertTest, theLargeMessageUsesTheLargeClipAndCloseRemovesThenCallsBack)
{
    auto& alert = shown(PopupLabel::PA_ALERT_LARGE);
    EXPECT_NEAR(alert.assets()->width(), 585, 2);
    tapButton(alert, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"removed", "cb1()"}));
}

// The callbacks are crossed against the button order: "Choose a lesson" at index 0 runs the second
// and "Logout" at index 1 runs the first.
TEST_F(ParentAlertTest, logoutOrLessonCallsTheSecondCallbackFirst)
{
    tapButton(shown(PopupLabel::DYNAMIC_LOGOUT_LESSON), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"removed", "cb2"}));
    log.clear();
    tapButton(shown(PopupLabel::DYNAMIC_LOGOUT_LESSON), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"removed", "cb1()"}));
}

TEST_F(ParentAlertTest, yesOfTheDeleteQuestionKeepsThePopupUp)
{
    auto& alert = shown(PopupLabel::PA_ASK_DELETE);
    tapButton(alert, 0);
    // Yes runs the callback without any removal, so the same alert can be used for the second tap,
    // where No removes it and runs the other callback.
    EXPECT_EQ(log, (std::vector<std::string>{"cb1()"}));
    EXPECT_TRUE(manager->isActive());
    tapButton(alert, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"cb1()", "removed", "cb2"}));
}

// The buttons and the message are exchanged within the alert that is up, so the reference stays
// good throughout. The state keeps the key it was shown with, even though the labels are now those
// of the right or wrong question.
TEST_F(ParentAlertTest, changeTurnsTheEditQuestionIntoRightOrWrong)
{
    auto& alert = shown(PopupLabel::PA_ASK_EDITLESSON);
    tapButton(alert, 1);
    EXPECT_EQ(labels(alert), (std::vector<std::string>{"Right", "Wrong", "Close"}));
    EXPECT_EQ(alert.messageField()->text(), ParentAlert::CHANGE_MESSAGE);
    EXPECT_EQ(alert.state(), PopupLabel::PA_ASK_EDITLESSON);
    EXPECT_EQ(alert.overlay()->x(), -240) << "the overlay stays";
    frames(2);
    // Right reports its name and leaves the alert up; Close, now at index 2, removes it and passes
    // an empty name.
    tapButton(alert, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"cb1(rightBtn)"}));
    tapButton(alert, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"cb1(rightBtn)", "removed", "cb1()"}));
}

TEST_F(ParentAlertTest, theIdleMessageHasItsTextAndOkOnlyRemoves)
{
    auto& alert = shown(PopupLabel::SYS_USER_IDLE);
    EXPECT_EQ(alert.messageField()->text(), ParentAlert::IDLE_MESSAGE);
    tapButton(alert, 0);
    // The button reads OK as in the small message, but here neither callback runs.
    EXPECT_EQ(log, (std::vector<std::string>{"removed"}));
}

// The callback throws, yet nothing may escape through the tap, and the alert must be gone all the
// same because it is removed before the call.
TEST_F(ParentAlertTest, aFailingCloseCallbackIsSwallowedAfterTheRemoval)
{
    manager->show(PopupManager::PARENT, std::string(PopupLabel::SYS_MODAL_TEXT),
                  [](const std::string&) { throw std::runtime_error("expects a name"); });
    frames(20);
    auto* alert = dynamic_cast<ParentAlert*>(manager->popupWindow().get());
    tapButton(*alert, 0);
    EXPECT_FALSE(manager->isActive());
}

TEST_F(ParentAlertTest, theWaitMessageHasNoButtonsAndACentredMessage)
{
    manager->show(PopupManager::WAITMESSAGE);
    manager->updatePopupText("Downloading in a browser window.");
    auto* alert = dynamic_cast<ParentAlert*>(manager->popupWindow().get());
    EXPECT_TRUE(alert->buttonClips().empty());
    auto msg = alert->messageField();
    const auto body = alert->bodyArea(), footer = alert->footerArea();
    // With no buttons, the message is centred over body and footer together. A body from 40 and a
    // footer from 200 with a height of 50 would put its middle at (40 + 250) / 2 = 145.
    EXPECT_NEAR(msg->y() + msg->height() / 2, (body.y + footer.y + footer.height) / 2, 0.5);
}

TEST_F(ParentAlertTest, theLoadingVariantMeasuresItsIconAndAPlainClipHasNone)
{
    ParentAlert loading{std::string(PopupLabel::PA_BLANK_LOADING)};
    auto icon = loading.getIconRect();
    EXPECT_GT(icon.width, 0);
    // The loading variant takes its size from the icon itself and not from an alert clip.
    EXPECT_DOUBLE_EQ(loading.alertWidth(), loading.loadingIcon()->width());
    EXPECT_DOUBLE_EQ(loading.alertHeight(), loading.loadingIcon()->height());

    std::string error;
    auto plain = platform::ClassLibrary::instance().createAs<Clip>("alert_holder", &error);
    // A clip passed in by the caller is used as the alert's picture. This one has no loading icon,
    // so the measured rectangle is empty.
    ParentAlert noIcon(std::string(PopupLabel::SYS_MODAL_TEXT), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                       nullptr, nullptr, plain);
    EXPECT_EQ(noIcon.getIconRect(), platform::Rect{});
}

} // namespace
