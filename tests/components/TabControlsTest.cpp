/*
 * Sets up a strip of three tabs with their panels and follows what presses, direct selection,
 * hovering and disabling do to them. The tabs share one list, through which a press on one resets
 * the others. Each test compares two records: a short text for the look of every tab, and the
 * change events with the selected flag as it stood when each was sent. The last test uses a tab
 * that has neither panel nor list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetKit.h"
#include "components/TabControls.h"
#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"

using namespace qv;
using namespace qv::platform;
using qv::widgetkit::StageFixture;

namespace {

// A strip of three 180 by 60 tabs at x 0, 200 and 400 (y 20), each bound to a
// panel, the first one shown by Initialize, as the owners set them up.
struct TabStrip : StageFixture {
    // Clips, tabs and panels run in parallel: the same index in each belongs to one tab.
    std::vector<std::shared_ptr<Clip>> clips;
    std::vector<std::shared_ptr<TabControls>> tabs;
    std::vector<std::shared_ptr<Shape>> panels;
    std::shared_ptr<TabControls::TabList> list = std::make_shared<TabControls::TabList>();
    // "<index>:<selected flag read during the event>" for every TAB_CHANGE.
    std::vector<std::string> changes;

    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            clips.push_back(place("TabControlAsset", i * 200, 20));
            auto tab = std::make_shared<TabControls>(clips.back());
            tab->setLabel("Tab " + std::to_string(i), "");
            panels.push_back(stage->make<Shape>());
            tab->GetContent(panels.back());
            tab->setIndex(i);
            list->push_back(tab);
            tabs.push_back(tab);
        }
        // A second loop, so that the list already holds all three tabs when any of them is
        // initialized.
        for (auto& tab : tabs) {
            tab->GetTabs(list);
            tab->Initialize(tabs[0].get());
            tab->addEventListener(TabControls::TAB_CHANGE, [this](Event& e) {
                auto* sender = dynamic_cast<TabControls*>(e.target());
                // A failed ASSERT leaves just this lambda, which is enough to keep the null sender
                // from being used below.
                ASSERT_NE(sender, nullptr);
                EXPECT_FALSE(e.bubbles());
                changes.push_back(std::to_string(sender->index()) + ":" + (sender->selected ? "true" : "false"));
            });
        }
    }
    // Half of 180 by 60 added to the tab's corner at y 20; tab 1 gives (290, 50).
    Point centre(int i) const { return {i * 200.0 + 90, 50}; }
    // Per tab: active art, label alpha, panel shown, selected flag.
    std::string look(int i) const
    {
        auto art = clips[i]->childByName("ActiveTabArt");
        auto label = clips[i]->childByName("tabLabel");
        // An "h" stands for any label alpha other than 1. A tab that is shown and selected reads
        // "A1PS", an idle one "-h--".
        return std::string(art->visible() ? "A" : "-") + (label->alpha() == 1 ? "1" : "h") +
               (panels[i]->visible() ? "P" : "-") + (tabs[i]->isSelected() ? "S" : "-");
    }
    std::string looks() const { return look(0) + " " + look(1) + " " + look(2); }
};

} // namespace

TEST_F(TabStrip, initializeShowsTheFirstTabWithoutEventOrSelection)
{
    // The first tab has its art and panel showing, yet its selected flag is still off: being shown
    // and being selected are separate states.
    EXPECT_EQ(looks(), "A1P- -h-- -h--");
    EXPECT_TRUE(changes.empty());
    // The shown tab does not select again: no event, still not selected.
    tabs[0]->select(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(looks(), "A1P- -h-- -h--");
}

TEST_F(TabStrip, aPressResetsTheStripAndSelectsAfterTheEvent)
{
    input.tap(centre(1));
    // The listener reads false although the tab ends up selected, so the flag is set after the
    // event has gone out.
    EXPECT_EQ(changes, std::vector<std::string>{"1:false"});
    EXPECT_EQ(looks(), "-h-- A1PS -h--");
    // Pressing the active tab runs the press step again.
    input.tap(centre(1));
    // The second event reads false too, even though the tab was selected before the press: the
    // reset clears the flag first, then comes the event, then the flag is set again.
    EXPECT_EQ(changes, (std::vector<std::string>{"1:false", "1:false"}));
    EXPECT_EQ(looks(), "-h-- A1PS -h--");
}

TEST_F(TabStrip, selectOffResetsWithOrWithoutEvent)
{
    input.tap(centre(2));
    changes.clear();
    // The second argument keeps the event back; the reset itself still happens and leaves no tab
    // or panel showing.
    tabs[2]->select(false, true);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(looks(), "-h-- -h-- -h--");

    // With no tab showing, select(true) does act and sends its event, unlike on a tab that is
    // already shown.
    tabs[1]->select(true);
    EXPECT_EQ(changes, std::vector<std::string>{"1:false"});
    changes.clear();
    tabs[1]->select(false);
    EXPECT_EQ(changes, std::vector<std::string>{"1:false"});
    EXPECT_EQ(looks(), "-h-- -h-- -h--");
}

TEST_F(TabStrip, hoverShowsTheHighlight)
{
    auto highlight = clips[1]->childByName("tabHighlight");
    EXPECT_FALSE(highlight->visible());
    input.pointerMove(centre(1));
    EXPECT_TRUE(highlight->visible());
    // The strip ends at x 580 and y 80, so this point is off every tab.
    input.pointerMove({900, 500});
    EXPECT_FALSE(highlight->visible());
}

TEST_F(TabStrip, disablingDimsAndStopsPressesAndHover)
{
    tabs[1]->enable(false);
    EXPECT_DOUBLE_EQ(clips[1]->alpha(), 0.7);
    input.tap(centre(1));
    EXPECT_TRUE(changes.empty());
    // The highlight stays hidden even though the tap was on this tab.
    EXPECT_FALSE(clips[1]->childByName("tabHighlight")->visible());

    // Enabling twice still leaves one set of listeners: one press, one event.
    tabs[1]->enable(true);
    tabs[1]->enable(true);
    EXPECT_DOUBLE_EQ(clips[1]->alpha(), 1);
    input.tap(centre(1));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(TabStrip, aBlankSubLabelMovesTheLabelDownAtEveryCall)
{
    auto label = clips[0]->childAs<TextBox>("tabLabel");
    auto sub = clips[0]->childAs<TextBox>("subTabLabel");
    // Read after SetUp has already labelled the tab, so the shifts below are measured from that
    // state.
    const double y = label->y();
    tabs[0]->setLabel("Papers", " ");
    EXPECT_EQ(label->text(), "Papers");
    EXPECT_EQ(sub->text(), " ");
    // Setting a label dims both texts to 0.75, even on the first tab, whose label was at full
    // alpha.
    EXPECT_DOUBLE_EQ(label->alpha(), 0.75);
    EXPECT_DOUBLE_EQ(sub->alpha(), 0.75);
    EXPECT_DOUBLE_EQ(label->y(), y + 10);
    tabs[0]->setLabel("Papers", " ");
    // The 10 points are added to the current position, not to a stored one, so repeated blank
    // calls add up. A later call with real text does not take the shift back.
    EXPECT_DOUBLE_EQ(label->y(), y + 20);
    tabs[0]->setLabel("Papers", "new");
    EXPECT_DOUBLE_EQ(label->y(), y + 20);
}

TEST_F(TabStrip, aTabWithoutPanelOrListShowsOnlyItsArt)
{
    auto clip = place("TabControlAsset", 0, 300);
    TabControls lone(clip);
    // The press has to manage without a panel to show and without a list to reset.
    lone.OnPress(true);
    EXPECT_TRUE(clip->childByName("ActiveTabArt")->visible());
    EXPECT_TRUE(lone.isSelected());
    TabControls::resetTab(lone);
    EXPECT_FALSE(clip->childByName("ActiveTabArt")->visible());
    // The index is -1 as long as setIndex has not been called.
    EXPECT_EQ(lone.index(), -1);
    EXPECT_EQ(lone.movie(), clip);
}
