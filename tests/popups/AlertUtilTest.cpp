/*
 * Runs AlertUtil's operations against a real PopupManager and checks the popup each one leaves on
 * the stage. The core is catalogue(), a table in which a row holds one call and the alert expected
 * from it; several tests walk the same table to check contents, layout, button places and closing.
 * Callbacks made by cb() write their names to a shared log, and turning withCallbacks off makes
 * the same rows pass null instead. A popup is read after frames have run, and its pointer must be
 * fetched again after another call, because the manager replaces its window. The remaining tests
 * cover operations whose result depends on their arguments, on a delay, or on a dialog instead of
 * an alert.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PopupsKit.h"
#include "testing/LayoutCheck.h"
#include "components/dynamicButton/DynamicButton.h"
#include "constants/Colors.h"
#include "constants/UIMessages.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"
#include "popups/Alert.h"
#include "popups/AlertCheckbox.h"
#include "popups/AlertUtil.h"
#include "popups/DialogBox.h"
#include "popups/IDialogMessages.h"
#include "popups/AlertHtml.h"
#include "components/ui/MovieButton.h"
#include "constants/QVEvents.h"

using namespace qv;
using M = qv::UIMessages;
using Callback = AlertUtil::Callback;

namespace {

// Takes the place of the dialog service and keeps what it is handed, so a test can read a message
// and run its callbacks without anything being shown.
struct RecordingDialogs : IDialogMessages {
    std::vector<DialogMessage> opened;
    std::vector<std::string> codes;
    // The message is copied into the vector, so it stays readable after the operation has
    // returned.
    void addDialogMessage(const DialogMessage& message) override { opened.push_back(message); }
    void setDialogErrorCode(const std::string& category, int id) override
    {
        // Stored as the finished code text, so that expectations can be written the way a user
        // would see them, for example "Code-E1".
        codes.push_back(UIMessages::getErrorCode(category, id));
    }
};

// Shared state for the table-driven tests. The rows receive this object and ask it for callbacks
// when they are called, not when the table is built.
struct AlertUtilTest : popupkit::PopupFixture {
    // Callback names in the order they ran. A test that compares the whole log for several rows
    // has to clear it in between.
    std::vector<std::string> log;
    // Read by cb() at the moment a row is called, so setting it before the loop is enough to
    // change the rows that follow.
    bool withCallbacks = true;

    // Made afresh from the fixture's present manager. After a test swaps the manager, this reaches
    // the new one, while an AlertUtil kept from before still refers to the old.
    AlertUtil alerts() const { return AlertUtil(manager); }

    // A callback that logs its name; none when the row runs without callbacks.
    Callback cb(const std::string& name)
    {
        if (!withCallbacks)
            return nullptr;
        // The name is captured by value because the callback runs on a later tap, long after the
        // argument has gone. The test object is captured by pointer and outlives the popup it
        // opens.
        return [this, name] { log.push_back(name); };
    }
    // Lets 20 frames pass, then returns the current popup. The result is null when there is no
    // popup or when it is not an Alert, so callers assert on it first. The pointer owns nothing
    // and is good only while the manager keeps that popup.
    Alert* shown()
    {
        frames(20);
        return dynamic_cast<Alert*>(manager->popupWindow().get());
    }
    // Tells parent alerts from student ones by colour: it compares the colour matrix on the first
    // button's body with the one meant for parent buttons. The first button stands for the whole
    // row of them.
    static bool parentColours(Alert& alert)
    {
        auto clips = alert.buttonClips();
        // Without a button there is nothing to read the colour from, so such an alert counts as
        // not being a parent one.
        if (clips.empty())
            return false;
        auto body = clips.front()->childByName("mc_btn");
        // at(0) throws if the body has no filter, which fails the test loudly. A filter of another
        // kind gives null here and false below.
        auto f = std::dynamic_pointer_cast<const platform::ColorMatrixFilter>(body->filters().at(0));
        return f && f->matrix() == Colors::COLORDATA_PARENT_BUTTON.getFilterData()->matrix();
    }
};

// Turns a text constant into a std::string, which string_view does not convert to by itself.
std::string s(std::string_view v)
{
    return std::string(v);
}

// What one button of an alert is expected to be, with the callback its tap must reach.
struct Button {
    std::string label;
    std::string calls; // the callback a tap runs
    // The value a button counts as having when the alert leaves its scale unset; rows name a scale
    // only where it differs, such as 1.5 for three buttons side by side.
    double scale = 2;
};

// One operation with fixed arguments and the alert it must produce.
struct Row {
    const char* name;
    // Takes the fixture so that the callbacks come from its cb() at call time; this is what lets
    // one table serve with and without callbacks.
    std::function<void(AlertUtilTest&)> call;
    // Whether the buttons must carry the parent colours, as parentColours() finds them.
    bool parent;
    // Whether the alert must use the wide holder.
    bool large;
    // No value means that the alert must have no title, which is not the same as an empty one.
    std::optional<std::string> title;
    std::optional<std::string> message;
    // In the order of the alert's own buttons; the tests match the two lists by index.
    std::vector<Button> buttons;
    // The text of the error line, empty when the alert must show no code.
    std::string code;
};

// Builds the whole table anew on each call. The lambdas capture nothing, so a row holds no state
// of the test that uses it. A new operation with a fixed alert needs just a row here to be covered
// by the tests that loop over the table.
std::vector<Row> catalogue()
{
    using T = AlertUtilTest;
    const auto oops = s(M::ALERT_OOPS_TITLE);
    // The digit says which of the caller's callbacks a tap must run. Cancel stands first in the
    // pairs that use it here, so cancel1 goes with ok2 and Cancel runs cb1, while in yes1 with no2
    // it is the agreeing button that runs cb1.
    const Button ok1{"OK", "cb1"}, cancel1{"Cancel", "cb1"}, ok2{"OK", "cb2"}, yes1{"Yes", "cb1"}, no2{"No", "cb2"};
    // For alerts with a single button, whose caller passes a single callback.
    const Button ok{"OK", "cb"}, close{"Close", "cb"};
    // Operations with two outcomes have a row for each, such as lessonDeleted, which shows an
    // error code only on failure. Arguments that end up in the text can be followed through a row:
    // offlineLessonsCountdown is called with 3 and must say "able to do 3 more".
    return {
        {"bonusRoundLessonNotCompleted", [](T& t) { t.alerts().bonusRoundLessonNotCompleted(t.cb("cb")); }, false,
         false, std::nullopt, "You must complete the lesson before playing the Bonus Round.", {ok}, ""},
        {"bonusRoundAlreadyPlayed", [](T& t) { t.alerts().bonusRoundAlreadyPlayed(t.cb("cb")); }, false, false,
         std::nullopt, "You have already done\nthis Bonus Round.", {ok}, ""},
        {"offerBonusRound", [](T& t) { t.alerts().offerBonusRound(t.cb("cb1"), t.cb("cb2")); }, false, true,
         std::nullopt, s(M::DIALOG_LESSON_PLAY_BONUS_ROUND), {ok1, {"Not right now", "cb2"}}, ""},
        {"remindBonusRound", [](T& t) { t.alerts().remindBonusRound(t.cb("cb1"), t.cb("cb2")); }, false, false,
         std::nullopt, "Next time you start a lesson, we'll give you another chance to do the Bonus Round!",
         {{"I've changed my mind.\nI want to do the Bonus Round now.", "cb1", 1.6}, {"OK", "cb2", 1.6}}, ""},
        {"emptyLessonAnswer", [](T& t) { t.alerts().emptyLessonAnswer(t.cb("cb")); }, false, false, oops,
         "You have to enter your answer first.", {close}, ""},
        {"answerCommaWarning", [](T& t) { t.alerts().answerCommaWarning(t.cb("cb")); }, false, false, oops,
         "You have a comma mistake.\n See if you can fix it.", {close}, ""},
        {"clearProofType", [](T& t) { t.alerts().clearProofType(t.cb("cb1"), t.cb("cb2")); }, false, false,
         "WARNING", "This will reset all of the steps.\nAre you sure?", {yes1, no2}, ""},
        {"attemptProofType", [](T& t) { t.alerts().attemptProofType(t.cb("cb1"), t.cb("cb2")); }, false, false,
         "WARNING", s(M::ALERT_ATTEMPT_PROOF_PROBLEM), {yes1, no2}, ""},
        {"giveUpProofType", [](T& t) { t.alerts().giveUpProofType(t.cb("cb")); }, false, false, std::nullopt,
         "Okay.\nBe sure to take a look at what\nyou did wrong, and then hit \"EXIT\"\nto see the solution.", {close},
         ""},
        {"showTutorial", [](T& t) { t.alerts().showTutorial(t.cb("cb1"), t.cb("cb2")); }, true, true, std::nullopt,
         M::DIALOG_SHOW_TUTORIAL.str(), {cancel1, {"See the Tutorial", "cb2"}}, ""},
        {"closeTutorial", [](T& t) { t.alerts().closeTutorial(t.cb("cb1"), t.cb("cb2")); }, false, false,
         std::nullopt, "This will end the tutorial.\nAre you sure you want to quit?", {yes1, no2}, ""},
        {"lessonNotCompletePrompt",
         [](T& t) { t.alerts().lessonNotCompletePrompt(t.cb("cb1"), t.cb("cb2"), t.cb("cb3")); }, true, true,
         std::nullopt, "Would you like to show this lesson as\nnot complete or delete it entirely?",
         {{"Cancel", "cb1", 1.5}, {"Show as Not Complete", "cb2", 1.5}, {"Delete Lesson", "cb3", 1.5}}, ""},
        {"lessonCompletePrompt", [](T& t) { t.alerts().lessonCompletePrompt(t.cb("cb1"), t.cb("cb2"), t.cb("cb3")); },
         true, true, std::nullopt, "Would you like to show this lesson as\ncomplete or delete it entirely?",
         {{"Cancel", "cb1", 1.5}, {"Show as Complete", "cb2", 1.5}, {"Delete Lesson", "cb3", 1.5}}, ""},
        {"lessonDeletePrompt", [](T& t) { t.alerts().lessonDeletePrompt(t.cb("cb1"), t.cb("cb2")); }, true, false,
         std::nullopt, "Would you like to\ncompletely delete this\nlesson?", {cancel1, {"Delete Lesson", "cb2"}}, ""},
        {"lessonAddCompleteNotation",
         [](T& t) { t.alerts().lessonAddCompleteNotation("Ann", t.cb("cb1"), t.cb("cb2")); }, true, true,
         std::nullopt, M::replace(M::DIALOG_PARENT_GB_LESSON_ADD_COMPLETE_NOTATION, "{STUDENT}", "Ann"),
         {cancel1, ok2}, ""},
        {"lessonRemoveCompleteNotation",
         [](T& t) { t.alerts().lessonRemoveCompleteNotation(t.cb("cb1"), t.cb("cb2")); }, true, true, std::nullopt,
         s(M::DIALOG_PARENT_GB_LESSON_REMOVE_COMPLETE_NOTATION), {cancel1, ok2}, ""},
        {"lessonDeleted ok", [](T& t) { t.alerts().lessonDeleted(true, t.cb("cb"), "Lesson 4"); }, true, false,
         std::nullopt, "Lesson deleted.", {ok}, ""},
        {"lessonDeleted failed", [](T& t) { t.alerts().lessonDeleted(false, t.cb("cb"), "Lesson 4"); }, true,
         false, std::nullopt, "Could not delete Lesson 4!\nPlease check your internet connection, then try again.",
         {ok}, "Code-A1"},
        {"resetBonusRound", [](T& t) { t.alerts().resetBonusRound(t.cb("cb1"), t.cb("cb2")); }, true, true,
         std::nullopt, s(M::RESET_BONUS_ROUND), {cancel1, {"Reset", "cb2"}}, ""},
        {"resetBonusRoundFailed", [](T& t) { t.alerts().resetBonusRoundFailed(t.cb("cb")); }, true, true, oops,
         "Sorry, we could not reset bonus round, because we could not reach our server.\nTry later please.", {ok},
         "Code-A1"},
        {"lockedWallpapers", [](T& t) { t.alerts().lockedWallpapers(t.cb("cb")); }, false, false, oops,
         "Your parent has disabled Wallpapers.", {ok}, ""},
        {"lockedStickers", [](T& t) { t.alerts().lockedStickers(t.cb("cb")); }, false, false, oops,
         "Your parent has disabled Stickers.", {ok}, ""},
        {"lockedHintAnims", [](T& t) { t.alerts().lockedHintAnims(t.cb("cb")); }, false, false, oops,
         "Your parent has disabled animations and sounds for Hints.", {ok}, ""},
        {"wpDownloading", [](T& t) { t.alerts().wpDownloading(t.cb("cb")); }, false, false, oops,
         "Your wallpapers aren't ready yet. Check back later.", {ok}, ""},
        {"stickersDownloading", [](T& t) { t.alerts().stickersDownloading(t.cb("cb")); }, false, false, oops,
         "Your stickers aren't ready yet. Check back later.", {ok}, ""},
        {"ebookDownloading", [](T& t) { t.alerts().ebookDownloading(t.cb("cb")); }, false, false, oops,
         "Your Ebook isn't ready yet. Check back later.", {ok}, ""},
        {"changeParentPassword", [](T& t) { t.alerts().changeParentPassword(t.cb("cb1"), t.cb("cb2")); }, true,
         false, std::nullopt,
         "Because your Orvessa\naccount has the same password\nacross all apps, to change it\nyou need to use the "
         "form at\n" +
             s(M::MAKER_WEB_SITE),
         {cancel1, {"Go to that form", "cb2"}}, ""},
        {"forgotParentPassword", [](T& t) { t.alerts().forgotParentPassword(t.cb("cb1"), t.cb("cb2")); }, true,
         false, std::nullopt,
         "Click OK to have us send you an email with instructions to reset your Orvessa password.", {cancel1, ok2},
         ""},
        {"remindEnterEmail", [](T& t) { t.alerts().remindEnterEmail(t.cb("cb")); }, true, false, std::nullopt,
         "Please enter your email address\ninto the form first!", {ok}, ""},
        {"changePasswordMatchError", [](T& t) { t.alerts().changePasswordMatchError(t.cb("cb")); }, true, false,
         oops, "The passwords do not match!", {ok}, ""},
        {"changePasswordServerError", [](T& t) { t.alerts().changePasswordServerError("timeout", t.cb("cb")); },
         true, false, oops, "Sorry, we could not change your password, because of an error:\ntimeout", {ok},
         "Code-A1"},
        {"forgotPasswordServerError", [](T& t) { t.alerts().forgotPasswordServerError(t.cb("cb")); }, true, true,
         oops, s(M::FAIL_FORGOT_PARENT_PASSWORD), {ok}, "Code-A1"},
        {"changeParentPasswordSuccess", [](T& t) { t.alerts().changeParentPasswordSuccess(t.cb("cb")); }, true,
         true, "Success!", s(M::SUCCESS_MATCH_PARENT_PASSWORD), {ok}, ""},
        {"forgotParentPasswordSuccess anonym",
         [](T& t) { t.alerts().forgotParentPasswordSuccess(true, t.cb("cb")); }, true, true, "Check your email",
         "If the address you entered matches an account, an email will be sent to it,\nwith instructions on how "
         "to\nreset your password.",
         {ok}, ""},
        {"forgotParentPasswordSuccess known",
         [](T& t) { t.alerts().forgotParentPasswordSuccess(false, t.cb("cb")); }, true, true, "Check your email",
         "Within a few minutes, an email will be sent to you, with instructions on how to reset your password.",
         {ok}, ""},
        {"changePasswordExistingError", [](T& t) { t.alerts().changePasswordExistingError(t.cb("cb")); }, true,
         false, oops, "Your current password was incorrect.", {ok}, ""},
        {"lessonNotDownloaded", [](T& t) { t.alerts().lessonNotDownloaded(t.cb("cb")); }, true, false,
         std::nullopt,
         "This lesson is not downloaded\nfor offline use. You will need to be\nonline for the lesson to download.",
         {ok}, "Code-A1"},
        {"remindSyncLessons", [](T& t) { t.alerts().remindSyncLessons(t.cb("cb")); }, true, true, std::nullopt,
         "You have already started 6 lessons offline.\nBefore starting any new lessons, you\nneed to back up the "
         "grades for those by\nmaking sure this device is connected\nto the internet.",
         {ok}, "Code-C2"},
        {"offlineLessonsCountdown", [](T& t) { t.alerts().offlineLessonsCountdown(3, t.cb("cb1"), t.cb("cb2")); },
         true, true, std::nullopt,
         "You are currently offline. You can do\nup to 6 lessons offline before\nsyncing. After this lesson, you "
         "will be\nable to do 3 more.",
         {cancel1, ok2}, ""},
        {"offlineLastLessons", [](T& t) { t.alerts().offlineLastLessons(t.cb("cb1"), t.cb("cb2")); }, true, true,
         std::nullopt, M::DIALOG_LESSON_OFFLINE_MAXIMUM_LAST.str(), {cancel1, ok2}, ""},
        {"parentHomeIsBlank", [](T& t) { t.alerts().parentHomeIsBlank(t.cb("cb")); }, true, true, std::nullopt,
         M::ERROR_BLANK_PARENT_HOME.str(), {ok}, "Code-E3"},
        {"changeDeviceStudents",
         [](T& t) { t.alerts().changeDeviceStudents("Use Ann and Ben here?", t.cb("cb1"), t.cb("cb2")); }, true,
         false, "Change students confirm", "Use Ann and Ben here?", {{"Confirm", "cb1"}, {"Cancel", "cb2"}}, ""},
        {"printerNotAvailable", [](T& t) { t.alerts().printerNotAvailable(t.cb("cb")); }, true, false,
         "PRINT ERROR", "Printer is not available on\nyour device", {ok}, ""},
        {"printEBook", [](T& t) { t.alerts().printEBook(t.cb("cb1"), t.cb("cb2"), "This page", "All pages"); },
         true, false, "Print Options:", std::nullopt, {{"Print", "cb1"}, {"Cancel", "cb2"}}, ""},
        {"mailArchiveRestore",
         [](T& t) { t.alerts().mailArchiveRestore(s(M::ALERT_MAIL_ARCHIVED), t.cb("cb"), nullptr); }, false, false,
         std::nullopt, "Your message has been sent\n to the Storage", {ok}, ""},
    };
}

TEST_F(AlertUtilTest, everyOperationShowsItsFixedAlert)
{
    // No popup is removed between rows, so from the second row on each alert is shown over one
    // that is still active. That the new one takes its place is checked along with its contents.
    for (const auto& row : catalogue()) {
        SCOPED_TRACE(row.name);
        // The comparison below is with the whole log, so names left by the row before would break
        // it.
        log.clear();
        row.call(*this);
        auto* alert = shown();
        ASSERT_NE(alert, nullptr);
        const auto& info = alert->info();
        EXPECT_EQ(info.title, row.title);
        EXPECT_EQ(info.message, row.message);
        // Compared as two booleans, so a student alert in parent colours fails just as a parent
        // alert without them does.
        EXPECT_EQ(parentColours(*alert), row.parent);
        // The large holder is drawn 1170 wide, the default one 960.
        EXPECT_EQ(alert->assets()->childByName("back")->width() > 1000, row.large);
        // The field is there on alerts without a code too, and must then be empty.
        EXPECT_EQ(alert->errorField()->text(), row.code);
        // An assert, not an expect, because the loops below use the row's indexes on the alert's
        // lists.
        ASSERT_EQ(info.buttons.size(), row.buttons.size());
        for (size_t i = 0; i < row.buttons.size(); ++i) {
            EXPECT_EQ(info.buttons[i].label, row.buttons[i].label);
            // An unset scale reads as 2, so a row that names no scale accepts either an unset one
            // or an explicit 2.
            EXPECT_DOUBLE_EQ(info.buttons[i].scale.value_or(2), row.buttons[i].scale);
        }
        // Each button runs its own callback and leaves the alert to it.
        std::vector<std::string> expected;
        // The buttons are tapped one after another on the same alert. That works because a
        // callback given by the caller leaves the alert up: for Cancel and OK the log becomes
        // "cb1", "cb2".
        for (size_t i = 0; i < row.buttons.size(); ++i) {
            tapOn(*alert->buttonClips().at(i));
            expected.push_back(row.buttons[i].calls);
        }
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(manager->isActive());
    }
}

// The answers to a password reset run to four lines: none is cut off.
TEST_F(AlertUtilTest, thePasswordResetAnswersShowTheirWholeText)
{
    // These calls pass no callback, since the test looks at the text alone and takes the popup
    // down itself.
    const std::pair<const char*, std::function<void()>> answers[] = {
        {"sent, address known", [this] { alerts().forgotParentPasswordSuccess(false, nullptr); }},
        {"sent, address typed", [this] { alerts().forgotParentPasswordSuccess(true, nullptr); }},
        {"not sent", [this] { alerts().forgotPasswordServerError(nullptr); }},
    };
    for (const auto& [name, show] : answers) {
        SCOPED_TRACE(name);
        show();
        ASSERT_NE(shown(), nullptr);
        // The check returns its findings as text, so comparing with an empty string prints what is
        // wrong when the test fails.
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "");
        // The layout check looks at the whole stage. The popup is taken away and given 20 frames
        // to leave, so the next alert is judged by itself.
        manager->removePopup();
        frames(20);
    }
}

// Every alert of the table, shown as the program shows it, reads whole:
// no line cut, covered or crossed by another.
TEST_F(AlertUtilTest, everyAlertShowsItsWholeText)
{
    for (const auto& row : catalogue()) {
        SCOPED_TRACE(row.name);
        // Unlike the contents test, this one removes the popup after each row, so what is on the
        // stage belongs to the row named in the trace.
        row.call(*this);
        ASSERT_NE(shown(), nullptr);
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "");
        manager->removePopup();
        frames(20);
    }
}

// Every alert's buttons lie on its sheet, none sticking out of the alert or
// running into another (the Bonus Round reminder's long "I've changed my
// mind" once stuck out on both sides).
TEST_F(AlertUtilTest, everyAlertKeepsItsButtonsOnItsSheet)
{
    for (const auto& row : catalogue()) {
        SCOPED_TRACE(row.name);
        row.call(*this);
        frames(20);
        auto* alert = shown();
        ASSERT_NE(alert, nullptr);
        const auto back = alert->assets()->childByName("back");
        ASSERT_NE(back, nullptr);
        // Sheet and buttons are both measured in the units of the root, so scaling of the alert
        // affects them alike and the rectangles can be compared.
        const auto sheet = back->bounds(back->root());
        // Starts as a default rectangle, which the first button cannot overlap; from then on it
        // holds the button before.
        platform::Rect before;
        for (const auto& button : alert->buttonClips()) {
            const auto b = button->bounds(button->root());
            EXPECT_TRUE(b.x >= sheet.x && b.right() <= sheet.right() && b.y >= sheet.y && b.bottom() <= sheet.bottom())
                << button->name() << " " << b.x << ".." << b.right() << " on " << sheet.x << ".." << sheet.right();
            // Only neighbours are compared: with three buttons that is the first with the second
            // and the second with the third. This suffices for a row laid out in order.
            EXPECT_TRUE(b.intersected(before).isEmpty()) << button->name() << " on its neighbour";
            before = b;
        }
        manager->removePopup();
        frames(20);
    }
}

// The Bonus Round's offer reads to its end: every line inside its box, the
// last one the offer's last words, the box inside the alert and above its
// buttons.
TEST_F(AlertUtilTest, theBonusRoundOfferShowsItsWholeText)
{
    // This alert has the longest text of its kind, so its lines are measured one by one here in
    // addition to the general layout check.
    alerts().offerBonusRound(cb("ok"), cb("later"));
    frames(20);
    auto* alert = shown();
    ASSERT_NE(alert, nullptr);
    const auto& field = alert->messageField();
    ASSERT_NE(field, nullptr);
    ASSERT_GT(field->numLines(), 0);
    // Maps a rectangle from an item's own units to the stage by moving two opposite corners. In an
    // item at 10, 20 and drawn at twice its size, the rectangle 0, 0, 100, 40 becomes 10, 20, 200,
    // 80. Two corners are enough as long as nothing is rotated.
    const auto stageRect = [](const platform::DisplayItem& item, platform::Rect r) {
        const auto a = item.localToGlobal({r.x, r.y});
        const auto b = item.localToGlobal({r.right(), r.bottom()});
        return platform::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    // Grows to the smallest rectangle that holds every line of the text, in the field's own units.
    platform::Rect lines;
    for (int i = 0; i < field->numLines(); ++i) {
        const auto m = field->lineMetrics(i);
        lines = lines.united({m.x, m.y, m.width, m.height});
    }
    EXPECT_GE(lines.x, 0);
    // The metrics and the box size share the field's units, so they are compared before anything
    // is mapped to the stage.
    EXPECT_LE(lines.right(), field->boxWidth());
    EXPECT_LE(lines.bottom(), field->boxHeight()) << field->numLines() << " lines";
    EXPECT_EQ(field->text(), std::string(M::DIALOG_LESSON_PLAY_BONUS_ROUND));
    // Equal text does not prove that the end was laid out, so the last line itself must hold the
    // closing words.
    EXPECT_NE(field->lineText(field->numLines() - 1).find("concentrate for a bit."), std::string::npos);
    // The field's whole box, including any part the text leaves empty, must lie on the sheet.
    const auto box = stageRect(*field, {0, 0, field->boxWidth(), field->boxHeight()});
    const auto back = alert->assets()->childByName("back");
    ASSERT_NE(back, nullptr);
    const auto sheet = back->bounds(back->root());
    EXPECT_TRUE(box.x >= sheet.x && box.right() <= sheet.right() && box.y >= sheet.y && box.bottom() <= sheet.bottom());
    // Here the lines count and not the box: the empty foot of the box may reach past a button's
    // top, but the text may not.
    for (const auto& button : alert->buttonClips())
        EXPECT_LE(stageRect(*field, lines).bottom(), button->bounds(button->root()).y) << "a button over the text";
    manager->removePopup();
    frames(20);
}

TEST_F(AlertUtilTest, aButtonWithoutTheCallersActionClosesTheAlert)
{
    // From here cb() returns null, so the rows pass no action and the alert has to supply its own.
    withCallbacks = false;
    for (const auto& row : catalogue()) {
        SCOPED_TRACE(row.name);
        // A tap closes the alert, so it is shown anew for each of its buttons; a row with three
        // buttons is called three times.
        for (size_t i = 0; i < row.buttons.size(); ++i) {
            row.call(*this);
            auto* alert = shown();
            ASSERT_NE(alert, nullptr);
            tapOn(*alert->buttonClips().at(i));
            EXPECT_FALSE(manager->isActive()) << "button " << i;
        }
    }
}

// Alerts hold their manager weakly: made on none, or on one that has gone,
// they show nothing, and a close step or a delayed alert left behind does not
// reach the manager made after it.
TEST_F(AlertUtilTest, aManagerThatHasGoneIsNeitherShownOnNorClosed)
{
    // An empty weak pointer is the case of no manager at all: the call must return quietly and
    // leave the fixture's manager untouched.
    AlertUtil(std::weak_ptr<PopupManager>()).lessonComplete(true, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(manager->isActive());

    alerts().lockedStickers(nullptr);
    auto* alert = shown();
    ASSERT_NE(alert, nullptr);
    // With no action from the caller, the button carries the alert's own close step. The copy is
    // kept so that it can be run after its alert and its manager have gone.
    const auto close = alert->info().buttons.at(0).callback;
    ASSERT_TRUE(close);
    const AlertUtil stale(manager);
    // Puts an alert on a delay of one second while the old manager still exists; it falls due
    // after the swap.
    stale.parentHomeIsBlank(nullptr, 1);
    manager->removePopup();
    frames(20);
    // Both owners have to let go, the fixture's handle here and the shared instance on the next
    // line. One left over would keep the weak pointers valid and the test would prove nothing.
    manager.reset();
    PopupManager::destroyInstance();

    manager = PopupManager::getInstance();
    // The new manager is given the fixture's view before it is asked to show anything.
    manager->setView(view);
    alerts().lockedWallpapers(nullptr);
    ASSERT_NE(shown(), nullptr);
    // Were the close step tied to whichever manager is current, this would take down the alert
    // just shown.
    close("");
    stale.lessonComplete(true, nullptr, nullptr, nullptr, nullptr);
    stale.alertEmailUpdated("ann@example.com", nullptr);
    RecordingDialogs dialogs;
    // The dialog comes from the recorder, so it is opened even though the manager has gone. Its OK
    // callback is the close step again, and running it must do nothing.
    stale.refreshDataFromServerError(dialogs, "", nullptr);
    dialogs.opened.at(0).callback1();
    // Lets the full second pass, so the delayed alert comes due and finds no manager to show on.
    loop.advance(1000);
    auto* still = shown();
    ASSERT_NE(still, nullptr);
    // The message shows that this is still the new manager's own alert, neither closed nor
    // replaced by one of the stale calls.
    EXPECT_EQ(still->info().message, s(M::ALERT_LOCKED_WALLPAPERS));
}

TEST_F(AlertUtilTest, lessonCompleteOffersTheNextLessonFirstWhenThereIsOne)
{
    struct Case {
        bool hasNext;
        std::vector<int> ids;
    };
    // Without a next lesson option 0 is left out and the others keep their ids, so an id always
    // means the same choice whatever its place in the list.
    for (const auto& c : {Case{true, {0, 1, 2}}, Case{false, {1, 2}}}) {
        SCOPED_TRACE(c.hasNext);
        log.clear();
        alerts().lessonComplete(c.hasNext, cb("next"), cb("gradebook"), cb("logout"), cb("close"));
        auto* alert = shown();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->info().title, "Would you like to:");
        EXPECT_EQ(alert->info().message, std::nullopt);
        ASSERT_TRUE(alert->info().radioButtons);
        const auto& options = *alert->info().radioButtons;
        ASSERT_EQ(options.size(), c.ids.size());
        for (size_t i = 0; i < options.size(); ++i) {
            EXPECT_EQ(std::any_cast<int>(options[i].id), c.ids[i]);
            EXPECT_EQ(options[i].label, M::getCompleteLessonOption(c.ids[i]));
        }
        // The first option on the list starts selected, so OK works without a choice: id 0 when
        // there is a next lesson, otherwise id 1.
        EXPECT_EQ(std::any_cast<int>(alert->getSelectedRadio()->id), c.ids[0]);
        ASSERT_NE(alert->cross(), nullptr);

        // OK takes the popup down, then runs the chosen option's callback.
        bool calledBeforeRemoval = true;
        // The flag starts as true and is overwritten when the removal event arrives. The test
        // therefore fails if the event never comes, as well as when the callback has run before
        // it.
        const auto id = manager->addEventListener(std::string(QVEvents::EVENT_VIEW_POPUP_REMOVED),
                                                  [&](platform::Event&) { calledBeforeRemoval = !log.empty(); });
        tapOn(*alert->buttonClips().at(0));
        EXPECT_FALSE(manager->isActive());
        EXPECT_FALSE(calledBeforeRemoval) << "the popup goes before the callback runs";
        // The order of the callbacks follows the ids, so the preselected option runs "next" for id
        // 0 and "gradebook" for id 1.
        EXPECT_EQ(log, std::vector<std::string>{c.hasNext ? "next" : "gradebook"});
        // The listener refers to this round's flag, so it has to go before the flag does;
        // otherwise the next popup removal would write to a variable that no longer exists.
        manager->removeEventListener(id);
    }
    EXPECT_EQ(std::string(M::getCompleteLessonOption(1)), "Check your gradebook");
}

TEST_F(AlertUtilTest, lessonCompleteCrossCallsTheCloseCallbackOrClosesTheAlert)
{
    alerts().lessonComplete(false, nullptr, nullptr, nullptr, cb("close"));
    auto* alert = shown();
    ASSERT_NE(alert, nullptr);
    tapOn(*alert->cross());
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    // With a callback, the cross leaves closing to the caller, the same rule as for the buttons.
    EXPECT_TRUE(manager->isActive());

    // Shown while the first alert is still up, so the pointer has to be fetched again before the
    // cross is tapped.
    alerts().lessonComplete(false, nullptr, nullptr, nullptr, nullptr);
    alert = shown();
    ASSERT_NE(alert, nullptr);
    tapOn(*alert->cross());
    EXPECT_FALSE(manager->isActive()) << "a cross without a callback closes the alert";
}

TEST_F(AlertUtilTest, resultProofTypePicksTextAndButtons)
{
    struct Case {
        bool correct, hasAttempts, singleAttempt;
        std::optional<std::string> title;
        std::string message;
        std::vector<std::string> labels;
    };
    // Shared by the two cases with a single attempt, whatever the attempts flag says.
    const std::string single =
        "Sorry, that's not right.\nTake a look at what you missed, then hit \"EXIT\" to see the solution.";
    // The flags are given as correct, hasAttempts, singleAttempt. For a wrong answer singleAttempt
    // is decisive: with it set, an attempt still left does not bring up the offer to try again.
    // Only a wrong answer with attempts left and no single attempt asks a question, and so has two
    // buttons. Texts are compared to the character, spaces included.
    const Case cases[] = {
        {true, true, false, "GREAT JOB!",
         "You can take a look at the complete proof, then hit \"EXIT\" to move on.", {"Close"}},
        {false, true, false, std::nullopt,
         "That wasn't it,\nbut you still have a  second chance!\nWant to try again?", {"Yes", "No"}},
        {false, true, true, std::nullopt, single, {"Close"}},
        {false, false, true, std::nullopt, single, {"Close"}},
        {false, false, false, std::nullopt,
         "Sorry, that's still not right. Take a look at what you missed, then hit \"EXIT\" to see the solution.",
         {"Close"}},
    };
    for (const auto& c : cases) {
        // The trace prints the three flags as digits, so a failure under 011 belongs to the wrong
        // answer with an attempt left and a single attempt.
        SCOPED_TRACE(::testing::Message() << c.correct << c.hasAttempts << c.singleAttempt);
        alerts().resultProofType(c.correct, c.hasAttempts, c.singleAttempt, cb("cb1"), cb("cb2"));
        auto* alert = shown();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->info().title, c.title);
        EXPECT_EQ(alert->info().message, c.message);
        std::vector<std::string> labels;
        for (const auto& b : alert->info().buttons)
            labels.push_back(b.label);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(AlertUtilTest, outsideTextInAnAlertShowsAsTyped)
{
    // The label is left out, so its default of nothing goes into the sentence.
    alerts().lessonDeleted(false, nullptr);
    auto* alert = shown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->info().message,
              "Could not delete !\nPlease check your internet connection, then try again.")
        << "a missing label leaves nothing in its place";
    EXPECT_EQ(alert->errorField()->text(), "Code-A1");

    // The text has a closed tag, a bare ampersand and a tag that is never closed. If it were read
    // as markup, some of these characters would vanish from the field.
    const std::string server = "<b>bad</b> & <font color='#ff0000'>worse";
    alerts().changePasswordServerError(server, nullptr);
    alert = shown();
    ASSERT_NE(alert, nullptr);
    // A search is used because the alert puts its own sentence before the server's words.
    EXPECT_NE(alert->messageField()->text().find(server), std::string::npos)
        << "the server's message is not read as markup";
}

TEST_F(AlertUtilTest, theBlankParentHomeAlertWaitsForItsDelay)
{
    alerts().parentHomeIsBlank(cb("cb"), 2);
    EXPECT_FALSE(manager->isActive()) << "the call returns before the alert exists";
    // The delay is given in seconds and the loop counts milliseconds: 2 becomes 2000, so nothing
    // may show at 1999 and the next millisecond brings the alert.
    loop.advance(1999);
    EXPECT_FALSE(manager->isActive());
    loop.advance(1);
    auto* alert = shown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->info().message, M::ERROR_BLANK_PARENT_HOME.str());
    EXPECT_EQ(alert->errorField()->text(), "Code-E3") << "set right after the alert is shown";
    tapOn(*alert->buttonClips().at(0));
    EXPECT_EQ(log, std::vector<std::string>{"cb"});
}

TEST_F(AlertUtilTest, hintTheoremPrintAndMailAlertsCarryTheirParts)
{
    // The picture has a real size, so the alert has something to place as its body.
    auto content = std::make_shared<platform::Shape>();
    content->drawing().beginFill(0x336699);
    content->drawing().drawRect(0, 0, 80, 40);
    alerts().hint(cb("hint"), content);
    auto* alert = shown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getType(), PopupManager::HINT_ALERT);
    EXPECT_EQ(alert->info().title, "Hint");
    // A hint has an empty message, not an absent one, because its body is the clip it was handed.
    EXPECT_EQ(alert->info().message, "");
    EXPECT_NE(content->parent(), nullptr) << "the hint's clip is the body";
    ASSERT_EQ(alert->info().buttons.size(), 1u);
    EXPECT_EQ(alert->info().buttons[0].label, "Close");
    // Named explicitly by the alert: an unset scale would read as 2 and fail here.
    EXPECT_DOUBLE_EQ(alert->info().buttons[0].scale.value_or(2), 1.35);

    alerts().theorem(cb("theorem"), std::make_shared<platform::Shape>());
    alert = shown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getType(), PopupManager::THEOREM_ALERT);
    EXPECT_EQ(alert->info().title, std::nullopt);
    // Accepts a message that is absent as well as an empty one; for a theorem the difference is
    // left open.
    EXPECT_EQ(alert->info().message.value_or(""), "");
    EXPECT_DOUBLE_EQ(alert->info().buttons.at(0).scale.value_or(2), 1.35);

    alerts().printEBook(cb("print"), cb("cancel"), "This page", "All pages");
    alert = shown();
    ASSERT_NE(alert, nullptr);
    // value() throws if the alert has no options, which ends the test before the list is used. The
    // reference belongs to this alert and must not be used after the next one is shown.
    const auto& options = alert->info().radioButtons.value();
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(options[0].id), 0);
    EXPECT_EQ(options[0].label, "This page");
    EXPECT_EQ(std::any_cast<int>(options[1].id), 1);
    EXPECT_EQ(options[1].label, "All pages");

    std::vector<bool> ticks;
    alerts().mailArchiveRestore(s(M::ALERT_MAIL_RESTORED), cb("ok"), [&](bool on) { ticks.push_back(on); });
    alert = shown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->info().checkbox->label, "Don't show this message again.");
    // Runs the stored callback directly, without tapping the box, to show that the caller's
    // function arrives in the record and is given the new state.
    alert->info().checkbox->callback(true);
    EXPECT_EQ(ticks, std::vector<bool>{true});
}


TEST_F(AlertUtilTest, refreshDataFromServerErrorOpensAnOopsDialog)
{
    struct Case {
        std::string message;
        std::string html;
        bool footer;
        std::string code;
    };
    // An empty message is replaced by the general failure text. The two built-in texts get the
    // footer, while words from the server do not, and they come out escaped. The code is "Code-A1"
    // for the subscriptions text and "Code-E1" otherwise.
    const Case cases[] = {
        {"", AlertHtml::escape(M::PROCESS_FAILED), true, "Code-E1"},
        {s(M::PROCESS_FAILED), AlertHtml::escape(M::PROCESS_FAILED), true, "Code-E1"},
        {s(M::SUBSCRIPTIONS_DOWNLOAD_FAILED), AlertHtml::escape(M::SUBSCRIPTIONS_DOWNLOAD_FAILED), true, "Code-A1"},
        {"Server said <b>no</b> & left", "Server said &lt;b&gt;no&lt;/b&gt; &amp; left", false, "Code-E1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        RecordingDialogs dialogs;
        alerts().refreshDataFromServerError(dialogs, c.message, cb("ok"));
        ASSERT_EQ(dialogs.opened.size(), 1u);
        const auto& d = dialogs.opened[0];
        // The field holds markup, so the text must arrive there already escaped.
        EXPECT_EQ(d.html, c.html);
        EXPECT_TRUE(d.parent);
        EXPECT_EQ(d.header, DialogBox::OOPS);
        EXPECT_EQ(d.layout, "");
        EXPECT_EQ(d.footer, c.footer);
        EXPECT_EQ(d.label1, "OK");
        EXPECT_EQ(d.label2, "");
        // Comparing the whole list also proves that the code was set exactly once.
        EXPECT_EQ(dialogs.codes, std::vector<std::string>{c.code});
        log.clear();
        // Calling an empty std::function throws, so the callback is checked before it is run.
        ASSERT_TRUE(d.callback1);
        d.callback1();
        EXPECT_EQ(log, std::vector<std::string>{"ok"});
    }
    // Without a callback the OK button still closes the dialog.
    RecordingDialogs dialogs;
    alerts().refreshDataFromServerError(dialogs, "", nullptr);
    // The recorder shows nothing, so an alert is opened by hand to give the OK callback a popup
    // that it can be seen to close.
    manager->showWithData(PopupManager::ALERT, {});
    ASSERT_TRUE(dialogs.opened.at(0).callback1);
    dialogs.opened[0].callback1();
    EXPECT_FALSE(manager->isActive());
}

// Adds what a real DialogBox needs to the alert fixture: its clips and a builder the manager can
// make it with.
struct EmailDialog : AlertUtilTest {
    void SetUp() override
    {
        // The loader returns its error as text, empty on success. A fatal failure here keeps the
        // test body from running without its clips.
        ASSERT_EQ(qv::testing::loadPackageClips("dialog.json"), "");
        PopupManager::Builders builders;
        // Passes on the text and the student flag as they come, so the tests see the values the
        // manager was given.
        builders.dialog = [](const std::string& text, bool student) {
            return std::make_shared<DialogBox>(text, student);
        };
        manager->setBuilders(builders);
    }
    // Null when the popup is not a DialogBox. It is fetched anew on each use, so no pointer is
    // kept past a change of popup.
    DialogBox* box() { return dynamic_cast<DialogBox*>(manager->popupWindow().get()); }
};

TEST_F(EmailDialog, theAddressGoesIntoTheParentDialogEscaped)
{
    const std::string address = "ann<b>@example.com</b>&co";
    alerts().alertEmailUpdated(address, cb("ok"));
    frames(20);
    ASSERT_NE(box(), nullptr);
    // The address belongs to the parent's account, so the dialog must not be in its student form.
    EXPECT_FALSE(box()->isStudent());
    const std::string shown = box()->messageField()->text();
    // This reads the text after the dialog has taken in its markup. The address appears with its
    // tags and ampersand as typed only if it was escaped on the way in.
    EXPECT_NE(shown.find("We noticed that you changed your email to \n" + address + "."), std::string::npos)
        << shown;
    // The button's parts are made with the dialog, so the component is checked before its label is
    // read.
    ASSERT_NE(box()->btn1Component, nullptr);
    EXPECT_EQ(box()->btn1Component->txtFld->text(), "OK");
    tapOn(*box()->btn1);
    EXPECT_EQ(log, std::vector<std::string>{"ok"});
}

TEST_F(EmailDialog, withoutACallbackOkClosesTheDialog)
{
    alerts().alertEmailUpdated("ann@example.com", nullptr);
    frames(20);
    ASSERT_NE(box(), nullptr);
    // With no callback given, OK has to close the dialog by itself, the same rule the alerts
    // follow.
    tapOn(*box()->btn1);
    EXPECT_FALSE(manager->isActive());
}

} // namespace
