// The reader's help overlays against the course server on loopback, driven by
// taps: Ann's first opening of the textbook brings the contents tutorial, its
// holes over the controls it explains and its notes beside them; the first
// lesson brings the highlighting tutorial's framed pages, which its cross
// closes; the index tutorial uncovers the letters and the arrows; all are stored as seen, and the help button replays the pages from
// the first.

#include <cmath>

#include "TextbookKit.h"
#include "controllers/EbookRoad.h"
#include "ebook/main/EBook.h"
#include "ebook/model/EBookModel.h"
#include "ebook/main/Ebook4View.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/utils/TextbookPageFiles.h"
#include "ebook/constants/UIKeys.h"
#include "ebook/ui/HoledBack.h"
#include "ebook/ui/MultipageTutorial.h"
#include "ebook/ui/StaticTutorial.h"
#include "ebook/ui/TableOfContent.h"
#include "ebook/ui/MainTabsMenu.h"
#include "ebook/ui/NumTabsMenu.h"
#include "ebook/ui/TabItemAbstract.h"
#include "ebook/ui/TutorialFrame.h"
#include "ebook/ui/TutorialSticker.h"
#include "ebook/view/NavigationSimplified.h"
#include "ebook/view/ReaderHome.h"
#include "ebook/view/ReaderViews.h"
#include "ebook/view/TutorialsScreen.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/text/TextBox.h"
#include "popups/Alert.h"
#include "utils/QVString.h"

using namespace qv;
using namespace qv::lessonroadtest;

namespace {

class TutorialsE2E : public ebooktest::TextbookRoadE2E {
protected:
    ebook::TutorialsScreen& tutorials() const { return *reader()->tutorials(); }

    void openFromTheHome()
    {
        auto home = view()->getMainMenuView();
        ASSERT_TRUE(home && home->getScreenMainMenu());
        tap(*home->getScreenMainMenu()->part("btnEbook"));
        ASSERT_TRUE(settle(
            [&] { return reader() && reader()->home() && state() && state()->isLaunched() && !popups()->showingLoading(); },
            30000, 10))
            << tail();
        pass(300);
    }
    // Until the item takes a tap at its middle: the overlays' entrances come after a wait.
    void untilItTakesTaps(const std::shared_ptr<platform::DisplayItem>& item, const char* name)
    {
        ASSERT_TRUE(settle([&] { return item && landsOn(*item, middleOf(*item)); }, 3000, 10)) << name;
    }
    // A rectangle of an item's space on the stage.
    static platform::Rect onStage(const platform::DisplayItem& space, const platform::Rect& r)
    {
        const auto a = space.localToGlobal({r.x, r.y});
        const auto b = space.localToGlobal({r.x + r.width, r.y + r.height});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    static bool inside(const platform::Rect& r, platform::Point p)
    {
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    }
    // The alpha of the dimmed layer at a stage point: 0 in a hole.
    static uint32_t dimmingAt(const ebook::HoledBack& back, platform::Point at)
    {
        if (back.numChildren() == 0)
            return 0xFFFFFFFF;
        const auto local = back.globalToLocal(at);
        auto pixel = platform::PixelBuffer::create(1, 1, true, 0);
        pixel->draw(const_cast<ebook::HoledBack&>(back),
                    platform::Matrix{1, 0, 0, 1, -std::floor(local.x), -std::floor(local.y)});
        return pixel->getPixel32(0, 0) >> 24;
    }
    static std::shared_ptr<platform::DisplayItem> findNamed(const platform::DisplayItem& item, const std::string& name)
    {
        const auto* holder = dynamic_cast<const platform::Container*>(&item);
        for (int i = 0; holder && i < holder->numChildren(); ++i) {
            auto child = holder->childAt(i);
            if (child->name() == name)
                return child;
            if (auto found = findNamed(*child, name))
                return found;
        }
        return nullptr;
    }
    Json storedReaderRecord() const
    {
        const auto id = std::to_string(model()->getStudentSubscriptionData()->loggedInStudent()->id);
        Json saved = Json::parse(
            QVString::unescape(rows(dir / "storage" / "qv_PC.db", "SELECT data FROM ebook WHERE userID = '" + id + "'")),
            nullptr, false);
        if (saved.is_array())
            for (const auto& r : saved)
                if (r.is_object() && !r.value("parent", false))
                    return r;
        return Json();
    }
};

TEST_F(TutorialsE2E, annMeetsEachTutorialOnceAndClosesTheHighlightingPagesByTheirCross)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(untilTheBookIsDownloaded());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());

    // The contents tutorial comes up by itself on her first opening.
    ASSERT_EQ(state()->getOverlay(), "tutorial");
    auto contents = tutorials().contents();
    ASSERT_NO_FATAL_FAILURE(untilItTakesTaps(contents->button(), "GOT IT"));
    pass(200); // the last note's arrows swing in after GOT IT shows
    EXPECT_EQ(tutorials().openKey(), ebook::UIKeys::CONTENT_TUTORIAL);
    auto& stage = shell->stage();
    const auto& back = *contents->back();
    const auto covered = onStage(back, {0, 0, back.backWidth(), back.backHeight()});
    EXPECT_TRUE(inside(covered, {1, 1}) && inside(covered, {stage.stageWidth() - 1, stage.stageHeight() - 1}))
        << "the dimmed layer covers the stage";

    // Its holes lie over the first tile's number and over Previous and Next,
    // where the dimmed layer is cut away; the tiles beside them stay dimmed.
    const auto holes = contents->holes();
    ASSERT_EQ(holes.size(), 3u);
    auto tiles = reader()->home()->contents(false)->tiles();
    ASSERT_GE(tiles.size(), 2u);
    const auto number = findNamed(*tiles.front(), "index");
    ASSERT_NE(number, nullptr);
    const std::vector<std::pair<const char*, std::shared_ptr<platform::DisplayItem>>> explained = {
        {"the first tile's number", number},
        {"Previous", nav().button("previous")->clip},
        {"Next", nav().button("next")->clip}};
    for (size_t i = 0; i < explained.size(); ++i) {
        const auto& [name, control] = explained[i];
        const auto hole = onStage(*contents, holes[i]);
        const auto centre = middleOf(*control);
        EXPECT_TRUE(inside(hole, centre)) << name << " at " << centre.x << "," << centre.y << " outside hole " << i
                                          << " " << hole.x << "," << hole.y << " " << hole.width << "x" << hole.height;
        EXPECT_EQ(dimmingAt(back, centre), 0u) << name << " is not dimmed";
    }
    EXPECT_EQ(dimmingAt(back, middleOf(*tiles[1])), 0x7Eu) << "the second tile is dimmed";

    // Its notes show their texts in order, each on the stage with its arrows.
    ASSERT_EQ(tutorials().shownTexts(), ebook::TutorialsConfig::getLabels(std::string(ebook::UIKeys::CONTENT_TUTORIAL)));
    for (const auto& sticker : contents->stickers()) {
        EXPECT_TRUE(sticker->visible() && sticker->note()->alpha() == 1) << sticker->label();
        const auto box = sticker->note()->bounds(&stage);
        EXPECT_TRUE(inside({0, 0, stage.stageWidth(), stage.stageHeight()}, {box.x, box.y}) &&
                    inside({0, 0, stage.stageWidth(), stage.stageHeight()}, {box.x + box.width, box.y + box.height}))
            << sticker->label();
        EXPECT_FALSE(sticker->arrows().empty());
        for (const auto& arrow : sticker->arrows())
            EXPECT_TRUE(arrow->visible() && arrow->childByName("arrow")->rotation() == 0) << sticker->label();
    }
    checkLayout();

    // GOT IT closes it; the reader under it takes taps again.
    tap(*contents->button());
    pass(300);
    EXPECT_EQ(state()->getOverlay(), "none");
    EXPECT_FALSE(contents->visible());
    EXPECT_EQ(tutorials().openKey(), "");

    // The first lesson's tile opens the book and, after a moment, the highlighting tutorial's first page.
    tap(*tiles.front());
    pass(300);
    ASSERT_EQ(state()->getState(), "reader");
    ASSERT_EQ(state()->getOverlay(), "tutorial");
    auto highlights = tutorials().highlights();
    EXPECT_EQ(highlights->back()->alpha(), 0) << "the first-use tutorial waits a moment";
    const auto texts = ebook::TutorialsConfig::getLabels(std::string(ebook::UIKeys::HIGHLIGHT_TUTORIAL));
    ASSERT_EQ(highlights->pages().size(), texts.size());
    auto first = highlights->currentPage();
    ASSERT_NE(first, nullptr);
    ASSERT_NO_FATAL_FAILURE(untilItTakesTaps(first->button(), "NEXT"));
    EXPECT_EQ(tutorials().shownTexts(), std::vector<std::string>{texts[0]});
    EXPECT_EQ(first->page(), "1");
    EXPECT_TRUE(first->animation() && first->animation()->isPlaying()) << "the page's animation plays";
    const auto pageBox = first->bounds(&stage);
    EXPECT_TRUE(inside({0, 0, stage.stageWidth(), stage.stageHeight()}, {pageBox.x, pageBox.y}) &&
                inside({0, 0, stage.stageWidth(), stage.stageHeight()},
                       {pageBox.x + pageBox.width, pageBox.y + pageBox.height}))
        << "the page lies on the stage";
    auto* label = dynamic_cast<platform::TextBox*>(first->button()->childByName("tf_label").get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "NEXT");
    checkLayout();

    // NEXT turns to the second page; its cross closes the tutorial at once.
    tap(*first->button());
    auto second = highlights->currentPage();
    ASSERT_NE(second, first);
    ASSERT_NO_FATAL_FAILURE(untilItTakesTaps(second->cross(), "the cross"));
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(tutorials().shownTexts(), std::vector<std::string>{texts[1]});
    EXPECT_EQ(second->page(), "2");
    tap(*second->cross());
    EXPECT_EQ(state()->getOverlay(), "none");
    pass(300);
    EXPECT_FALSE(highlights->visible());
    EXPECT_TRUE(landsOn(*nav().button("back")->clip, middleOf(*nav().button("back")->clip)))
        << "the reader takes taps again";

    // Menu, then the Index tab: the index tutorial, its holes over the letters
    // and over Previous and Next, which the chrome shows for it.
    tap(*nav().button("menu")->clip);
    pass(300);
    ASSERT_EQ(state()->getState(), "content");
    EXPECT_EQ(state()->getOverlay(), "none") << "the contents tutorial shows once";
    tap(*nav().mainTabs()->tab(1)->hit());
    ASSERT_EQ(state()->getOverlay(), "tutorial");
    auto index = tutorials().index();
    pass(100);
    EXPECT_EQ(index->back()->alpha(), 0) << "the index's waits a little";
    pass(250);
    EXPECT_GT(index->back()->alpha(), 0) << "but less than the others";
    ASSERT_NO_FATAL_FAILURE(untilItTakesTaps(index->button(), "GOT IT"));
    pass(200);
    ASSERT_EQ(index->holes().size(), 4u);
    const std::vector<std::pair<std::string, std::shared_ptr<platform::DisplayItem>>> controls = {
        {"the letters", nav().letterTabs()}, {"Previous", nav().button("previous")->clip},
        {"Next", nav().button("next")->clip}};
    for (const auto& [name, control] : controls) {
        const auto centre = middleOf(*control);
        bool holed = false;
        for (const auto& hole : index->holes())
            holed = holed || inside(onStage(*index, hole), centre);
        EXPECT_TRUE(holed) << name << " at " << centre.x << "," << centre.y;
        EXPECT_EQ(dimmingAt(*index->back(), centre), 0u) << name << " is not dimmed";
    }
    EXPECT_TRUE(nav().button("previous")->clip->visible() && nav().button("next")->clip->visible())
        << "the chrome shows what the tutorial points at";
    EXPECT_EQ(tutorials().shownTexts(), ebook::TutorialsConfig::getLabels(std::string(ebook::UIKeys::INDEXES_TUTORIAL)));
    checkLayout();
    tap(*index->button());
    pass(300);
    EXPECT_EQ(state()->getOverlay(), "none");

    // All three are stored as seen.
    tap(*nav().button("back")->clip);
    ASSERT_TRUE(settle([&] { return !page() && !popups()->showingLoading(); }, 5000, 10)) << tail();
    pass(500);
    const Json ann = storedReaderRecord();
    ASSERT_TRUE(ann.is_object());
    EXPECT_TRUE(ann["tutorials"]["toc"].get<bool>());
    EXPECT_TRUE(ann["tutorials"]["highlights"].get<bool>());
    EXPECT_TRUE(ann["tutorials"]["indices"].get<bool>());

    // Back in the book no tutorial comes by itself; the help button replays the pages from the first.
    ASSERT_NO_FATAL_FAILURE(openFromTheHome());
    ASSERT_EQ(state()->getState(), "reader");
    pass(1000);
    EXPECT_EQ(state()->getOverlay(), "none");
    const auto* help = nav().buttonAt("queryBottom");
    ASSERT_NE(help, nullptr);
    tap(*help->clip);
    pass(300);
    auto* offer = dynamic_cast<Alert*>(popups()->popupWindow().get());
    ASSERT_NE(offer, nullptr) << "the tutorial offer";
    ASSERT_EQ(offer->buttonClips().size(), 2u);
    tap(*offer->buttonClips()[1]);
    pass(300);
    ASSERT_EQ(state()->getOverlay(), "tutorial-manual");
    highlights = tutorials().highlights();
    ASSERT_EQ(highlights->current(), 0) << "from the first page";
    EXPECT_TRUE(landsOn(*highlights->currentPage()->cross(), middleOf(*highlights->currentPage()->cross())))
        << "a tutorial asked for comes at once";
    EXPECT_EQ(tutorials().shownTexts(), std::vector<std::string>{texts[0]});
    tap(*highlights->currentPage()->cross());
    EXPECT_EQ(state()->getOverlay(), "none");
}

} // namespace
