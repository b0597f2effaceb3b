#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class Clip;
class VideoPlayer;
} // namespace qv::platform

namespace qv {

// The end-of-course video on black, with a congratulation text for the
// student that pops in at the course's moment and fades a second before the
// end; then it leaves the screen and sends "EVENT_VIEW_LESSON_CONGRATS_COMPLETE"
// on itself. A video that fails, or makes no progress for a while, ends the
// same way, so the lesson is never left waiting.
class CourseCongratsPlayer : public platform::Container {
public:
    struct Settings {
        std::string course = "M3";
        platform::Rect area{0, 0, 960, 550};
        platform::Point offset{0, -15};
        std::string source; // "" for the course's congratulation video
        std::string pattern = "Congratulations,\n{STUDENT},\nfor finishing {PRODUCT}!";
    };
    static constexpr double HIDE_TEXT_BEFORE_END = 1;
    static constexpr double SHOW_TIME = 0.2;
    static constexpr double HIDE_TIME = 0.1;
    // A playing video without a playhead report for this long counts as failed.
    static constexpr int NO_PROGRESS_LIMIT_MS = 5000;
    static const std::map<std::string, double>& TEXT_TIMESTAMPS();

    static std::shared_ptr<CourseCongratsPlayer> getInstance();
    static std::shared_ptr<CourseCongratsPlayer> getInstance(const Settings& settings);
    static void destroyInstance();
    ~CourseCongratsPlayer() override;

    // False, changing nothing, when the video file does not exist.
    bool playMovie(const std::string& student, const std::string& course, double delay = 0);
    void dispose(bool leaveContainer = true);

    platform::Clip& textClip() const { return *_text; }
    platform::VideoPlayer* video() const { return _video.get(); }
    bool textLaunched() const { return _textLaunched; }
    bool textHidden() const { return _textHidden; }
    const std::string& text() const { return _textValue; }

private:
    // The one player, made from the first caller's settings.
    static std::shared_ptr<CourseCongratsPlayer> madeOnce(const Settings& config);
    explicit CourseCongratsPlayer(Settings settings);
    void textToStart();
    void fadeIn(double delay);
    void playhead(double t);
    void popIn();
    void completed();
    void finish();
    void armWatchdog();
    void cancelWatchdog();

    Settings _config;
    std::shared_ptr<platform::Container> _videoLayer;
    std::shared_ptr<platform::Container> _textLayer;
    std::shared_ptr<platform::Clip> _text;
    std::shared_ptr<platform::VideoPlayer> _video;
    std::string _student, _course, _textValue;
    double _delay = 0;
    bool _pendingPlay = false;
    bool _textLaunched = false;
    bool _textHidden = false;
    int _watchdog = 0;
    platform::ListenerScope _stageListeners;
    platform::ListenerScope _videoListeners;
};

} // namespace qv
