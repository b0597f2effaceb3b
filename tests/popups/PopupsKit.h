/*
 * Sets up and clears the process-wide state that popups depend on, so that tests can follow each
 * other in one process. Construction runs from clips through stage and screen to manager, view and
 * hooks, each step needing the ones before it; the destructor empties the hooks before it drops
 * the manager.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentsFixtures.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/shell/ScreenNavigator.h"
#include "platform/tween/Tweener.h"
#include "popups/NavigatorPopupView.h"
#include "popups/PopupManager.h"
#include "popups/PopupManagerHooks.h"
#include "views/base/QVScreenView.h"

// What the popup tests share: the package's alert and loading clips, a stage
// with a navigator whose screen records its enable calls, and a fresh popup
// manager over it, all on the manual clock.
namespace qv::popupkit {

// A void function of its own because ASSERT_EQ returns from where it stands, which a constructor
// does not allow. The first file that fails ends the loading.
inline void loadClips()
{
    for (const char* file : {"alerts.json", "loading.json", "switches.json"})
        ASSERT_EQ(qv::testing::loadPackageClips(file), "") << file;
}

struct RecordingScreen : QVScreenView {
    RecordingScreen() : QVScreenView("RecordingScreen") {}
    // Does not call the base class, so a flag is recorded and nothing else happens to the screen.
    void enable(bool flag) override { calls.push_back(flag); }
    std::vector<bool> calls;
};

struct PopupFixture : ::testing::Test {
    // Members are built in the order written: the loop needs the clock, and the input router needs
    // the stage.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    std::shared_ptr<platform::ScreenNavigator> navigator = std::make_shared<platform::ScreenNavigator>();
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
    std::shared_ptr<NavigatorPopupView> view;
    std::shared_ptr<PopupManager> manager;

    PopupFixture()
    {
        loadClips();
        loop.setFrameRate(24);
        platform::Tweener::reset();
        stage->addChild(navigator);
        navigator->pushScreen(screen, {.transition = platform::ScreenTransition::none()});
        frame();
        PopupManager::destroyInstance();
        manager = PopupManager::getInstance();
        view = std::make_shared<NavigatorPopupView>(navigator);
        manager->setView(view);
        // What the popups module fills at start-up.
        auto hooks = std::make_shared<PopupManagerHooks>(manager);
        DialogBox::keyboardHooks().fill(hooks);
        ParentAlert::remover().fill(hooks);
        PopupDialog::closer().fill(hooks);
    }
    ~PopupFixture() override
    {
        DialogBox::keyboardHooks().fill(nullptr);
        ParentAlert::remover().fill(nullptr);
        PopupDialog::closer().fill(nullptr);
        manager.reset();
        PopupManager::destroyInstance();
        platform::Tweener::reset();
    }

    // At 24 frames a second a frame lasts 41.7 ms, so 42 ms always covers one. A larger value
    // moves the clock further but still ticks the stage once.
    void frame(int64_t ms = 42)
    {
        loop.advance(ms);
        stage->tick();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // The stage point at the middle of an item.
    static platform::Point middleOf(const platform::DisplayItem& item)
    {
        // Bounds are taken in the root's coordinates, since taps are given in those.
        auto b = item.bounds(item.root());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapOn(const platform::DisplayItem& item) { input.tap(middleOf(item)); }
};

} // namespace qv::popupkit
