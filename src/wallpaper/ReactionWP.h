#pragma once

#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"
#include "wallpaper/BuddyLabels.h"
#include "wallpaper/IReactionWP.h"
#include "wallpaper/LoopsCycles.h"
#include "wallpaper/RightWrongCycles.h"

namespace qv {

class BuddyListItem;

// The standard buddy engine: sorts the movie's frame labels into reactions
// and fidgets, plays one on an answer, fidgets when the buddy has stood idle
// long enough and loops the buddy's background sound. The styled engines
// replace some of its steps.
class ReactionWP : public IReactionWP {
public:
    ReactionWP(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings);
    void useController(WPController* controller) override { _controller = controller; }
    ~ReactionWP() override;

    void start() override;
    void stop() override;
    void dispose() override {}
    void giveFeedback(bool correct) override;
    bool shouldIgnoreWrongResponses() override;
    bool shouldIgnoreRightResponses() override;
    std::shared_ptr<platform::Clip> getMovie() const override { return movieClip; }

    const BuddyLabels& labels() const { return _labels; }
    const LoopsCycles& loops() const { return loopsData; }
    const std::string& lastLabel() const { return gotoLabel; }
    // The per-frame step, as the movie's frame event runs it.
    void step() { eventWpEnterFrame(); }

protected:
    virtual void processLabels();
    virtual void fidgetDetect();
    virtual void eventWpEnterFrame();
    void processParams();
    int getNextRandomFidgetLoopCount() const;
    void playbackgroundAudio(bool on);
    static std::string pickNextLabel(BuddyLabels::List& list);
    // The movie goes to the label and plays; an empty label changes nothing.
    void playLabel(const std::string& label);
    std::string style() const;

    std::shared_ptr<BuddyListItem> wpData;
    std::shared_ptr<platform::Clip> movieClip;
    std::string gotoLabel;
    BuddyLabels _labels;
    std::string audioBackground;
    LoopsCycles loopsData;
    RightWrongCycles cycles;

private:
    WPController* _controller = nullptr;

    platform::ListenerScope _frameListener; // while playing
};

} // namespace qv
