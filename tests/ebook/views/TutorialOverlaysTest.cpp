// The reader's help overlays on a stage of their own: where the offset puts
// holes, notes and GOT IT, the entrance's waits and swings, the pages of the
// highlighting tutorial with their buttons, cross and replay, and the fit to
// another stage.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ViewsKit.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/UIEvent.h"
#include "ebook/constants/UIKeys.h"
#include "ebook/ui/HoledBack.h"
#include "ebook/ui/MultipageTutorial.h"
#include "ebook/ui/StaticTutorial.h"
#include "ebook/ui/TutorialFrame.h"
#include "ebook/ui/TutorialSticker.h"
#include "ebook/view/TutorialsScreen.h"
#include "ebook/vo/TutorialsConfig.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/events/ListenerScope.h"
#include "platform/text/TextBox.h"

using namespace qv;
using namespace qv::ebook;

namespace {

// The layer's alpha at a point of its own space, as drawn: 0 in a hole.
uint32_t alphaAt(ebook::HoledBack& back, platform::Point local)
{
    auto pixel = platform::PixelBuffer::create(1, 1, true, 0);
    pixel->draw(back, platform::Matrix{1, 0, 0, 1, -std::floor(local.x), -std::floor(local.y)});
    return pixel->getPixel32(0, 0) >> 24;
}

struct TutorialOverlaysTest : viewskit::StageFixture {
    platform::ListenerScope listeners;
    std::vector<std::string> heard;

    // An overlay over a reader home at (10, 10) at half scale, as on the 960 by 550 stage.
    template <typename T>
    std::shared_ptr<T> placed(std::shared_ptr<T> tutorial)
    {
        stage->addChild(tutorial);
        tutorial->validate();
        tutorial->resize(10, 10, 960, 550, 0.5);
        listeners.listen(*tutorial, UIEvent::TAPPED, [this](platform::Event&) { heard.push_back("tapped"); });
        listeners.listen(*tutorial, UIEvent::CLOSED, [this](platform::Event& e) {
            const auto* key = static_cast<UIEvent&>(e).dataAs<std::string>();
            heard.push_back("closed " + (key ? *key : std::string("?")));
        });
        return tutorial;
    }
    std::shared_ptr<StaticTutorial> contents(platform::Point offset)
    {
        const std::string key(UIKeys::CONTENT_TUTORIAL);
        return placed(std::make_shared<StaticTutorial>(key, 1920, 1100, TutorialsConfig::getLabels(key),
                                                       "ebook4_toc_tutorial", offset,
                                                       ButtonsFactory::getInstance()));
    }
    std::shared_ptr<MultipageTutorial> highlights(std::vector<std::string> texts)
    {
        return placed(std::make_shared<MultipageTutorial>(std::string(UIKeys::HIGHLIGHT_TUTORIAL), 1920, 1100,
                                                          std::move(texts)));
    }
    platform::Point middle(const platform::DisplayItem& item) const
    {
        const auto r = item.bounds(stage.get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Whether a tap at the item's middle reaches it.
    bool takesTaps(const platform::DisplayItem& item) const
    {
        const platform::DisplayItem* hit = stage->itemAt(middle(item));
        while (hit && hit != &item)
            hit = hit->parent();
        return hit == &item;
    }
    static platform::Point at(const platform::DisplayItem& item, const platform::DisplayItem& space)
    {
        const auto r = item.bounds(&space);
        return {r.x, r.y};
    }
};

// Holes move by the offset, notes and their arrows by twice the offset, and
// GOT IT stands centred under them by the offset.
TEST_F(TutorialOverlaysTest, theOffsetMovesHolesOnceAndNotesTwice)
{
    auto plain = contents({0, 0});
    auto host = contents({20, 25});
    ASSERT_EQ(plain->holes().size(), 3u);
    ASSERT_EQ(host->holes().size(), plain->holes().size());
    for (size_t i = 0; i < plain->holes().size(); ++i) {
        EXPECT_DOUBLE_EQ(host->holes()[i].x - plain->holes()[i].x, 20) << "hole " << i;
        EXPECT_DOUBLE_EQ(host->holes()[i].y - plain->holes()[i].y, 25) << "hole " << i;
    }
    ASSERT_EQ(plain->stickers().size(), 2u);
    ASSERT_EQ(host->stickers().size(), 2u);
    for (size_t s = 0; s < plain->stickers().size(); ++s) {
        const auto& a = *plain->stickers()[s];
        const auto& b = *host->stickers()[s];
        const auto na = at(*a.note(), *plain), nb = at(*b.note(), *host);
        EXPECT_DOUBLE_EQ(nb.x - na.x, 40) << "note " << s;
        EXPECT_DOUBLE_EQ(nb.y - na.y, 50) << "note " << s;
        ASSERT_EQ(a.arrows().size(), b.arrows().size());
        ASSERT_FALSE(a.arrows().empty());
        for (size_t n = 0; n < a.arrows().size(); ++n) {
            EXPECT_DOUBLE_EQ(b.arrows()[n]->x() + b.x() - a.arrows()[n]->x() - a.x(), 40) << "arrow " << s << n;
            EXPECT_DOUBLE_EQ(b.arrows()[n]->y() + b.y() - a.arrows()[n]->y() - a.y(), 50) << "arrow " << s << n;
        }
        EXPECT_EQ(b.label(), TutorialsConfig::getLabels(std::string(UIKeys::CONTENT_TUTORIAL))[s]);
    }
    const auto& button = *host->button();
    EXPECT_DOUBLE_EQ(button.x(), 1920 / 2 + 20);
    EXPECT_DOUBLE_EQ(button.y(), 1100 - 1.5 * button.height() + 25);
    EXPECT_DOUBLE_EQ(plain->button()->y(), 1100 - 1.5 * button.height());
    // The layer holds its stage-sized picture only while shown; then it is
    // cut open exactly where the holes are.
    EXPECT_EQ(host->back()->numChildren(), 0);
    host->show(0);
    auto& back = *host->back();
    ASSERT_EQ(back.holePictures().size(), host->holes().size());
    for (const auto& hole : host->holes()) {
        const auto centre = back.globalToLocal(host->localToGlobal({hole.x + hole.width / 2, hole.y + hole.height / 2}));
        EXPECT_EQ(alphaAt(back, centre), 0u);
    }
    EXPECT_EQ(alphaAt(back, {1, 1}), 0x7Eu) << "dimmed outside the holes";
}

// The entrance: the layer and notes wait for the delay, the arrows swing in
// from the side they stand on, GOT IT comes last; GOT IT closes with one
// tap sound's worth of "tapped" and then "closed" with the key.
TEST_F(TutorialOverlaysTest, theStaticEntranceWaitsSwingsAndClosesByGotIt)
{
    auto tutorial = contents({20, 25});
    const double ends = tutorial->show(0.6);
    EXPECT_NEAR(ends, 0.6 + 0.05 + 2 * 0.05 + 0.1, 1e-9);
    EXPECT_TRUE(tutorial->visible());
    pass(500);
    EXPECT_DOUBLE_EQ(tutorial->back()->alpha(), 0) << "still waiting";
    EXPECT_FALSE(tutorial->stickers().front()->visible());
    EXPECT_FALSE(tutorial->button()->visible());

    // Mid-swing each arrow leans towards the side of its note it stands on.
    bool leftSeen = false, rightSeen = false;
    for (int step = 0; step < 40; ++step) {
        pass(10);
        for (const auto& sticker : tutorial->stickers())
            for (const auto& arrow : sticker->arrows()) {
                const double turn = arrow->childByName("arrow")->rotation();
                if (!arrow->visible() || turn == 0)
                    continue;
                const bool left = arrow->x() < sticker->note()->x();
                EXPECT_EQ(turn < 0, left) << "turn " << turn;
                EXPECT_LE(std::abs(turn), 5);
                (left ? leftSeen : rightSeen) = true;
            }
    }
    EXPECT_TRUE(leftSeen && rightSeen) << "the design has arrows on both sides";
    pass(300);
    EXPECT_DOUBLE_EQ(tutorial->back()->alpha(), 1);
    for (const auto& sticker : tutorial->stickers()) {
        EXPECT_TRUE(sticker->visible());
        for (const auto& arrow : sticker->arrows())
            EXPECT_DOUBLE_EQ(arrow->childByName("arrow")->rotation(), 0);
    }
    ASSERT_TRUE(takesTaps(*tutorial->button()));

    input.tap(middle(*tutorial->button()));
    EXPECT_EQ(heard, (std::vector<std::string>{"tapped", "closed content-tutorial"}));
    input.tap(middle(*tutorial->button()));
    EXPECT_EQ(heard.size(), 2u) << "a second tap while it goes closes nothing more";
    pass(50);
    EXPECT_FALSE(tutorial->visible());
    // Shown again, it comes up from the start.
    tutorial->show(0);
    pass(300);
    EXPECT_TRUE(tutorial->visible());
    EXPECT_TRUE(takesTaps(*tutorial->button()));
}

// One page a text: NEXT on each but the last, which says DONE; the page
// numbers count from 1; each page's text stays in its band above the button,
// whose right edge stands 32 inside the frame's.
TEST_F(TutorialOverlaysTest, thePagesCarryTheirTextsNumbersAndButtons)
{
    const auto texts = TutorialsConfig::getLabels(std::string(UIKeys::HIGHLIGHT_TUTORIAL));
    auto tutorial = highlights(texts);
    ASSERT_EQ(tutorial->pages().size(), texts.size());
    std::vector<std::string> buttons, shown, numbers;
    for (const auto& page : tutorial->pages()) {
        auto* label = dynamic_cast<platform::TextBox*>(page->button()->childByName("tf_label").get());
        ASSERT_NE(label, nullptr);
        buttons.push_back(label->text());
        shown.push_back(page->label());
        numbers.push_back(page->page());
        const auto& button = *page->button();
        ASSERT_GT(page->numChildren(), 0);
        EXPECT_NEAR(button.x() + button.width() / 2, page->childAt(0)->width() - TutorialFrame::BUTTON_PADDING, 0.5);
        const auto& text = *page->text();
        EXPECT_GE(text.y(), 20 - 0.5) << page->label();
        EXPECT_LE(text.y() + text.height(), button.y() - button.height() / 2 - 20 + 0.5) << page->label();
        EXPECT_DOUBLE_EQ(page->scaleX(), MultipageTutorial::FRAMES_SCALE);
        EXPECT_NEAR(page->x() + page->width() / 2, 960, 0.5) << "centred";
        EXPECT_NEAR(page->y() + page->height() / 2, 550, 0.5) << "centred";
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"NEXT", "NEXT", "DONE"}));
    EXPECT_EQ(shown, texts);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
    // The fourth design and later ones: the last page's frame without animation.
    for (int index : {3, 4, 7}) {
        auto page = TutorialFrame::forPage(index);
        EXPECT_EQ(page->animation(), nullptr) << index;
        EXPECT_NE(page->cross(), nullptr) << index;
    }
    EXPECT_NE(TutorialFrame::forPage(0)->animation(), nullptr);
}

// NEXT steps on after a short wait, DONE closes; the cross closes any page,
// and the tutorial shown again starts at its first page.
TEST_F(TutorialOverlaysTest, nextDoneAndTheCrossStepAndClose)
{
    const auto texts = TutorialsConfig::getLabels(std::string(UIKeys::HIGHLIGHT_TUTORIAL));
    auto tutorial = highlights(texts);
    EXPECT_FALSE(tutorial->visible());
    tutorial->show(0);
    pass(200);
    auto first = tutorial->currentPage();
    ASSERT_EQ(tutorial->current(), 0);
    ASSERT_TRUE(takesTaps(*first->button()));
    EXPECT_TRUE(first->animation()->isPlaying());

    input.tap(middle(*first->button()));
    EXPECT_EQ(heard, std::vector<std::string>{"tapped"});
    EXPECT_EQ(tutorial->current(), 1);
    pass(100);
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(first->animation()->currentFrame(), 1) << "back on its first frame";
    EXPECT_FALSE(first->animation()->isPlaying());
    EXPECT_FALSE(takesTaps(*tutorial->currentPage()->button())) << "the next page waits";
    pass(200);
    ASSERT_TRUE(takesTaps(*tutorial->currentPage()->button()));

    input.tap(middle(*tutorial->currentPage()->button()));
    pass(300);
    input.tap(middle(*tutorial->currentPage()->button()));
    EXPECT_EQ(heard, (std::vector<std::string>{"tapped", "tapped", "tapped", "closed highlight-tutorial"}))
        << "DONE on the last page";
    pass(300);
    EXPECT_FALSE(tutorial->visible());

    // Again: from the first page, and its cross closes it.
    heard.clear();
    tutorial->show(0);
    pass(200);
    EXPECT_EQ(tutorial->current(), 0);
    input.tap(middle(*tutorial->currentPage()->button()));
    pass(300);
    auto second = tutorial->currentPage();
    ASSERT_TRUE(takesTaps(*second->cross()));
    input.tap(middle(*second->cross()));
    EXPECT_EQ(heard, (std::vector<std::string>{"tapped", "tapped", "closed highlight-tutorial"}));
    pass(300);
    EXPECT_FALSE(tutorial->visible());
    EXPECT_FALSE(second->visible());
    tutorial->show(0);
    EXPECT_EQ(tutorial->current(), 0);
}

// Without texts there is no page to close it by: it does not stay up over the reader.
TEST_F(TutorialOverlaysTest, aTutorialWithoutPagesDoesNotStayUp)
{
    auto tutorial = highlights({});
    tutorial->show(0);
    EXPECT_EQ(heard, std::vector<std::string>{"closed highlight-tutorial"});
    pass(100);
    EXPECT_FALSE(tutorial->visible());
}

// On another stage and scale the layer still covers the whole stage and the
// holes stay over the same points of the reader home.
TEST_F(TutorialOverlaysTest, aResizeKeepsTheHolesOverTheSamePlaces)
{
    auto tutorial = contents({20, 25});
    tutorial->show(0);
    pass(500);
    auto holesOnStage = [&] {
        std::vector<platform::Point> corners;
        for (const auto& h : tutorial->holes())
            corners.push_back(tutorial->localToGlobal({h.x, h.y}));
        return corners;
    };
    const auto before = holesOnStage();
    stage->setStageSize(1280, 720);
    tutorial->resize(40, 20, 1280, 720, 0.6);
    const auto after = holesOnStage();
    for (size_t i = 0; i < before.size(); ++i) {
        // The same design point: (stage - home) / scale.
        EXPECT_NEAR((before[i].x - 10) / 0.5, (after[i].x - 40) / 0.6, 1e-6);
        EXPECT_NEAR((before[i].y - 10) / 0.5, (after[i].y - 20) / 0.6, 1e-6);
    }
    auto& back = *tutorial->back();
    const auto topLeft = back.localToGlobal({0, 0});
    const auto bottomRight = back.localToGlobal({back.backWidth(), back.backHeight()});
    EXPECT_NEAR(topLeft.x, 0, 1e-6);
    EXPECT_NEAR(topLeft.y, 0, 1e-6);
    EXPECT_NEAR(bottomRight.x, 1280, 1e-6);
    EXPECT_NEAR(bottomRight.y, 720, 1e-6);
    const auto hole = tutorial->holes().front();
    const auto centre = back.globalToLocal(tutorial->localToGlobal({hole.x + hole.width / 2, hole.y + hole.height / 2}));
    EXPECT_EQ(alphaAt(back, centre), 0u) << "still cut open after the resize";
}

} // namespace

namespace {

// The settings: the offset by coordinate, the size only with both sides
// given (a side of 0 or less keeps its default), a deep copy of its source.
TEST(TutorialsConfig, takesItsSettingsAndDefaults)
{
    struct Case {
        const char* settings;
        double x, y, width, height;
    };
    for (const auto& c : std::vector<Case>{
             {"{}", 0, 9, 1920, 1100},
             {R"({"offset": {"x": 20, "y": 25}})", 20, 25, 1920, 1100},
             {R"({"offset": {"x": 20}})", 20, 9, 1920, 1100},
             {R"({"size": {"width": 800, "height": 600}})", 0, 9, 800, 600},
             {R"({"size": {"width": 800}})", 0, 9, 1920, 1100},
             {R"({"size": {"width": 800, "height": "600"}})", 0, 9, 1920, 1100},
             {R"({"size": {"width": 0, "height": 600}})", 0, 9, 1920, 600},
             {R"({"size": {"width": 800, "height": -1}})", 0, 9, 800, 1100},
             {"[1, 2]", 0, 9, 1920, 1100}}) {
        const TutorialsConfig config(Json::parse(c.settings));
        EXPECT_EQ(config.offset().x, c.x) << c.settings;
        EXPECT_EQ(config.offset().y, c.y) << c.settings;
        EXPECT_EQ(config.width(), c.width) << c.settings;
        EXPECT_EQ(config.height(), c.height) << c.settings;
    }
    Json source = {{"offset", {{"x", 20}, {"y", 25}}}, {"parentMode", true}};
    TutorialsConfig config(source);
    source["offset"]["x"] = 99;
    EXPECT_EQ(config.offset().x, 20) << "a copy of its source";
    EXPECT_TRUE(config.parentMode());
    auto copy = config.clone();
    copy.toStudents();
    EXPECT_FALSE(copy.parentMode());
    EXPECT_TRUE(config.parentMode()) << "the clone is its own";

    EXPECT_EQ(TutorialsConfig::getLabels(std::string(UIKeys::CONTENT_TUTORIAL)).size(), 2u);
    const auto highlights = TutorialsConfig::getLabels(std::string(UIKeys::HIGHLIGHT_TUTORIAL));
    EXPECT_EQ(std::set<std::string>(highlights.begin(), highlights.end()).size(), highlights.size())
        << "no page repeats another";
    EXPECT_TRUE(TutorialsConfig::getLabels("other").empty());
}

} // namespace
