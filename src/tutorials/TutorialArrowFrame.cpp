/*
 * Fades a callout in over a dimmed screen and out again, then takes itself apart. build finds the
 * clip's parts and makes them invisible; show sets the highlight, lets placeCallout position the
 * callout and starts staggered tweens; hide fades the parts out and ends in dispose. The flags
 * _shown and _disposed turn repeated calls into no-ops, and stopAll ends running tweens before new
 * ones start or the parts go.
 */
#include "tutorials/TutorialArrowFrame.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "constants/Config.h"
#include "constants/UIMessages.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "tutorials/TutorialHighlights.h"

namespace qv {

std::string TutorialArrowFrame::frameText(const std::string& text)
{
    std::string out = UIMessages::replace(text, "{PRODUCT}", Config::PRODUCT_NAME);
    const std::string& name = Config::PRODUCT_NAME;
    // The first letter decides the article: a name starting with "O" gets "an ", one starting with
    // "T" gets "a ", and an empty name also takes "a ".
    const char first = name.empty() ? 'x' : static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    const bool vowel = std::string("aeiou").find(first) != std::string::npos;
    return UIMessages::replace(out, "{ARTICLE_PRODUCT}", (vowel ? "an " : "a ") + name);
}

TutorialArrowFrame::TutorialArrowFrame(std::shared_ptr<platform::Container> clip, platform::Rect layout,
                                       std::shared_ptr<TutorialHighlights> highlights, TutorialFrameConfig config)
    : _clip(std::move(clip)), _layout(layout), _highlights(std::move(highlights)), _config(std::move(config))
{
    setName("tutorialFrame");
    setMouseEnabled(false);
}

TutorialArrowFrame::~TutorialArrowFrame() { stopAll(); }

std::shared_ptr<platform::DisplayItem> TutorialArrowFrame::makeDarkLayer()
{
    auto sheet = std::make_shared<platform::Shape>();
    sheet->drawing().beginFill(0x000000, 1);
    sheet->drawing().drawRect(_layout.x, _layout.y, _layout.width, _layout.height);
    sheet->drawing().endFill();
    return sheet;
}

// Kept out of the base constructor, where the virtual makeDarkLayer would not yet reach a
// subclass's override.
void TutorialArrowFrame::build()
{
    _dark = makeDarkLayer();
    if (_clip) {
        const auto info = _config.getInfoPoint();
        _clip->setX(info.x);
        _clip->setY(info.y);
        _arrow = _clip->childByName("arrow");
        _box = _clip->childByName("frame");
        _tape = _clip->childByName("tape");
        if (auto box = std::dynamic_pointer_cast<platform::Container>(_box))
            _text = box->childAs<platform::TextBox>("txt");
        if (_text)
            _text->setText(frameText(_config.getText()));
    }
    if (_dark)
        addChild(_dark);
    if (_highlights)
        addChild(_highlights);
    if (_clip)
        addChild(_clip);
    for (auto* part : {_dark.get(), _arrow.get(), _box.get(), _tape.get()})
        if (part)
            part->setAlpha(0);
}

void TutorialArrowFrame::pointAt(const platform::Rect& target)
{
    if (!_clip || !_arrow || !_box || target.isEmpty())
        return;
    // The arrow points left from its drawn left edge; the parts turn about that tip.
    auto mirror = [this] {
        const auto a = _arrow->bounds(_clip.get());
        const double tip = _mirrored ? a.right() : a.x;
        for (auto* part : {_box.get(), _tape.get()})
            if (part) {
                const auto b = part->bounds(_clip.get());
                // Reflects the part's span about the tip by moving it, since flipping would mirror
                // the text: with the tip at 10, a span from 60 to 210 shifts by 20 - 210 - 60 =
                // -250 and lies from -190 to -40.
                part->setX(part->x() + (2 * tip - b.right()) - b.x);
            }
        _arrow->setScaleX(-_arrow->scaleX());
        const auto turned = _arrow->bounds(_clip.get());
        // Flipping moves the arrow's edges, so it is measured again and shifted until its pointing
        // edge is back on the tip.
        _arrow->setX(_arrow->x() + (_mirrored ? tip - turned.x : tip - turned.right()));
        _mirrored = !_mirrored;
    };
    auto extent = [this] { return _clip->bounds(_clip.get()); };
    // The measurements below assume the drawn direction, so an earlier turn is undone first.
    if (_mirrored)
        mirror();
    const auto arrow = _arrow->bounds(_clip.get());
    const platform::Point tip{arrow.x, arrow.y + arrow.height / 2};
    const double right = extent().right() - tip.x;
    // Turns only if the right side overflows and the left has room. In a layout from 0 to 800 with
    // a reach of 200, a target from 500 to 700 would need 900, while 500 - 200 = 300 fits, so it
    // turns.
    if (target.right() + right > _layout.right() && target.x - right >= _layout.x)
        mirror();
    const auto parts = extent();
    _clip->setX((_mirrored ? target.x : target.right()) - tip.x);
    const double top = target.y + target.height / 2 - tip.y;
    // Keeps the whole callout inside the layout vertically, even if the tip then leaves the
    // target's middle: parts from -20 to 100 in a layout from 0 to 600 allow 20 to 500.
    _clip->setY(std::clamp(top, _layout.y - parts.y, _layout.bottom() - parts.bottom()));
}

void TutorialArrowFrame::stopAll()
{
    // The destructor comes through here too, possibly with no run loop left; the tweener is then
    // not touched.
    if (!platform::RunLoop::currentOrNull())
        return;
    auto& tweener = platform::Tweener::shared();
    for (auto* part : {_dark.get(), _arrow.get(), _box.get(), _tape.get()})
        if (part)
            tweener.killTweensOf(part);
}

double TutorialArrowFrame::show(double t, std::function<void()> done)
{
    if (_shown || _disposed)
        return t;
    _shown = true;
    if (_highlights)
        _highlights->highlight(_config.getHighlight());
    // Must come before the arrow is rotated below, since pointAt measures its bounds.
    placeCallout();
    stopAll();
    for (auto* part : {_dark.get(), _arrow.get(), _box.get(), _tape.get()})
        if (part)
            part->setAlpha(0);
    auto& tweener = platform::Tweener::shared();
    if (_dark) {
        if (overlay_show_time > 0)
            tweener.to(_dark, overlay_show_time, {{"alpha", overlay_alpha}}, platform::TweenOptions{nullptr, t});
        else
            _dark->setAlpha(1);
    }
    // With the default times and t = 0 the box starts at about 0.027, tape and arrow at about
    // 0.102, and the returned end is about 0.252.
    t += overlay_show_time / 3;
    if (_box)
        tweener.to(_box, SHOW_TIME, {{"alpha", 1}}, platform::TweenOptions{nullptr, t});
    t += 0.075;
    static std::mt19937 random(std::random_device{}());
    const double angle = std::uniform_int_distribution<int>(0, 1)(random) ? 8 : -8;
    if (_tape)
        tweener.to(_tape, SHOW_TIME, {{"alpha", 0.3}}, platform::TweenOptions{nullptr, t});
    if (_arrow) {
        _arrow->setRotation(angle);
        platform::TweenOptions options{nullptr, t};
        // The arrow ends last, together with the tape, so its tween carries done; without an arrow
        // a delayed call for the same moment does.
        options.onComplete = std::move(done);
        tweener.to(_arrow, SHOW_TIME, {{"alpha", 1}, {"rotation", 0}}, options);
    } else if (done) {
        tweener.delayedCall(t + SHOW_TIME, std::move(done));
    }
    return t + SHOW_TIME;
}

double TutorialArrowFrame::hide(double t, std::function<void()> done)
{
    if (!_shown || _disposed)
        return t;
    _shown = false;
    stopAll();
    auto& tweener = platform::Tweener::shared();
    for (auto* part : {_dark.get(), _arrow.get(), _tape.get()})
        if (part)
            tweener.to(part->sharedSelf(), HIDE_TIME,
                       {{"alpha", 0}}, platform::TweenOptions{nullptr, t});
    // The closure owns the frame until the fade ends, so the frame survives its owner letting go
    // in the meantime.
    auto keep = std::static_pointer_cast<TutorialArrowFrame>(sharedSelf());
    auto finish = [keep, done = std::move(done)] {
        keep->dispose();
        if (done)
            done();
    };
    if (_box) {
        platform::TweenOptions options{nullptr, t};
        options.onComplete = finish;
        tweener.to(_box, HIDE_TIME, {{"alpha", 0}}, options);
    } else {
        tweener.delayedCall(t + HIDE_TIME, finish);
    }
    return t + HIDE_TIME;
}

void TutorialArrowFrame::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    stopAll();
    if (_highlights && _highlights->parent() == this)
        removeChild(_highlights.get());
    _highlights.reset();
    removeChildren();
    _clip.reset();
    _dark.reset();
    _arrow.reset();
    _box.reset();
    _tape.reset();
    _text.reset();
    // Comes last because the parent may hold the final reference to this frame.
    if (parent())
        parent()->removeChild(this);
}

} // namespace qv
