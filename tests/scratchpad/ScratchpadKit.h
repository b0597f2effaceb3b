#pragma once

// What the scratchpad tests share: the package's scratchpad clips, a stage
// with injected pointer input on the manual clock, a stand-in lesson screen
// that hosts the layer over a stand-in problem panel, and the controller's
// scratchpad control answering the layer's events as the view manager relays them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/ComponentsFixtures.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleLessButton.h"
#include "constants/QVEvents.h"
#include "controllers/ScratchpadControl.h"
#include "model/submodels/GradeData.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "testing/Debug.h"
#include "views/screens/components/scratchpad/DrawControls.h"
#include "views/screens/components/scratchpad/IScratchpadProblem.h"
#include "views/screens/components/scratchpad/Scratchpad.h"

namespace qv::scratchpadkit {

using platform::Point;

// A problem panel as a lesson would show it: a card with a sum on it.
class StandInProblem : public IScratchpadProblem {
public:
    StandInProblem()
    {
        panel = std::make_shared<platform::Container>();
        auto card = std::make_shared<platform::Shape>();
        card->drawing().lineStyle(2, 0x375982);
        card->drawing().beginFill(0xF4F1E8);
        card->drawing().drawRoundRect(0, 0, 620, 330, 24);
        card->drawing().endFill();
        panel->addChild(card);
        auto text = std::make_shared<platform::TextBox>();
        platform::TextFormat f;
        f.font = "DejaVu Sans";
        f.size = 44;
        f.color = 0x22385A;
        text->setDefaultTextFormat(f);
        text->setWidth(560);
        text->setHeight(70);
        text->setText("Solve:  27 + 38 = ?");
        text->moveTo(40, 40);
        panel->addChild(text);
    }
    // Hands out the panel itself, not a copy: while the layer is open the panel's parent is the
    // layer's container.
    std::shared_ptr<platform::DisplayItem> problemPlayer() override { return panel; }
    // With the panel's origin here the card covers stage x 170 to 790 and y 120 to 450, which is
    // why the picture test can read bare card at (720, 400).
    Point contentPosition() const override { return {170, 120}; }
    void setToScratchpadMode(bool on) override { scratchpadMode = on; }
    // Notes the call and ignores the item; the panel gets no new parent here.
    void returnProblemPlayer(std::shared_ptr<platform::DisplayItem>) override { returned = true; }

    std::shared_ptr<platform::Container> panel;
    bool scratchpadMode = false;
    bool returned = false;
};

// The lesson screen and navigator as far as the scratchpad control sees them.
class StandInLesson : public ScratchpadControl::Host {
public:
    // The listeners hold a bare this, so the object must stay where it was built and outlive every
    // dispatch on its screen.
    explicit StandInLesson(std::shared_ptr<platform::Stage> stage) : _stage(std::move(stage))
    {
        screen = std::make_shared<platform::Container>();
        _stage->addChild(screen);
        // The view manager's relay: every scratchpad event reaches the control.
        for (const auto& row : ScratchpadControl::EVENTS)
            if (row.handler)
                screen->addEventListener(std::string(row.event), [this, member = row.handler](platform::Event& e) {
                    // Recorded before the handler runs, so an event raised inside that handler is
                    // listed after the one that caused it. Events that arrive while no control is
                    // attached are listed too.
                    events.push_back(e.type());
                    if (control)
                        runMember(*control, member, e);
                });
    }

    std::shared_ptr<Scratchpad> scratchpad() const override { return pad; }
    // No model here: the sketches go to a store of their own.
    std::shared_ptr<GradeData> grades() const override { return GradeData::getInstance(); }
    std::string currentProblemLti() const override { return lti; }
    bool isProblemComplete() const override { return complete; }
    void hideInLessonProblem() override { problemHidden = true; }
    void restoreInLessonProblem() override { problemHidden = false; }
    void processShowScratchpad() override
    {
        // Stored before it joins the screen, so whatever runs during addChild already gets the
        // layer from scratchpad().
        pad = std::make_shared<Scratchpad>();
        pad->setProblemSource(problem);
        screen->addChild(pad);
    }
    // Only announces the hiding; the layer stays until processRemoveScratchpad takes it down. The
    // flag is ignored.
    void removeScratchpad(bool) override
    {
        if (pad)
            pad->dispatch(QVEvents::EVENT_VIEW_LESSON_HIDE_SCRATCHPAD);
    }
    // A second call does nothing. The layer is unloaded while still on the screen, and the pointer
    // is cleared last because removeChild needs it.
    void processRemoveScratchpad() override
    {
        if (!pad)
            return;
        pad->unload();
        screen->removeChild(pad.get());
        pad.reset();
    }
    void removeUI(bool) override { ++answerPanelRemoved; }
    void startFromScratchpad(Scratchpad&) override { ++answerPanelShown; }
    void addLoadingAnimation() override { ++loadingShown; }
    void removeLoadingAnimation() override { ++loadingRemoved; }
    bool exitWaiting() const override { return exitHeld; }
    void continueExit() override { ++exitContinued; }

    // Not owned: the fixture sets it once the control exists and clears it before the control is
    // destroyed.
    ScratchpadControl* control = nullptr;
    std::shared_ptr<platform::Container> screen;
    std::shared_ptr<StandInProblem> problem = std::make_shared<StandInProblem>();
    std::shared_ptr<Scratchpad> pad;
    std::string lti = "QV.PC.L001.P01";
    bool complete = false;
    bool problemHidden = false;
    int answerPanelShown = 0, answerPanelRemoved = 0, loadingShown = 0, loadingRemoved = 0, exitContinued = 0;
    bool exitHeld = false;
    std::vector<std::string> events;

private:
    std::shared_ptr<platform::Stage> _stage;
};

// How many debug-log entries contain the text.
inline int logLinesWith(const std::string& text)
{
    const std::string log = Debug::getBuffer();
    int n = 0;
    // The search resumes behind the whole match, so "aa" in "aaaa" counts two, and two matches in
    // one entry count twice. The text must not be empty, or the search would never advance.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++n;
    return n;
}

// The drawing moves and presses of the tests, in stage points.
struct Pointer {
    platform::InputRouter& input;

    // Needs at least one point. Three points give move, down, move, move, up, with the release at
    // the last point; a single point gives a press without a move.
    void stroke(const std::vector<Point>& points)
    {
        input.pointerMove(points.front());
        input.pointerDown(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            input.pointerMove(points[i]);
        input.pointerUp(points.back());
    }
    // A horizontal stroke of the given length from a point.
    void line(Point from, double length, int steps = 8)
    {
        std::vector<Point> points{from};
        // A length of 40 from x 300 in 8 steps gives 300, 305, 310 and so on to 340, nine points
        // in all. With steps at 0 only the start is left, a press without a move.
        for (int i = 1; i <= steps; ++i)
            points.push_back({from.x + length * i / steps, from.y});
        stroke(points);
    }
    // Taps the middle of the item's own bounds, so a drawing that doesn't start at its origin is
    // still hit in the centre: bounds from -10 with width 20 give local 0. The router receives
    // only the point, not the item.
    void tapAt(const std::shared_ptr<platform::DisplayItem>& item)
    {
        const auto b = item->bounds(item.get());
        const Point centre = item->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        input.pointerMove(centre);
        input.tap(centre);
    }
    void tap(const std::shared_ptr<ToggleButton>& button) { tapAt(button->clip()); }
};

// Member order matters: each member is built from those above it, and destruction runs backwards,
// so the control goes before the lesson it refers to.
struct ScratchpadFixture : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    Pointer pointer{input};
    StandInLesson lesson{stage};
    std::unique_ptr<ScratchpadControl> control;

    ScratchpadFixture()
    {
        loop.setFrameRate(24);
        // The tweener and the log are shared by the whole process; clearing them keeps one test's
        // leftovers out of the next.
        platform::Tweener::reset();
        Debug::clearBuffer();
        // EXPECT, since a constructor cannot use the ASSERT macros, which return from the
        // function.
        EXPECT_EQ(testing::loadPackageClips("scratchpad.json"), "");
        EXPECT_EQ(testing::loadPackageClips("buttons.json"), "");
        control = std::make_unique<ScratchpadControl>(lesson);
        lesson.control = control.get();
    }
    ~ScratchpadFixture() override
    {
        // Detached first, so events raised while the layer unloads are recorded but start no new
        // work in the control. The tweens are reset last, to drop those the teardown itself may
        // start.
        lesson.control = nullptr;
        if (lesson.pad)
            lesson.processRemoveScratchpad();
        control.reset();
        platform::Tweener::reset();
    }

    // Opens the scratchpad over the problem, as the control panel's button does.
    Scratchpad& open()
    {
        // Goes through the relay rather than calling the control. The layer must exist as soon as
        // the dispatch returns, because it is dereferenced below without a check.
        lesson.screen->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_SHOW_SCRATCHPAD), true);
        stage->tick();
        return *lesson.pad;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            // A frame at 24 per second lasts about 41.7 ms, so 42 covers one whole frame.
            loop.advance(42);
            stage->tick();
        }
    }
    // Valid only while the scratchpad is open; closing it resets the pointer.
    Scratchpad& pad() { return *lesson.pad; }

    static std::shared_ptr<platform::PixelBuffer> renderStage(platform::Stage& stage)
    {
        // The same size as the fixture's stage, so pixel coordinates are stage points.
        auto pixels = platform::PixelBuffer::create(960, 550, false);
        platform::Renderer renderer;
        renderer.render(stage, *pixels, {});
        return pixels;
    }
};

} // namespace qv::scratchpadkit
