/*
 * Steps the design clip one frame at a time in either direction and copies the pose of its
 * children onto two card pictures, showing one of them at a time. addSources has to supply both
 * pictures first; without them only the clip's frame moves. A play starts from the clip's current
 * frame, so a turn reversed midway runs back from where it stood.
 */
#include "mail/ui/FlipMovie.h"

#include "platform/display/Clip.h"

namespace qv::mail {

FlipMovie::FlipMovie(std::shared_ptr<platform::Clip> clip) : _clip(std::move(clip))
{
    if (!_clip)
        return;
    _clip->gotoAndStop(1);
    _clip->setVisible(false);
}

FlipMovie::~FlipMovie() { reset(false); }

bool FlipMovie::checkSources(const platform::DisplayItem* front, const platform::DisplayItem* back) const
{
    return _front.get() == front && _back.get() == back && front && back;
}

void FlipMovie::addSources(std::shared_ptr<platform::DisplayItem> front, std::shared_ptr<platform::DisplayItem> back)
{
    // Stops a running turn and drops the old pair before the new one is stored.
    reset(true);
    _front = std::move(front);
    _back = std::move(back);
    if (_back)
        _back->setVisible(false);
}

void FlipMovie::playForward() { play(1); }
void FlipMovie::playRewind() { play(-1); }

void FlipMovie::play(int direction)
{
    if (!_clip)
        return;
    _direction = direction;
    _frames.clear();
    _frames.listen(*_clip, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { step(); });
    step();
}

void FlipMovie::step()
{
    const int frame = _clip->currentFrame();
    if ((_direction == -1 && frame <= 1) || (_direction == 1 && frame >= _clip->totalFrames())) {
        // Only the listener and direction are cleared; the pictures stay for the next turn.
        reset(false);
        return;
    }
    if (_direction == 1)
        _clip->nextFrame();
    else
        _clip->prevFrame();
    if (!_front || !_back)
        return;
    auto mc1 = _clip->childByName("mc1");
    auto mc2 = _clip->childByName("mc2");
    // The back leads only when mc1 is fully transparent and mc2 exists; a missing mc1 leaves the
    // front leading.
    const bool firstLeads = !mc1 || mc1->alpha() != 0 || !mc2;
    auto& lead = firstLeads ? _front : _back;
    auto& other = firstLeads ? _back : _front;
    if (auto source = firstLeads ? mc1 : mc2) {
        lead->setMatrix(source->matrix());
        lead->setColorTransform(source->colorTransform());
        lead->setAlpha(source->alpha());
    }
    lead->setVisible(true);
    other->setVisible(false);
}

void FlipMovie::reset(bool full)
{
    _frames.clear();
    _direction = 0;
    if (full) {
        _front.reset();
        _back.reset();
    }
}

} // namespace qv::mail
