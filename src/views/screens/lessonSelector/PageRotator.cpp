/*
 * Animates page pictures as leaves, either by tween or by hand. turn() starts one rotate() per
 * leaf; addLeaf() takes the picture, the tween writes the angle, and each write runs place(),
 * which projects, shades and shows or hides the leaf. A frame listener keeps the stacking right
 * while tweens run, and leafDone() removes landed leaves and reports once the last is gone. drag()
 * and dragged() use the same leaves, without a tween until the release. A nonzero tween id is what
 * marks a leaf as animating.
 */
#include "views/screens/lessonSelector/PageRotator.h"

#include <algorithm>
#include <cmath>

#include "constants/Config.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/ProjectedBitmap.h"
#include "platform/display/Projection.h"
#include "platform/display/Stage.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/Tweener.h"
#include "views/screens/lessonSelector/LessonSelectorPage.h"

namespace qv {

namespace {

// An unset hook counts as full quality. The hook is asked again on each call, so the answer can
// change during a turn.
bool lowQuality() { return Config::isLowQualityMode && Config::isLowQualityMode(); }

// The design size of the stage, for a book drawn off the stage.
constexpr double STAGE_WIDTH = 960;
constexpr double STAGE_HEIGHT = 550;

// A picture of the page clip at its size on a transparent background.
std::shared_ptr<platform::PixelBuffer> pictureOf(platform::DisplayItem& clip)
{
    const double width = clip.width(), height = clip.height();
    // Written as a negated test so that a NaN size is refused too. The caller then gets null and
    // builds its leaf without pixels.
    if (!(width >= 1 && height >= 1) || width > platform::PixelBuffer::MAX_SIDE ||
        height > platform::PixelBuffer::MAX_SIDE)
        return nullptr;
    auto pixels = platform::PixelBuffer::create(int(width), int(height), true, 0x00FFFFFF);
    if (pixels)
        pixels->draw(clip);
    return pixels;
}

} // namespace

// One leaf: its angle (0 flat on its own page, 90 upright on the spine) and
// its picture in the book body. The tween drives "angle".
struct PageRotator::RotateData : platform::TweenTarget {
    double angle = 0;
    std::shared_ptr<platform::ProjectedBitmap> page;
    int tween = 0;
    std::function<void()> onAngle;

    std::optional<double> tweenProperty(std::string_view name) const override
    {
        if (name == "angle")
            return angle;
        return std::nullopt;
    }
    bool setTweenProperty(std::string_view name, double value) override
    {
        if (name != "angle")
            return false;
        // The angle is stored before the callback, because place() reads it from the leaf.
        angle = value;
        if (onAngle)
            onAngle();
        return true;
    }
    void dispose()
    {
        // Killing the tween first keeps it from driving a leaf whose picture is gone. Calling
        // dispose() again does nothing more.
        if (tween)
            platform::Tweener::shared().kill(tween);
        tween = 0;
        angle = 0;
        onAngle = nullptr;
        if (page) {
            if (auto* parent = page->parent())
                parent->removeChild(page.get());
            page.reset();
        }
    }
};

PageRotator::PageRotator(LessonSelectorPage& page, bool mirrored) : _page(page), _mirrored(mirrored) {}

PageRotator::~PageRotator() { dispose(); }

double PageRotator::leafAngle(int index) const { return _leaves.at(index)->angle; }

std::shared_ptr<platform::ProjectedBitmap> PageRotator::leafPicture(int index) const { return _leaves.at(index)->page; }

bool PageRotator::isAnimating() const
{
    return std::any_of(_leaves.begin(), _leaves.end(), [](const auto& leaf) { return leaf->tween != 0; });
}

void PageRotator::toLeft(double seconds, int leaves) { turn(true, seconds, leaves); }
void PageRotator::toRight(double seconds, int leaves) { turn(false, seconds, leaves); }

void PageRotator::turn(bool toLeftSide, double seconds, int leaves)
{
    if (isAnimating())
        return;
    // A leaf left over from a drag has no tween and so passes the check above; it is removed here.
    dropLeaves();
    // The right page lifts its leaves in a turn to the left, the left page in
    // a turn to the right; the other turner lands them.
    const bool lifting = toLeftSide != _mirrored;
    const double from = lifting ? 0 : 180;
    const double to = lifting ? 180 : 0;
    leaves = std::max(leaves, 1);
    for (int k = 0; k < leaves; ++k) {
        // In a fan, only the first leaf to lift and the last to land stay sharp, since these are
        // the ones seen flat at the start and end of the turn.
        const bool sharp = lifting ? k == 0 : k == leaves - 1;
        const bool blurred = !_mobile && leaves > 1 && !sharp;
        // Starts are a tenth of the time apart. With 0.8 seconds and 6 leaves, each runs 0.72
        // seconds, the last starts at 0.4 and lands at 1.12, so a large fan outlasts the given
        // time.
        rotate(from, to, 0.9 * seconds, k * seconds / 10, blurred);
    }
}

void PageRotator::rotate(double from, double to, double seconds, double delay, bool blurred)
{
    auto leaf = addLeaf(from, blurred);
    // The callbacks hold the leaf weakly; a strong pointer in onAngle would make the leaf own
    // itself and never be freed.
    std::weak_ptr<RotateData> weak = leaf;
    leaf->onAngle = [this, weak] {
        if (auto l = weak.lock())
            place(*l);
    };
    platform::TweenOptions options;
    options.ease = platform::Ease::cubicInOut;
    options.delay = delay;
    options.onComplete = [this, weak] {
        if (auto l = weak.lock())
            leafDone(l);
    };
    leaf->tween = platform::Tweener::shared().to(leaf, seconds, {{"angle", to}}, options);
    startOrdering();
    // Placed at once rather than at the first tween step, so that a landing leaf at 180 is hidden
    // from the start, even during its delay.
    place(*leaf);
    order();
}

std::shared_ptr<PageRotator::RotateData> PageRotator::addLeaf(double angle, bool blurred)
{
    auto& clip = *_page.getContent();
    // The picture is fixed from here on: later changes to the page do not reach the leaf. The
    // stack is hidden only while it is taken, and a blurred leaf also goes without bookmark and
    // stamp, which are put back afterwards.
    _page.hideStack();
    bool marked = false, stamped = false;
    if (blurred) {
        marked = _page.isMarked();
        stamped = _page.isCompleted();
        _page.bookmark(false);
        _page.complete(false);
        _page.blur();
    }
    auto leaf = std::make_shared<RotateData>();
    leaf->angle = angle;
    leaf->page = std::make_shared<platform::ProjectedBitmap>(pictureOf(clip), !lowQuality());
    leaf->page->setMouseEnabled(false);
    if (blurred) {
        _page.bookmark(marked);
        _page.complete(stamped);
        _page.removeBlur();
    }
    if (auto* body = clip.parent())
        body->addChild(leaf->page);
    _leaves.push_back(leaf);
    _page.restoreStack();
    return leaf;
}

void PageRotator::place(RotateData& leaf)
{
    if (!leaf.page)
        return;
    auto& clip = *_page.getContent();
    const double a = leaf.angle;
    // The position must be set before the matrix to the stage is read, as the matrix includes it.
    leaf.page->moveTo(clip.x(), clip.y());
    // The leaf turns in the stage's space about the spine: the right page's
    // left edge by +angle, the left page's right edge by -angle, seen from
    // the stage centre; its far edge moves away and looks shorter.
    const platform::Stage* stage = clip.stage();
    const double stageWidth = stage ? stage->stageWidth() : STAGE_WIDTH;
    const double stageHeight = stage ? stage->stageHeight() : STAGE_HEIGHT;
    const platform::Point centre{stageWidth / 2, stageHeight / 2};
    const double focal = platform::Projection::focalLength(FIELD_OF_VIEW_3D, stageWidth);
    const platform::Matrix toStage = leaf.page->concatenatedMatrix();
    if (const auto fromStage = toStage.inverted()) {
        const double spine = toStage.apply({_mirrored ? _page.pageWidth() : 0, 0}).x;
        const auto turn = platform::Projection::turnedAboutVertical(spine, _mirrored ? -a : a, centre, focal);
        // Read from right to left: the leaf goes to stage space, turns about the spine there, and
        // comes back to its own space, where its parents' transforms apply as usual. If the matrix
        // has no inverse, the previous projection stays.
        leaf.page->setProjection(platform::Projection::of(*fromStage) * turn * platform::Projection::of(toStage));
    }
    if (!lowQuality()) {
        // At 45 degrees f is 0.5: a right leaf is lightened by 0.2, a left one darkened by 0.3,
        // and the page beneath darkened by 0.45. In a fan, the leaf placed last decides the page's
        // shade.
        const double f = std::clamp(std::abs(a) / 90, 0.0, 1.0);
        const double own = _mirrored ? f * MIN_DARK_BRIGHTNESS_2 : f * MAX_LIGHT_BRIGHTNESS;
        leaf.page->setColorTransform(LessonSelectorPage::brightnessTransform(own));
        _page.updateBrightness((1 - f) * MIN_DARK_BRIGHTNESS_1);
    }
    // Past upright, the other page's rotator shows the leaf's other side; its angle is 180 minus
    // this one.
    leaf.page->setVisible(a >= 0 && a <= 90);
}

void PageRotator::order()
{
    // Sorts a copy, so _leaves keeps its starting order. Leaves go to the top one by one, the most
    // upright last: angles 30, 80 and 170 are stacked 170, 30, 80 from bottom to top.
    auto sorted = _leaves;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return std::abs(90 - a->angle) > std::abs(90 - b->angle);
    });
    for (const auto& leaf : sorted)
        if (leaf->page)
            if (auto* body = leaf->page->parent())
                body->setChildIndex(leaf->page.get(), body->numChildren() - 1);
}

void PageRotator::startOrdering()
{
    // A nonzero _frameListener means already registered, so a fan shares one listener. Without a
    // run loop, leaves are ordered only when they start.
    auto* loop = platform::RunLoop::currentOrNull();
    if (_frameListener || !loop)
        return;
    _frameListener = loop->addFrameListener([this] { order(); });
}

void PageRotator::stopOrdering()
{
    if (_frameListener)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->removeFrameListener(_frameListener);
    _frameListener = 0;
}

// The reference must not be to an element of _leaves, since erasing shifts those; the tween
// callback passes its own pointer, which also keeps the leaf alive here.
void PageRotator::leafDone(const std::shared_ptr<RotateData>& leaf)
{
    // Cleared first so that dispose() does not kill the tween that is just completing.
    leaf->tween = 0;
    leaf->dispose();
    std::erase(_leaves, leaf);
    if (!_leaves.empty())
        return;
    if (!lowQuality())
        _page.updateBrightness(std::nullopt);
    stopOrdering();
    // Sent last, when isAnimating() is already false, so a listener can start the next turn right
    // away.
    dispatch(EVENT_COMPLETE);
}

void PageRotator::drag(double fraction)
{
    std::shared_ptr<RotateData> leaf;
    // The first call takes the picture and later ones only move it, so the page may be changed as
    // soon as the first call returns.
    if (_leaves.size() == 1) {
        leaf = _leaves.front();
    } else {
        dropLeaves();
        leaf = addLeaf(0, false);
    }
    // At fraction 0.25 the right page's leaf is at 135 and hidden, while the left page's is at 45
    // and visible.
    leaf->angle = _mirrored ? 180 * fraction : 180 - 180 * fraction;
    place(*leaf);
}

// The fraction is not used; the angle of the last drag() decides. A leaf that settles is pictured
// anew, so the page must already show what the leaf should carry. A leaf past 90 is dropped
// without EVENT_COMPLETE.
void PageRotator::dragged(double, double seconds)
{
    if (_leaves.empty())
        return;
    const double angle = _leaves.front()->angle;
    dropLeaves();
    if (angle > 90)
        return;
    rotate(angle, 0, lowQuality() ? seconds * 0.4 : seconds, 0, false);
}

void PageRotator::dropLeaves()
{
    for (auto& leaf : _leaves)
        leaf->dispose();
    _leaves.clear();
}

// Stops everything without sending EVENT_COMPLETE. The frame listener holds a plain this, so it
// has to be removed before the rotator is destroyed.
void PageRotator::reset()
{
    dropLeaves();
    stopOrdering();
}

void PageRotator::dispose() { reset(); }

} // namespace qv
