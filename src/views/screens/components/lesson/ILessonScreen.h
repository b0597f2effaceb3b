#pragma once

#include <string>

namespace qv::platform {
class Container;
}

namespace qv {

class IPSPlayer;
class LessonInfo;
class LessonSession;
class Notepad;

// The lesson screen as the lesson's parts and registrations see it: its
// session, its problem-set player, its layers and its notecard. The lesson
// screen sits above them and implements it; they find it through the view
// manager's kept lesson screen (LessonSession::of).
class ILessonScreen {
public:
    virtual ~ILessonScreen() = default;

    virtual LessonSession& session() const = 0;
    virtual IPSPlayer* getProblemSetPlayer() const = 0;
    virtual bool usingProblemSetPlayer() const = 0;
    virtual void loadSound(const LessonInfo& lesson, bool alternate, bool hintSound, bool pausedOnLoad) = 0;
    // One of the screen's named layers; a name it lacks is a fault (throws).
    virtual platform::Container& layer(const std::string& name) const = 0;
    // None before the screen has built its chrome.
    virtual Notepad* notepad() const = 0;
};

} // namespace qv
