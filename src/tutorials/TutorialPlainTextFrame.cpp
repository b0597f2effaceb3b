/*
 * Shows a centred text over a dimming sheet, fading both in and out with tweens. show() and hide()
 * take a start time and return their end time, so a caller can chain steps. A finished hide()
 * disposes the frame, after which neither call does anything.
 */
#include "tutorials/TutorialPlainTextFrame.h"

#include "platform/core/RunLoop.h"
#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "tutorials/TutorialArrowFrame.h"

namespace qv {

TutorialPlainTextFrame::TutorialPlainTextFrame(std::shared_ptr<platform::Container> clip, platform::Rect layout,
                                               std::shared_ptr<TutorialHighlights>, TutorialFrameConfig config)
    : _clip(std::move(clip))
{
    setName("tutorialFrame");
    setMouseEnabled(false);
    auto sheet = std::make_shared<platform::Shape>();
    // The half opacity is in the fill, so the tweens can run the item's own alpha from 0 to 1.
    sheet->drawing().beginFill(0x000000, overlay_alpha);
    sheet->drawing().drawRect(layout.x, layout.y, layout.width, layout.height);
    sheet->drawing().endFill();
    _dark = sheet;
    addChild(_dark);
    if (_clip) {
        auto border = _clip->childByName("border");
        const double w = border ? border->width() : _clip->width();
        const double h = border ? border->height() : _clip->height();
        // A border 400 wide in a 960 layout puts the clip at x = 280.
        _clip->setX((layout.width - w) / 2);
        _clip->setY((layout.height - h) / 2);
        _text = _clip->childAs<platform::TextBox>("txt");
        if (_text)
            _text->setText(TutorialArrowFrame::frameText(config.getText()));
        addChild(_clip);
        _clip->setAlpha(0);
    }
    _dark->setAlpha(0);
}

TutorialPlainTextFrame::~TutorialPlainTextFrame() { stopAll(); }

void TutorialPlainTextFrame::stopAll()
{
    // The destructor comes here too, and may run when no run loop is left for the tweener.
    if (!platform::RunLoop::currentOrNull())
        return;
    auto& tweener = platform::Tweener::shared();
    if (_dark)
        tweener.killTweensOf(_dark.get());
    if (_clip)
        tweener.killTweensOf(_clip.get());
}

double TutorialPlainTextFrame::show(double t, std::function<void()> done)
{
    if (_shown || _disposed)
        return t;
    _shown = true;
    stopAll();
    _dark->setAlpha(0);
    auto& tweener = platform::Tweener::shared();
    tweener.to(_dark, OVERLAY_SHOW_TIME, {{"alpha", 1}}, platform::TweenOptions{nullptr, t});
    // The text starts a third of the way into the sheet's fade: show(0) starts it at about 0.027
    // and returns about 0.177.
    t += OVERLAY_SHOW_TIME / 3;
    if (_clip) {
        _clip->setAlpha(0);
        platform::TweenOptions options{nullptr, t};
        options.onComplete = std::move(done);
        tweener.to(_clip, SHOW_TIME, {{"alpha", 1}}, options);
    } else if (done) {
        // Without a clip there is no text tween to carry done, so a delayed call runs it at the
        // same moment.
        tweener.delayedCall(t + SHOW_TIME, std::move(done));
    }
    return t + SHOW_TIME;
}

double TutorialPlainTextFrame::hide(double t, std::function<void()> done)
{
    if (!_shown || _disposed)
        return t;
    _shown = false;
    stopAll();
    auto& tweener = platform::Tweener::shared();
    // The tween's callback owns the frame until the fade ends, even if the caller drops it at
    // once.
    auto keep = std::static_pointer_cast<TutorialPlainTextFrame>(sharedSelf());
    platform::TweenOptions options{nullptr, t};
    options.onComplete = [keep, done = std::move(done)] {
        keep->dispose();
        if (done)
            done();
    };
    if (_clip)
        tweener.to(_clip, HIDE_TIME, {{"alpha", 0}}, platform::TweenOptions{nullptr, t});
    // The completion hangs on the sheet's tween because the sheet always exists, while the clip
    // may be null.
    tweener.to(_dark, HIDE_TIME, {{"alpha", 0}}, options);
    return t + HIDE_TIME;
}

void TutorialPlainTextFrame::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    stopAll();
    removeChildren();
    _clip.reset();
    _text.reset();
    if (parent())
        parent()->removeChild(this);
}

} // namespace qv
