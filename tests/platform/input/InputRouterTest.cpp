/*
 * Feeds pointer, wheel, key and touch input into an InputRouter and checks which display items
 * hear which events, in what order and with which coordinates. The fixture has one stage, one
 * router on it and two boxes side by side; a test adds listeners that write to a log or a local
 * list, sends input in stage coordinates and compares. The router remembers the press, hover, drag
 * and touch points between calls, so the order of the input calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputRouter.h"
#include "platform/input/KeyEvent.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/TouchEvent.h"
#include "platform/input/ZoomEvent.h"

using namespace qv::platform;

namespace {

// A container that takes the pointer over a rectangle of its own.
class Box : public Container {
public:
    explicit Box(Rect area) : _area(area) {}
    // These bounds give an otherwise empty container an area that the pointer can hit.
    Rect contentBounds() const override { return _area; }

private:
    Rect _area;
};

// Records "<item>:<type>" for every input event heard at the items it watches,
// with the local point for the types that need checking.
struct Log {
    std::vector<std::string> lines;
    void watch(DisplayItem& item, const std::string& name, std::initializer_list<const char*> types)
    {
        for (const char* type : types) {
            // The name is copied because the argument may be a temporary, but the log and the item
            // are held by reference, so both must still exist whenever an event is sent.
            item.addEventListener(type, [this, name, &item](Event& e) {
                std::string line = name + ":" + e.type();
                // An event that was aimed at a descendant is marked, so an unmarked line means
                // that the item itself was the target.
                if (e.target() != &item)
                    line += "(bubbled)";
                lines.push_back(line);
            });
        }
    }
    void clear() { lines.clear(); }
};

const std::initializer_list<const char*> POINTER_TYPES = {
    InputEvents::POINTER_DOWN, InputEvents::POINTER_UP, InputEvents::RELEASE_OUTSIDE, InputEvents::CLICK,
    InputEvents::POINTER_OVER, InputEvents::POINTER_OUT};

struct Router : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    // Declared after the stage because members are initialised in order and the router is built
    // from it.
    InputRouter input{stage};
    // left at (100,100) 100x100 and right at (300,100) 100x100, side by side.
    std::shared_ptr<Box> left = stage->make<Box>(Rect{0, 0, 100, 100});
    std::shared_ptr<Box> right = stage->make<Box>(Rect{0, 0, 100, 100});
    Log log;

    // With these positions the stage point (150,150) is (50,50) in left, and (350,150) is (50,50)
    // in right.
    void SetUp() override
    {
        left->setName("left");
        left->moveTo(100, 100);
        right->setName("right");
        right->moveTo(300, 100);
    }
};

TEST_F(Router, pressIsCapturedAndClickNeedsReleaseOnTheSameItem)
{
    log.watch(*left, "left", POINTER_TYPES);
    log.watch(*right, "right", POINTER_TYPES);
    std::vector<Point> moves;
    left->addEventListener(InputEvents::POINTER_MOVE, [&](Event& e) {
        moves.push_back(static_cast<PointerEvent&>(e).localPoint());
    });

    input.pointerDown({150, 150});
    input.pointerMove({350, 150}); // over the other item: the move still goes to the pressed one
    input.pointerUp({350, 150});
    // A press with no move before it still gives pointerOver first. The release over right goes to
    // left as pointerUp and releaseOutside; right is hovered but hears no pointerUp, and neither
    // gets a click.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"left:pointerOver", "left:pointerDown", "left:pointerOut",
                                                   "right:pointerOver", "left:pointerUp", "left:releaseOutside"}));
    ASSERT_EQ(moves.size(), 1u);
    // The point (350,150) less left's origin at (100,100).
    EXPECT_EQ(moves[0], (Point{250, 50})); // in the pressed item's own space

    log.clear();
    input.pointerDown({320, 120});
    input.pointerMove({390, 190});
    input.pointerUp({390, 190});
    // The earlier move already put the hover on right, so no pointerOver comes now. A click needs
    // the same item, not the same point: press and release are 70 apart on both axes.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"right:pointerDown", "right:pointerUp", "right:click"}));
}

TEST_F(Router, pointerEventsBubbleToTheStageWithTargetCoordinates)
{
    auto inner = left->make<Box>(Rect{0, 0, 20, 20});
    inner->moveTo(10, 10);
    inner->setScale(2);
    std::vector<std::string> seen;
    Point local;
    stage->addEventListener(InputEvents::POINTER_DOWN, [&](Event& e) {
        seen.push_back(e.target() == inner.get() ? "stage heard inner" : "stage heard other");
        local = static_cast<PointerEvent&>(e).localPoint();
    });
    left->addEventListener(InputEvents::POINTER_DOWN, [&](Event&) { seen.push_back("left"); });
    // The origin of inner is at (110,110) on the stage. The extra (30,8) is divided by its scale
    // of 2, which gives the local point (15,4).
    input.pointerDown({100 + 10 + 30, 100 + 10 + 8});
    // The box in between hears the press before the stage does, and the stage still reads the
    // point in the target's space, not its own.
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "stage heard inner"}));
    EXPECT_EQ(local, (Point{15, 4}));
}

TEST_F(Router, overAndOutReachEveryItemEnteredOrLeftOnce)
{
    auto inner = left->make<Box>(Rect{0, 0, 50, 50});
    auto inner2 = left->make<Box>(Rect{0, 0, 50, 50});
    inner2->moveTo(50, 0);
    log.watch(*left, "left", {InputEvents::POINTER_OVER, InputEvents::POINTER_OUT});
    log.watch(*inner, "inner", {InputEvents::POINTER_OVER, InputEvents::POINTER_OUT});
    log.watch(*inner2, "inner2", {InputEvents::POINTER_OVER, InputEvents::POINTER_OUT});

    input.pointerMove({10, 10});   // empty stage
    input.pointerMove({110, 110}); // onto inner, inside left
    input.pointerMove({160, 110}); // across to its sibling: left hears nothing
    input.pointerMove({160, 170}); // off the children onto left's own area
    input.pointerMove({250, 170}); // off everything
    // On the way in the outer item hears pointerOver before the inner one. No line is marked as
    // bubbled, so left does not hear its children's over and out events as they happen.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"left:pointerOver", "inner:pointerOver", "inner:pointerOut",
                                                   "inner2:pointerOver", "inner2:pointerOut", "left:pointerOut"}));
}

TEST_F(Router, itemWithPointerOffPassesThePressToWhatLiesBelow)
{
    auto cover = stage->make<Box>(Rect{0, 0, 960, 550}); // on top of everything
    cover->setMouseEnabled(false);
    log.watch(*left, "left", {InputEvents::POINTER_DOWN});
    log.watch(*cover, "cover", {InputEvents::POINTER_DOWN});
    input.pointerDown({150, 150});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"left:pointerDown"}));

    cover->setMouseEnabled(true);
    // Ends the press held by left, so the next one is aimed afresh and lands on the topmost box.
    input.pointerUp({150, 150});
    input.pointerDown({150, 150});
    EXPECT_EQ(log.lines.back(), "cover:pointerDown");
}

TEST_F(Router, releaseAfterThePressedItemLeftTheStageGoesToWhatIsUnderThePointer)
{
    log.watch(*stage, "stage", {InputEvents::POINTER_UP, InputEvents::CLICK});
    input.pointerDown({150, 150});
    stage->removeChild(left.get());
    input.pointerUp({150, 150});
    // The stage gets the release but no click, since the press was not made on it.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"stage:pointerUp"}));
}

TEST_F(Router, middleAndRightButtonsAndLeavingTheStage)
{
    // POINTER_DOWN is watched to show that the middle and right buttons do not send it as well.
    log.watch(*left, "left", {InputEvents::MIDDLE_DOWN, InputEvents::MIDDLE_UP, InputEvents::RIGHT_DOWN,
                              InputEvents::RIGHT_UP, InputEvents::POINTER_DOWN, InputEvents::POINTER_OUT});
    log.watch(*stage, "stage", {InputEvents::STAGE_LEAVE});
    input.pointerDown({150, 150}, PointerButton::Middle);
    input.pointerUp({150, 150}, PointerButton::Middle);
    input.pointerDown({150, 150}, PointerButton::Right);
    input.pointerUp({150, 150}, PointerButton::Right);
    EXPECT_FALSE(input.isPointerDown()); // other buttons take no press
    input.pointerLeave();
    // The item under the pointer hears pointerOut before the stage hears stageLeave.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"left:middleDown", "left:middleUp", "left:rightDown", "left:rightUp",
                                                   "left:pointerOut", "stage:stageLeave"}));

    // Moving off the stage's area (into the window's bands) leaves it too.
    log.clear();
    input.pointerMove({150, 150});
    // A negative x lies off the stage, so this move has the same effect as pointerLeave().
    input.pointerMove({-5, 150});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"left:pointerOut", "stage:stageLeave"}));
}

TEST_F(Router, wheelGoesToTheItemUnderThePointerWithDeltaAndModifiers)
{
    struct Case {
        KeyModifiers mods;
        double delta;
    } cases[] = {{{}, 3}, {{.ctrl = true}, -1}, {{.alt = true}, 2}, {{.shift = true, .command = true}, -3}};
    for (const auto& c : cases) {
        const PointerEvent* seen = nullptr;
        std::shared_ptr<Event> copy;
        auto id = stage->addEventListener(InputEvents::WHEEL, [&](Event& e) {
            // The event may be gone once wheel() returns, so a clone is kept. The pointer to it is
            // valid only as long as copy holds the clone.
            copy = e.clone();
            seen = static_cast<const PointerEvent*>(copy.get());
            EXPECT_EQ(e.target(), right.get());
        });
        input.wheel({350, 150}, c.delta, c.mods);
        // The listener refers to locals of this pass of the loop, so it has to go before they do.
        stage->removeEventListener(id);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->delta(), c.delta);
        EXPECT_EQ(seen->modifiers(), c.mods);
    }
}

TEST_F(Router, keysGoToTheFocusOrElseTheStage)
{
    std::vector<std::string> seen;
    auto listen = [&](DisplayItem& item, std::string name) {
        item.addEventListener(InputEvents::KEY_DOWN, [&seen, name](Event& e) {
            auto& k = static_cast<KeyEvent&>(e);
            seen.push_back(name + ":" + std::to_string(k.keyCode()) + (k.shiftKey() ? "+shift" : "") +
                           (k.capsLock() ? "+caps" : "") + (e.target() == e.currentTarget() ? "" : "(bubbled)"));
        });
    };
    listen(*left, "left");
    listen(*stage, "stage");
    // With no focus set the stage is itself the target, so its line carries no "(bubbled)" mark.
    input.keyDown(KeyCodes::ENTER, U'\r');
    stage->setFocus(left.get());
    // Caps lock is state kept by the router, unlike shift, which comes with each key call.
    input.setCapsLock(true);
    input.keyDown(KeyCodes::A, U'A', {.shift = true});
    EXPECT_EQ(seen, (std::vector<std::string>{"stage:13", "left:65+shift+caps", "stage:65+shift+caps(bubbled)"}));
}

TEST_F(Router, preventedKeySkipsTheDefaultHandler)
{
    int defaults = 0;
    input.setKeyDefaultHandler([&](const KeyEvent&) { ++defaults; });
    // The result is true when no listener prevented the key. Listeners run before the default
    // handler, so the prevented key below never reaches it and the count stays at 1.
    EXPECT_TRUE(input.keyDown(KeyCodes::ESCAPE));
    auto id = stage->addEventListener(InputEvents::KEY_DOWN, [](Event& e) { e.preventDefault(); });
    EXPECT_FALSE(input.keyDown(KeyCodes::ESCAPE));
    stage->removeEventListener(id);
    EXPECT_EQ(defaults, 1);
}

TEST_F(Router, dragFollowsThePointerWithinBounds)
{
    auto holder = stage->make<Container>();
    holder->moveTo(50, 0);
    holder->setScale(2); // bounds and positions are in the parent's space
    auto item = holder->make<Box>(Rect{0, 0, 10, 10});
    item->moveTo(20, 20); // at stage (90, 40)

    input.pointerMove({95, 45});
    input.pointerDown({95, 45});
    // Without locking, the item keeps its distance from the pointer: its origin stays 5 left of
    // and 5 above it on the stage, and does not jump to it.
    input.startDrag(*item, false, Rect{0, 0, 100, 50});
    input.pointerMove({115, 55}); // +20,+10 on the stage = +10,+5 in the holder
    EXPECT_EQ(item->x(), 30);
    EXPECT_EQ(item->y(), 25);
    // Unclamped, the item would be at x = 20 + (900 - 95) / 2 = 422.5 and y = 20 + (-300 - 45) / 2
    // = -152.5.
    input.pointerMove({900, -300}); // far outside: clamped to the bounds
    EXPECT_EQ(item->x(), 100);
    EXPECT_EQ(item->y(), 0);

    // The pointer is still at (900,-300), which in the holder is ((900 - 50) / 2, -300 / 2) =
    // (425,-150). No bounds are passed this time, and those of the first drag no longer apply.
    input.startDrag(*item, true); // locked: the origin jumps to the pointer at once
    EXPECT_EQ(item->x(), 425);
    EXPECT_EQ(item->y(), -150);

    input.stopDrag();
    input.pointerMove({100, 100});
    EXPECT_EQ(item->x(), 425);
    EXPECT_EQ(input.dragItem(), nullptr);
}

TEST_F(Router, redrawRequestedByAListenerMarksTheStageAndCallsTheHost)
{
    int redraws = 0;
    input.setRedrawHandler([&] { ++redraws; });
    left->addEventListener(InputEvents::POINTER_MOVE, [](Event& e) { static_cast<PointerEvent&>(e).updateAfterEvent(); });
    // Clears the mark left by building the stage, so that needsRender() at the end tells of
    // something that happened after this line.
    stage->markRendered();
    // This point is over neither box, so the listener on left is not called and no redraw is asked
    // for.
    input.pointerMove({500, 500});
    EXPECT_EQ(redraws, 0);
    input.pointerMove({150, 150});
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(stage->needsRender());
}

// A drag that asks for its frame at once (a scroll pane does, move by move)
// draws only what the drag moved, as any other frame would.
TEST_F(Router, aRedrawAskedDuringADragDrawsOnlyWhatChanged)
{
    auto dot = std::make_shared<Shape>();
    dot->drawing().beginFill(0x3366CC);
    dot->drawing().drawRect(0, 0, 20, 20);
    dot->drawing().endFill();
    left->addChild(dot);
    bool moves = true;
    left->addEventListener(InputEvents::POINTER_MOVE, [&](Event& e) {
        // The flag turns off the change but not the request below it, which lets the last move ask
        // for a frame with nothing new to draw.
        if (moves)
            dot->setY(dot->y() + 3);
        static_cast<PointerEvent&>(e).updateAfterEvent();
    });
    auto target = PixelBuffer::create(int(stage->stageWidth()), int(stage->stageHeight()));
    Renderer renderer;
    // The first frame draws the whole stage, so that the later ones have only the moved shape to
    // deal with.
    renderer.render(*stage, *target, Matrix{});
    // The press makes left the receiver of the moves that follow. Each of the first three shifts
    // the dot by 3, so each frame must have a drawn area.
    input.pointerDown({150, 150});
    for (double y : {152.0, 156.0, 161.0}) {
        input.pointerMove({150, y});
        ASSERT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{})) << y;
        EXPECT_FALSE(renderer.lastDrawnArea().empty()) << y;
    }
    // Asked for with nothing changed, the frame draws nothing.
    moves = false;
    input.pointerMove({150, 170});
    EXPECT_FALSE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
}

TEST_F(Router, touchPointsAreCapturedPerFinger)
{
    std::vector<std::string> seen;
    for (auto* item : {left.get(), right.get()}) {
        for (const char* type : {InputEvents::TOUCH_BEGIN, InputEvents::TOUCH_MOVE, InputEvents::TOUCH_END}) {
            item->addEventListener(type, [&seen, item](Event& e) {
                auto& t = static_cast<TouchEvent&>(e);
                seen.push_back(item->name() + ":" + e.type() + "#" + std::to_string(t.touchPointId()) +
                               (t.isPrimaryTouchPoint() ? "p" : ""));
            });
        }
    }
    input.touchBegin(7, {150, 150});
    input.touchBegin(9, {350, 150});
    input.touchMove(7, {350, 150});
    input.touchEnd(9, {350, 150});
    input.touchEnd(7, {350, 150});
    // Finger 7 slides over right, but its move and end still go to left, where it began. The first
    // finger down is the primary one whatever its id, and it stays so after finger 9 has ended.
    EXPECT_EQ(seen, (std::vector<std::string>{"left:touchBegin#7p", "right:touchBegin#9", "left:touchMove#7p",
                                              "right:touchEnd#9", "left:touchEnd#7p"}));
}

TEST_F(Router, pinchInGestureModeGivesZoomEventsWithTheDistanceRatio)
{
    struct Seen {
        GesturePhase phase;
        double scale;
        Point local;
        Point stagePoint;
    };
    std::vector<Seen> zooms;
    int touches = 0;
    left->addEventListener(InputEvents::ZOOM, [&](Event& e) {
        auto& z = static_cast<ZoomEvent&>(e);
        EXPECT_DOUBLE_EQ(z.scaleX(), z.scaleY());
        zooms.push_back({z.phase(), z.scaleX(), z.localPoint(), z.stagePoint()});
    });
    left->addEventListener(InputEvents::TOUCH_BEGIN, [&](Event&) { ++touches; });

    input.setMultitouchMode(MultitouchMode::Gesture);
    input.touchBegin(1, {130, 150});
    // The second finger starts the pinch and sends Begin, placed at the midpoint of the two; in
    // left that is (50,50).
    input.touchBegin(2, {170, 150}); // 40 apart, centred on (150, 150)
    input.touchMove(2, {210, 150});  // 80 apart
    input.touchMove(1, {90, 150});   // 120 apart
    input.touchEnd(1, {90, 150});
    input.touchMove(2, {250, 150}); // one finger: no pinch any more

    // One Begin, two Updates and one End. Lifting a finger sends the End, and the move of the
    // remaining finger adds nothing.
    ASSERT_EQ(zooms.size(), 4u);
    EXPECT_EQ(zooms[0].phase, GesturePhase::Begin);
    EXPECT_EQ(zooms[0].stagePoint, (Point{150, 150}));
    EXPECT_EQ(zooms[0].local, (Point{50, 50}));
    EXPECT_EQ(zooms[1].phase, GesturePhase::Update);
    EXPECT_NEAR(zooms[1].scale, 2.0, 1e-9);
    // The ratio is taken to the previous distance, 120 / 80 = 1.5, not to the first one, which
    // would give 3.
    EXPECT_NEAR(zooms[2].scale, 1.5, 1e-9); // each event carries its own change
    EXPECT_EQ(zooms[3].phase, GesturePhase::End);
    EXPECT_EQ(touches, 0); // gesture mode sends no touch events
}

TEST_F(Router, stateButtonFollowsThePointerThroughItsStates)
{
    auto button = stage->make<StateButton>(std::make_shared<Box>(Rect{0, 0, 50, 50}),
                                           std::make_shared<Box>(Rect{0, 0, 50, 50}),
                                           std::make_shared<Box>(Rect{0, 0, 50, 50}));
    button->moveTo(600, 100);
    std::string states;
    auto step = [&](auto action) {
        action();
        // The state's number is the index into the string, so this relies on the order Up, Over,
        // Down in the enum.
        states += "UOD"[static_cast<int>(button->state())];
    };
    step([&] { input.pointerMove({610, 110}); });
    step([&] { input.pointerDown({610, 110}); });
    step([&] { input.pointerMove({700, 110}); }); // dragged off while pressed
    step([&] { input.pointerMove({620, 120}); }); // and back on: pressed again
    step([&] { input.pointerUp({620, 120}); });
    step([&] { input.pointerDown({620, 120}); });
    step([&] { input.pointerUp({700, 300}); }); // released outside
    // Step by step: over, pressed, up when dragged off, down when back on, over after the release,
    // pressed again, and up after the release outside. That last release comes without a move
    // before it.
    EXPECT_EQ(states, "ODUDODU");
}

TEST_F(Router, hoverFollowsATreeThatChangedUnderAStillPointer)
{
    log.watch(*left, "left", {InputEvents::POINTER_OVER, InputEvents::POINTER_OUT});
    input.pointerMove({150, 150});
    left->setVisible(false);
    // Changing visibility is not input, so the router is asked to look again at what lies under
    // the pointer's last position.
    input.refreshHover();
    left->setVisible(true);
    input.refreshHover();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"left:pointerOver", "left:pointerOut", "left:pointerOver"}));
}

TEST_F(Router, routerIsFoundFromItsStage)
{
    // The lookup goes by the stage's address, and a stage without a router gives null.
    EXPECT_EQ(InputRouter::forStage(stage.get()), &input);
    auto other = std::make_shared<Stage>();
    EXPECT_EQ(InputRouter::forStage(other.get()), nullptr);
}

} // namespace
