#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"
#include "popups/ILessonPopup.h"
#include "popups/OwnedPopup.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// One full congratulation movie with the lesson or test number written in.
// Each call picks another of the three movies: every one once before any
// repeats, never the same twice in a row. One instance for the run.
class PopupCongrats : public platform::Container, public IPlainPopup, public OwnedPopup {
public:
    static constexpr int CONGRATS_COUNT = 3;
    static constexpr const char* CLASS_PREFIX = "congratulations";
    static constexpr const char* SHOW_LESSON = "SHOW_LESSON";

    struct Lesson {
        bool quiz = false;
        int number = 0;
    };
    using LessonSource = std::function<std::optional<Lesson>()>;
    // Draws a number in [0, bound); the default is the standard engine.
    using Draw = std::function<int(int bound)>;

    static std::shared_ptr<PopupCongrats> getInstance();
    static bool exists();
    // Drops the single instance (tests, and the end of the application).
    static void destroyInstance();
    PopupCongrats();
    ~PopupCongrats() override;

    // The active lesson, asked when the movie reaches its lesson frame.
    void setLessonSource(LessonSource source) { _lessonSource = std::move(source); }
    void setDraw(Draw draw) { _draw = std::move(draw); }

    void getCongrats();
    void unload() override;

    const std::shared_ptr<platform::Clip>& movie() const { return _movie; }
    int movieNumber() const { return _last; }
    // Writes the lesson into the movie's "mytext": the frame of its kind and
    // digit count, and one frame per digit.
    static void writeLesson(platform::Clip& movie, const Lesson& lesson);

private:
    int nextNumber();
    void onFrame();

    std::shared_ptr<platform::Clip> _movie;
    LessonSource _lessonSource;
    Draw _draw;
    std::vector<int> _bag;
    int _last = 0;
    bool _written = false;
    platform::ListenerScope _frames; // the movie's frames while it plays
};

} // namespace qv
