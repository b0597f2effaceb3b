/*
 * Declares, with no code or state of its own, the calls through which the surrounding lesson
 * drives a problem set: load progress, problem and hint sound, navigation, scratchpad mode and a
 * callback tied to the end of a sound. IMoviePlayer is a virtual base, so a class that also
 * reaches it through another virtual path holds one copy of it.
 */
#pragma once

#include <functional>
#include <memory>

#include "components/movieplayer/IMoviePlayer.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {

// The problem-set player as the lesson screen, the navigator, the
// answer-card controller and the scratchpad see it.
class IPSPlayer : public virtual IMoviePlayer {
public:
    using Callback = std::function<void()>;

    virtual void checkForHints() = 0;
    virtual double psBytesTotal() const = 0;
    virtual double psBytesLoaded() const = 0;
    virtual void initialPlayProblemSound() = 0;
    virtual void pauseIfSoundPlaying() = 0;
    virtual std::shared_ptr<platform::Clip> getMainMC() const = 0;
    virtual void enableNavigation(bool on) = 0;
    virtual bool hasHint() const = 0;
    virtual void setIsPausedOnLoad(bool on) = 0;
    virtual bool isPausedOnLoad() const = 0;
    virtual void setIsHintSound(bool on) = 0;
    virtual bool isHintSound() const = 0;
    virtual void startAfterLoad() = 0;
    virtual void showTitleOnly(bool on = true) = 0;
    virtual void showWatermark(const std::string& status) = 0;
    virtual void setToScratchpadMode(bool on) = 0;
    // Handed out by reference: copy it before a call that may replace it, and test it first, since
    // calling an empty std::function throws.
    virtual const Callback& funcAfterSoundEnds() const = 0;
    virtual void setFuncAfterSoundEnds(Callback callback) = 0;
    virtual std::shared_ptr<platform::DisplayItem> previousMask() const = 0;
    virtual void setPreviousMask(std::shared_ptr<platform::DisplayItem> mask) = 0;
    virtual platform::Container& userInputHolder() const = 0;
    virtual void stopProblemSound() = 0;
};

} // namespace qv
