#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class Clip;
class MovieLoader;
} // namespace qv::platform

namespace qv {

// The end-of-lesson congratulation: a movie picked at random from the
// package's congratulation folder, titled with the lesson or test, faded
// in, watched to its end, faded out; then it leaves the screen and sends
// "EVENT_VIEW_LESSON_CONGRATS_COMPLETE" on itself. A play that cannot go on
// after it started ends the same way, so the lesson is never left waiting.
class CongratsPlayer : public platform::Container {
public:
    struct Settings {
        platform::Rect area{0, 0, 960, 550};
        platform::Rect frame{0, 0, 430, 220};
        platform::Point offset{-5, 0};
        std::string root = "package/congrats/";
        std::string fileType = "swf";
        std::string lessonPattern = "You're done with Lesson {num}";
        std::string quizPattern = "You're done with Quiz {num}";
        std::optional<int> lengthLimit;
        double scale = 1.2;
    };
    static constexpr double FADE_IN_SECONDS = 0.2;
    static constexpr double FADE_OUT_SECONDS = 0.1;

    static std::shared_ptr<CongratsPlayer> getInstance();
    static std::shared_ptr<CongratsPlayer> getInstance(const Settings& settings);
    // Forgets the player (tests, the end of the application).
    static void destroyInstance();
    ~CongratsPlayer() override;

    // False only when the folder holds no movie: nothing shows, no event follows.
    bool playRandomMovie(int num = 1, bool quiz = false);
    // Back to idle at once; leaveContainer takes it off its parent too.
    void dispose(bool leaveContainer = true);

    const std::optional<std::vector<std::string>>& movies() const { return _movies; }
    platform::Clip* movie() const { return _movie.get(); }
    int lastMovie() const { return _lastMovie; }
    const std::string& title() const { return _title; }

private:
    // The one player, made from the first caller's settings.
    static std::shared_ptr<CongratsPlayer> madeOnce(const Settings& config);
    explicit CongratsPlayer(Settings settings);
    void startListing();
    void listed(std::vector<std::string> names);
    bool takePendingPlay();
    void loaded();
    void writeTitle();
    void fadeIn();
    void watch();
    void fadeOut();
    void failed(const std::string& why);

    Settings _config;
    std::shared_ptr<platform::Container> _holder;
    std::optional<std::vector<std::string>> _movies;
    std::shared_ptr<platform::Clip> _movie;
    std::shared_ptr<platform::MovieLoader> _loader;
    int _num = 1;
    bool _quiz = false;
    bool _pendingPlay = false;
    int _lastMovie = -1;
    int _lastFrame = -1;
    int _fade = 0;
    std::string _title;
    platform::ListenerScope _stageListeners;
    platform::ListenerScope _loaderListeners;
    platform::ListenerScope _frames;
};

} // namespace qv
