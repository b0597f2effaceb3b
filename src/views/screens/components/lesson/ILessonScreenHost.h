#pragma once

namespace qv {

class IScreenHost;

// The view manager of the moment, as the lesson's start-up registrations
// reach it: they are made before it is built, and it sits above the lesson's
// parts, so the views' module fills LessonSession::screenHost.
class ILessonScreenHost {
public:
    virtual ~ILessonScreenHost() = default;
    // None before the view manager is built and after it has gone.
    virtual IScreenHost* host() = 0;
};

} // namespace qv
