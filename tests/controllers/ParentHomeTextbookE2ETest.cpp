// The parent home's answer-key tile while the textbook is still coming: its
// spinner stands beside the tile while the program fetches the book in the
// background, the tile says the book is not ready, and once the pages are on
// the device the spinner goes without the page being opened again and the
// tile opens the answer-key panel.

#include "ParentAreaKit.h"

#include "downloading/DownloadController.h"
#include "views/screens/parent/ParentAnswerKey.h"

using namespace qv;
using namespace qv::parentareatest;

namespace {

// Content bodies come in 4 KiB pieces with a real pause between them, so that
// the textbook, last of the background downloads, is still on its way while
// the parent signs in.
class ParentHomeTextbookE2E : public ParentAreaE2E {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions o;
        o.trickleMs = 100;
        return o;
    }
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
