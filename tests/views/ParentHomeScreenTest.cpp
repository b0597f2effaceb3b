// The parent home page's tiles on a headless stage: which are placed after
// placeItem, the blank rule, the rows they form and that each tap sends its
// event once.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScreenKit.h"
#include "components/ComponentsFixtures.h"
#include "components/ComponentsModule.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/OnlineWatcher.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/text/TextBox.h"
#include "popups/PopupManager.h"
#include "views/base/AssetContainer.h"
#include "views/screens/parent/ParentHomeScreen.h"

using namespace qv;

namespace {

// Builds the page with all its tiles placed; tests then take tiles away or tap them. The page is
// laid out and given a second of frames before a test body starts.
struct ParentHome : screenkit::StageFixture {
    std::shared_ptr<AssetContainer> holder = std::make_shared<AssetContainer>();
    // Filled by listeners on the stage, above the holder, so an event counts only if it gets that
    // far up.
    std::vector<std::string> heard;
    std::shared_ptr<ParentHomeScreen> home;

    ParentHome()
    {
        for (const char* file : {"headers.json", "parent.json"})
            EXPECT_EQ(qv::testing::loadPackageClips(file), "") << file;
        loop.addFrameListener([this] { stage->tick(); });
        OnlineWatcher::getInstance().reset();
        ComponentsModule::registerWith();
        PopupManager::destroyInstance();
        stage->addChild(holder);
        for (std::string_view name : {QVEvents::EVENT_VIEW_PARENT_LINK_GB, QVEvents::EVENT_VIEW_PARENT_ANSWER_KEY,
                                      QVEvents::EVENT_VIEW_PARENT_LOGIN_BACK})
            stage->addEventListener(std::string(name), [this](platform::Event& e) { heard.push_back(e.type()); });
        home = std::make_shared<ParentHomeScreen>(holder, nullptr);
        home->layout();
        loop.advance(1000);
    }
    ~ParentHome() override
    {
        home.reset();
        PopupManager::destroyInstance();
        OnlineWatcher::getInstance().reset();
    }
    // Taps the middle of the item in stage coordinates: bounds at x 100 with width 50 give a tap
    // at x 125. The pump then lets the tap's effects run before the caller looks at `heard`.
    void tap(const platform::DisplayItem& item)
    {
        const auto r = item.bounds(stage.get());
        input.tap({r.x + r.width / 2, r.y + r.height / 2});
        loop.pump();
    }
    // The placed tiles' rows, top to bottom, each as its number of tiles.
    std::vector<int> rows() const
    {
        // Sorting the y values puts tiles of one row side by side, whatever order the keys come
        // in. For instance 10, 10, 10, 200, 200 gives {3, 2}, and no tiles give an empty list. The
        // values are compared exactly, so tiles of a row must share the very same y.
        std::vector<double> ys;
        for (const auto& key : home->placedKeys())
            ys.push_back(home->tile(key)->y());
        std::vector<int> counts;
        std::sort(ys.begin(), ys.end());
        for (size_t i = 0; i < ys.size(); ++i)
            if (i == 0 || ys[i] != ys[i - 1])
                counts.push_back(1);
            else
                ++counts.back();
        return counts;
    }
};

// `removed` lists the keys taken away from the full page; `rows` and `blank` are what must be
// left.
struct TileCase {
    std::vector<std::string> removed;
    std::vector<int> rows;
    bool blank;
};

// The fixture is built anew for each case, so removals do not add up from one case to the next.
class ParentHomeTiles : public ParentHome, public ::testing::WithParamInterface<TileCase> {};

TEST_P(ParentHomeTiles, placedTilesFormTheirRowsAndTheBlankRuleIgnoresThePasswordTile)
{
    // Stops here if the design is missing, since the tile lookups below would have nothing to work
    // on.
    ASSERT_NE(home->bodyMC, nullptr) << "the body design is in parent.json";
    for (const auto& key : GetParam().removed)
        home->placeItem(key, false);
    home->placeItem("no-such-tile", false); // changes nothing
    EXPECT_EQ(rows(), GetParam().rows);
    EXPECT_EQ(home->isBlank(), GetParam().blank);
    const auto keys = home->placedKeys();
    // Only the case that removes nothing has five tiles, and so a lower row shorter than the upper
    // one.
    if (keys.size() == 5) {
        // The short lower row is centred within the tile area's width.
        const double w = home->tile("settings")->x() - home->tile("gradebook")->x() - ParentHomeScreen::GAP_X;
        // `w` is one tile's width, taken from the distance between two neighbours less the gap.
        // Two tiles and one gap are centred, so half of what remains lies to their left: with a
        // width of 200, a gap of 20 and an area of 700 that would be (700 - 400 - 20) / 2 = 140.
        EXPECT_NEAR(home->tile("answer-key")->x(), (ParentHomeScreen::BORDER_W - 2 * w - ParentHomeScreen::GAP_X) / 2,
                    0.5);
        // The lower row starts one gap below the bottom edge of the upper row.
        EXPECT_EQ(home->tile("answer-key")->y(), home->tile("gradebook")->y() + home->tile("gradebook")->height() +
                                                     ParentHomeScreen::GAP_Y);
    }
}

// Four tiles make two rows of two, not three and one, while three fit in a single row. In the
// fourth case only the password tile is left: it still forms a row, yet the page counts as blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParentHomeTiles,
    ::testing::Values(TileCase{{}, {3, 2}, false}, TileCase{{"on-device"}, {2, 2}, false},
                      TileCase{{"on-device", "gradebook"}, {3}, false},
                      TileCase{{"on-device", "gradebook", "settings", "answer-key"}, {1}, true},
                      TileCase{{"on-device", "gradebook", "settings", "answer-key", "password"}, {}, true}));

// Both tiles are tapped twice. The answer key's event must come twice and the gradebook's once, so
// the second gradebook tap has to be swallowed.
TEST_F(ParentHome, aTileTapSendsItsEventOnceAndTheAnswerKeyTileEveryTime)
{
    tap(*home->tile("answer-key")->childByName("btn"));
    tap(*home->tile("answer-key")->childByName("btn"));
    tap(*home->tile("gradebook")->childByName("btn"));
    tap(*home->tile("gradebook")->childByName("btn"));
    EXPECT_EQ(heard, (std::vector<std::string>{std::string(QVEvents::EVENT_VIEW_PARENT_ANSWER_KEY),
                                               std::string(QVEvents::EVENT_VIEW_PARENT_ANSWER_KEY),
                                               std::string(QVEvents::EVENT_VIEW_PARENT_LINK_GB)}));
}

} // namespace

// The password tile's title keeps to two lines: on the design's tile it does
// at the design's size; in a narrower box it shrinks until it does, and a
// text that can never fit stops at the smallest size.
TEST_F(ParentHome, thePasswordTitleShrinksToTwoLines)
{
    auto title = home->tile("password")->childAs<platform::TextBox>("txt");
    ASSERT_NE(title, nullptr);
    EXPECT_LE(title->numLines(), 2);
    EXPECT_EQ(title->text(), std::string(UIMessages::PARENT_HOME_CHANGE_PASSWORD));

    // Read before the box is narrowed, as the size to compare with after the fit.
    const double designSize = *title->defaultTextFormat().size;
    title->setSize(150, title->height());
    title->setText(title->text());
    // Without more than two lines to begin with, the checks on the smaller size would say nothing
    // about the fit.
    ASSERT_GT(title->numLines(), 2) << "the narrower box needs the fit";
    ParentHomeScreen::fitToLines(*title, 2);
    EXPECT_EQ(title->numLines(), 2);
    EXPECT_LT(*title->defaultTextFormat().size, designSize);
    EXPECT_EQ(title->text(), std::string(UIMessages::PARENT_HOME_CHANGE_PASSWORD)) << "no word is lost";

    // The two line breaks force three lines at any size, so shrinking can never reach two. The fit
    // must still end, and end exactly at the smallest size.
    platform::TextBox one;
    one.setWordWrap(true);
    one.setSize(400, 100);
    platform::TextFormat format = one.defaultTextFormat();
    format.size = 12;
    one.setDefaultTextFormat(format);
    one.setText("a\nb\nc");
    ParentHomeScreen::fitToLines(one, 2);
    EXPECT_EQ(*one.defaultTextFormat().size, ParentHomeScreen::MIN_TITLE_SIZE);
}
