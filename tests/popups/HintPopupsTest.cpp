/*
 * Drives the hint popup, the input popup, the download animation and the hint animation through
 * the popup manager or directly. A small movie is built in memory once per suite and registered
 * with the class library, and the fixture installs popup builders that ask a closure for the
 * hint's class name. A test therefore sets hintName before it calls show, then moves the pointer
 * and runs frames to see the effect. Close requests sent to the screen are collected in events,
 * since no controller is present to act on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PopupsKit.h"
#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/MovieWriter.h"
#include "platform/text/TextBox.h"
#include "popups/CustomDownloadAnimation.h"
#include "popups/PopupBuilders.h"
#include "popups/PopupHint.h"
#include "popups/PopupHintAnim.h"
#include "popups/PopupUserInput.h"

using namespace qv;
using platform::Clip;
using platform::Container;
using platform::Event;
using platform::Rect;

namespace {

// A lesson's content movie with one hint class: a close button and a hint
// box whose last child is 300 by 120 at (40, 30).
struct HintPopupsTest : popupkit::PopupFixture {
    // Goes the whole way from writer to bytes, parser, movie library and class library, so the
    // hint class is created by name like that of a real lesson. Each failed ASSERT leaves the
    // function at once, and then no library is added.
    static void SetUpTestSuite()
    {
        platform::MovieWriter w;
        w.shape("hint_paper").fill(0xFFFDF4).rect(0, 0, 300, 120);
        w.shape("hint_cross").fill(0x375982).rect(0, 0, 30, 30);
        w.clip("hint_close").place("hint_cross");
        w.clip("hint_box").place("hint_paper", "paper").at(40, 30);
        auto& hint = w.clip("L12_hint2");
        hint.place("hint_box", "hintBox", 1);
        hint.place("hint_close", "closeBtn", 2).at(300, 30);
        w.exportClass("L12_hint2", "L12_hint2");
        auto parsed = platform::MovieParser::parse(w.toBytes(), "lesson12.json");
        ASSERT_TRUE(parsed);
        std::string error;
        auto library = platform::MovieLibrary::build(parsed.document, {}, "lesson12.json", &error);
        ASSERT_NE(library, nullptr) << error;
        // The token is kept because the library outlives this function and is taken out again by
        // it when the suite ends.
        token = platform::ClassLibrary::instance().add(library);
    }
    static void TearDownTestSuite() { platform::ClassLibrary::instance().remove(token); }
    static inline platform::ClassLibrary::Token token = 0;

    std::string hintName = "L12_hint2";
    std::vector<std::string> events;

    HintPopupsTest()
    {
        EXPECT_EQ(qv::testing::loadPackageClips("hintpopups.json"), "");
        PopupSources sources;
        // Reads the field at the time of the call, so a test can change hintName between two shows
        // without installing the builders again.
        sources.hintClassName = [this] { return hintName; };
        installPopupBuilders(*manager, sources);
        screen->addEventListener(std::string(QVEvents::EVENT_VIEW_POPUP_HINT_CLOSE_BTN_CLICK),
                                 [this](Event& e) { events.push_back(e.type()); });
    }
    // Removal is allowed first because a popup may hold the lock, which would make removePopup do
    // nothing useful here. This also clears up after a test that stopped at a failed ASSERT.
    ~HintPopupsTest() override
    {
        manager->setAllowPopupRemoval(true);
        manager->removePopup();
        manager->showCustomDownloadAnimation(false);
    }
    // The frame runs while the pointer is still down, so the move is handled as part of the drag
    // and before the release.
    void drag(platform::Point from, platform::Point to)
    {
        input.pointerDown(from);
        input.pointerMove(to);
        frame();
        input.pointerUp(to);
    }
};

TEST_F(HintPopupsTest, theHintPopupShowsTheContentClassAndItsCloseAsksTheController)
{
    manager->show(PopupManager::HINT);
    auto hint = std::dynamic_pointer_cast<PopupHint>(manager->popupWindow());
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->popup(), nullptr);
    // The bound is worked out from the last child of the hint box. Its offset (40, 30) plus 1
    // gives the corner (41, 31), and the 960 by 550 stage less its 300 by 120 leaves 660 by 430 to
    // move in.
    EXPECT_EQ(manager->popupHintBound, (Rect{1 + 40, 1 + 30, 960 - 300, 550 - 120}));
    frame();
    tapOn(*hint->popup()->childByName("closeBtn"));
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_VIEW_POPUP_HINT_CLOSE_BTN_CLICK"}));
    EXPECT_TRUE(manager->isActive()) << "the controller takes it down";
}

TEST_F(HintPopupsTest, anUnknownOrPathLikeHintNameShowsNothingAndEnablesTheScreen)
{
    for (const char* name : {"L12_hint9", "../L12_hint2", "L12_hint2/closeBtn", ""}) {
        SCOPED_TRACE(name);
        hintName = name;
        manager->show(PopupManager::HINT);
        EXPECT_FALSE(manager->isActive());
        // A screen left disabled here would have no popup on it whose closing could enable it
        // again.
        EXPECT_TRUE(view->isEnabled());
    }
}

TEST_F(HintPopupsTest, theHintDragsWithinItsBoundAndAPopupFreedMidDragLeavesNoListener)
{
    manager->show(PopupManager::HINT);
    auto hint = std::dynamic_pointer_cast<PopupHint>(manager->popupWindow());
    ASSERT_NE(hint, nullptr);
    frame();
    const auto start = middleOf(*hint->popup()->childByName("hintBox"));
    // The pointer goes far beyond the corner, so the popup has to stop at the bound's own x and y,
    // 41 and 31.
    drag(start, {start.x - 1000, start.y - 1000});
    EXPECT_DOUBLE_EQ(hint->x(), 41);
    EXPECT_DOUBLE_EQ(hint->y(), 31);

    // Measured anew, as the first drag has moved the box away from its old middle.
    const auto again = middleOf(*hint->popup()->childByName("hintBox"));
    input.pointerDown(again);
    std::weak_ptr<PopupHint> weak = hint;
    // The test's own reference has to go first, or the popup would outlive its removal and weak
    // could not expire.
    hint.reset();
    manager->removePopup();
    EXPECT_TRUE(weak.expired());
    input.pointerMove({again.x + 50, again.y + 50});
    frame();
    input.pointerUp({again.x + 50, again.y + 50}); // no listener of the freed popup runs
}

TEST_F(HintPopupsTest, theInputPopupsBoundFollowsItsSizingChild)
{
    // The top of the bound is 2 plus the height less 108. A height of 60 gives 2 - 48 = -46, and
    // 149.8 gives 2 + 41.8 = 43.8. A panel without children is treated as 520.4 by 149.8.
    struct Case {
        const char* name;
        double height; // 0: a panel without children
        double width;
        double top;
    };
    const Case cases[] = {
        {"108 high leaves the bound", 108, 400, 2},
        {"lower moves its top up", 60, 400, 2 - 48},
        {"taller moves it down", 149.8, 400, 2 + 41.8},
        {"no children: the fixed size", 0, 520.4, 2 + 41.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = std::make_shared<Container>();
        if (c.height > 0) {
            auto holder = std::make_shared<Container>();
            auto sizing = std::make_shared<platform::Shape>();
            sizing->drawing().beginFill(0x336699);
            sizing->drawing().drawRect(0, 0, c.width, c.height);
            // An empty shape goes in front, so code that measured the first child would find no
            // size and fail the case.
            holder->addChild(std::make_shared<platform::Shape>());
            holder->addChild(sizing);
            panel->addChild(holder);
        }
        auto popup = PopupUserInput::create(panel, manager.get());
        const double height = c.height > 0 ? c.height : 149.8;
        // Width and height are rounded but the top is not: 960 - 520.4 = 439.6 becomes 440, and
        // 550 - 149.8 = 400.2 becomes 400. That is why y is compared with a tolerance and the
        // other two exactly.
        const Rect expected{2, c.top, std::round(960 - c.width), std::round(550 - height)};
        EXPECT_NEAR(popup->popupDragBound().y, expected.y, 1e-9);
        EXPECT_EQ(popup->popupDragBound().width, expected.width);
        EXPECT_EQ(popup->popupDragBound().height, expected.height);
        EXPECT_EQ(popup->popup(), panel);
    }
}

TEST_F(HintPopupsTest, theInputPopupStopsAtTheBoundEdges)
{
    auto panel = std::make_shared<Container>();
    auto holder = std::make_shared<Container>();
    auto sizing = std::make_shared<platform::Shape>();
    sizing->drawing().beginFill(0x336699);
    sizing->drawing().drawRect(0, 0, 400, 108);
    holder->addChild(sizing);
    panel->addChild(holder);
    auto popup = PopupUserInput::create(panel, manager.get());
    screen->addChild(popup);
    popup->moveTo(100, 100);
    frame();
    const auto start = middleOf(*sizing);
    drag(start, {start.x + 2000, start.y + 2000});
    // A 400 by 108 panel leaves 960 - 400 = 560 and 550 - 108 = 442 to move in, so the far corner
    // is (562, 444).
    EXPECT_DOUBLE_EQ(popup->x(), 2 + 560);
    EXPECT_DOUBLE_EQ(popup->y(), 2 + 442);
    drag(middleOf(*sizing), {-500, -500});
    EXPECT_DOUBLE_EQ(popup->x(), 2);
    EXPECT_DOUBLE_EQ(popup->y(), 2);
    // Unloading must detach the panel, which the caller still owns and may use again.
    popup->unload();
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(HintPopupsTest, theCustomDownloadAnimationShowsThePictureAndThePercent)
{
    manager->showCustomDownloadAnimation(true);
    auto animation = std::dynamic_pointer_cast<CustomDownloadAnimation>(manager->downloadAnimation());
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->title(), nullptr) << "the textbook loading label by default";
    EXPECT_EQ(animation->characterMC()->parent(), nullptr) << "no character drops in";
    const auto& clip = *animation->popup();
    // The label is centred in the clip, then shifted 25 to the right and 30 up.
    EXPECT_DOUBLE_EQ(animation->title()->x(), (clip.width() - animation->title()->width()) / 2 + 25);
    EXPECT_DOUBLE_EQ(animation->title()->y(), (clip.height() - animation->title()->height()) / 2 - 30);
    EXPECT_FALSE(view->isEnabled());

    // The label is still hidden after 7 frames and fully shown after 13, so its appearance falls
    // between the two checks.
    frames(7); // 0.29 s
    EXPECT_EQ(animation->title()->alpha(), 0);
    frames(6);
    EXPECT_EQ(animation->title()->alpha(), 1);

    // The percent is rounded to a whole number and capped at 100, and a later zero does not pull
    // it back down.
    manager->updateDownloadAnimationPercent(37.6);
    EXPECT_EQ(manager->getDownloadAnimationPercent(), 38);
    manager->updateDownloadAnimationPercent(120);
    EXPECT_EQ(manager->getDownloadAnimationPercent(), 100);
    manager->updateDownloadAnimationPercent(0);
    EXPECT_EQ(manager->getDownloadAnimationPercent(), 100);

    manager->showCustomDownloadAnimation(false);
    EXPECT_EQ(manager->downloadAnimation(), nullptr);
    EXPECT_TRUE(view->isEnabled());
}

TEST_F(HintPopupsTest, aCallersPictureTakesThePlaceOfTheCharacter)
{
    auto picture = platform::ClassLibrary::instance().create("ebook4_anwer_key_loading_label_big");
    ASSERT_NE(picture, nullptr);
    manager->showCustomDownloadAnimation(true, picture);
    auto animation = std::dynamic_pointer_cast<CustomDownloadAnimation>(manager->downloadAnimation());
    ASSERT_NE(animation, nullptr);
    // The very object handed in becomes the title and is placed in the popup's clip, not a copy of
    // it.
    EXPECT_EQ(animation->title(), picture);
    EXPECT_EQ(picture->parent(), animation->popup().get());
}

TEST_F(HintPopupsTest, theHintAnimationPlays)
{
    auto animation = PopupHintAnim::getInstance();
    ASSERT_NE(animation->asset(), nullptr);
    EXPECT_FALSE(animation->asset()->isPlaying());
    animation->play();
    EXPECT_TRUE(animation->asset()->isPlaying());
    // Stopped again so that the instance does not go on playing after this test.
    animation->asset()->stop();
}

} // namespace
