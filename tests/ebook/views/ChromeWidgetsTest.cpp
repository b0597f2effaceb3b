/*
 * Tests the controls around the book: the big section tabs, the letter tabs, the bottom panel with
 * its search field, and the records that configure them. Widgets come from the factories as in the
 * program and are built when they join the stage or when validate() is called, so several tests
 * check what happens before that point. Taps are sent to the centre of an item through the input
 * helper, and listeners write each event to heard as text. Comparing the full list proves both
 * what was sent and what was not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "ViewsKit.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/UIEvent.h"
#include "components/ui/ZoomSlider.h"
#include "ebook/ui/BottomPanel.h"
#include "ebook/ui/InputFrame.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/MainTabItem.h"
#include "ebook/ui/MainTabsMenu.h"
#include "ebook/ui/NumTabItem.h"
#include "ebook/ui/NumTabsMenu.h"
#include "ebook/ui/TabItemAbstract.h"
#include "ebook/ui/TabsMenuAbstract.h"
#include "platform/text/TextBox.h"
#include "platform/display/StateButton.h"

using namespace qv;
using namespace qv::ebook;

namespace {

// heard is shared by every listener of a test, so it also shows the order of events from different
// sources. A test clears it between steps to look at one step alone.
struct ChromeWidgets : viewskit::StageFixture {
    std::vector<std::string> heard;
    // Gives the middle of the item's own bounds in stage coordinates, so taps land correctly on
    // scaled and moved widgets.
    static platform::Point centre(const platform::DisplayItem& item)
    {
        auto b = item.bounds(nullptr);
        return item.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    }
    // Searches the display tree depth first for a text box with exactly this text. It does not
    // look at visibility, so a hidden text counts as shown.
    static bool shows(const platform::Container& holder, const std::string& text)
    {
        for (const auto& child : holder.children()) {
            if (auto* t = dynamic_cast<const platform::TextBox*>(child.get()); t && t->text() == text)
                return true;
            if (auto* c = dynamic_cast<const platform::Container*>(child.get()); c && shows(*c, text))
                return true;
        }
        return false;
    }
};

// Three tabs with the numeric keys 0, 1 and 2. The negative gap makes neighbours overlap by 35,
// and key 0 is chosen during the build.
std::shared_ptr<MainTabsMenu> mainTabs()
{
    return UIFactory::getInstance().getMainTabsMenu(
        DataFactory::getTabsConfig({{"gap", -35}, {"autoSelect", true}, {"autoSelected", 0}}),
        DataFactory::getTabsData(Json::parse(R"json([{"key":0,"label":"Table of Contents","sublabel":"(includes Appendices)"},
                                                 {"key":1,"label":"Index"},{"key":2,"label":"Tests"}])json")));
}

std::shared_ptr<NumTabsMenu> letterTabs()
{
    Json letters = Json::array();
    // The key is read from the size before the letter is added, so "#" gets 0, "A" 1, "B" 2 and
    // "C" 3. There is no autoSelect here, so the menu starts with no choice.
    for (const char* letter : {"#", "A", "B", "C"})
        letters.push_back({{"key", letters.size()}, {"label", letter}});
    return UIFactory::getInstance().getNumTabsMenu(DataFactory::getTabsConfig({{"gap", -11}}),
                                                   DataFactory::getTabsData(letters));
}

// What a tab record and a menu's settings make of missing or odd fields.
TEST(TabRecords, readTheirDefaultsFromAnyRecord)
{
    struct Row {
        const char* record;
        int index;
        const char* label;
        bool enabled;
        const char* state;
    };
    // A field of the wrong type counts as missing: the text "3" gives index 0, the number 7 an
    // empty label and "no" leaves the tab enabled. An empty state becomes "up". 4294967296 is 2 to
    // the power of 32, too large for an int, and gives 0, while -2 fits and is kept.
    for (const auto& row : std::vector<Row>{
             {R"({})", 0, "", true, "up"},
             {R"({"index":"3","label":7,"enabled":"no","state":""})", 0, "", true, "up"},
             {R"({"index":4294967296,"label":"A","enabled":false,"state":"disabled"})", 0, "A", false, "disabled"},
             {R"({"index":-2,"sublabel":"x","state":"active"})", -2, "", true, "active"},
         }) {
        SCOPED_TRACE(row.record);
        const TabVO tab(Json::parse(row.record));
        EXPECT_EQ(tab.index(), row.index);
        EXPECT_EQ(tab.label(), row.label);
        EXPECT_EQ(tab.enabled(), row.enabled);
        EXPECT_EQ(tab.state(), row.state);
        // A clone must carry the whole record, not just the fields read above.
        EXPECT_EQ(tab.clone().data(), tab.data());
    }
    // Keys are kept as they come, null or text, with no conversion to a number. The menus depend
    // on this, because they look tabs up by exact key.
    EXPECT_TRUE(TabVO(Json::parse(R"({"key":null})")).key().is_null());
    EXPECT_EQ(TabVO(Json::parse(R"({"key":"1"})")).key(), Json("1"));

    // The same rule for a menu's settings: a gap given as text becomes 0, and the number 1 is not
    // accepted as true.
    const TabsConfig none(Json::parse(R"({"gap":"wide","autoSelect":1})"));
    EXPECT_EQ(none.gap(), 0);
    EXPECT_FALSE(none.autoSelect());
    EXPECT_FALSE(none.autoSelected().has_value());
    const TabsConfig main(Json::parse(R"({"gap":-35,"autoSelect":true,"autoSelected":0})"));
    EXPECT_EQ(main.gap(), -35);
    EXPECT_TRUE(main.autoSelect());
    EXPECT_EQ(main.autoSelected(), Json(0)) << "key 0 is a key, not none";
}

TEST_F(ChromeWidgets, tabsChangeOnceByTapAndNeverBySelect)
{
    auto tabs = mainTabs();
    tabs->setScale(0.5);
    int built = 0;
    // The listener is added before the menu joins the stage, because joining builds the menu and
    // sends this event at once.
    tabs->addEventListener(UIEvent::CREATION_COMPLETE, [&](platform::Event&) { ++built; });
    stage->addChild(tabs);
    EXPECT_EQ(built, 1) << "the row reports once that every tab is drawn";
    // Added after the build, so heard starts with the first tap and nothing sent while building
    // can get in.
    tabs->addEventListener(UIEvent::CHANGED, [&](platform::Event&) { heard.push_back(tabs->getSelection().dump()); });
    EXPECT_EQ(tabs->tab(0)->getState(), "active") << "key 0 comes up active without a select";
    // Both positions and the width are in the menu's own coordinates, so the scale of 0.5 does not
    // enter the sum.
    EXPECT_EQ(tabs->tab(1)->x() - tabs->tab(0)->x(), tabs->tab(0)->width() - 35) << "the tabs overlap by the gap";
    EXPECT_EQ(tabs->tab(0)->labelField()->text(), "Table of Contents");
    input.tap(centre(*tabs->tab(1)->hit()));
    EXPECT_EQ(heard, (std::vector<std::string>{"1"}));
    EXPECT_EQ(tabs->tab(1)->getState(), "active");
    EXPECT_EQ(tabs->tab(0)->getState(), "up");
    // This tap goes to the tab itself, since the hit area of an active tab is hidden.
    input.tap(centre(*tabs->tab(1)));
    EXPECT_EQ(heard.size(), 1u) << "the active tab takes no tap";
    tabs->select(2);
    EXPECT_EQ(heard.size(), 1u) << "a select from code sends nothing";
    // The selection moves to the disabled tab 0 even though its look does not change. That is why
    // tab 2 drops back to "up" and no tab looks chosen.
    tabs->disable(Json(0));
    tabs->select(0);
    EXPECT_EQ(tabs->tab(0)->getState(), "disabled") << "a disabled tab keeps its look when selected";
    EXPECT_EQ(tabs->tab(2)->getState(), "up") << "and then no tab looks active";
    input.tap(centre(*tabs->tab(0)));
    EXPECT_EQ(heard.size(), 1u) << "a disabled tab takes no tap";
    EXPECT_EQ(tabs->tab(Json("1")), nullptr) << "keys compare strictly";
    tabs->select(Json("2"));
    EXPECT_EQ(tabs->tab(2)->getState(), "up") << "\"2\" selects no tab 2";
    // Reset clears the selection to null. It does not choose key 0 again, although the settings
    // autoselect it at build time.
    tabs->reset();
    EXPECT_TRUE(tabs->getSelection().is_null());
    EXPECT_EQ(tabs->tab(0)->getState(), "disabled") << "reset leaves a disabled tab as it is";
}

TEST_F(ChromeWidgets, aMenuMakesOneTabPerKeyAndWaitsForItsSettings)
{
    // Returns the message of whatever run throws. The fixed text for the case without a throw
    // makes a missing exception show up as a plain mismatch of strings.
    auto failure = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(failure([] { MainTabsMenu menu(std::nullopt); }), "TabsMenuAbstract error! Config required");
    // The base class needs one record here, because the failure comes from making a tab. Building
    // is delayed until validate(), so that is where it throws.
    EXPECT_EQ(failure([] { TabsMenuAbstract(TabsConfig(), {TabVO(Json{{"key", 0}})}).validate(); }),
              "TabsMenuAbstract adItem error! Implementation needed")
        << "the base makes no tabs of its own";
    EXPECT_EQ(failure([] { TabItemAbstract(0).validate(); }), "TabItemAbstract addContent error! Implementation needed");
    // Three records but two keys: "a" appears twice, and "b" is switched off by its disabled flag.
    // With autoSelect on and no autoSelected key, the menu has to find its own first choice.
    auto tabs = UIFactory::getInstance().getMainTabsMenu(
        DataFactory::getTabsConfig({{"autoSelect", true}}),
        DataFactory::getTabsData(Json::parse(R"([{"key":"a","label":"First"},{"key":"a","label":"Again"},
                                                 {"key":"b","label":"Off","disabled":true}])")));
    tabs->select(Json("b"));
    EXPECT_TRUE(tabs->getSelection().is_null()) << "select waits for the built menu";
    tabs->validate();
    ASSERT_EQ(tabs->tabs().size(), 2u) << "a second record of a key makes no second tab";
    EXPECT_EQ(tabs->getSelection(), "a") << "without autoSelected the first tab wins";
    EXPECT_EQ(tabs->tab(Json("a"))->labelField()->text(), "First") << "the later record of the key changes nothing";
    EXPECT_EQ(tabs->tab(Json("a"))->x(), 0);
    EXPECT_EQ(tabs->tab(Json("b"))->getState(), "disabled");
    // "b" is the third record, so it stands at slot 2 even though just one tab was made before it.
    // The dropped duplicate leaves its slot empty.
    EXPECT_EQ(tabs->tab(Json("b"))->x(), 2 * tabs->tab(Json("a"))->width()) << "placed by its index, gap 0";
    tabs->dispose();
    EXPECT_TRUE(tabs->tab(Json("a"))->isDisposed()) << "the menu takes its tabs along";
}

// What tells the big tabs from the letter tabs, on one table.
TEST_F(ChromeWidgets, theTwoKindsOfTabDrawTheirStatesTheirOwnWay)
{
    // The expected appearance of one state: text colour, whether the label has a shadow, and
    // whether the hit area is visible. A hidden hit area is how a state stops taking taps.
    struct Look {
        const char* state;
        uint32_t color;
        bool shadow;
        bool hitShown;
    };
    // make is a function, so each row creates its tab inside the loop and under its own trace. The
    // two flags cover what the kinds do differently beyond their colours.
    struct Row {
        const char* kind;
        std::function<std::shared_ptr<TabItemAbstract>()> make;
        std::vector<Look> looks;
        bool pointerHighlights;
        bool showsSublabel;
    };
    auto& widgets = UIFactory::getInstance();
    const std::vector<Row> rows = {
        {"main tab", [&] { return widgets.getMainTabsItem(0); },
         {{"up", 0x979695, false, true},
          {"active", 0x000000, false, false},
          {"disabled", 0xC2C1C0, false, false},
          {"highlight", 0x000000, false, true}},
         true, true},
        {"letter tab", [&] { return widgets.getNumTabsItem(0); },
         {{"up", 0xFFFFFF, true, true},
          {"active", 0xFFFFFF, true, false},
          {"disabled", 0x808285, false, false},
          {"highlight", 0xFFFFFF, false, false}},
         false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        auto tab = row.make();
        tab->setLabel("A");
        tab->setSubLabel("second line");
        // A state set this early is dropped, while the label set above is kept for the build. Code
        // that needs a look must set it after the tab is on the stage.
        tab->setState("up");
        EXPECT_EQ(tab->getState(), "") << "no look before the tab is built";
        stage->addChild(tab);
        ASSERT_NE(tab->labelField(), nullptr);
        EXPECT_EQ(tab->labelField()->text(), "A") << "a label set before the build is shown";
        for (const auto& look : row.looks) {
            SCOPED_TRACE(look.state);
            tab->setState(look.state);
            // The fallback 0x123456 appears nowhere in the table, so a format without a colour
            // fails the check and cannot pass as black.
            EXPECT_EQ(tab->labelField()->textFormat().color.value_or(0x123456), look.color);
            // The kinds may put the shadow on the text field or on the container around it, so
            // both places are checked.
            const bool shadow = !tab->labelField()->filters().empty() ||
                                (tab->labelField()->parent() && !tab->labelField()->parent()->filters().empty());
            EXPECT_EQ(shadow, look.shadow);
            EXPECT_EQ(tab->hit()->visible(), look.hitShown);
            // Setting text can lose a field's format, so the label is changed in each state and
            // the colour read again.
            tab->setLabel(std::string("A ") + look.state);
            EXPECT_EQ(tab->labelField()->textFormat().color.value_or(0x123456), look.color)
                << "a new label keeps the state's colour";
        }
        // The loop ends in "highlight", so the tab is put back to "up" first. Otherwise the main
        // tab would pass without reacting to the pointer.
        tab->setState("up");
        input.pointerMove(centre(*tab->hit()));
        EXPECT_EQ(tab->getState(), row.pointerHighlights ? "highlight" : "up") << "the pointer over the tab";
        EXPECT_EQ(shows(*tab, "second line"), row.showsSublabel);
        tab->dispose();
    }
}

TEST_F(ChromeWidgets, theChosenLetterRisesAndADisabledLetterStaysGrey)
{
    auto tabs = letterTabs();
    tabs->setScale(0.5);
    stage->addChild(tabs);
    heard.clear();
    tabs->addEventListener(UIEvent::CHANGED, [&](platform::Event&) { heard.push_back(tabs->getSelection().dump()); });
    EXPECT_TRUE(tabs->getSelection().is_null()) << "the letters choose none by themselves";
    EXPECT_EQ(tabs->tab(1)->x() - tabs->tab(0)->x(), tabs->tab(0)->width() - 11) << "the tabs overlap by the gap";
    EXPECT_EQ(tabs->tab(2)->labelField()->text(), "B");
    // The menu hands out base tabs, and background() belongs to NumTabItem. The cast holds because
    // this menu makes its tabs of that kind.
    auto letter = [&](int key) { return std::static_pointer_cast<NumTabItem>(tabs->tab(key)); };
    // Letter 1 is chosen and given 200 ms to finish its rise, so the tap on letter 2 starts from a
    // row at rest.
    tabs->select(1);
    pass(200);
    input.tap(centre(*letter(2)->hit()));
    EXPECT_EQ(heard, (std::vector<std::string>{"2"}));
    // The active background begins 20 down, the resting place of the up background, so the letter
    // seems to rise without a jump.
    EXPECT_EQ(letter(2)->background("active")->y(), 20) << "the rise starts where the up background stood";
    // 80 ms is about half of the 0.15 s rise, so the background must be strictly between 20 and 0.
    // A move made in one step would fail here.
    pass(80);
    const double midway = letter(2)->background("active")->y();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 20);
    // Together with the 80 ms before, 200 ms have passed, which is more than the rise takes.
    pass(120);
    EXPECT_EQ(letter(2)->background("active")->y(), 0) << "risen within 0.15 s";
    EXPECT_EQ(letter(1)->background("up")->y(), 20) << "the letter that lost the choice is back down";
    EXPECT_TRUE(letter(2)->background("active")->visible());
    EXPECT_FALSE(letter(2)->background("up")->visible());

    // As with the big tabs, the choice moves to the disabled letter. Letter 2 loses its active
    // look, and the loop below finds the other three letters "up".
    tabs->disable(3);
    tabs->select(3);
    EXPECT_EQ(letter(3)->getState(), "disabled") << "a disabled letter keeps its look when chosen";
    EXPECT_TRUE(letter(3)->background("disabled")->visible());
    for (int key : {0, 1, 2}) {
        EXPECT_EQ(letter(key)->getState(), "up") << "and no letter looks chosen: " << key;
    }
    input.tap(centre(*letter(3)));
    EXPECT_EQ(heard.size(), 1u) << "a disabled letter takes no tap";
}

TEST_F(ChromeWidgets, thePanelsHitButtonsWaitForHits)
{
    auto panel = std::make_shared<BottomPanel>(BottomPanelConfig(Json{{"gap", 10}}), ButtonsFactory::getInstance());
    panel->setScale(0.5);
    panel->moveTo(10, 300);
    stage->addChild(panel);
    for (const char* type : {UIEvent::TAPPED, UIEvent::SEARCH, UIEvent::CANCELLED, UIEvent::SCROLLED})
        panel->addEventListener(type, [this, type](platform::Event& e) {
            auto& ui = static_cast<UIEvent&>(e);
            std::string data = ui.dataAs<std::string>() ? *ui.dataAs<std::string>()
                               : ui.dataAs<double>()    ? std::to_string(*ui.dataAs<double>()).substr(0, 4)
                                                        : "";
            heard.push_back(std::string(type) + " " + data);
        });
    pass(100);
    auto field = panel->search();
    EXPECT_EQ(field->label(), "Search");
    EXPECT_EQ(field->num(), "");
    EXPECT_FALSE(field->crossVisible());
    // Rewind comes first and must leave no trace, since there are no hits yet. The list below
    // therefore starts with the full-screen button.
    input.tap(centre(*panel->rewind()));
    input.tap(centre(*panel->fullScreen()));
    input.tap(centre(*field->back()));
    EXPECT_EQ(heard, (std::vector<std::string>{"tapped full-screen", "search "}))
        << "no hits: the hit buttons are greyed; the placeholder opens an empty search";
    heard.clear();
    // A search without hits still shows its text, so the cross must be there to clear it, even
    // while paging stays off.
    panel->updateSearch("f(x)", "(0/0)");
    panel->enablePaging(false);
    EXPECT_TRUE(field->crossVisible());
    input.tap(centre(*field->cross()));
    panel->updateSearch("f(x)", "(1/3)");
    panel->enablePaging(true);
    input.tap(centre(*panel->forward()));
    // This change is silent, so it is checked through getZoom(). The next one is clamped from -0.2
    // to 0 and reported, which accounts for the last entry of the list.
    panel->zoom(1.4, true);
    EXPECT_EQ(panel->getZoom(), 1);
    panel->zoom(-0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"cancelled ", "tapped forward", "scrolled 0.00"}));
}

} // namespace

namespace {

// The search field's settings decide its empty label, what its back takes and
// whether its cross reports or clears the field itself.
TEST_F(ChromeWidgets, theSearchFieldFollowsItsSettings)
{
    // One row is one set of settings with the events and labels expected from the same series of
    // taps.
    struct Case {
        const char* what;
        Json settings;
        const char* emptyLabel;
        std::vector<std::string> heard; // back, magnifier, cross
        const char* labelAfterCross;
    };
    // By default back and magnifier both report a tap, and the cross reports a cancel but leaves
    // the label alone, so the owner has to clear it. In the second row the back is inert, which
    // leaves the magnifier's tap alone in the list. The standalone cross sends nothing and returns
    // the label to "Find".
    const std::vector<Case> cases = {
        {"defaults", Json::object(), "Search", {"tapped ", "tapped ", "cancelled"}, "f(x)"},
        {"own text, clears itself, back inert", {{"defaultText", "Find"}, {"standalone", true}, {"fullInteractive", false}},
         "Find", {"tapped "}, "Find"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        auto field = UIFactory::getInstance().getInputFrame(DataFactory::getInputConfig(c.settings));
        field->moveTo(20, 200);
        stage->addChild(field);
        field->validate();
        for (const char* type : {UIEvent::TAPPED, UIEvent::CANCELLED})
            field->addEventListener(type, [this, type](platform::Event& e) {
                const auto* data = static_cast<UIEvent&>(e).dataAs<std::string>();
                // The space is added when the event has text, even empty text. So "tapped " means
                // empty data, the placeholder not being passed on as a search, and "cancelled"
                // means no data at all.
                heard.push_back(std::string(type) + (data ? " " + *data : ""));
            });
        EXPECT_EQ(field->label(), c.emptyLabel);
        input.tap(centre(*field->back()));
        input.tap(centre(*field->magnify()));
        field->setLabel("f(x)");
        field->setNum("(1/3)");
        // The cross appears once the field has text. The test stops here if it does not, because
        // the tap below would hit nothing.
        ASSERT_TRUE(field->crossVisible());
        input.tap(centre(*field->cross()));
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(field->label(), c.labelAfterCross);
        // The next field is placed at the same spot, so this one has to leave the stage or it
        // could take the taps.
        stage->removeChild(field.get());
    }
}

} // namespace
