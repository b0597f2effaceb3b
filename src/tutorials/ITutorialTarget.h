#pragma once

namespace qv {

// A screen or panel that a guided tour drives: each frame of the tour sends
// it small action codes; a target ignores the codes it does not know (-1
// stands for no action).
class ITutorialTarget {
public:
    virtual ~ITutorialTarget() = default;
    virtual void tutorialAction(int code) = 0;
};

} // namespace qv
