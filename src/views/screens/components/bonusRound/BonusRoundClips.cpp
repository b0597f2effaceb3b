/*
 * Creates named clips from the class library and dispatches events from them. make() hands back a
 * usable clip even when the class is missing, so callers can position it and jump to labels
 * without a null check.
 */
#include "views/screens/components/bonusRound/BonusRoundClips.h"

#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"

namespace qv {

std::shared_ptr<platform::Clip> BonusRoundClips::make(const std::string& className, const std::string& name)
{
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>(className, &error);
    if (!clip) {
        Debug::msg("Bonus Round: no design " + className + ": " + error);
        clip = std::make_shared<platform::Clip>();
    }
    clip->setName(name);
    return clip;
}

void BonusRoundClips::send(const std::shared_ptr<platform::Clip>& clip, std::string_view event)
{
    // Callers pass the result of locking a weak pointer, which is null once the clip is gone.
    if (!clip)
        return;
    platform::Event e(std::string(event), true, false);
    clip->dispatchEvent(e);
}

} // namespace qv
