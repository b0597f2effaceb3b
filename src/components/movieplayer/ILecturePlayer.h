#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/movieplayer/IMoviePlayer.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class ILectureProblemType;
class LectureProblem;

// The lecture player as the controller and the developer panel see it.
class ILecturePlayer : public virtual IMoviePlayer {
public:
    struct LabelRecord {
        std::string label;
        int frame = 0;
    };

    // Plays on after a question or its response audio; the question's clip
    // goes on the next frame.
    virtual void resumePlayback() = 0;
    virtual std::shared_ptr<ILectureProblemType> getLectureProblemClass() const = 0;
    virtual std::shared_ptr<LectureProblem> getLectureProblem() const = 0;
    virtual std::shared_ptr<platform::TextBox> getLectureTextFieldByName(const std::string& name) const = 0;
    virtual std::shared_ptr<platform::Clip> getUserInput() const = 0;
    virtual void debug_gotoLabel(const std::string& label) = 0;
    virtual void debug_jumpToNearEnd() = 0;
    virtual std::vector<LabelRecord> debug_getLabels() const = 0;
};

} // namespace qv
