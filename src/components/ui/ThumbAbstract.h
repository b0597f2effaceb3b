#pragma once

#include <memory>
#include <string>

#include "components/ui/IThumb.h"
#include "platform/events/ListenerScope.h"
#include "components/ui/UIAbstract.h"
#include "platform/display/Container.h"

namespace qv {

// The draggable-thumb base of the scroll bars and the zoom slider. The thumb
// object stays at its parent's origin; its holder carries the picture, the
// press area and a marker, and moves between the start and end points. A
// drag follows the pointer once per frame, keeping the grabbed point under it.
//
// Events (UIEvent, no data): SCROLL_START on a press, SCROLLED each time the
// holder is placed (every frame of a drag too), DRAG right after a drag
// frame's SCROLLED, DRAGGED at the release that ends a drag.
class ThumbAbstract : public UIAbstract, public IThumb {
public:
    explicit ThumbAbstract(std::string direction);
    ~ThumbAbstract() override;

    void setPosition(int x, int y) override;
    void setMaxPosition(int x, int y) override;
    void setSize(int size) override;
    double getPercent() const override { return percent; }
    void setPercent(double percent, bool silent = false) override;
    void changePercent(double fraction) override;
    void setMouseEnabled(bool on) override;
    double x() const override { return holder->x(); }
    double y() const override { return holder->y(); }
    // The picture's size; the holder's without a picture.
    double width() const override;
    double height() const override;
    void addMarker(std::shared_ptr<platform::DisplayItem> marker, bool active = true) override;
    void removeMarker() override;
    void forceStop() override;
    void reset() override { setPercent(0); }
    void dispose() override;

    int size() const { return _size; }
    const std::string& direction() const { return _direction; }
    bool isDragging() const { return !_dragListeners.empty(); }

    void validate() override { UIAbstract::validate(); }

protected:
    void init() override;
    // Builds the picture and the press area into the holder.
    virtual void addContent();
    void onStageChanged(platform::Stage* oldStage, platform::Stage* newStage) override;
    bool vertical() const;
    // Places the holder at the percent along the axis.
    void placeHolder();

    std::shared_ptr<platform::Container> hit;
    std::shared_ptr<platform::Container> holder = std::make_shared<platform::Container>();
    std::shared_ptr<platform::DisplayItem> movie;
    std::shared_ptr<platform::DisplayItem> marker;
    bool markerActive = false;
    platform::Point position;
    platform::Point maxPosition;
    platform::Point pressed;
    int _size = -1;
    double percent = 0;

private:
    void rewirePress();
    void startDrag(platform::Event& event);
    void dragFrame();
    void stopDrag(bool report);

    std::string _direction;
    bool _pressEnabled = false;
    platform::ListenerScope _pressListeners; // on the press area
    platform::ListenerScope _markerListeners;
    platform::ListenerScope _dragListeners;  // on the stage while a drag runs
};

} // namespace qv
