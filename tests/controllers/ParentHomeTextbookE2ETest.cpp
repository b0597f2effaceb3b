// The parent home's answer-key tile while the textbook is still coming: its
// spinner stands beside the tile while the program fetches the book in the
// background, the tile says the book is not ready, and once the pages are on
// the device the spinner goes without the page being opened again and the
// tile opens the answer-key panel.

#include "ContentFiles.h"
#include "ParentAreaKit.h"

#include "downloading/DownloadController.h"
#include "downloading/FileOperations.h"
#include "utils/LayoutUtil.h"
#include "views/screens/parent/ParentAnswerKey.h"

using namespace qv;
using namespace qv::parentareatest;

namespace {

// A content host that keeps the textbook back until the story lets it go:
// the textbook, last of the background downloads, is still on its way while
// the parent signs in, however long signing in takes.
class ParentHomeTextbookE2E : public ParentAreaE2E {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions o;
        o.contentGate = gate;
        return o;
    }
    void SetUp() override
    {
        // The held pages' transfers wait on the story, not on the network.
        transferBound = FileOperations::TRANSFER_TIMEOUT_MS;
        FileOperations::TRANSFER_TIMEOUT_MS = 3600 * 1000;
        ParentAreaE2E::SetUp();
    }
    void TearDown() override
    {
        gate->open();
        ParentAreaE2E::TearDown();
        FileOperations::TRANSFER_TIMEOUT_MS = transferBound;
    }
    const std::shared_ptr<courseserver::ContentGate> gate =
        std::make_shared<courseserver::ContentGate>(std::vector<std::string>{"PC/ebook/"});
    int64_t transferBound = 0;

    static bool shown(const std::shared_ptr<platform::DisplayItem>& item)
    {
        for (auto* i = item.get(); i; i = i->parent())
            if (!i->visible())
                return false;
        return item && item->stage();
    }
};

} // namespace

TEST_F(ParentHomeTextbookE2E, theSpinnerStaysWhileTheBookComesAndTheTileOpensTheAnswerKeyOnceItIsThere)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    ASSERT_FALSE(model()->ebookAvailable) << "the book was fetched before the parent reached the home";
    auto spinner = home->ebookSpinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(shown(spinner));
    auto tile = home->tile(ParentHomeScreen::ANSWER_KEY);
    EXPECT_DOUBLE_EQ(spinner->x(), tile->parent()->x() + tile->x() - 8);
    EXPECT_DOUBLE_EQ(spinner->y(), tile->parent()->y() + tile->y() + 15);
    EXPECT_EQ(spinner->parent()->children().back().get(), spinner.get()) << "in front of the tiles";

    ASSERT_NO_FATAL_FAILURE(tapTile(home, ParentHomeScreen::ANSWER_KEY));
    pass(500);
    EXPECT_EQ(shownText(), "Your Ebook isn't ready yet. Check back later.");
    ASSERT_NO_FATAL_FAILURE(tapPopupButton(0));
    pass(500);
    EXPECT_EQ(area()->getScreenHome(), home) << "the home stays";

    gate->open();
    ASSERT_TRUE(settle([&] { return model()->ebookAvailable; }, 600000, 50)) << tail();
    pass(200);
    EXPECT_FALSE(shown(spinner)) << "the arrival reaches the home on show";
    ASSERT_NO_FATAL_FAILURE(tapTile(home, ParentHomeScreen::ANSWER_KEY));
    ASSERT_TRUE(settle(
        [&] {
            auto key = area() ? area()->getScreenAnswerKey() : nullptr;
            return key && key->bodyMC && key->bodyMC->stage();
        },
        5000, 10))
        << shownText() << "\n" << tail();
    app.reset();
}

// The area's backdrop lies behind its panels and greys with them under a
// popup; the avatar shows its first face and each tap the next, from the last
// back to the first (never its empty frame). The change-password screen has
// the same backdrop, scaled to the window's ratios on its first resize only.
TEST_F(ParentHomeTextbookE2E, theAreaHasItsBackdropAndAvatarAndTheChangePasswordBackdropFollowsTheWindow)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    auto backdrop = area()->wallpaper();
    ASSERT_TRUE(backdrop && !backdrop->children().empty()) << "the backdrop design is in parent.json";
    const auto& layers = area()->children();
    const auto at = [&](const platform::DisplayItem* item) {
        return std::find_if(layers.begin(), layers.end(), [&](const auto& l) { return l.get() == item; }) -
               layers.begin();
    };
    EXPECT_LT(at(backdrop.get()), at(home->assetForm->parent())) << "behind the panels";

    auto avatar = area()->avatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->totalFrames(), 5);
    std::vector<int> frames{avatar->currentFrame()};
    for (int i = 0; i < 5; ++i) {
        tap(*avatar);
        frames.push_back(avatar->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 2, 3}));

    // The answer-key tile's alert greys the backdrop with the panels.
    ASSERT_NO_FATAL_FAILURE(tapTile(home, ParentHomeScreen::ANSWER_KEY));
    pass(500);
    ASSERT_TRUE(popups()->showingPopup()) << "the book is still coming: " << model()->ebookAvailable;
    ASSERT_FALSE(backdrop->filters().empty());
    EXPECT_EQ(backdrop->filters(), home->assetForm->parent()->filters());
    ASSERT_NO_FATAL_FAILURE(tapPopupButton(0));
    pass(500);

    ASSERT_NO_FATAL_FAILURE(tapTile(home, ParentHomeScreen::PASSWORD));
    std::shared_ptr<ChangePasswordView> screen;
    ASSERT_TRUE(settle([&] { return (screen = view()->activeViewAs<ChangePasswordView>()) && screen->getStudentsListScreen(); },
                       5000, 10));
    pass(1000);
    ASSERT_TRUE(screen->wallpaper() && !screen->wallpaper()->children().empty());
    int told = 0;
    platform::ListenerScope heard;
    heard.listen(*screen, std::string(QVEvents::EVENT_VIEW_CHANGE_PASSWORD_LIST_RESIZE),
                 [&](platform::Event&) { ++told; });
    for (double width : {1440.0, 1200.0}) {
        shell->setWindowSize(width, 660);
        loop.pump();
    }
    EXPECT_EQ(told, 1) << "only the first resize is passed on";
    const auto ratios = LayoutUtil::sources().get()->ratios();
    EXPECT_DOUBLE_EQ(screen->wallpaper()->scaleX(), ratios.ratioX);
    EXPECT_DOUBLE_EQ(screen->wallpaper()->scaleY(), ratios.ratioY);
    app.reset();
}
