#pragma once

#include <memory>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// Turns presses on an area into a stream of drag notices with a horizontal
// fraction: a press inside the area's drawn shape (on one of the listed
// clips, or a direct child of one) starts a drag, every frame while the
// press lasts is a step, the release ends it. For a few frames after the
// press the fraction eases in from the outer edge of the side pressed, so a
// dragged corner reaches the finger rather than jumping to it.
class AreaDragger : public QVBaseClass {
public:
    static constexpr const char* DRAG_START = "area-dragger-drag-start";
    static constexpr const char* DRAG = "area-dragger-drag";
    static constexpr const char* DRAG_COMPLETE = "area-dragger-drag-complete";
    static constexpr double FRAMES_PER_SECOND = 24;

    AreaDragger(std::shared_ptr<platform::DisplayItem> area,
                std::vector<std::shared_ptr<platform::DisplayItem>> clips = {}, double moveUpTime = 0.35);
    ~AreaDragger() override;

    void setMoveUpTime(double seconds) { _moveUpFrames = seconds * FRAMES_PER_SECOND; }
    double moveUpFrames() const { return _moveUpFrames; }
    void enable();
    void disable();
    void dispose();

    bool isDragging() const { return _dragging; }
    bool isLeft() const { return _left; }
    double getPercent() const { return _percent; }

protected:
    // Hooks for a subclass that answers its own notices.
    virtual void onDragStart() {}
    virtual void onDrag() {}
    virtual void onDragComplete() {}

private:
    void press(platform::Event& e);
    void step();
    void release();
    void compute(platform::Point stagePoint);
    platform::Point pointer() const;
    bool startsOnListedClip(const platform::Event& e) const;

    std::shared_ptr<platform::DisplayItem> _area;
    std::vector<std::shared_ptr<platform::DisplayItem>> _clips;
    double _moveUpFrames;
    double _counter = 0;
    double _lowFactor = 1;
    bool _dragging = false;
    bool _left = false;
    double _percent = 0;
    platform::Point _lastPointer;
    int _frameListener = 0;
    platform::ListenerScope _pressListener;
    platform::ListenerScope _dragListeners;
};

} // namespace qv
