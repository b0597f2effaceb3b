/*
 * Makes several child clips behave as one movie by keeping a list of scenes with offsets and
 * running one clip at a time. The constructor builds the lists once, so clips added to the
 * container later are not seen. An enter-frame listener on the current clip then drives advance,
 * and jumps from outside go through moveTo; both end in enterScene, which swaps the current clip.
 */
#include "components/movieplayer/NestedTimelineMovie.h"

#include "platform/display/Clip.h"

namespace qv {

using platform::Clip;
using platform::DisplayEvents;
using platform::DisplayItem;

NestedTimelineMovie::NestedTimelineMovie(std::shared_ptr<Clip> root) : TimeLineMovie(std::move(root))
{
    const auto& children = container->children();
    int sceneNumber = 0;
    // Children are stored bottom first, so walking backwards meets the top-most clip first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto clip = std::dynamic_pointer_cast<Clip>(*it);
        if (!clip)
            continue;
        ++sceneNumber;
        platform::Scene scene;
        scene.name = "Scene " + std::to_string(sceneNumber);
        scene.numFrames = clip->totalFrames();
        scene.offset = _totalFrames;
        if (clip->timeline())
            scene.labels = clip->timeline()->labels();
        // Must run before _totalFrames grows, as the sum so far is this scene's offset. After a
        // first clip of 30 frames, a label on frame 5 of the second is listed as 35, while
        // scene.labels keeps 5.
        for (const auto& label : scene.labels)
            _currentLabels.push_back({label.name, label.frame + _totalFrames});
        _totalFrames += scene.numFrames;
        // The first clip is left as it is; later ones wait hidden on frame 1 for their turn.
        if (!_clips.empty()) {
            clip->gotoAndStop(1);
            clip->setVisible(false);
        }
        _clips.push_back(clip);
        _sceneNames.push_back(scene.name);
        _scenes.push_back(std::move(scene));
    }
    if (_clips.empty())
        return;
    _currentMovie = _clips[0];
    _currentScene = _scenes[0];
    listenToCurrent();
    _stage.listen(*container, DisplayEvents::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() != container.get())
            return;
        // Off the stage the scenes no longer move on by themselves.
        _stage.clear();
        _advance.clear();
    });
}

NestedTimelineMovie::~NestedTimelineMovie() = default;

void NestedTimelineMovie::listenToCurrent()
{
    // Dropping the old listener first means only the current clip can trigger advance.
    _advance.clear();
    if (_currentMovie)
        _advance.listen(*_currentMovie, DisplayEvents::ENTER_FRAME, [this](platform::Event&) { advance(); });
}

void NestedTimelineMovie::advance()
{
    if (!_currentMovie || _currentMovie->currentFrame() < _currentMovie->totalFrames())
        return;
    // The last scene stops on its final frame instead of looping.
    if (_sceneIndex + 1 >= _clips.size()) {
        _currentMovie->stop();
        return;
    }
    // isPlaying is read before enterScene stops the clip, so a clip standing on its last frame
    // hands over to a scene that stands too.
    enterScene(_sceneIndex + 1, 1, _currentMovie->isPlaying());
}

void NestedTimelineMovie::enterScene(size_t index, int frame, bool play)
{
    if (_currentMovie) {
        _currentMovie->gotoAndStop(1);
        _currentMovie->setVisible(false);
    }
    _sceneIndex = index;
    _currentMovie = _clips[index];
    _currentScene = _scenes[index];
    listenToCurrent();
    if (play)
        _currentMovie->gotoAndPlay(frame);
    else
        _currentMovie->gotoAndStop(frame);
    // Shown only after the jump, so the clip appears on the requested frame.
    _currentMovie->setVisible(true);
}

void NestedTimelineMovie::moveTo(int frame, const std::string& scene, bool play)
{
    if (_clips.empty())
        return;
    // An unknown scene name falls back to the first scene.
    size_t index = 0;
    for (size_t i = 0; i < _sceneNames.size(); ++i)
        if (_sceneNames[i] == scene)
            index = i;
    // Turns the movie-wide frame into the clip's own: 35 in a scene with offset 30 becomes 5.
    enterScene(index, frame - _scenes[index].offset, play);
}

void NestedTimelineMovie::goToFrameAndStop(int frame, const std::string& scene) { moveTo(frame, scene, false); }

void NestedTimelineMovie::goToFrameAndPlay(int frame, const std::string& scene) { moveTo(frame, scene, true); }

void NestedTimelineMovie::stop()
{
    if (_currentMovie)
        _currentMovie->stop();
}

bool NestedTimelineMovie::isPlaying() const { return _currentMovie && _currentMovie->isPlaying(); }

void NestedTimelineMovie::play()
{
    if (!_currentMovie)
        return;
    // At the end of the current clip, play starts the whole movie over from the first scene.
    if (_currentMovie->currentFrame() >= _currentMovie->totalFrames())
        enterScene(0, 1, true);
    else
        _currentMovie->play();
}

std::shared_ptr<DisplayItem> NestedTimelineMovie::getChildByName(const std::string& name) const
{
    return _currentMovie ? _currentMovie->childByName(name) : nullptr;
}

int NestedTimelineMovie::numChildren() const { return _currentMovie ? _currentMovie->numChildren() : 0; }

std::shared_ptr<DisplayItem> NestedTimelineMovie::getChildAt(int index) const
{
    return _currentMovie ? _currentMovie->childAt(index) : nullptr;
}

std::string NestedTimelineMovie::currentFrameLabel() const
{
    return _currentMovie ? _currentMovie->currentFrameLabel() : std::string();
}

// Counted within the current clip, unlike the movie-wide labels and jump targets.
int NestedTimelineMovie::currentFrame() const { return _currentMovie ? _currentMovie->currentFrame() : 1; }

} // namespace qv
