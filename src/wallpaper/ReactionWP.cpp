/*
 * Plays a buddy movie by jumping between its frame labels. The constructor merges the settings
 * into the defaults, start sorts the labels into queues and hooks the frame event, and stop undoes
 * the sound and the hook. From then on two paths pick labels from those queues: an answer through
 * giveFeedback, and the frame step once the buddy has stood idle long enough. Both record their
 * choice in gotoLabel and go through playLabel, which ignores an empty one. Styled engines can
 * override the label sorting, the fidget and the frame step.
 */
#include "wallpaper/ReactionWP.h"

#include <cmath>

#include "constants/Config.h"
#include "model/data/BuddyListItem.h"
#include "platform/display/Clip.h"
#include "utils/QVUtils.h"
#include "utils/SFX.h"
#include "wallpaper/BuddyStyle.h"
#include "wallpaper/WPController.h"

namespace qv {

namespace {

std::shared_ptr<platform::Clip> drivenMovie(const std::shared_ptr<platform::Clip>& movie)
{
    // The driven clip is the child named "wallpaper" if the movie has one, else the movie itself.
    // Null stays null, and the methods that touch movieClip check for it.
    if (!movie)
        return nullptr;
    auto inner = movie->childAs<platform::Clip>("wallpaper");
    return inner ? inner : movie;
}

} // namespace

// Missing settings become a default item, so wpData is never null here and the other methods read
// it unchecked.
ReactionWP::ReactionWP(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings)
    : wpData(settings ? std::move(settings) : std::make_shared<BuddyListItem>()), movieClip(drivenMovie(movie))
{
    processParams();
}

ReactionWP::~ReactionWP() = default;

void ReactionWP::processParams()
{
    loopsData.loopCount = 0;
    // An empty name, a false flag or a zero interval means "not set" and leaves the default
    // standing, such as an interval of 1.
    if (!wpData->audio.empty())
        audioBackground = wpData->audio;
    if (wpData->randomize)
        cycles.randomize = true;
    if (wpData->ignoreWrong)
        cycles.ignoreWrong = true;
    if (wpData->ignoreRight)
        cycles.ignoreRight = true;
    if (wpData->rightInterval != 0)
        cycles.rightInterval = wpData->rightInterval;
    if (wpData->wrongInterval != 0)
        cycles.wrongInterval = wpData->wrongInterval;
}

std::string ReactionWP::style() const { return wpData->styleName(); }

void ReactionWP::start()
{
    playbackgroundAudio(true);
    processLabels();
    // A second start without a stop must not hook the frame event twice, or idle frames would
    // count double.
    if (movieClip && _frameListener.empty())
        _frameListener.listen(*movieClip, platform::DisplayEvents::ENTER_FRAME,
                              [this](platform::Event&) { eventWpEnterFrame(); });
}

void ReactionWP::stop()
{
    playbackgroundAudio(false);
    _frameListener.clear();
    if (movieClip)
        movieClip->gotoAndStop(1);
}

void ReactionWP::processLabels()
{
    // Starting from empty queues keeps a repeated start from adding each label twice.
    _labels = BuddyLabels();
    if (movieClip)
        for (const auto& name : BuddyLabels::labelsOf(*movieClip)) {
            // The first matching test wins, so a label lands in one queue at most. An unmatched
            // label with a space in it is dropped.
            if (BuddyLabels::isRightLabel(name))
                _labels.right.push_back(name);
            else if (BuddyLabels::isWrongLabel(name))
                _labels.wrong.push_back(name);
            else if (BuddyLabels::isFidgetLabel(name))
                _labels.fidget.push_back(name);
            else if (name.find(' ') == std::string::npos)
                _labels.other.push_back(name);
        }
    // The refill sources are copied before any shuffle, while the queues still stand in timeline
    // order.
    _labels.reserveRight();
    _labels.reserveWrong();
    _labels.reserveFidget();
    if (cycles.randomize)
        _labels.randomizeAll();
}

std::string ReactionWP::pickNextLabel(BuddyLabels::List& list)
{
    if (list.empty())
        return {};
    // Labels leave from the back: a queue of A, B, C gives C and keeps A, B. Unshuffled, the last
    // label on the timeline therefore comes first.
    std::string label = list.back();
    list.pop_back();
    return label;
}

void ReactionWP::playLabel(const std::string& label)
{
    if (!label.empty() && movieClip)
        movieClip->gotoAndPlay(label);
}

void ReactionWP::giveFeedback(bool correct)
{
    auto& list = correct ? _labels.right : _labels.wrong;
    // With no label to play, gotoLabel keeps its earlier value and the movie is left alone.
    if (list.empty())
        return;
    const std::string s = style();
    // The rule follows the style name in the settings, not the class of the engine. A breakfast
    // style, for instance, has a rule here for wrong answers but none for right ones.
    if (correct && (s == BuddyStyle::STANDARD || s == BuddyStyle::MIMSEL)) {
        gotoLabel = pickNextLabel(_labels.right);
        _labels.restoreRight(cycles.randomize);
    } else if (!correct
               && (s == BuddyStyle::STANDARD || s == BuddyStyle::BREAKFAST || s == BuddyStyle::GALAXY
                   || s == BuddyStyle::MIMSEL)) {
        gotoLabel = pickNextLabel(_labels.wrong);
        _labels.restoreWrong(cycles.randomize);
    } else {
        // A style without a rule of its own here plays nothing new.
        gotoLabel.clear();
    }
    playLabel(gotoLabel);
}

bool ReactionWP::shouldIgnoreRightResponses()
{
    if (cycles.ignoreRight)
        return true;
    if (cycles.rightInterval <= 1)
        return false;
    // Each call counts one answer, so ask once per answer. With an interval of 3, counts 1 and 2
    // are ignored and 3 gets a reaction, since 3 % 3 is 0.
    ++cycles.rightCounter;
    return cycles.rightCounter % cycles.rightInterval != 0;
}

bool ReactionWP::shouldIgnoreWrongResponses()
{
    if (cycles.ignoreWrong)
        return true;
    if (cycles.wrongInterval <= 1)
        return false;
    // Wrong answers have their own count, which right answers don't advance. An interval of 2 lets
    // every second one through.
    ++cycles.wrongCounter;
    return cycles.wrongCounter % cycles.wrongInterval != 0;
}

int ReactionWP::getNextRandomFidgetLoopCount() const
{
    if (wpData->fidgetdelay != 0)
        return wpData->fidgetdelay;
    // Without a fixed delay the limit is drawn at random from 120 upwards: a draw of 0.5 gives 0.5
    // * 240 + 120 = 240.
    return static_cast<int>(std::floor(QVUtils::randomFloat(0, 1) * 240 + 120));
}

void ReactionWP::fidgetDetect()
{
    gotoLabel = pickNextLabel(_labels.fidget);
    _labels.restoreFidget(cycles.randomize);
    playLabel(gotoLabel);
}

void ReactionWP::eventWpEnterFrame()
{
    if (!movieClip)
        return;
    if (loopsData.nextFidgetLoopCount == 0)
        loopsData.nextFidgetLoopCount = getNextRandomFidgetLoopCount();
    // Time spent playing is not idle time: nothing below, the pending reset included, happens
    // until the movie stands still.
    if (movieClip->isPlaying())
        return;
    // Standing on "homeLoop", the movie is sent back to "home", so the count rises once per stop
    // there. With a limit of 120, 120 stops go home and the next one fidgets.
    if (movieClip->currentFrameLabel() == "homeLoop") {
        ++loopsData.loopCount;
        if (loopsData.loopCount > loopsData.nextFidgetLoopCount) {
            // Zeroing the limit makes the next frame draw a new one.
            loopsData.loopCount = 0;
            loopsData.nextFidgetLoopCount = 0;
            gotoLabel = pickNextLabel(_labels.fidget);
            _labels.restoreFidget(cycles.randomize);
            // A movie without fidgets goes home again.
            if (gotoLabel.empty())
                gotoLabel = "home";
        } else {
            gotoLabel = "home";
        }
        playLabel(gotoLabel);
    } else if (_labels.haveFidgets()) {
        // Elsewhere the movie is left standing, so here the count rises with each still frame.
        ++loopsData.loopCount;
        if (loopsData.loopCount > loopsData.nextFidgetLoopCount) {
            loopsData.loopCount = 0;
            loopsData.nextFidgetLoopCount = 0;
            fidgetDetect();
        }
    }
    // This comes last, so a requested reset overrides a label started in the same frame.
    if (loopsData.resetCycle) {
        movieClip->gotoAndPlay(1);
        loopsData.resetCycle = false;
    }
}

void ReactionWP::playbackgroundAudio(bool on)
{
    // A name of one character counts as no sound. Such a start takes the path below and stops the
    // sound, just as switching off does.
    if (on && audioBackground.size() > 1) {
        // The controller's flag outlives a single engine and keeps a second loop from starting
        // over one that is already marked as playing.
        if (!_controller || !_controller->isPlayingBackgroundAudio()) {
            if (_controller)
                _controller->setPlayingBackgroundAudio(true);
            // The name comes from the course's tables: only a plain file of the buddies' folder.
            if (WPController::isPlainFileName(audioBackground))
                SFX::playSoundLoopByFile(std::string(Config::BUDDY_PATH) + audioBackground, 10000);
        }
        return;
    }
    if (_controller)
        _controller->setPlayingBackgroundAudio(false);
    SFX::stopSound();
}

} // namespace qv
