/*
 * Puts one Alert at a time on a test stage and measures what it lays out and what it reports back.
 * The usual path is put() to place the alert, setInfo to fill it, then bounds read in the units of
 * the alert's assets clip, or taps sent through the fixture's pointer input. The alert goes
 * straight onto the screen, not through the manager's own show calls. Several tests call setInfo
 * again on the same alert, so what an earlier call left behind is part of what they check. The
 * last test needs no alert and checks how a kind and a size map to a clip name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PopupsKit.h"
#include "components/RadioButtons.h"
#include "components/ui/MovieButton.h"
#include "components/ui/UIEvent.h"
#include "platform/display/Shape.h"
#include "platform/input/Clipboard.h"
#include "platform/text/TextBox.h"
#include "popups/Alert.h"
#include "popups/AlertCheckbox.h"
#include "popups/AlertHtml.h"

using namespace qv;
using platform::Clip;
using platform::Rect;

namespace {

struct AlertTest : popupkit::PopupFixture {
    // An alert placed as the manager places a 480 by 263 one.
    std::shared_ptr<Alert> put(std::shared_ptr<Alert> alert)
    {
        // The alert is shown and scaled before it joins the screen, and the tick then lets the
        // stage handle the new child before a test measures it.
        alert->showQuick();
        alert->scaleBG(1, 1);
        alert->scalePopup({240, 143}, 1);
        screen->addChild(alert);
        stage->tick();
        return alert;
    }
    std::shared_ptr<Alert> put() { return put(std::make_shared<Alert>()); }
    // Makes one record per label. With a calls vector, a tap appends the clip name the alert
    // passes in; without one, the callback stays null. The vector is held by pointer, so it must
    // outlive the taps.
    static std::vector<AlertButtonInfo> buttons(std::vector<std::string> labels, std::vector<std::string>* calls = nullptr)
    {
        std::vector<AlertButtonInfo> list;
        // The lambda is wrapped in std::function by hand because a lambda and nullptr have no
        // common type for the conditional operator.
        for (auto& l : labels)
            list.push_back({l, calls ? std::function<void(const std::string&)>(
                                           [calls](const std::string& name) { calls->push_back(name); })
                                     : nullptr});
        return list;
    }
    // A button's bounds in the clip's units.
    static Rect inClip(const Alert& a, const Clip& button) { return button.bounds(a.assets().get()); }
};

TEST_F(AlertTest, buttonRowsCentreOneAndSpreadSeveralOverTheFooter)
{
    auto alert = put();
    const Rect footer = alert->footerArea();
    // One button sits at the footer's centre, resting on its bottom.
    alert->setInfo("Title", "Message", std::nullopt, std::nullopt, buttons({"OK"}));
    auto one = inClip(*alert, *alert->buttonClips()[0]);
    EXPECT_NEAR(one.x + one.width / 2, footer.x + footer.width / 2, 1);
    EXPECT_NEAR(one.y + one.height, footer.y + footer.height, 1);

    // With two or three buttons the first starts at the footer's left edge and the last ends at
    // its right edge, so the spare width goes between them.
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        alert->setInfo("Title", "Message", std::nullopt, std::nullopt,
                       buttons(std::vector<std::string>(size_t(n), "Go")));
        auto clips = alert->buttonClips();
        ASSERT_EQ(clips.size(), size_t(n));
        EXPECT_NEAR(inClip(*alert, *clips.front()).x, footer.x, 1.5);
        auto last = inClip(*alert, *clips.back());
        // Each step cuts the running x to a whole number.
        EXPECT_NEAR(last.x + last.width, footer.x + footer.width, n);
    }

    // An explicit gap gives a centred row.
    alert->setInfo("Title", "Message", std::nullopt, std::nullopt, buttons({"Yes", "No"}), true, -1, std::nullopt, 14);
    auto a = inClip(*alert, *alert->buttonClips()[0]);
    auto b = inClip(*alert, *alert->buttonClips()[1]);
    EXPECT_NEAR(b.x - (a.x + a.width), 14, 1.5);
    // The middle of the row is the average of the first button's left edge and the last one's
    // right edge.
    EXPECT_NEAR((a.x + b.x + b.width) / 2, footer.x + footer.width / 2, 1.5);

    // Buttons wider than the footer touch and overflow both sides equally.
    const std::string wide = "A very long button label indeed";
    alert->setInfo("Title", "Message", std::nullopt, std::nullopt, buttons({wide, wide, wide}));
    auto c = alert->buttonClips();
    auto l = inClip(*alert, *c.front()), r = inClip(*alert, *c.back()), m = inClip(*alert, *c[1]);
    EXPECT_LT(l.x, footer.x);
    // The overhang on the left must match the one on the right: if the first button starts 40
    // before the footer, the last ends about 40 after it.
    EXPECT_NEAR(footer.x - l.x, (r.x + r.width) - (footer.x + footer.width), 2);
    // The gap never turns negative, so the middle button begins where the first one ends instead
    // of overlapping it.
    EXPECT_NEAR(m.x, l.x + l.width, 1.5);
}

TEST_F(AlertTest, buttonsCallTheirCallbackWithTheClipName)
{
    auto alert = put();
    std::vector<std::string> calls;
    auto list = buttons({"Yes", "No"}, &calls);
    // Only the first record gets a name. The second leaves it unset, to show which name the
    // callback then receives.
    list[0].name = "yesBtn";
    // A null callback must be harmless: the third tap below adds nothing, so two calls are counted
    // for three taps.
    list.push_back({"Silent", nullptr});
    alert->setInfo(std::nullopt, "Sure?", std::nullopt, std::nullopt, list);
    auto clips = alert->buttonClips();
    tapOn(*clips[0]);
    tapOn(*clips[1]);
    tapOn(*clips[2]);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "yesBtn");
    EXPECT_EQ(calls[1], clips[1]->name());
    // An rfind from position 0 that returns 0 is a prefix test: the unnamed button's clip carries
    // a generated name that starts with "instance".
    EXPECT_EQ(calls[1].rfind("instance", 0), 0u);
}

TEST_F(AlertTest, aSecondSetInfoReplacesButtonsAndOptionsButKeepsTheFirstCheckboxLabel)
{
    auto alert = put();
    alert->setInfo("One", "Text", AlertCheckboxInfo{"Don't ask again"}, std::nullopt, buttons({"A", "B"}));
    // This copy of the handles keeps the first two clips alive after the alert drops them, so
    // their parent can still be asked for.
    auto old = alert->buttonClips();
    alert->setInfo("Two", "Text", AlertCheckboxInfo{"Another label"}, std::nullopt, buttons({"C"}));
    for (auto& clip : old)
        EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(alert->buttonClips().size(), 1u);
    auto label = alert->checkbox()->clip()->childAs<platform::TextBox>("label");
    // The checkbox clip is not relabelled by the second record; a caller that needs another label
    // needs another alert.
    EXPECT_EQ(label->text(), "Don't ask again");
}

TEST_F(AlertTest, theBodyShrinksForTheTitleAndTheCheckboxRecord)
{
    auto alert = put();
    const Rect body = alert->bodyArea();
    alert->setInfo(std::nullopt, "Text", std::nullopt, std::nullopt, buttons({"OK"}));
    // With neither a title nor a checkbox record, the body keeps the full height and top of its
    // area. The cases below subtract from these figures.
    EXPECT_EQ(alert->bodyHeight(), body.height);
    EXPECT_EQ(alert->bodyTop(), body.y);

    alert->setInfo("A title", "Text", std::nullopt, std::nullopt, buttons({"OK"}));
    const double titleH = alert->titleField()->height();
    // The title takes its height and gap from the top. The height shrinks by exactly what the top
    // moves down, so the body's lower edge stays where it was.
    EXPECT_DOUBLE_EQ(alert->bodyHeight(), body.height - titleH - Alert::TITLE_GAP);
    EXPECT_DOUBLE_EQ(alert->bodyTop(), body.y + titleH + Alert::TITLE_GAP);

    // A checkbox record with an empty label still takes its room.
    alert->setInfo(std::nullopt, "Text", AlertCheckboxInfo{""}, std::nullopt, buttons({"OK"}));
    EXPECT_FALSE(alert->checkbox()->checkboxVisible());
    EXPECT_DOUBLE_EQ(alert->bodyHeight(), body.height - alert->checkbox()->checkboxHeight() - Alert::CHECKBOX_GAP);

    // Without buttons the body reaches the footer's bottom, the message is
    // centred in it and the checkbox sits 5 below the message.
    alert->setInfo(std::nullopt, "Centred", AlertCheckboxInfo{"Tick"});
    const Rect footer = alert->footerArea();
    auto msg = alert->messageField();
    // Half of the room left over goes above the message. Were the space from the body's top to the
    // footer's bottom 300, the checkbox with its gap 40 and the message 60, the message would
    // start (300 - 40 - 60) / 2 = 100 below the body's top.
    const double expectTop = body.y + (footer.y + footer.height - body.y - alert->checkbox()->checkboxHeight() -
                                       Alert::CHECKBOX_GAP - msg->height()) / 2;
    EXPECT_NEAR(msg->y(), expectTop, 0.01);
    EXPECT_NEAR(alert->checkbox()->checkboxY(), msg->y() + msg->height() + 5, 0.01);
}

TEST_F(AlertTest, aLongMessageIsCutToTheBodyHeight)
{
    auto alert = put();
    std::string text;
    // Sixty copies of a 28 character phrase give 1680 characters, far more than the body can hold.
    for (int i = 0; i < 60; ++i)
        text += "Many words in this message. ";
    alert->setInfo(std::nullopt, text, std::nullopt, std::nullopt, buttons({"OK"}));
    EXPECT_NEAR(alert->messageField()->height(), alert->bodyHeight(), 0.5);
}

TEST_F(AlertTest, radioOptionsStartOnTheFirstAndChoosingAnotherClearsIt)
{
    auto alert = put();
    // One option too many, plus a message and a checkbox. Options win: the fourth is dropped, and
    // the message and the checkbox do not show.
    std::vector<RadioButtonConfig> options{{0, "Next lesson"}, {1, "Gradebook"}, {2, "Home"}, {3, "Extra"}};
    alert->setInfo(std::nullopt, "ignored", AlertCheckboxInfo{"ignored too"}, options, buttons({"OK"}));
    ASSERT_EQ(alert->radioWidgets().size(), 3u);
    ASSERT_EQ(alert->info().radioButtons->size(), 3u) << "the list is cut to three";
    EXPECT_FALSE(alert->info().message.has_value());
    EXPECT_FALSE(alert->checkbox()->checkboxVisible());
    // The id is a std::any, so the cast must name the stored type exactly; any other type throws.
    EXPECT_EQ(std::any_cast<int>(alert->getSelectedRadio()->id), 0);
    auto second = alert->radioWidgets()[1];
    input.pointerDown(middleOf(*second->clip()));
    input.pointerUp(middleOf(*second->clip()));
    EXPECT_EQ(std::any_cast<int>(alert->getSelectedRadio()->id), 1);
    EXPECT_FALSE(alert->radioWidgets()[0]->isSelected());
    // Options stack 15 apart, 50 in from the body's left edge.
    auto a = alert->radioWidgets()[0]->clip(), b = alert->radioWidgets()[1]->clip();
    EXPECT_EQ(a->x(), alert->bodyArea().x + 50);
    EXPECT_NEAR(b->y() - (a->y() + a->height()), 15, 1);

    // An empty list counts as no options at all. The selection made above must be gone, not left
    // pointing at an old widget.
    alert->setInfo(std::nullopt, "Text", AlertCheckboxInfo{"Shown"}, std::vector<RadioButtonConfig>{},
                   buttons({"OK"}));
    EXPECT_EQ(alert->getSelectedRadio(), nullptr);
    alert->setInfo(std::nullopt, "Text", std::nullopt, std::nullopt, buttons({"OK"}));
    EXPECT_EQ(alert->getSelectedRadio(), nullptr);
}

// The lesson's end choices: three options under the title lie inside the
// body and above the OK button, each label whole on its line.
TEST_F(AlertTest, threeOptionsUnderATitleStayClearOfTheButtonsWithTheirLabelsWhole)
{
    auto alert = put();
    const std::vector<std::string> labels{"Go to the next lesson", "Check your gradebook", "Log out for the day"};
    std::vector<RadioButtonConfig> options;
    for (size_t i = 0; i < labels.size(); ++i)
        options.push_back({int(i), labels[i]});
    alert->setInfo("Would you like to:", std::nullopt, std::nullopt, options, buttons({"OK"}));
    ASSERT_EQ(alert->radioWidgets().size(), 3u);
    const Rect ok = inClip(*alert, *alert->buttonClips()[0]);
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]);
        auto clip = alert->radioWidgets()[i]->clip();
        const Rect r = clip->bounds(alert->assets().get());
        // Both rectangles are in the assets clip's units, so an option's lower edge can be
        // compared directly with the button's upper edge.
        EXPECT_LE(r.y + r.height, ok.y) << "above the button";
        EXPECT_GE(r.y, alert->bodyArea().y);
        auto label = clip->childAs<platform::TextBox>("radioLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), labels[i]) << "not cut";
    }
}

TEST_F(AlertTest, twoLineLabelsAreSmallerAndScaleShrinksAButton)
{
    auto alert = put();
    auto list = buttons({"Two\nlines", "Normal", "Small"});
    // The other two records leave the scale unset, so this value has to come out smaller than the
    // default for the height check to hold.
    list[2].scale = 1.35;
    alert->setInfo(std::nullopt, "x", std::nullopt, std::nullopt, list);
    auto clips = alert->buttonClips();
    auto label = clips[0]->childAs<platform::TextBox>("tf_label");
    // A line break in the label is what selects the format size of 21; the text's length plays no
    // part in this record.
    EXPECT_EQ(label->defaultTextFormat().size, 21);
    EXPECT_LT(clips[2]->height(), clips[1]->height());
}

TEST_F(AlertTest, theCrossIsAddedOnceAndCallsOnce)
{
    auto alert = put();
    int first = 0, second = 0;
    alert->addCross([&] { ++first; }, 878, 28);
    auto cross = alert->cross();
    // A second addCross changes nothing: the clip stays the same one and the new callback is never
    // run.
    alert->addCross([&] { ++second; });
    EXPECT_EQ(alert->cross(), cross);
    alert->setInfo("T", "M", std::nullopt, std::nullopt, buttons({"OK"}));
    // setInfo adds button clips after the cross was made, yet the cross must remain the last
    // child, since later children are drawn over earlier ones.
    EXPECT_EQ(alert->assets()->childIndex(cross.get()), alert->assets()->numChildren() - 1) << "kept on top";
    tapOn(*cross);
    // The second tap must not run the callback again, so a double tap on the cross closes things
    // once.
    tapOn(*cross);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(AlertTest, hideQuickKeepsTheAlphaAndShowQuickRestoresIt)
{
    auto alert = put();
    int closed = 0;
    alert->addEventListener(UIEvent::CLOSED, [&](platform::Event&) { ++closed; });
    alert->setAlpha(0.4);
    alert->hideQuick();
    EXPECT_FALSE(alert->visible());
    // hideQuick switches visibility off and sends CLOSED but leaves the alpha at 0.4; it is
    // showQuick that sets it back to 1.
    EXPECT_EQ(alert->alpha(), 0.4);
    EXPECT_EQ(closed, 1);
    alert->showQuick();
    EXPECT_EQ(alert->alpha(), 1);
    EXPECT_TRUE(alert->isShowed());

    // Even when asked for 0, hide returns 0.2. The alert is gone after the frame below, and CLOSED
    // has then been sent a second time.
    EXPECT_DOUBLE_EQ(alert->hide(0), 0.2);
    frame(150);
    EXPECT_FALSE(alert->visible());
    EXPECT_EQ(closed, 2);
}

TEST_F(AlertTest, aDraggedHintAlertStopsWithItsHandleOnTheStageEdge)
{
    auto alert = std::make_shared<Alert>(Alert::HINT_ALERT, nullptr, false, "s");
    alert->setDraggable();
    put(alert);
    // A second scalePopup moves the alert after it was placed, so the drag starts from this
    // position and not from the one put() chose.
    alert->scalePopup({227, 144}, 1);
    auto handle = alert->assets()->childByName("dragArea");
    ASSERT_NE(handle, nullptr);
    const auto start = middleOf(*handle);
    input.pointerDown(start);
    // The pointer goes far past the top left corner. The handle stops with its own edges at 0, 0,
    // whatever the rest of the alert does.
    input.pointerMove({-500, -500});
    frame();
    auto b = handle->bounds(stage.get());
    EXPECT_NEAR(b.x, 0, 0.01);
    EXPECT_NEAR(b.y, 0, 0.01);
    // The same drag goes on without a release, so leaving one edge must work after being held at
    // it. The far limits are the stage's 960 by 550.
    input.pointerMove({2000, 2000});
    frame();
    b = handle->bounds(stage.get());
    EXPECT_NEAR(b.x + b.width, 960, 0.01);
    EXPECT_NEAR(b.y + b.height, 550, 0.01);
    input.pointerUp({2000, 2000});
    // A release outside the stage still ends the drag.
    EXPECT_FALSE(alert->isDragging());
}

TEST_F(AlertTest, theInsetBoxSitsUnderTheMessageAndItsButtonCopiesExactlyTheText)
{
    auto alert = put();
    alert->setInfo(std::nullopt, "A communication error happened.", std::nullopt, std::nullopt, buttons({"Close"}));
    // The text holds a tag and an entity, so any reading or escaping of markup on its way to the
    // field or the clipboard would change it.
    const std::string details = "CALL: getsubinfo <b>&amp;</b>";
    alert->setInsetMessage(details, "left");
    auto msg = alert->messageField();
    auto inset = alert->insetField();
    EXPECT_DOUBLE_EQ(msg->y(), alert->bodyTop() + 24);
    EXPECT_DOUBLE_EQ(inset->y(), msg->y() + msg->height() + 28);
    EXPECT_DOUBLE_EQ(inset->x(), msg->x() + 96);
    EXPECT_EQ(inset->text(), details);
    // A lower child index means the inset is drawn beneath the message.
    EXPECT_LT(alert->assets()->childIndex(inset.get()), alert->assets()->childIndex(msg.get()));
    auto copy = alert->copyButtonClip();
    ASSERT_NE(copy, nullptr);
    EXPECT_GT(copy->bounds(alert->assets().get()).y, inset->y() + inset->height());
    // Other text is put on the clipboard first, so the final check can pass only if the tap wrote
    // to it.
    platform::Clipboard::setText("something else");
    tapOn(*copy);
    EXPECT_EQ(platform::Clipboard::text(), details);
}

TEST_F(AlertTest, outsideTextShowsAsTypedAndOnlyAddedMarkupFormats)
{
    auto alert = put();
    const std::string address = "<b>evil</b>&amp; o'neil@example.com";
    alert->setInfo("<i>Name</i>", address, std::nullopt, std::nullopt, buttons({"OK"}));
    EXPECT_EQ(alert->messageField()->text(), address);
    EXPECT_EQ(alert->titleField()->text().find("<i>"), 0u);
    // Bold is an optional, so the check accepts both unset and false; what it rules out is the
    // leading tag having been applied.
    EXPECT_NE(alert->messageField()->textFormat(0, 3).bold, std::optional<bool>(true));

    // The added part is read as markup: the break becomes a line feed and the tag turns on bold,
    // while the escaped piece shows its angle brackets.
    alert->addHtmlMessage("<br><b>" + AlertHtml::escape("<x>") + "</b>");
    const std::string shown = alert->messageField()->text();
    EXPECT_EQ(shown, address + "\n<x>");
    // The address is 35 characters long and the line feed sits at index 35, so the added text runs
    // from 36 up to, but not including, 39.
    const int at = int(address.size()) + 1;
    EXPECT_EQ(alert->messageField()->textFormat(at, at + 3).bold, std::optional<bool>(true));

    EXPECT_EQ(AlertHtml::escape("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&apos;");
    // fill escapes the value it puts in but leaves the template's own tags alone.
    EXPECT_EQ(AlertHtml::fill("Sent to <b>{EMAIL}</b>.", "{EMAIL}", "x<y>@z"), "Sent to <b>x&lt;y&gt;@z</b>.");
}

TEST_F(AlertTest, theErrorLineTakesTheCodeAndContentIsCentredInTheBody)
{
    auto alert = put();
    alert->setInfo(std::nullopt, "Text", std::nullopt, std::nullopt, buttons({"OK"}));
    alert->setError("Code-A1");
    EXPECT_EQ(alert->errorField()->text(), "Code-A1");
    auto picture = std::make_shared<platform::Shape>();
    // The drawing gives the shape its width of 200, which the centring below relies on.
    picture->drawing().beginFill(0x00AA00);
    picture->drawing().drawRect(0, 0, 200, 100);
    alert->setContent(picture);
    const Rect body = alert->bodyArea();
    EXPECT_DOUBLE_EQ(picture->x(), body.x + (body.width - 200) / 2);
    auto other = std::make_shared<platform::Shape>();
    // New content replaces the old: the first picture is taken off the alert, not covered.
    alert->setContent(other);
    EXPECT_EQ(picture->parent(), nullptr);
}

TEST_F(AlertTest, theCheckboxStartsClearTogglesOnATapAndStopsAfterDispose)
{
    auto alert = put();
    std::vector<bool> states;
    alert->setInfo(std::nullopt, "Text", AlertCheckboxInfo{"Remember me", [&](bool on) { states.push_back(on); }},
                   std::nullopt, buttons({"OK"}));
    auto box = alert->checkbox();
    EXPECT_FALSE(box->isSelected());
    // The box clip shows frame 2 when clear and frame 1 when ticked.
    EXPECT_EQ(box->clip()->childAs<Clip>("box")->currentFrame(), 2);
    int changes = 0;
    box->addEventListener(AlertCheckbox::CHANGE, [&](platform::Event&) { ++changes; });
    tapOn(*box->clip()->childAs<Clip>("box"));
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(states, std::vector<bool>{true});
    EXPECT_EQ(box->clip()->childAs<Clip>("box")->currentFrame(), 1);
    // After dispose, changing the state sends no more CHANGE events, so the count stays at 1.
    box->dispose();
    box->unselect();
    box->select();
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(changes, 1);
}

TEST_F(AlertTest, holdersFollowTheKindAndSize)
{
    struct Case {
        const char* kind;
        const char* size;
        const char* clip;
    };
    // The "q" row shows that an unknown hint size falls back to the large holder. The theorem kind
    // gives the middle holder for "s", where a hint gives the plain rounded one, so the kind is
    // looked at as well as the size.
    for (const auto& c : {Case{"HINT_ALERT", "s", "alert_holder_top_rounded"},
                          Case{"HINT_ALERT", "m", "alert_holder_top_rounded_middle"},
                          Case{"HINT_ALERT", "h", "alert_holder_top_rounded_huge"},
                          Case{"HINT_ALERT", "l", "alert_holder_top_rounded_large"},
                          Case{"HINT_ALERT", "q", "alert_holder_top_rounded_large"},
                          Case{"THEOREM_ALERT", "s", "alert_holder_top_rounded_middle"},
                          Case{"", "large-alert", "alert_holder_large"}, Case{"", "", "alert_holder"}})
        EXPECT_EQ(Alert::clipClassFor(c.kind, c.size), c.clip) << c.kind << " " << c.size;
}

} // namespace
