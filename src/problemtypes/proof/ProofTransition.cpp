/*
 * Plays a randomly chosen wipe over a random wallpaper and tells its owner when to swap screens
 * and when it is over. launch() starts the animation, whose frame actions raise flags or stop it;
 * check() reads the flags on each frame and sends MIDDLE_STATE, then EXIT_STATE, once each.
 */
#include "problemtypes/proof/ProofTransition.h"

#include <random>

#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"

namespace qv {

using platform::Clip;

const std::array<ProofTransition::Segment, ProofTransition::NUM_TRANSITIONS>& ProofTransition::segments()
{
    static const std::array<Segment, NUM_TRANSITIONS> table{{
        {0, 14, 47, 50},
        {0, 78, 111, 115},
        {0, 152, 191, 210},
        {0, 254, 296, 306},
        {0, 333, 364, 365},
        {0, 376, 392, 393},
        {0, 418, 452, 454},
        {0, 483, 517, 565},
        {567, 584, 614, 626},
        {632, 656, 702, 704},
        {706, 763, 799, 804},
        {807, 828, 853, 860},
    }};
    return table;
}

// Segments count from 1, and each after the first starts one past the previous stop: segment 3
// begins at 115 + 1 = 116.
int ProofTransition::segmentStart(int segment)
{
    return segment <= 1 ? 2 : segments()[static_cast<size_t>(segment - 2)].stop + 1;
}

// Returned by reference so that the source can be replaced. A replacement must stay from 0 to
// below 1, or launch() would pick a frame and segment out of range.
std::function<double()>& ProofTransition::random()
{
    static std::function<double()> fraction = [] {
        static std::mt19937 generator{std::random_device{}()};
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    };
    return fraction;
}

ProofTransition::ProofTransition()
{
    setVisible(false);
}

ProofTransition::~ProofTransition()
{
    stopChecking();
}

int ProofTransition::wallpaperFrame() const
{
    return _back ? _back->currentFrame() : 0;
}

void ProofTransition::launch()
{
    if (_launched)
        return;
    _launched = true;
    auto& library = platform::ClassLibrary::instance();
    _back = library.createAs<Clip>("proofWallpaper");
    _movie = library.createAs<Clip>("proofTransition");
    if (_back) {
        int frames = std::max(_back->totalFrames(), 1);
        // With 4 frames and a fraction of 0.6 the product 2.4 is cut to 2, giving frame 3.
        _back->gotoAndStop(static_cast<int>(random()() * frames) + 1);
    }
    if (_movie) {
        // The animation's scripts, driven from here: each segment raises its
        // flags at fixed frames and stops at its last one.
        for (const Segment& s : segments()) {
            if (s.doorStyle > 0)
                _movie->setFrameAction(s.doorStyle, [this] { _doorStyle = true; });
            _movie->setFrameAction(s.permitJump, [this] { _permitJump = true; });
            _movie->setFrameAction(s.permitExit, [this] { _permitExit = true; });
            _movie->setFrameAction(s.stop, [this] { _movie->stop(); });
        }
        _segment = static_cast<int>(random()() * NUM_TRANSITIONS) + 1;
        _movie->gotoAndPlay("transition" + std::to_string(_segment));
        if (_back)
            _back->setMask(_movie);
    } else {
        // Without the animation the wipe is over at once: nothing waits on it.
        _permitJump = true;
        _permitExit = true;
    }
    if (_back)
        addChild(_back);
    if (_movie)
        addChild(_movie);
    setVisible(true);
    _checking = true;
    _frameListener.listen(*this, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { check(); });
}

void ProofTransition::stopChecking()
{
    if (!_checking)
        return;
    _checking = false;
    _frameListener.clear();
}

void ProofTransition::check()
{
    // A handler may release the last owner during a dispatch; this keeps the object alive to the
    // end of the check.
    auto keep = weak_from_this().lock();
    if (_doorStyle && _back) {
        _back->setVisible(false);
        _back->setMask(nullptr);
    }
    // Comes before the exit step, so the middle is reported first even when both flags are up at
    // once, as they are without an animation.
    if (_permitJump && !_jumped) {
        _jumped = true;
        dispatch(MIDDLE_STATE);
    }
    // _checking is tested here because a MIDDLE_STATE handler may have disposed of the wipe.
    if (_permitExit && _checking) {
        stopChecking();
        if (_back && _back->parent() == this)
            removeChild(_back.get());
        if (_movie && _movie->parent() == this)
            removeChild(_movie.get());
        _completed = true;
        dispatch(EXIT_STATE);
    }
}

// Ends a wipe at any point without sending events or marking it completed; one already launched
// can't be started again.
void ProofTransition::dispose()
{
    stopChecking();
    if (_movie) {
        _movie->stop();
        if (_movie->parent())
            _movie->parent()->removeChild(_movie.get());
    }
    if (_back) {
        _back->setMask(nullptr);
        if (_back->parent())
            _back->parent()->removeChild(_back.get());
    }
    _movie.reset();
    _back.reset();
}

} // namespace qv
