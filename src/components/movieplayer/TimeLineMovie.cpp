/*
 * Adapts a clip to the IMainMovie interface so that players and the bar need not know what kind of
 * root was loaded. Calls pass straight to the clip, except that gotos convert their frame first
 * and labels allow for a clip without a timeline. The wrap factory decides between this adapter
 * and the nested one.
 */
#include "components/movieplayer/TimeLineMovie.h"

#include "components/movieplayer/NestedTimelineMovie.h"
#include "platform/display/Clip.h"

namespace qv {

using platform::Clip;
using platform::DisplayItem;

// Shares ownership of the root, which therefore lives at least as long as the adapter. The methods
// do not check for null, so direct construction needs a real clip.
TimeLineMovie::TimeLineMovie(std::shared_ptr<Clip> root) : container(std::move(root)) {}

TimeLineMovie::~TimeLineMovie() = default;

bool TimeLineMovie::isOneFrame(const Clip& root) { return root.totalFrames() == 1; }

// A null root gives a null adapter, not an exception, so callers with an unsure root must check
// the result.
std::unique_ptr<IMainMovie> TimeLineMovie::wrap(std::shared_ptr<Clip> root)
{
    if (!root)
        return nullptr;
    if (isOneFrame(*root))
        return std::make_unique<NestedTimelineMovie>(std::move(root));
    return std::make_unique<TimeLineMovie>(std::move(root));
}

void TimeLineMovie::stop() { container->stop(); }

std::shared_ptr<DisplayItem> TimeLineMovie::getChildByName(const std::string& name) const
{
    return container->childByName(name);
}

int TimeLineMovie::numChildren() const { return container->numChildren(); }

std::shared_ptr<DisplayItem> TimeLineMovie::getChildAt(int index) const { return container->childAt(index); }

platform::Scene TimeLineMovie::currentScene() const { return container->currentScene(); }

namespace {
// The frame inside the named scene of a movie-wide frame.
int frameInScene(const Clip& clip, int frame, const std::string& scene)
{
    // Subtracts the frames that precede the scene: with an offset of 100, movie-wide frame 110
    // becomes 10, the reverse of PlaybackControl::getCurrentFrame. An unknown scene name leaves
    // the frame unchanged.
    for (const auto& s : clip.scenes())
        if (s.name == scene)
            return frame - s.offset;
    return frame;
}
} // namespace

void TimeLineMovie::goToFrameAndStop(int frame, const std::string& scene)
{
    // The name goes along with the converted frame, because that number has meaning only inside
    // its scene.
    container->gotoAndStop(frameInScene(*container, frame, scene), scene);
}

void TimeLineMovie::goToFrameAndPlay(int frame, const std::string& scene)
{
    container->gotoAndPlay(frameInScene(*container, frame, scene), scene);
}

bool TimeLineMovie::isPlaying() const { return container->isPlaying(); }

void TimeLineMovie::play() { container->play(); }

std::vector<platform::Scene> TimeLineMovie::scenes() const { return container->scenes(); }

int TimeLineMovie::totalFrames() const { return container->totalFrames(); }

std::string TimeLineMovie::currentFrameLabel() const { return container->currentFrameLabel(); }

// Not movie-wide when there are several scenes; PlaybackControl::getCurrentFrame adds the earlier
// ones.
int TimeLineMovie::currentFrame() const { return container->currentFrame(); }

std::vector<platform::FrameLabel> TimeLineMovie::currentLabels() const
{
    // A clip without a timeline yields an empty list.
    return container->timeline() ? container->timeline()->labels() : std::vector<platform::FrameLabel>{};
}

std::shared_ptr<DisplayItem> TimeLineMovie::removeChild(DisplayItem* child) { return container->removeChild(child); }

bool TimeLineMovie::contains(const DisplayItem* item) const { return container->contains(item); }

double TimeLineMovie::width() const { return container->width(); }

double TimeLineMovie::height() const { return container->height(); }

void TimeLineMovie::addChild(std::shared_ptr<DisplayItem> child) { container->addChild(std::move(child)); }

} // namespace qv
