#pragma once

namespace qv::platform {
class Event;
}

namespace qv {

// A road whose screen another road opens: the student's gradebook from the
// home and the lesson's end, the Bonus Round from the grid and the lesson's
// end, the textbook and the messages from the home, the parent area's
// password from the student selector. The event is the one the screen sent.
class IScreenEntry {
public:
    virtual ~IScreenEntry() = default;
    virtual void openScreen(platform::Event& e) = 0;
};

} // namespace qv
