#include "views/screens/lessonSelector/PageRotator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "constants/Config.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/Tweener.h"
#include "utils/QVUtils.h"
#include "views/screens/lessonSelector/LessonSelectorPage.h"

namespace qv {

namespace {

bool lowQuality() { return Config::isLowQualityMode && Config::isLowQualityMode(); }

} // namespace

// One leaf: its angle (0 flat on its own page, 90 upright on the spine) and
// its picture in the book body. The tween drives "angle".
struct PageRotator::RotateData : platform::TweenTarget {
    double angle = 0;
    std::shared_ptr<platform::Shape> page;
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
        angle = value;
        if (onAngle)
            onAngle();
        return true;
    }
    void dispose()
    {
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

std::shared_ptr<platform::Shape> PageRotator::leafPicture(int index) const { return _leaves.at(index)->page; }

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
    dropLeaves();
    // The right page lifts its leaves in a turn to the left, the left page in
    // a turn to the right; the other turner lands them.
    const bool lifting = toLeftSide != _mirrored;
    const double from = lifting ? 0 : 180;
    const double to = lifting ? 180 : 0;
    leaves = std::max(leaves, 1);
    for (int k = 0; k < leaves; ++k) {
        const bool sharp = lifting ? k == 0 : k == leaves - 1;
        const bool blurred = !_mobile && leaves > 1 && !sharp;
        rotate(from, to, 0.9 * seconds, k * seconds / 10, blurred);
    }
}

void PageRotator::rotate(double from, double to, double seconds, double delay, bool blurred)
{
    auto leaf = addLeaf(from, blurred);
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
    place(*leaf);
    order();
}

std::shared_ptr<PageRotator::RotateData> PageRotator::addLeaf(double angle, bool blurred)
{
    auto& clip = *_page.getContent();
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
    leaf->page = QVUtils::movieToShape(clip, 1, !lowQuality());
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
    const double width = _page.pageWidth();
    const double a = leaf.angle;
    const double squeeze = std::cos(std::clamp(a, 0.0, 90.0) * std::numbers::pi / 180);
    leaf.page->setY(clip.y());
    leaf.page->setScaleX(std::max(squeeze, 0.001));
    // The right page turns about its left edge, the left page about its right edge.
    leaf.page->setX(_mirrored ? clip.x() + width - width * squeeze : clip.x());
    if (!lowQuality()) {
        const double f = std::clamp(std::abs(a) / 90, 0.0, 1.0);
        const double own = _mirrored ? f * MIN_DARK_BRIGHTNESS_2 : f * MAX_LIGHT_BRIGHTNESS;
        leaf.page->setColorTransform(LessonSelectorPage::brightnessTransform(own));
        _page.updateBrightness((1 - f) * MIN_DARK_BRIGHTNESS_1);
    }
    leaf.page->setVisible(a >= 0 && a <= 90);
}

void PageRotator::order()
{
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

void PageRotator::leafDone(const std::shared_ptr<RotateData>& leaf)
{
    leaf->tween = 0;
    leaf->dispose();
    std::erase(_leaves, leaf);
    if (!_leaves.empty())
        return;
    if (!lowQuality())
        _page.updateBrightness(std::nullopt);
    stopOrdering();
    dispatch(EVENT_COMPLETE);
}

void PageRotator::drag(double fraction)
{
    std::shared_ptr<RotateData> leaf;
    if (_leaves.size() == 1) {
        leaf = _leaves.front();
    } else {
        dropLeaves();
        leaf = addLeaf(0, false);
    }
    leaf->angle = _mirrored ? 180 * fraction : 180 - 180 * fraction;
    place(*leaf);
}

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

void PageRotator::reset()
{
    dropLeaves();
    stopOrdering();
}

void PageRotator::dispose() { reset(); }

} // namespace qv
