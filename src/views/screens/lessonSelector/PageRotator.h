#pragma once

#include <memory>
#include <vector>

#include "views/QVBaseClass.h"

namespace qv::platform {
class ProjectedBitmap;
}

namespace qv {

class LessonSelectorPage;

// Draws the turning leaves of one page of the lesson book: each leaf is a
// picture of the page taken when it starts, turned about the spine and
// shaded; a turn over several spreads is a fan of leaves that start one
// after another. It also follows a dragged page and lets it settle. The
// right page's turner lifts leaves toward the left; the left page's is its
// mirror. The book decides what the pages show around each picture.
//
// The leaf turns in perspective about the spine, seen from the stage centre
// with a field of view of FIELD_OF_VIEW_3D.
class PageRotator : public QVBaseClass {
public:
    // Plain: the last leaf of a turn or a settle has landed.
    static constexpr const char* EVENT_COMPLETE = "pageRotatorComplete";
    static constexpr double MAX_LIGHT_BRIGHTNESS = 0.4;
    static constexpr double MIN_DARK_BRIGHTNESS_1 = -0.9;
    static constexpr double MIN_DARK_BRIGHTNESS_2 = -0.6;
    static constexpr double FIELD_OF_VIEW_3D = 45;

    struct RotateData;

    PageRotator(LessonSelectorPage& page, bool mirrored);
    ~PageRotator() override;

    // A turn toward the left (forward) or the right (backward) over seconds
    // with that many leaves; ignored while animating.
    void toLeft(double seconds = 1.5, int leaves = 1);
    void toRight(double seconds = 1.5, int leaves = 1);
    // Follows a dragged page at the fraction (0 left edge .. 1 right edge).
    void drag(double fraction);
    // Lets the dragged leaf settle back flat, or drops it when it is past upright.
    void dragged(double fraction, double seconds = 0.5);
    bool isAnimating() const;
    void set3D() { _is3D = true; }
    void setMobile() { _mobile = true; }
    bool mobile() const { return _mobile; }
    void reset();
    void dispose();

    int leafCount() const { return static_cast<int>(_leaves.size()); }
    double leafAngle(int index) const;
    std::shared_ptr<platform::ProjectedBitmap> leafPicture(int index) const;

private:
    void turn(bool toLeftSide, double seconds, int leaves);
    void rotate(double from, double to, double seconds, double delay, bool blurred);
    std::shared_ptr<RotateData> addLeaf(double angle, bool blurred);
    void place(RotateData& leaf);
    void order();
    void leafDone(const std::shared_ptr<RotateData>& leaf);
    void startOrdering();
    void stopOrdering();
    void dropLeaves();

    LessonSelectorPage& _page;
    bool _mirrored;
    bool _is3D = false;
    bool _mobile = false;
    std::vector<std::shared_ptr<RotateData>> _leaves;
    int _frameListener = 0;
};

} // namespace qv
