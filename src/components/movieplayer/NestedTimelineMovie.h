#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "components/movieplayer/TimeLineMovie.h"

namespace qv {

// A one-frame content movie whose child clips are the real timelines: they
// play one after the other as the scenes of one movie. The top-most child is
// "Scene 1"; only the current scene's clip is visible. Children that are not
// clips take no part. Frame labels are given movie-wide.
class NestedTimelineMovie : public TimeLineMovie {
public:
    explicit NestedTimelineMovie(std::shared_ptr<platform::Clip> container);
    ~NestedTimelineMovie() override;

    void stop() override;
    std::shared_ptr<platform::DisplayItem> getChildByName(const std::string& name) const override;
    int numChildren() const override;
    std::shared_ptr<platform::DisplayItem> getChildAt(int index) const override;
    platform::Scene currentScene() const override { return _currentScene; }
    void goToFrameAndStop(int frame, const std::string& scene) override;
    void goToFrameAndPlay(int frame, const std::string& scene) override;
    bool isPlaying() const override;
    void play() override;
    std::vector<platform::Scene> scenes() const override { return _scenes; }
    int totalFrames() const override { return _totalFrames; }
    std::string currentFrameLabel() const override;
    int currentFrame() const override;
    std::vector<platform::FrameLabel> currentLabels() const override { return _currentLabels; }

    platform::Clip* currentMovie() const { return _currentMovie.get(); }

private:
    void moveTo(int frame, const std::string& scene, bool play);
    void enterScene(size_t index, int frame, bool play);
    void advance();
    void listenToCurrent();

    std::shared_ptr<platform::Clip> _currentMovie;
    int _totalFrames = 0;
    size_t _sceneIndex = 0;
    platform::Scene _currentScene;
    std::vector<std::shared_ptr<platform::Clip>> _clips;
    std::vector<platform::Scene> _scenes;
    std::vector<platform::FrameLabel> _currentLabels;
    std::vector<std::string> _sceneNames;
    platform::ListenerScope _advance; // the current clip's per-frame advance
    platform::ListenerScope _stage;
};

} // namespace qv
