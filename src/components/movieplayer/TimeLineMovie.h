#pragma once

#include <memory>

#include "components/movieplayer/IMainMovie.h"

namespace qv {

// An ordinary content movie: every operation goes to its root timeline. A
// movie-wide goto frame is turned into the named scene's own frame.
class TimeLineMovie : public IMainMovie {
public:
    explicit TimeLineMovie(std::shared_ptr<platform::Clip> container);
    ~TimeLineMovie() override;

    void stop() override;
    std::shared_ptr<platform::DisplayItem> getChildByName(const std::string& name) const override;
    int numChildren() const override;
    std::shared_ptr<platform::DisplayItem> getChildAt(int index) const override;
    platform::Scene currentScene() const override;
    void goToFrameAndStop(int frame, const std::string& scene) override;
    void goToFrameAndPlay(int frame, const std::string& scene) override;
    bool isPlaying() const override;
    void play() override;
    std::vector<platform::Scene> scenes() const override;
    int totalFrames() const override;
    std::string currentFrameLabel() const override;
    int currentFrame() const override;
    std::vector<platform::FrameLabel> currentLabels() const override;
    std::shared_ptr<platform::DisplayItem> removeChild(platform::DisplayItem* child) override;
    bool contains(const platform::DisplayItem* item) const override;
    double width() const override;
    double height() const override;
    void addChild(std::shared_ptr<platform::DisplayItem> child) override;
    platform::Clip& root() const override { return *container; }

    // Whether a root is one-frame and so wants NestedTimelineMovie.
    static bool isOneFrame(const platform::Clip& root);
    // The adapter the lecture and solution players put over a loaded root.
    static std::unique_ptr<IMainMovie> wrap(std::shared_ptr<platform::Clip> root);

protected:
    const std::shared_ptr<platform::Clip> container;
};

} // namespace qv
