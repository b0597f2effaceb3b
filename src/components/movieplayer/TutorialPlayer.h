#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class Clip;
class MovieLoader;
class Shape;
} // namespace qv::platform

namespace qv {

// Plays one package movie once over a grey panel that covers a rectangle,
// and reports by callback when its last frame shows or when it cannot be
// played. The movie's size is its design size (the stage of its file).
class TutorialPlayer : public platform::Container {
public:
    using Callback = std::function<void()>;

    TutorialPlayer(platform::Rect area, Callback played = {}, Callback error = {});
    ~TutorialPlayer() override;

    void play(const std::string& path);
    void dispose();
    bool inited() const { return _inited; }
    platform::Clip* timeline() const { return _timeline.get(); }

protected:
    void loadError(const std::string& error);
    void loaded();
    void timelineHandler();

private:
    std::shared_ptr<platform::Shape> back;
    std::shared_ptr<platform::Shape> cmask;
    Callback playedCallback;
    Callback errorCallback;
    bool _inited = false;
    std::shared_ptr<platform::Clip> _timeline;
    std::shared_ptr<platform::MovieLoader> loader;
    platform::ListenerScope _loaderListeners;
    platform::ListenerScope _frameListener;
};

} // namespace qv
