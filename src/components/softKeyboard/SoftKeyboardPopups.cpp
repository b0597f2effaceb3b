/*
 * Shows a fresh full keyboard in a container, slides it into place and takes it down again.
 * Opening begins with closing, so at most one keyboard is held at a time. Its Close key runs the
 * same teardown as a call from outside and then notifies the owner through the context.
 */
#include "components/softKeyboard/SoftKeyboardPopups.h"

#include "components/softKeyboard/QVFullKeyboard.h"
#include "platform/display/Clip.h"
#include "platform/tween/Tweener.h"

namespace qv {

SoftKeyboardPopups::SoftKeyboardPopups(Context context) : _context(std::move(context)) {}

SoftKeyboardPopups::~SoftKeyboardPopups()
{
    closeFullKeyboard();
}

void SoftKeyboardPopups::showFullKeyboard(bool show, const platform::DisplayItem* below,
                                          std::shared_ptr<platform::Container> container)
{
    // Worked out before the close below empties the pointer: hiding an open keyboard gives true,
    // hiding when none is open gives false.
    _isFullKeyboardClosed = show ? false : _popupKeyboardFull != nullptr;
    if (!show) {
        closeFullKeyboard();
        return;
    }
    // A second keyboard would orphan the first with its listeners live.
    closeFullKeyboard();
    if (!container && _context.currentContainer)
        container = _context.currentContainer();
    if (!container)
        return;
    _popupKeyboardFull = QVFullKeyboard::getInstance(true);
    // The listener captures a weak pointer so that the keyboard does not own itself, and an event
    // from a keyboard no longer current is ignored.
    std::weak_ptr<QVFullKeyboard> weak = _popupKeyboardFull;
    _closeListener.listen(*_popupKeyboardFull, QVFullKeyboard::EVENT_CLOSE_KEY, [this, weak](platform::Event&) {
        if (weak.lock() != _popupKeyboardFull)
            return;
        closeFullKeyboard();
        if (_context.closedByKey)
            _context.closedByKey();
    });
    const auto& clip = _popupKeyboardFull->asset();
    const double ratio = _context.minScaleRatio ? _context.minScaleRatio() : 1.0;
    clip->setScaleX(ratio);
    clip->setScaleY(ratio);
    const double height = _popupKeyboardFull->height() * ratio;
    clip->setX((STAGE_WIDTH - clip->width()) / 2);
    // With a scaled height of 200, y is 550 - 200 - 10 = 340; the clip starts one height lower, at
    // 540, and slides up to 340. Given an item, it rests 10 below that item instead.
    double y = STAGE_HEIGHT - height - MARGIN;
    if (below && _context.rootRect)
        y = _context.rootRect(*below).bottom() + MARGIN;
    _containerFullKeyboard = container;
    container->addChild(clip);
    clip->setY(y + height);
    if (_context.lowQuality && _context.lowQuality())
        clip->setY(y);
    else
        platform::Tweener::shared().to(clip, SLIDE_SECONDS, {{"y", y}});
}

void SoftKeyboardPopups::closeFullKeyboard()
{
    if (!_popupKeyboardFull)
        return;
    // Moving the pointer out first makes a nested call return at once and keeps the keyboard alive
    // until it is disposed.
    auto keyboard = std::move(_popupKeyboardFull);
    _popupKeyboardFull.reset();
    _closeListener.clear();
    const auto& clip = keyboard->asset();
    // A slide still running would go on moving the detached clip.
    platform::Tweener::shared().killTweensOf(clip.get());
    if (auto holder = _containerFullKeyboard.lock(); holder && clip->parent() == holder.get())
        holder->removeChild(clip.get());
    else if (auto* parent = clip->parent())
        parent->removeChild(clip.get());
    _containerFullKeyboard.reset();
    keyboard->dispose();
}

} // namespace qv
