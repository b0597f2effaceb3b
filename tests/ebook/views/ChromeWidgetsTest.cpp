#include <gtest/gtest.h>

#include "ViewsKit.h"
#include "components/ui/UIEvent.h"
#include "components/ui/ZoomSlider.h"
#include "ebook/ui/BottomPanel.h"
#include "ebook/ui/InputFrame.h"
#include "ebook/ui/TabsMenu.h"
#include "platform/display/StateButton.h"

using namespace qv;
using namespace qv::ebook;

namespace {

struct ChromeWidgets : viewskit::StageFixture {
    std::vector<std::string> heard;
    static platform::Point centre(const platform::DisplayItem& item)
    {
        auto b = item.bounds(nullptr);
        return item.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    }
};

TEST_F(ChromeWidgets, tabsChangeOnceByTapAndNeverBySelect)
{
    auto tabs = std::make_shared<TabsMenu>(
        std::vector<TabsMenu::Item>{{0, "Table of Contents", "(includes Appendices)"}, {1, "Index"}, {2, "Tests"}}, -35,
        "ebook4_tab_button", 0, Json(0));
    tabs->setScale(0.5);
    stage->addChild(tabs);
    tabs->addEventListener(UIEvent::CHANGED, [&](platform::Event&) { heard.push_back(tabs->getSelection().dump()); });
    EXPECT_EQ(tabs->tab(0)->state(), "active") << "key 0 comes up active without a select";
    EXPECT_EQ(tabs->tab(1)->x() - tabs->tab(0)->x(), tabs->tab(0)->width() - 35) << "the tabs overlap by the gap";
    input.tap(centre(*tabs->tab(1)->hit()));
    EXPECT_EQ(heard, (std::vector<std::string>{"1"}));
    EXPECT_EQ(tabs->tab(1)->state(), "active");
    EXPECT_EQ(tabs->tab(0)->state(), "up");
    input.tap(centre(*tabs->tab(1)));
    EXPECT_EQ(heard.size(), 1u) << "the active tab takes no tap";
    tabs->select(2);
    EXPECT_EQ(heard.size(), 1u) << "a select from code sends nothing";
    tabs->disable(Json(0));
    tabs->select(0);
    EXPECT_EQ(tabs->tab(0)->state(), "disabled") << "a disabled tab keeps its look when selected";
    EXPECT_EQ(tabs->tab(2)->state(), "up") << "and then no tab looks active";
    EXPECT_EQ(tabs->tab(Json("1")), nullptr) << "keys compare strictly";
}

TEST_F(ChromeWidgets, thePanelsHitButtonsWaitForHits)
{
    auto panel = std::make_shared<BottomPanel>(BottomPanelConfig(Json{{"gap", 10}}));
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
    input.tap(centre(*panel->rewind()));
    input.tap(centre(*panel->fullScreen()));
    input.tap(centre(*field->back()));
    EXPECT_EQ(heard, (std::vector<std::string>{"tapped full-screen", "search "}))
        << "no hits: the hit buttons are greyed; the placeholder opens an empty search";
    heard.clear();
    panel->updateSearch("f(x)", "(0/0)");
    panel->enablePaging(false);
    EXPECT_TRUE(field->crossVisible());
    input.tap(centre(*field->cross()));
    panel->updateSearch("f(x)", "(1/3)");
    panel->enablePaging(true);
    input.tap(centre(*panel->forward()));
    panel->zoom(1.4, true);
    EXPECT_EQ(panel->getZoom(), 1);
    panel->zoom(-0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"cancelled ", "tapped forward", "scrolled 0.00"}));
}

} // namespace
