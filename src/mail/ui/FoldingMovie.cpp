/*
 * Plays an unfolding animation by laying two copies of one snapshot over the moving halves of a
 * design clip. addContent takes the snapshot and fills both copies, then playFolding runs step on
 * each frame until the clip ends. A full reset rewinds the clip and empties the copies, so content
 * has to be added again after it.
 */
#include "mail/ui/FoldingMovie.h"

#include <cmath>

#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"

namespace qv::mail {

FoldingMovie::FoldingMovie(std::shared_ptr<platform::Clip> clip)
    : _clip(std::move(clip)), _top(std::make_shared<platform::Shape>()), _bottom(std::make_shared<platform::Shape>())
{
    for (const char* name : {"top", "bottom"})
        if (auto h = half(name))
            h->setVisible(false);
    reset(true);
}

FoldingMovie::~FoldingMovie() { reset(false); }

std::shared_ptr<platform::Container> FoldingMovie::holder(const char* name) const
{
    return _clip ? _clip->childAs<platform::Container>(name) : nullptr;
}

std::shared_ptr<platform::DisplayItem> FoldingMovie::half(const char* name) const
{
    return _clip ? _clip->childByName(name) : nullptr;
}

void FoldingMovie::addContent(platform::DisplayItem& content)
{
    reset(true);
    platform::DisplayItem* reference = &content;
    // A child named "back" gives the size when there is one, so parts that stick out beyond it do
    // not enlarge the snapshot.
    if (auto* c = content.asContainer())
        if (auto back = c->childByName("back"))
            reference = back.get();
    const auto box = reference->bounds(reference);
    // Rounded up and kept at 1 or more, so the buffer never has an empty side: 300.2 by 0 becomes
    // 301 by 1.
    const double w = std::max(1.0, std::ceil(box.width)), h = std::max(1.0, std::ceil(box.height));
    auto picture = platform::PixelBuffer::create(static_cast<int>(w), static_cast<int>(h), true, 0x00000000);
    platform::Renderer::drawSnapshot(content, *picture, {}, {});
    _height = h;
    for (auto* copy : {&_top, &_bottom}) {
        auto& d = (*copy)->drawing();
        d.clear();
        d.beginBitmapFill(picture, {}, false);
        d.drawRect(0, 0, w, h);
    }
    if (auto t = holder("htop"))
        t->addChild(_top);
    _bottom->setY(-h / 2);
    if (auto b = holder("hbottom"))
        b->addChild(_bottom);
}

void FoldingMovie::playFolding()
{
    if (!_clip)
        return;
    _playing = true;
    _frames.clear();
    _frames.listen(*_clip, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { step(); });
    // The first step runs at once. On a clip already at its last frame it also finishes, so
    // COMPLETE can be sent before this call returns.
    step();
}

void FoldingMovie::step()
{
    // Read before the clip advances, so the last frame is still shown for one step: with 40
    // frames, the step from 39 to 40 goes on and the following one ends.
    const bool last = _clip->currentFrame() >= _clip->totalFrames();
    _clip->nextFrame();
    const int frame = _clip->currentFrame();
    const double sx = _clip->scaleX() != 0 ? _clip->scaleX() : 1, sy = _clip->scaleY() != 0 ? _clip->scaleY() : 1;
    auto follow = [&](platform::Shape& copy, const char* halfName, const char* holderName, int visibleFrom,
                      bool bottom) {
        auto source = half(halfName);
        if (source) {
            copy.setMatrix(source->matrix());
            copy.setColorTransform(source->colorTransform());
            // Divides out the clip's own scale, with 0 taken as 1: a half at scale 1 in a clip at
            // 0.5 gives a copy at 2.
            copy.setScaleX(copy.scaleX() / sx);
            copy.setScaleY(copy.scaleY() / sy);
            source->setVisible(false);
        }
        // While the half exists, its matrix is copied afresh above, so this offset does not add up
        // from step to step.
        copy.setX(copy.x() - 15);
        copy.setY(bottom ? copy.y() - copy.height() / 2 - 15 : copy.y());
        copy.setVisible(frame >= visibleFrom);
        if (auto h = holder(holderName))
            h->addChild(std::static_pointer_cast<platform::DisplayItem>(copy.sharedSelf()));
    };
    follow(*_top, "top", "htop", TOP_VISIBLE_FRAME, false);
    follow(*_bottom, "bottom", "hbottom", BOTTOM_VISIBLE_FRAME, true);
    if (!last)
        return;
    _frames.clear();
    _playing = false;
    _top->setVisible(false);
    _bottom->setVisible(false);
    // Sent last, when the listener is gone and playing() is false, so a handler may start another
    // run.
    dispatch(COMPLETE);
}

void FoldingMovie::reset(bool full)
{
    _frames.clear();
    _playing = false;
    _top->setVisible(false);
    _bottom->setVisible(false);
    if (!full)
        return;
    if (_clip)
        _clip->gotoAndStop(1);
    _top->drawing().clear();
    _bottom->drawing().clear();
}

} // namespace qv::mail
