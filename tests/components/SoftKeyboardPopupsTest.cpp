/*
 * Opens and closes an on-screen keyboard through its popup manager and checks where it slides,
 * what is left on the screen and which events still count. The manager gets the container to fill
 * and the close-key notice through two callbacks, so the tests can inspect the container and count
 * the notices. Time passes just when a test advances the loop, which lets a slide be examined
 * halfway.
 */
#include <gtest/gtest.h>

#include "KeyboardKit.h"
#include "components/softKeyboard/KeyboardButton.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "components/softKeyboard/SoftKeyboardPopups.h"

using qv::QVFullKeyboard;
using qv::SoftKeyboardPopups;
using qv::platform::Container;
using qv::platform::Event;

namespace {

struct KeyboardPopups : qv::keyboardkit::KeyboardFixture {
    std::shared_ptr<Container> screen = std::make_shared<Container>();
    // Counts the closedByKey callbacks; closing by showFullKeyboard(false) is not what it is there
    // to track.
    int iconShows = 0;
    std::unique_ptr<SoftKeyboardPopups> popups;

    void SetUp() override
    {
        stage->addChild(screen);
        SoftKeyboardPopups::Context context;
        context.currentContainer = [this] { return screen; };
        context.closedByKey = [this] { ++iconShows; };
        popups = std::make_unique<SoftKeyboardPopups>(context);
    }
    void TearDown() override
    {
        // The manager goes first, while the shared keyboard instance still exists; resetting that
        // instance then keeps it from reaching the next test.
        popups.reset();
        QVFullKeyboard::resetInstance();
    }
    int keyboardsOnScreen() const
    {
        int n = 0;
        // A child counts as a keyboard if it is a container holding an item named keyA; the
        // comparison adds 1 or 0.
        for (const auto& child : screen->children())
            if (auto c = std::dynamic_pointer_cast<Container>(child))
                n += c->childByName("keyA") != nullptr;
        return n;
    }
};

} // namespace

TEST_F(KeyboardPopups, aShownKeyboardSlidesUpToTenPointsAboveTheBottom)
{
    popups->showFullKeyboard(true);
    auto keyboard = popups->popupKeyboardFull();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard, QVFullKeyboard::instance());
    const double h = keyboard->height();
    const auto& clip = keyboard->asset();
    // Before the loop advances, the top edge is at 540, so ten points show on a stage 550 high.
    // The slide then lifts it by the keyboard's full height.
    EXPECT_DOUBLE_EQ(clip->y(), 550 - 10);
    EXPECT_DOUBLE_EQ(clip->x(), (960 - clip->width()) / 2);
    loop.advance(400);
    // After 400 the keyboard is still below its resting place; at 850 in total it has arrived.
    EXPECT_GT(clip->y(), 550 - h - 10);
    loop.advance(450);
    EXPECT_DOUBLE_EQ(clip->y(), 550 - h - 10);
}

TEST_F(KeyboardPopups, restoreFlagTellsWhetherACloseTookAnOpenKeyboardDown)
{
    // With nothing open, a close leaves the flag false. It turns true when a close removes an open
    // keyboard, and the next opening clears it.
    popups->showFullKeyboard(false);
    EXPECT_FALSE(popups->isKeyboardRestoreRequired());
    popups->showFullKeyboard(true);
    EXPECT_TRUE(popups->isFullKeyboardActive());
    popups->showFullKeyboard(false);
    EXPECT_TRUE(popups->isKeyboardRestoreRequired());
    EXPECT_FALSE(popups->isFullKeyboardActive());
    EXPECT_EQ(keyboardsOnScreen(), 0);
    popups->showFullKeyboard(true);
    EXPECT_FALSE(popups->isKeyboardRestoreRequired());
}

TEST_F(KeyboardPopups, aSecondKeyboardTakesTheFirstDownWithItsListeners)
{
    popups->showFullKeyboard(true);
    auto first = popups->popupKeyboardFull();
    int firstKeys = 0;
    first->addEventListener(QVFullKeyboard::EVENT_KEYPRESS, [&](Event&) { ++firstKeys; });
    loop.advance(900);
    // Fetched while the first keyboard is still whole, and held so that its key can be clicked
    // after the keyboard has left the screen.
    const auto firstA = first->asset()->childByName("keyA");

    popups->showFullKeyboard(true);
    auto second = popups->popupKeyboardFull();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->asset()->parent(), nullptr);
    EXPECT_EQ(keyboardsOnScreen(), 1);
    EXPECT_EQ(first->keyButton("keyA"), nullptr) << "its keys are disposed";
    // Nothing of the first keyboard reacts any more.
    first->dispatch(QVFullKeyboard::EVENT_CLOSE_KEY);
    // If the manager still listened to the first keyboard, this close event would take down the
    // second one and raise iconShows.
    EXPECT_TRUE(popups->isFullKeyboardActive());
    EXPECT_EQ(iconShows, 0);
    // The click is sent straight to the key's art, because a removed keyboard can no longer be
    // reached with the pointer.
    firstA->dispatch(qv::platform::InputEvents::CLICK);
    EXPECT_EQ(firstKeys, 0);
}

TEST_F(KeyboardPopups, theCloseKeyRemovesTheKeyboardAndAsksForTheIcon)
{
    popups->showFullKeyboard(true);
    // Lets the slide finish, so that the close key is tapped at its resting place above the bottom
    // edge.
    loop.advance(900);
    auto keyboard = popups->popupKeyboardFull();
    tapItem(*keyboard->asset()->childByName("keyClose"));
    EXPECT_FALSE(popups->isFullKeyboardActive());
    EXPECT_EQ(keyboardsOnScreen(), 0);
    EXPECT_EQ(iconShows, 1);
    EXPECT_FALSE(popups->isKeyboardRestoreRequired()) << "the close key leaves the flag as it was";
}
