#pragma once

#include <memory>

namespace qv::platform {
class Clip;
}

namespace qv {

class WPController;

// What the wallpaper's buddy offers the wallpaper controller: one engine
// per start of a buddy, made by the buddy's style.
class IReactionWP {
public:
    virtual ~IReactionWP() = default;
    // The wallpaper controller that holds the background-audio state shared by the buddies.
    virtual void useController(WPController*) {}
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void dispose() = 0;
    virtual void giveFeedback(bool correct) = 0;
    virtual bool shouldIgnoreWrongResponses() = 0;
    virtual bool shouldIgnoreRightResponses() = 0;
    virtual std::shared_ptr<platform::Clip> getMovie() const = 0;
};

} // namespace qv
