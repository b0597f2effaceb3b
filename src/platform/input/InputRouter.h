#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/input/InputEvents.h"

namespace qv::platform {

class DisplayItem;
class Stage;
class KeyEvent;

enum class PointerButton { Left, Middle, Right };
// TouchPoint: every finger sends touch events. Gesture: fingers are read as
// gestures; two of them pinching send zoom events and no touch events.
enum class MultitouchMode { None, TouchPoint, Gesture };

// Takes the host's input in stage coordinates and delivers it on the display
// tree: the item under the point (front-most, deepest) gets the event in its
// own coordinates and it bubbles to the stage. A press is captured: its moves
// and its release go to the item that got it, wherever the pointer is. Keys go
// to the stage's focus, or the stage. Text boxes get their editing from here
// (TextBoxInput) after the listeners, unless one prevented the default. Hosts
// and tests drive it alike.
class InputRouter {
public:
    explicit InputRouter(std::shared_ptr<Stage> stage);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // The router that feeds a stage, so code on the tree can reach drag and
    // pointer state from any item's stage().
    static InputRouter* forStage(const Stage* stage);

    Stage& stage() const { return *_stage; }

    void pointerMove(Point stagePoint, KeyModifiers modifiers = {});
    void pointerDown(Point stagePoint, PointerButton button = PointerButton::Left, KeyModifiers modifiers = {});
    void pointerUp(Point stagePoint, PointerButton button = PointerButton::Left, KeyModifiers modifiers = {});
    // The pointer left the window. A press goes on until its release.
    void pointerLeave();
    void wheel(Point stagePoint, double delta, KeyModifiers modifiers = {});
    // Press, then release at the same point.
    void tap(Point stagePoint);
    // Over and out for a tree that changed under a still pointer (the shell
    // calls it each frame).
    void refreshHover();

    void touchBegin(int touchId, Point stagePoint);
    void touchMove(int touchId, Point stagePoint);
    void touchEnd(int touchId, Point stagePoint);
    void setMultitouchMode(MultitouchMode mode);
    MultitouchMode multitouchMode() const { return _multitouchMode; }

    // Both return false when a listener prevented the default action.
    bool keyDown(int keyCode, char32_t charCode = 0, KeyModifiers modifiers = {});
    bool keyUp(int keyCode, char32_t charCode = 0, KeyModifiers modifiers = {});
    void textInput(const std::string& utf8);
    void setCapsLock(bool on) { _capsLock = on; }
    bool capsLock() const { return _capsLock; }
    // Moves the stage's focus, sending FOCUS_OUT and FOCUS_IN. A press on a
    // text box the user can select in or type into focuses it; a press
    // elsewhere takes the focus from a text box.
    void setFocus(DisplayItem* item);
    // Runs after a key down that no listener prevented (the shell's back key).
    void setKeyDefaultHandler(std::function<void(const KeyEvent&)> handler) { _keyDefault = std::move(handler); }

    // Moves item with the pointer until stopDrag. With lockCenter its origin
    // jumps to the pointer, else it keeps its offset. bounds (in the parent's
    // space) limit where its origin may go. One item drags at a time.
    void startDrag(DisplayItem& item, bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();
    DisplayItem* dragItem() const;

    Point pointerPosition() const { return _pointer; }
    bool isPointerDown() const { return _down; }
    bool isPointerOnStage() const { return _onStage; }
    DisplayItem* pressedItem() const;
    // The deepest item the pointer is over, nullptr when only the stage is.
    DisplayItem* hoveredItem() const;

    // Runs when a listener asks for an immediate redraw (updateAfterEvent).
    void setRedrawHandler(std::function<void()> handler) { _redraw = std::move(handler); }
    // Runs on every piece of input (the shell's idle notice).
    void setActivityHandler(std::function<void()> handler) { _activity = std::move(handler); }

private:
    struct Touch {
        std::weak_ptr<DisplayItem> target;
        Point point;
        bool primary = false;
    };
    struct Pinch {
        int first = 0;
        int second = 0;
        double distance = 0;
        std::weak_ptr<DisplayItem> target;
    };

    std::shared_ptr<DisplayItem> targetAt(Point stagePoint) const;
    std::shared_ptr<DisplayItem> keyTarget() const;
    bool onStage(Point p) const;
    void sendPointer(DisplayItem& target, const char* type, bool bubbles, KeyModifiers modifiers,
                     double delta = 0, DisplayItem* related = nullptr);
    void updateHover(KeyModifiers modifiers);
    void clearHover();
    void moveDrag();
    void sendTouch(DisplayItem& target, const char* type, int id, const Touch& touch);
    void pinchUpdate();
    void pinchEnd();
    Point pinchCentre() const;
    void activity();

    std::shared_ptr<Stage> _stage;
    Point _pointer;
    bool _onStage = false;
    bool _down = false;
    std::weak_ptr<DisplayItem> _pressed;
    std::vector<std::weak_ptr<DisplayItem>> _hoverChain; // deepest first, stage excluded

    MultitouchMode _multitouchMode = MultitouchMode::TouchPoint;
    std::map<int, Touch> _touches;
    std::optional<Pinch> _pinch;

    struct Drag {
        std::weak_ptr<DisplayItem> item;
        bool lockCenter = false;
        std::optional<Rect> bounds;
        Point offset; // item origin minus pointer, in the parent's space
    };
    std::optional<Drag> _drag;

    bool _capsLock = false;
    std::function<void(const KeyEvent&)> _keyDefault;
    std::function<void()> _redraw;
    std::function<void()> _activity;
};

} // namespace qv::platform
