// A dialog a road opens may be tapped after the road has gone: its buttons
// run only while their owner lives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controllers/GuardedDialog.h"
#include "platform/events/Event.h"

namespace qv {
namespace {

struct Owner {
    std::unique_ptr<LifeToken> life = std::make_unique<LifeToken>();
    std::vector<std::string> ran;
};

// The dialog's buttons as the popup wires them: label and callback, in order.
std::vector<std::pair<std::string, PopupDialog::ButtonCallback*>> buttonsOf(PopupDialog::Parameters& p)
{
    std::vector<std::pair<std::string, PopupDialog::ButtonCallback*>> buttons;
    for (auto [label, callback] : {std::pair{&p.label1, &p.callback1}, std::pair{&p.label2, &p.callback2},
                                   std::pair{&p.label3, &p.callback3}})
        if (!label->empty())
            buttons.emplace_back(*label, callback);
    return buttons;
}

PopupDialog::Parameters build(Owner& o, int count)
{
    GuardedDialog dialogs(*o.life);
    auto step = [&o](std::string name) { return GuardedDialog::Step([&o, name] { o.ran.push_back(name); }); };
    if (count == 1)
        return dialogs.dialog({"OK", step("OK")});
    if (count == 2)
        return dialogs.dialog({"Cancel", step("Cancel")}, {"Delete Lesson", step("Delete Lesson")});
    return dialogs.dialog({"Cancel", step("Cancel")}, {"Delete", step("Delete")}, {"Change", step("Change")});
}

TEST(GuardedDialog, eachButtonRunsWhileItsOwnerLivesAndDoesNothingAfter)
{
    const std::vector<std::vector<std::string>> tables = {
        {"OK"}, {"Cancel", "Delete Lesson"}, {"Cancel", "Delete", "Change"}};
    for (const auto& labels : tables) {
        SCOPED_TRACE(labels.back());
        Owner o;
        auto p = build(o, static_cast<int>(labels.size()));
        auto buttons = buttonsOf(p);
        ASSERT_EQ(buttons.size(), labels.size());
        platform::Event tap("click");
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(buttons[i].first, labels[i]);
            ASSERT_TRUE(*buttons[i].second);
            (*buttons[i].second)(tap);
        }
        EXPECT_EQ(o.ran, labels);

        // The owner's destructor ends the token first; the dialog is still up.
        o.life->end();
        for (auto& button : buttons) {
            (*button.second)(tap);
        }
        EXPECT_EQ(o.ran, labels);

        // And the token gone with its owner, the same.
        o.life.reset();
        for (auto& button : buttons) {
            (*button.second)(tap);
        }
        EXPECT_EQ(o.ran, labels);
    }
}

// A step may read the tap; a button without a step keeps no callback, so the
// dialog closes itself rather than showing a button that does nothing.
TEST(GuardedDialog, aStepTakesTheTapAndAMissingStepLeavesTheDialogToClose)
{
    Owner o;
    std::string seen;
    auto p = GuardedDialog(*o.life).dialog(
        {"OK", PopupDialog::ButtonCallback([&seen](platform::Event& e) { seen = e.type(); })},
        {"Cancel", GuardedDialog::Step()});
    platform::Event tap("click");
    p.callback1(tap);
    EXPECT_EQ(seen, "click");
    EXPECT_EQ(p.label2, "Cancel");
    EXPECT_FALSE(p.callback2);
    o.life->end();
    seen.clear();
    p.callback1(tap);
    EXPECT_EQ(seen, "");
}

// The steps handed to the standard alerts: guarded the same way, and an
// empty one stays empty so that the alert closes itself.
TEST(GuardedDialog, aGuardedAlertStepRunsOnlyWhileItsOwnerLives)
{
    Owner o;
    GuardedDialog dialogs(*o.life);
    EXPECT_FALSE(dialogs.guard(nullptr));
    auto step = dialogs.guard([&o] { o.ran.push_back("close"); });
    step();
    o.life->end();
    step();
    EXPECT_EQ(o.ran, std::vector<std::string>{"close"});
}

} // namespace
} // namespace qv
