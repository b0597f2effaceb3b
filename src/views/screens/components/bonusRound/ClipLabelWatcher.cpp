/*
 * Checks a clip on each frame event until the awaited label shows, then stops listening and runs
 * the callback; the clip is held weakly, so watching does not keep it alive.
 */
#include "views/screens/components/bonusRound/ClipLabelWatcher.h"

#include <utility>

#include "platform/display/Clip.h"
#include "platform/display/DisplayItem.h"

namespace qv {

ClipLabelWatcher::ClipLabelWatcher(const std::shared_ptr<platform::Clip>& clip, std::string label,
                                   std::function<void()> callback)
    : _clip(clip), _label(std::move(label)), _callback(std::move(callback))
{
    if (clip)
        _listeners.listen(*clip, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { check(); });
}

void ClipLabelWatcher::check()
{
    auto clip = _clip.lock();
    if (_done || !clip)
        return;
    if (clip->currentFrameLabel() != _label && clip->currentLabel() != _label)
        return;
    _done = true;
    _listeners.clear();
    // Taken out first, so no member is used once the callback runs.
    auto callback = std::move(_callback);
    if (callback)
        callback();
}

} // namespace qv
